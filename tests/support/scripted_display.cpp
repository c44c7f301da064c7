// The scripted front end: see the header for the delivery rules of the script.
#include "support/scripted_display.h"

#include <algorithm>
#include <system_error>

namespace braidwick::testing {

namespace {

using std::chrono::milliseconds;

// The least time a fruitless nextEvent takes. Without it a loop that polls with a zero timeout
// would leave the clock still, and neither an idle step nor the wait for ScriptExhausted would
// ever run out.
constexpr milliseconds shortestWait{1};

DisplayEvent keyEvent(char c) {
  DisplayEvent event;
  event.type = DisplayEvent::Type::key;
  switch (c) {
    case '\n':
      event.key = KeyCode::enter;
      break;
    case '\b':
      event.key = KeyCode::backspace;
      break;
    case '\t':
      event.key = KeyCode::tab;
      break;
    default:
      if (c >= 32 && c <= 126) {
        event.key = KeyCode::character;
        event.character = c;
      } else {
        event.key = KeyCode::other;
      }
  }
  return event;
}

}  // namespace

// Each character becomes its own step, because nextEvent hands out one step a call.
void ScriptedDisplay::queueKeys(std::string_view keys, bool typedAhead) {
  for (char c : keys) {
    Step step;
    step.event = keyEvent(c);
    step.typedAhead = typedAhead;
    script_.push_back(step);
  }
}

ScriptedDisplay& ScriptedDisplay::type(std::string_view keys) {
  queueKeys(keys, false);
  return *this;
}

ScriptedDisplay& ScriptedDisplay::typeAhead(std::string_view keys) {
  queueKeys(keys, true);
  return *this;
}

ScriptedDisplay& ScriptedDisplay::idle(milliseconds duration) {
  Step step;
  step.kind = Step::Kind::idle;
  step.duration = duration;
  script_.push_back(step);
  return *this;
}

ScriptedDisplay& ScriptedDisplay::closeWindow() {
  Step step;
  step.event.type = DisplayEvent::Type::close;
  script_.push_back(step);
  return *this;
}

ScriptedDisplay& ScriptedDisplay::exhaustAfter(milliseconds wait) {
  exhaustedAfter_ = wait;
  return *this;
}

ScriptedDisplay& ScriptedDisplay::answerErrorBox(bool yes) {
  answers_.push_back(yes);
  return *this;
}

std::size_t ScriptedDisplay::pendingEvents() const {
  return static_cast<std::size_t>(std::ranges::count_if(
      script_, [](const Step& step) { return step.kind == Step::Kind::event; }));
}

milliseconds ScriptedDisplay::elapsed() const {
  return std::chrono::duration_cast<milliseconds>(now_ - start_);
}

int ScriptedDisplay::windowCallCount(std::string_view call) const {
  return static_cast<int>(std::ranges::count(windowCalls, call));
}

void ScriptedDisplay::present(const TextPage&, bool) { ++presents; }

// Waiting counts towards exhaustion only while the script is empty. The clock moves before the
// throw, so elapsed() includes the last wait.
void ScriptedDisplay::advance(milliseconds by) {
  now_ += by;
  if (!script_.empty()) return;
  idleWithoutScript_ += by;
  if (idleWithoutScript_ >= exhaustedAfter_) throw ScriptExhausted{};
}

std::optional<DisplayEvent> ScriptedDisplay::nextEvent(milliseconds timeout) {
  // An idle step starts counting when it reaches the front, and idle steps in a row add up: one
  // second and then two hold the next event for three.
  while (!script_.empty() && script_.front().kind == Step::Kind::idle) {
    heldUntil_ = std::max(heldUntil_, now_) + script_.front().duration;
    script_.pop_front();
  }
  if (!script_.empty()) {
    const Step& step = script_.front();
    const bool reachable = step.typedAhead || timeout > milliseconds{0};
    // With a hold of 3 s and waits of 2 s, the first wait ends at 2 s with nothing; the second
    // reaches to 4 s, so the event arrives at 3 s. Keys typed ahead are held by idle time too.
    if (reachable && now_ + timeout >= heldUntil_) {
      // The clock stops at the moment of the press, not at the end of the timeout, so a pause cut
      // short shows the time really waited.
      if (heldUntil_ > now_) now_ = heldUntil_;
      // Copied before pop_front, which destroys the step that the reference names.
      const DisplayEvent event = step.event;
      script_.pop_front();
      idleWithoutScript_ = milliseconds{0};
      return event;
    }
  }
  advance(std::max(timeout, shortestWait));
  return std::nullopt;
}

bool ScriptedDisplay::askYesNo(std::string_view caption, std::string_view message) {
  // Recorded before the answer is chosen, so a box that gets the default Yes is listed as well.
  errorBoxes.push_back({std::string(caption), std::string(message)});
  if (answers_.empty()) return true;
  const bool yes = answers_.front();
  answers_.pop_front();
  return yes;
}

void ScriptedDisplay::showMessage(std::string_view caption, std::string_view message) {
  messages.push_back({std::string(caption), std::string(message)});
}

void ScriptedDisplay::setTitle(std::string_view title) { titles.emplace_back(title); }

void ScriptedDisplay::centre() { windowCalls.emplace_back("centre"); }

void ScriptedDisplay::showPage() { windowCalls.emplace_back("showPage"); }

void ScriptedDisplay::reset() { windowCalls.emplace_back("reset"); }

std::int32_t ScriptedDisplay::loadImage(std::string_view path) {
  loadedImages.emplace_back(path);
  std::error_code error;
  // The overload with an error code reports a missing file through error instead of throwing.
  const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(path), error);
  if (error || size == 0) return -1;
  // Handles count down from -2, so none equals the -1 of a failed load, and a failure uses up no
  // handle.
  return nextImage_--;
}

void ScriptedDisplay::setIcon(std::int32_t image) {
  windowCalls.push_back("setIcon " + std::to_string(image));
}

void ScriptedDisplay::freeImage(std::int32_t image) {
  windowCalls.push_back("freeImage " + std::to_string(image));
}

}  // namespace braidwick::testing
