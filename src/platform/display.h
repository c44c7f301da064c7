// What a front end provides to the Session: it presents the page, delivers key and window events,
// shows the error box and looks after the window. Every rule of the page, the line input and the
// files stays in the Session, so the desktop window, the terminal and the tests share them.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text_page.h"

namespace braidwick {

enum class KeyCode : std::uint8_t {
  character,  // a printable character (32 to 126) in DisplayEvent::character
  enter,
  backspace,
  tab,
  other,  // any other key: counts as a pending key for the poll, refused by line input
};

struct DisplayEvent {
  enum class Type : std::uint8_t {
    key,
    close,  // the window was closed; the terminal went away or got Ctrl+C, SIGINT, SIGTERM, SIGHUP
  };
  Type type = Type::key;
  KeyCode key = KeyCode::other;
  char character = '\0';
};

class Display {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~Display() = default;

  // Draws the page as it is now; cursorVisible while a line is read. The Session calls it at most
  // once a frame, and only when the page changed or the cursor blinks.
  virtual void present(const TextPage& page, bool cursorVisible) = 0;
  // The next event, waiting at most `timeout` (zero: do not wait). Nothing when none came.
  virtual std::optional<DisplayEvent> nextEvent(std::chrono::milliseconds timeout) = 0;
  // The display's clock; the scripted display's time is virtual and moves only while it waits.
  virtual Clock::time_point now() = 0;

  // A modal box with Yes and No; true for Yes.
  virtual bool askYesNo(std::string_view caption, std::string_view message) = 0;
  // A modal box with one button, for an error after which the tool ends.
  virtual void showMessage(std::string_view caption, std::string_view message) = 0;

  virtual void setTitle(std::string_view title) = 0;
  // Centres the window for its current size (nothing in a terminal).
  virtual void centre() = 0;
  // Makes the 800 by 600 page the display (the window grows from its top-left corner).
  virtual void showPage() = 0;
  // Back to the state in which the tool started (the window's start size).
  virtual void reset() = 0;
  // Images: a handle below -1 for a readable image file, -1 for a missing or unreadable one.
  virtual std::int32_t loadImage(std::string_view path) = 0;
  virtual void setIcon(std::int32_t image) = 0;
  virtual void freeImage(std::int32_t image) = 0;
};

}  // namespace braidwick
