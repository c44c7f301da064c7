// The Session: every rule of the page, the keys, the line input and the file, over a Display that
// only draws and delivers events. Waiting always goes through pump(), so a closed window ends the
// tool wherever the dialogue stands.
#include "platform/session.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/run_pieces.h"

namespace braidwick {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds printPumpInterval{15};
// While printing, the clock is read about this often: often enough that a pump comes hardly
// later than its 15 ms, seldom enough that reading it costs next to nothing. The stride of prints
// between readings doubles while prints are quick and shrinks at once when they are slow.
constexpr std::chrono::microseconds clockCheckInterval{250};
constexpr int longestClockStride = 4096;
constexpr milliseconds idlePollWait{5};
constexpr milliseconds cursorBlinkInterval{530};
constexpr milliseconds endPromptWait{1000};
// A Display that keeps delivering events must not hold the dialogue up for ever.
constexpr int maxEventsPerPump = 64;
// Longer pauses than a day are not a pause any more; it also keeps the clock arithmetic in range.
constexpr float longestPauseSeconds = 86400.0F;

std::string keyText(const Key& key) {
  switch (key.code) {
    case KeyCode::character:
      return std::string(1, key.character);
    case KeyCode::enter:
      return "\r";
    case KeyCode::backspace:
      return "\b";
    case KeyCode::tab:
      return "\t";
    case KeyCode::other:
      break;
  }
  return std::string(1, '\0');
}

milliseconds pauseLength(float seconds) {
  if (!(seconds > 0)) return milliseconds{0};
  const float bounded = std::min(seconds, longestPauseSeconds);
  return milliseconds{static_cast<long long>(std::ceil(static_cast<double>(bounded) * 1000.0))};
}

}  // namespace

Session::Session(Display& display, CommandShell& shell, std::filesystem::path workingDirectory)
    : display_(display), shell_(shell), workingDirectory_(std::move(workingDirectory)) {}

// --- Events and drawing. ---

void Session::presentIfChanged(bool cursorVisible) {
  const bool changed = page_.takeChanged();
  if (changed || cursorVisible != presentedCursor_) {
    display_.present(page_, cursorVisible);
    presentedCursor_ = cursorVisible;
  }
}

bool Session::pump(milliseconds timeout, bool cursorVisible) {
  presentIfChanged(cursorVisible);
  bool keyCame = false;
  std::optional<DisplayEvent> event = display_.nextEvent(timeout);
  for (int taken = 0; event; ++taken) {
    if (event->type == DisplayEvent::Type::close) endNow(0);
    keys_.push(Key{event->key, event->character});
    keyCame = true;
    if (taken + 1 == maxEventsPerPump) break;
    event = display_.nextEvent(milliseconds{0});
  }
  lastPump_ = display_.now();
  return keyCame;
}

void Session::pumpWhenDue(int prints) {
  printsToClockCheck_ -= prints;
  if (printsToClockCheck_ > 0) return;
  const Display::Clock::time_point now = display_.now();
  const auto sinceCheck = now - lastClockCheck_;
  if (sinceCheck < clockCheckInterval / 2) {
    clockStride_ = std::min(clockStride_ * 2, longestClockStride);
  } else if (sinceCheck > clockCheckInterval) {
    // Prints became slow: down at once to the stride that fits the interval.
    const double share = std::chrono::duration<double>(clockCheckInterval) / sinceCheck;
    clockStride_ = std::max(static_cast<int>(clockStride_ * share), 1);
  }
  printsToClockCheck_ = clockStride_;
  lastClockCheck_ = now;
  if (now - lastPump_ >= printPumpInterval) pump(milliseconds{0});
}

// --- Text screen. ---

void Session::setUpTextPage() {
  display_.showPage();
  page_ = TextPage{};
}

void Session::clearScreen() {
  page_.clear();
  pumpWhenDue();
}

void Session::setColors(int foreground, int background) { page_.setColors(foreground, background); }

void Session::printItem(std::string_view text, bool endRow) {
  page_.print(text, endRow);
  pumpWhenDue();
}

void Session::fitItemOnRow(std::string_view text) { page_.fit(text); }

void Session::tabToColumn(int column) {
  page_.tabTo(column);
  pumpWhenDue();
}

// One print and one write for the whole batch. It counts as its prints towards the look at the
// clock, so the pumps keep falling among the pieces, as when each piece came on its own, and not
// on the few prints at the turns.
void Session::printRunPieces(std::string_view pieces, bool toFile) {
  const bool writing = toFile && file_.isOpen() && !fileFailed_;
  if (writing && pieces.size() > file_.bufferRoom()) {
    printRunPiecesAcrossFlush(pieces);
    return;
  }
  const int prints = page_.printRunPieces(pieces);
  if (writing) {
    if (const int error = file_.write(pieces); error != 0) reportFileFailure(error);
  }
  pumpWhenDue(prints);
}

// The write that takes the file's buffer out may fail and ask whether to go on; the page then
// shows the pieces up to that one and no more, as when they come one at a time.
void Session::printRunPiecesAcrossFlush(std::string_view pieces) {
  // Every blank but a first one ends the piece before it: the last piece to fit ends at the last
  // blank up to the room.
  const std::size_t lastBlank = pieces.rfind(' ', file_.bufferRoom());
  const std::size_t fitting = lastBlank == std::string_view::npos ? 0 : lastBlank;
  const std::size_t overflowing = runPieceEnd(pieces, fitting);
  if (fitting > 0) printRunPieces(pieces.substr(0, fitting), true);
  Platform::printRunPieces(pieces.substr(fitting, overflowing - fitting), true);
  if (overflowing < pieces.size()) printRunPieces(pieces.substr(overflowing), true);
}

