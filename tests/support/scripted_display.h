// A Display for tests: a script of keys and window events goes in, and what the Session asked of
// the window comes out. Time is virtual: it moves only while the Session waits, so no test waits
// for real and a two-second pause takes no time at all.
//
// Delivery rules:
// - Keys queued with type() are pressed while the Session waits for something (a line, the key
//   poll's short wait, a pause, the end prompt), one key per wait, in order; a poll that does not
//   wait sees none of them. So a key after the save question's Enter ends its pause at once; put
//   idle() in between to let the pause run its time.
// - Keys queued with typeAhead() are already waiting in the queue: every call takes them, also
//   one that does not wait, so a burst of them fills the Session's key buffer.
// - idle(d): the user does nothing for d of virtual time before the next scripted event.
// - closeWindow(): the window is closed at that point of the script; like a key, the Session
//   notices it when it next waits.
// - Error boxes take the queued answers in order; with none queued the answer is Yes.
// When the script is used up and the Session has waited 10 virtual minutes more (see
// exhaustAfter), nextEvent throws ScriptExhausted, so a test whose script is too short ends
// instead of hanging.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"

namespace braidwick::testing {

struct ScriptExhausted {};

struct ShownBox {
  std::string caption;
  std::string message;
  bool operator==(const ShownBox&) const = default;
};

class ScriptedDisplay : public Display {
 public:
  // --- Script. Characters are keys: '\n' Enter, '\b' Backspace, '\t' Tab, 32 to 126 themselves;
  // any other character (e.g. '\x1b') is a key that is neither printable nor an editing key. ---
  ScriptedDisplay& type(std::string_view keys);
  ScriptedDisplay& typeAhead(std::string_view keys);
  ScriptedDisplay& idle(std::chrono::milliseconds duration);
  ScriptedDisplay& closeWindow();
  ScriptedDisplay& answerErrorBox(bool yes);
  // How long the Session may wait once the script is used up before ScriptExhausted (default 10
  // virtual minutes). A script of many runs ends sooner with a shorter wait.
  ScriptedDisplay& exhaustAfter(std::chrono::milliseconds wait);
  // Script events not yet delivered (idle steps not counted).
  std::size_t pendingEvents() const;

  // --- Records. ---
  std::vector<std::string> titles;
  std::vector<ShownBox> errorBoxes;  // askYesNo: caption and the whole message
  std::vector<ShownBox> messages;    // showMessage
  // Window calls in order: "centre", "showPage", "reset", "setIcon N", "freeImage N".
  std::vector<std::string> windowCalls;
  std::vector<std::string> loadedImages;  // paths given to loadImage
  // How often a window call was made, e.g. windowCallCount("centre").
  int windowCallCount(std::string_view call) const;
  int presents = 0;
  // Virtual time since the display was made.
  std::chrono::milliseconds elapsed() const;

  // --- Display. ---
  void present(const TextPage& page, bool cursorVisible) override;
  std::optional<DisplayEvent> nextEvent(std::chrono::milliseconds timeout) override;
  Clock::time_point now() override { return now_; }
  bool askYesNo(std::string_view caption, std::string_view message) override;
  void showMessage(std::string_view caption, std::string_view message) override;
  void setTitle(std::string_view title) override;
  void centre() override;
  void showPage() override;
  void reset() override;
  // A readable image is any file that exists and is not empty; each load gives a new handle.
  std::int32_t loadImage(std::string_view path) override;
  void setIcon(std::int32_t image) override;
  void freeImage(std::int32_t image) override;

 private:
  struct Step {
    enum class Kind : std::uint8_t { event, idle } kind = Kind::event;
    DisplayEvent event;
    bool typedAhead = false;
    std::chrono::milliseconds duration{0};
  };
  void queueKeys(std::string_view keys, bool typedAhead);
  void advance(std::chrono::milliseconds by);

  std::deque<Step> script_;
  std::deque<bool> answers_;
  Clock::time_point start_{};
  Clock::time_point now_{};
  Clock::time_point heldUntil_{};
  std::chrono::milliseconds idleWithoutScript_{0};
  std::chrono::milliseconds exhaustedAfter_ = std::chrono::minutes{10};
  std::int32_t nextImage_ = -2;
};

}  // namespace braidwick::testing
