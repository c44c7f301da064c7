// libFuzzer target: a line typed into the Session, anywhere on the page, and its echo. Whatever
// the keys, after Enter the page must show the prompt, "? " and exactly the line the editor
// holds, from where the prompt began, wrapped at column 100 and scrolled with the page, with
// nothing left behind by Backspace, also across a row's start.
//
// The input: a byte for the column the prompt starts at, one for the rows printed before it (so
// that the line may scroll the page), one for the entry (odd: text), one for the prompt's
// length, then keys as in fuzz_line_editor (8 and 127 Backspace, 9 Tab, 32 to 126 themselves,
// every other byte a key that is neither) up to an Enter (10 or 13), which the target adds when
// the input has none. A broken rule aborts, which libFuzzer reports as a crash.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/command_shell.h"
#include "platform/display.h"
#include "platform/line_editor.h"
#include "platform/session.h"
#include "platform/text_page.h"
#include "platform/windowless_display.h"

namespace {

using braidwick::DisplayEvent;
using braidwick::KeyCode;

// Delivers the keys one per wait, on a clock that moves only while the Session waits.
class KeyDisplay : public braidwick::WindowlessDisplay {
 public:
  std::deque<DisplayEvent> keys;

  void present(const braidwick::TextPage&, bool) override {}
  std::optional<DisplayEvent> nextEvent(std::chrono::milliseconds timeout) override {
    now_ += timeout > std::chrono::milliseconds{0} ? timeout : std::chrono::milliseconds{1};
    if (keys.empty() || timeout == std::chrono::milliseconds{0}) return std::nullopt;
    const DisplayEvent event = keys.front();
    keys.pop_front();
    return event;
  }
  Clock::time_point now() override { return now_; }

 private:
  Clock::time_point now_{};
};

class NoShell : public braidwick::CommandShell {
 public:
  void run(std::string_view) override {}
};

void require(bool holds, const char* rule, const std::string& line) {
  if (holds) return;
  std::fprintf(stderr, "Echo rule broken: %s\nLine: \"%s\"\n", rule, line.c_str());
  std::abort();
}

DisplayEvent keyEvent(std::uint8_t byte) {
  DisplayEvent event;
  event.type = DisplayEvent::Type::key;
  if (byte == 8 || byte == 127) {
    event.key = KeyCode::backspace;
  } else if (byte == 9) {
    event.key = KeyCode::tab;
  } else if (byte == 10 || byte == 13) {
    event.key = KeyCode::enter;
  } else if (byte >= 32 && byte <= 126) {
    event.key = KeyCode::character;
    event.character = static_cast<char>(byte);
  } else {
    event.key = KeyCode::other;
    event.character = static_cast<char>(byte);
  }
  return event;
}

std::uint8_t byteAt(const std::uint8_t* data, std::size_t size, std::size_t at) {
  return at < size ? data[at] : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int column = 1 + byteAt(data, size, 0) % braidwick::pageColumns;
  const int rowsBefore = byteAt(data, size, 1) % 40;
  const bool text = byteAt(data, size, 2) % 2 == 1;
  const std::string prompt(byteAt(data, size, 3) % 121, 'p');

  KeyDisplay display;
  NoShell shell;
  braidwick::Session session(display, shell, "/nonexistent");
  session.setUpTextPage();
  for (int r = 0; r < rowsBefore; ++r) session.printItem("row " + std::to_string(r), true);
  session.tabToColumn(column);

  // The same keys into an editor of the same kind give the line that the page must show.
  braidwick::LineEditor editor(text ? braidwick::EntryKind::text : braidwick::EntryKind::number);
  bool ended = false;
  for (std::size_t at = 4; at < size && !ended; ++at) {
    const DisplayEvent event = keyEvent(data[at]);
    display.keys.push_back(event);
    ended = event.key == KeyCode::enter;
    if (!ended) editor.offer(event.key, event.character);
  }
  if (!ended) display.keys.push_back(keyEvent('\n'));

  const int startColumn = session.page().cursorColumn();
  if (text) {
    std::string answer;
    session.readLine(prompt, answer);
  } else {
    float answer = 0;
    session.readLine(prompt, answer);
  }

  const braidwick::TextPage& page = session.page();
  const std::string line = prompt + "? " + editor.text();
  require(page.cursorColumn() == 1 && !page.wrapPending(), "Enter did not end the row", line);
  const std::size_t lastOffset = static_cast<std::size_t>(startColumn - 1) + line.size() - 1;
  const int rowsSpanned = static_cast<int>(lastOffset / braidwick::pageColumns) + 1;
  const int startRow = page.cursorRow() - rowsSpanned;
  require(startRow >= 1, "the line did not end below where it began", line);
  for (std::size_t offset = static_cast<std::size_t>(startColumn - 1);
       offset < static_cast<std::size_t>(rowsSpanned) * braidwick::pageColumns; ++offset) {
    const int row = startRow + static_cast<int>(offset / braidwick::pageColumns);
    const int cell = static_cast<int>(offset % braidwick::pageColumns) + 1;
    const std::size_t index = offset - static_cast<std::size_t>(startColumn - 1);
    const char expected = index < line.size() ? line[index] : ' ';
    require(page.cell(row, cell).character == expected,
            index < line.size() ? "the echo differs from the line" : "a character left behind",
            line);
  }
  return 0;
}
