// The Platform that the calculator runs on, built once over any Display: the page, the line
// input, the key buffer, the output file and the error box follow the same rules in the desktop
// window, in the terminal and in the scripted tests. Everything runs on the calling thread; the
// Session pumps the Display's events whenever it waits and now and then while it prints.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "platform/command_shell.h"
#include "platform/display.h"
#include "platform/key_buffer.h"
#include "platform/line_editor.h"
#include "platform/output_file.h"
#include "platform/platform.h"
#include "platform/text_page.h"

namespace braidwick {

// One timed pause as it went: what was asked, how long it took on the Display's clock, and
// whether a key arriving ended it before its time.
struct PauseRecord {
  float seconds = 0;
  std::chrono::milliseconds waited{0};
  bool endedByKey = false;
};

class Session : public Platform {
 public:
  // The output file and the images are found relative to workingDirectory.
  Session(Display& display, CommandShell& shell, std::filesystem::path workingDirectory);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const TextPage& page() const { return page_; }
  // Called after every timed pause; tests use it to see the pauses.
  void setPauseObserver(std::function<void(const PauseRecord&)> observer) {
    pauseObserver_ = std::move(observer);
  }

  void setUpTextPage() override;
  void clearScreen() override;
  void setColors(int foreground, int background) override;
  void printItem(std::string_view text, bool endRow) override;
  void fitItemOnRow(std::string_view text) override;
  void tabToColumn(int column) override;
  void printRunPieces(std::string_view pieces, bool toFile) override;

  void readLine(std::string_view prompt, float& number) override;
  void readLine(std::string_view prompt, std::string& text) override;

  std::string pollKey() override;
  void pauseSeconds(float seconds) override;

  void setWindowTitle(std::string_view title) override;
  void centreWindow() override;
  std::int32_t loadImage(std::string_view path) override;
  void setWindowIcon(std::int32_t image) override;
  void freeImage(std::int32_t image) override;
  void freeAllImages() override;

  void openOutputFile(std::string_view name) override;
  void writeFileItem(std::string_view text, bool isNumber, bool endRecord) override;
  void closeAllFiles() override;

  void runShellCommand(std::string_view commandLine) override;

  [[noreturn]] void endProgram() override;
  void restartProgram() override;
  void raiseError(int number) override;
  bool showErrorBox(int number, std::string_view message) override;
  [[noreturn]] void showCriticalError(std::string_view caption, std::string_view message) override;

 private:
  // Reads one line into the editor, echoing what it accepts.
  void editLine(std::string_view prompt, LineEditor& editor);
  // Presents the page when it changed, then takes the Display's events, waiting at most
  // `timeout` for the first. True when a key event came in (kept or dropped).
  bool pump(std::chrono::milliseconds timeout, bool cursorVisible = false);
  // While printing: pumps without waiting, at most once every 15 ms. Reading the clock costs more
  // than printing an item, so it is read only every clockStride_ prints.
  void pumpWhenDue(int prints = 1);
  void presentIfChanged(bool cursorVisible);
  // Run pieces of which the last may have to write the file's buffer out.
  void printRunPiecesAcrossFlush(std::string_view pieces);
  // Reports a file failure; on No the tool ends. Nothing more is tried on the file afterwards.
  void reportFileFailure(int error);
  [[noreturn]] void endNow(int exitStatus);

  Display& display_;
  CommandShell& shell_;
  std::filesystem::path workingDirectory_;
  TextPage page_;
  KeyBuffer keys_;
  OutputFile file_;
  bool fileFailed_ = false;  // a failure was reported: later writes are dropped
  std::set<std::int32_t> images_;
  Display::Clock::time_point lastPump_{};
  Display::Clock::time_point lastClockCheck_{};
  int clockStride_ = 1;
  int printsToClockCheck_ = 1;
  bool presentedCursor_ = false;
  std::function<void(const PauseRecord&)> pauseObserver_;
};

}  // namespace braidwick