// --- Line input. ---

void Session::editLine(std::string_view prompt, LineEditor& editor) {
  page_.print(prompt, false);
  page_.print("? ", false);
  const Display::Clock::time_point start = display_.now();
  for (;;) {
    const std::optional<Key> key = keys_.pop();
    if (!key) {
      const auto elapsed = display_.now() - start;
      const bool cursorOn = (elapsed / cursorBlinkInterval) % 2 == 0;
      const auto untilToggle = cursorBlinkInterval - elapsed % cursorBlinkInterval;
      pump(std::chrono::ceil<milliseconds>(untilToggle), cursorOn);
      continue;
    }
    if (key->code == KeyCode::enter) break;
    const std::size_t before = editor.text().size();
    if (!editor.offer(key->code, key->character)) continue;
    const std::string& after = editor.text();
    if (after.size() > before) {
      page_.print(std::string_view(after).substr(before), false);
    } else {
      for (std::size_t i = after.size(); i < before; ++i) page_.eraseBack();
    }
  }
  page_.print("", true);
}

void Session::readLine(std::string_view prompt, float& number) {
  LineEditor editor(EntryKind::number);
  editLine(prompt, editor);
  number = editor.numberValue();
}

void Session::readLine(std::string_view prompt, std::string& text) {
  LineEditor editor(EntryKind::text);
  editLine(prompt, editor);
  text = editor.textValue();
}

// --- Keyboard and time. ---

std::string Session::pollKey() {
  pump(milliseconds{0});
  // An empty poll waits a little, so a loop of polls does not keep a core busy.
  if (keys_.empty()) pump(idlePollWait);
  const std::optional<Key> key = keys_.pop();
  return key ? keyText(*key) : std::string();
}

// Only a key that arrives during the pause ends it; keys pending from before do not. A length
// that is not positive (or NaN) does not wait; longer than a day waits a day.
void Session::pauseSeconds(float seconds) {
  const Display::Clock::time_point start = display_.now();
  const Display::Clock::time_point deadline = start + pauseLength(seconds);
  bool endedByKey = false;
  for (Display::Clock::time_point now = start; now < deadline; now = display_.now()) {
    if (pump(std::chrono::ceil<milliseconds>(deadline - now))) {
      endedByKey = true;
      break;
    }
  }
  if (pauseObserver_) {
    const auto waited = std::chrono::floor<milliseconds>(display_.now() - start);
    pauseObserver_(PauseRecord{seconds, waited, endedByKey});
  }
}

// --- Window. ---

void Session::setWindowTitle(std::string_view title) { display_.setTitle(title); }

void Session::centreWindow() { display_.centre(); }

std::int32_t Session::loadImage(std::string_view path) {
  const std::filesystem::path file = workingDirectory_ / std::filesystem::path(std::string(path));
  const std::int32_t image = display_.loadImage(file.string());
  if (image < -1) images_.insert(image);
  return image;
}

void Session::setWindowIcon(std::int32_t image) {
  // A handle we do not hold (never loaded, or freed already) is not passed on.
  if (images_.contains(image)) display_.setIcon(image);
}

void Session::freeImage(std::int32_t image) {
  if (images_.erase(image) != 0) display_.freeImage(image);
}

void Session::freeAllImages() {
  for (const std::int32_t image : images_) display_.freeImage(image);
  images_.clear();
}

// --- Output file. ---

void Session::openOutputFile(std::string_view name) {
  closeAllFiles();
  fileFailed_ = false;
  const int error = file_.open(workingDirectory_ / std::filesystem::path(std::string(name)));
  if (error != 0) reportFileFailure(error);
}

void Session::writeFileItem(std::string_view text, bool isNumber, bool endRecord) {
  if (!file_.isOpen() || fileFailed_) return;
  int error = file_.write(text);
  if (error == 0 && isNumber) error = file_.write(" ");
  if (error == 0 && endRecord) error = file_.write("\r\n");
  if (error != 0) reportFileFailure(error);
}

void Session::closeAllFiles() {
  if (!file_.isOpen()) return;
  const int error = file_.close();
  const bool reportIt = error != 0 && !fileFailed_;
  fileFailed_ = false;
  if (reportIt) reportFileFailure(error);
}

void Session::reportFileFailure(int error) {
  fileFailed_ = true;
  if (!showErrorBox(error, errorMessage(error))) endNow(0);
}

// --- Shell, end, restart, errors. ---

void Session::runShellCommand(std::string_view commandLine) {
  presentIfChanged(false);
  shell_.run(commandLine);
}

void Session::endNow(int exitStatus) {
  // Whatever was written reaches the file; a failure can no longer be asked about.
  file_.close();
  throw ProgramEnded{exitStatus};
}

void Session::endProgram() {
  closeAllFiles();
  // Keys that came in before the prompt do not answer it.
  pump(milliseconds{0});
  keys_.clear();
  page_.printOnLastRow("Press any key to continue");
  while (!pump(endPromptWait)) {
  }
  endNow(0);
}

void Session::restartProgram() {
  display_.reset();
  closeAllFiles();
}

void Session::raiseError(int number) {
  if (!showErrorBox(number, errorMessage(number))) endNow(0);
}

bool Session::showErrorBox(int number, std::string_view message) {
  presentIfChanged(false);
  std::string text(message);
  text += "\nContinue?";
  return display_.askYesNo("Unhandled Error #" + std::to_string(number), text);
}

void Session::showCriticalError(std::string_view caption, std::string_view message) {
  presentIfChanged(false);
  display_.showMessage(caption, message);
  endNow(1);
}

}  // namespace braidwick
