#include "platform/terminal/terminal_display.h"

// Our own headers come first: curses defines macros that would clash with names in them.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/image_file.h"
#include "platform/terminal/terminal_box.h"
#include "platform/terminal/terminal_signals.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace braidwick {

namespace {

using std::chrono::milliseconds;

// The page numbers its colours like the classic text screens; curses numbers them otherwise
// (blue and red, cyan and yellow trade places). The upper eight are the bright ones.
constexpr std::array<short, 16> cursesColour = {
    COLOR_BLACK,     COLOR_BLUE,        COLOR_GREEN,      COLOR_CYAN,
    COLOR_RED,       COLOR_MAGENTA,     COLOR_YELLOW,     COLOR_WHITE,
    8 + COLOR_BLACK, 8 + COLOR_BLUE,    8 + COLOR_GREEN,  8 + COLOR_CYAN,
    8 + COLOR_RED,   8 + COLOR_MAGENTA, 8 + COLOR_YELLOW, 8 + COLOR_WHITE,
};
// Colours of the error box: black on light grey, set off from the page's bright white.
constexpr int boxForeground = 0;
constexpr int boxBackground = 7;
// The longest that a wait for a key lasts before the signal flag is looked at again.
constexpr milliseconds longestWait{50};
constexpr int ctrlC = 3;

bool titleLooksLikeXterm() {
  const char* term = std::getenv("TERM");
  if (term == nullptr) return false;
  const std::string_view name(term);
  constexpr std::array<std::string_view, 4> families = {"xterm", "tmux", "screen", "rxvt"};
  return std::any_of(families.begin(), families.end(),
                     [name](std::string_view family) { return name.starts_with(family); });
}

const char* terminfoString(const char* capability) {
  char* value = tigetstr(capability);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

// A terminal that went away (its window closed, its connection dropped) reads as nothing, at once
// and for ever, and the hang-up signal goes to its session leader, which need not be us: without
// this the tool would spin on a dead terminal instead of ending.
bool terminalGone() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return ::poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

std::string printableOnly(std::string_view text) {
  std::string clean;
  for (const char character : text) {
    if (character >= 32 && character < 127) clean += character;
  }
  return clean;
}

class TerminalDisplay final : public Display {
 public:
  explicit TerminalDisplay(SCREEN* screen);
  ~TerminalDisplay() override;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  void present(const TextPage& page, bool cursorVisible) override;
  std::optional<DisplayEvent> nextEvent(milliseconds timeout) override;
  Clock::time_point now() override { return Clock::now(); }
  bool askYesNo(std::string_view caption, std::string_view message) override;
  void showMessage(std::string_view caption, std::string_view message) override;
  void setTitle(std::string_view title) override;
  // A terminal has no window of ours to centre, resize or decorate.
  void centre() override {}
  void showPage() override {}
  void reset() override {}
  std::int32_t loadImage(std::string_view path) override;
  void setIcon(std::int32_t) override {}
  void freeImage(std::int32_t) override {}

 private:
  enum class Input { none, key, close, resize };

  // Waits at most `wait` for one input; keys typed while the page cannot be seen are dropped.
  Input readInput(milliseconds wait, DisplayEvent& event);
  // Runs a box until a key that `answer` takes (it gives 1 for yes, 0 for no, -1 to go on
  // waiting) or the end of the tool (answered no).
  bool runBox(const BoxLayout& box, int (*answer)(const DisplayEvent&));
  bool tooSmall() const { return LINES < pageRows || COLS < pageColumns; }
  void redraw();
  void drawPage();
  void drawBox(const BoxLayout& box);
  void drawNotice();
  attr_t attributeFor(int foreground, int background);
  void writeRaw(const std::string& bytes);

  SCREEN* screen_;
  TerminalSignals signals_;
  TextPage page_;
  bool cursorVisible_ = false;
  bool closeRequested_ = false;
  const BoxLayout* box_ = nullptr;
  bool colours_ = false;
  // Curses colour pairs, made as the page first needs them; 0 means not made yet.
  std::array<short, 256> pairs_{};
  short nextPair_ = 1;
  bool titlePushed_ = false;
  std::int32_t nextImage_ = -2;
};

TerminalDisplay::TerminalDisplay(SCREEN* screen) : screen_(screen) {
  // Raw rather than cbreak: Ctrl+C then comes as a key, and the tool ends through its close event.
  raw();
  noecho();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(25);
  if (has_colors() && start_color() == OK) colours_ = true;
  redraw();
}

TerminalDisplay::~TerminalDisplay() {
  if (titlePushed_) writeRaw("\033[23;0t");
  endwin();
  delscreen(screen_);
}

void TerminalDisplay::present(const TextPage& page, bool cursorVisible) {
  page_ = page;
  cursorVisible_ = cursorVisible;
  redraw();
}

std::optional<DisplayEvent> TerminalDisplay::nextEvent(milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + std::max(timeout, milliseconds{0});
  for (;;) {
    const auto remaining = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    DisplayEvent event;
    switch (readInput(std::clamp(remaining, milliseconds{0}, longestWait), event)) {
      case Input::key:
        return event;
      case Input::close:
        return DisplayEvent{DisplayEvent::Type::close};
      case Input::resize:
        redraw();
        break;
      case Input::none:
        break;
    }
    if (Clock::now() >= deadline) return std::nullopt;
  }
}

TerminalDisplay::Input TerminalDisplay::readInput(milliseconds wait, DisplayEvent& event) {
  if (TerminalSignals::raised()) closeRequested_ = true;
  if (closeRequested_) return Input::close;
  wtimeout(stdscr, static_cast<int>(wait.count()));
  wint_t key = 0;
  const int result = wget_wch(stdscr, &key);
  if (TerminalSignals::raised()) closeRequested_ = true;
  if (result == ERR && terminalGone()) closeRequested_ = true;
  if (closeRequested_) return Input::close;
  if (result == ERR) return Input::none;

  event = DisplayEvent{};
  if (result == KEY_CODE_YES) {
    if (key == KEY_RESIZE) return Input::resize;
    if (key == KEY_ENTER) event.key = KeyCode::enter;
    if (key == KEY_BACKSPACE) event.key = KeyCode::backspace;
  } else if (key == ctrlC) {
    closeRequested_ = true;
    return Input::close;
  } else if (key == '\n' || key == '\r') {
    event.key = KeyCode::enter;
  } else if (key == 127 || key == '\b') {
    event.key = KeyCode::backspace;
  } else if (key == '\t') {
    event.key = KeyCode::tab;
  } else if (key >= 32 && key < 127) {
    event.key = KeyCode::character;
    event.character = static_cast<char>(key);
  }
  return tooSmall() ? Input::none : Input::key;
}

bool TerminalDisplay::askYesNo(std::string_view caption, std::string_view message) {
  const BoxLayout box = layOutBox(caption, message, {"Y = Yes     N = No"}, pageColumns, pageRows);
  return runBox(box, [](const DisplayEvent& event) {
    if (event.key != KeyCode::character) return -1;
    if (event.character == 'Y' || event.character == 'y') return 1;
    if (event.character == 'N' || event.character == 'n') return 0;
    return -1;
  });
}

void TerminalDisplay::showMessage(std::string_view caption, std::string_view message) {
  const BoxLayout box = layOutBox(caption, message, {"Press any key"}, pageColumns, pageRows);
  runBox(box, [](const DisplayEvent&) { return 1; });
}

bool TerminalDisplay::runBox(const BoxLayout& box, int (*answer)(const DisplayEvent&)) {
  box_ = &box;
  redraw();
  int result = -1;
  while (result < 0) {
    DisplayEvent event;
    const Input input = readInput(longestWait, event);
    if (input == Input::close) result = 0;
    if (input == Input::resize) redraw();
    if (input == Input::key) result = answer(event);
  }
  box_ = nullptr;
  redraw();
  return result == 1;
}

void TerminalDisplay::setTitle(std::string_view title) {
  const std::string text = printableOnly(title);
  const char* toStatusLine = terminfoString("tsl");
  const char* fromStatusLine = terminfoString("fsl");
  if (toStatusLine != nullptr && fromStatusLine != nullptr) {
    writeRaw(tiparm(toStatusLine, 0) + text + fromStatusLine);
  } else if (titleLooksLikeXterm()) {
    // Keep the terminal's own title on its title stack, to give it back at the end.
    if (!titlePushed_) writeRaw("\033[22;0t");
    titlePushed_ = true;
    writeRaw("\033]0;" + text + "\007");
  }
}

std::int32_t TerminalDisplay::loadImage(std::string_view path) {
  if (!looksLikeImageFile(std::filesystem::path(path))) return -1;
  return nextImage_--;
}

void TerminalDisplay::redraw() {
  werase(stdscr);
  if (tooSmall()) {
    drawNotice();
  } else {
    drawPage();
    if (box_ != nullptr) drawBox(*box_);
    const int row = std::clamp(page_.cursorRow(), 1, pageRows);
    const int column = std::clamp(page_.cursorColumn(), 1, pageColumns);
    wmove(stdscr, row - 1, column - 1);
    curs_set(cursorVisible_ && box_ == nullptr ? 1 : 0);
  }
  wrefresh(stdscr);
}

void TerminalDisplay::drawPage() {
  for (int row = 1; row <= pageRows; ++row) {
    for (int column = 1; column <= pageColumns; ++column) {
      const Cell& cell = page_.cell(row, column);
      const auto character = static_cast<unsigned char>(cell.character);
      const chtype shown = character >= 32 && character < 127 ? character : '?';
      mvwaddch(stdscr, row - 1, column - 1, shown | attributeFor(cell.foreground, cell.background));
    }
  }
}

void TerminalDisplay::drawBox(const BoxLayout& box) {
  const attr_t colour = attributeFor(boxForeground, boxBackground);
  const int right = box.left + box.width - 1;
  const int bottom = box.top + box.height - 1;
  for (int row = box.top; row <= bottom; ++row) {
    for (int column = box.left; column <= right; ++column) {
      chtype shown = ' ';
      if (row == box.top || row == bottom) shown = ACS_HLINE;
      if (column == box.left || column == right) shown = ACS_VLINE;
      mvwaddch(stdscr, row, column, shown | colour);
    }
  }
  mvwaddch(stdscr, box.top, box.left, ACS_ULCORNER | colour);
  mvwaddch(stdscr, box.top, right, ACS_URCORNER | colour);
  mvwaddch(stdscr, bottom, box.left, ACS_LLCORNER | colour);
  mvwaddch(stdscr, bottom, right, ACS_LRCORNER | colour);
  wattrset(stdscr, static_cast<int>(colour));
  mvwaddstr(stdscr, box.top, box.left + 2, (" " + box.caption + " ").c_str());
  for (std::size_t line = 0; line < box.lines.size(); ++line) {
    mvwaddstr(stdscr, box.firstLineRow + static_cast<int>(line), box.left + box.textColumn,
              box.lines[line].c_str());
  }
  wattrset(stdscr, A_NORMAL);
}

void TerminalDisplay::drawNotice() {
  const std::string notice = "Braidwick needs at least " + std::to_string(pageColumns) +
                             " columns by " + std::to_string(pageRows) +
                             " rows: please enlarge the terminal.";
  mvwaddnstr(stdscr, 0, 0, notice.c_str(), COLS);
  curs_set(0);
}

attr_t TerminalDisplay::attributeFor(int foreground, int background) {
  if (!colours_) return A_NORMAL;
  short front = cursesColour[static_cast<std::size_t>(foreground & 15)];
  short back = cursesColour[static_cast<std::size_t>(background & 15)];
  attr_t extra = A_NORMAL;
  if (COLORS < 16) {
    // Eight colours: a bright foreground is the bold one; a bright background has to do
    // with its ordinary colour.
    if (front >= 8) extra = A_BOLD;
    front = static_cast<short>(front & 7);
    back = static_cast<short>(back & 7);
  }
  short& pair = pairs_[static_cast<std::size_t>(front * 16 + back)];
  if (pair == 0) {
    if (nextPair_ >= std::min(COLOR_PAIRS, 256)) return extra;
    if (init_pair(nextPair_, front, back) == ERR) return extra;
    pair = nextPair_++;
  }
  return static_cast<attr_t>(COLOR_PAIR(pair)) | extra;
}

void TerminalDisplay::writeRaw(const std::string& bytes) {
  // Whatever curses still holds goes out first, so the bytes land in order.
  wrefresh(stdscr);
  std::fputs(bytes.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

std::unique_ptr<Display> openTerminalDisplay() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) return nullptr;
  // Only the character type: numbers must keep their decimal point whatever the user's locale.
  std::setlocale(LC_CTYPE, "");
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return nullptr;
  set_term(screen);
  // A terminal that cannot put its cursor anywhere cannot show the page.
  if (terminfoString("cup") == nullptr) {
    endwin();
    delscreen(screen);
    return nullptr;
  }
  return std::make_unique<TerminalDisplay>(screen);
}

}  // namespace braidwick
