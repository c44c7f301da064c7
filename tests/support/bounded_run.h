// Runs the whole dialogue stage by stage over a DialogueRun's Session, with a bound on the number
// of platform calls, and tells how and where the run ended. A random test needs this: a script
// may end anywhere, and a fault may show up as a loop that never asks for a key again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "calculator/calculator_state.h"
#include "calculator/dialogue.h"
#include "platform/platform.h"
#include "support/dialogue_run.h"

namespace braidwick::testing {

// Thrown by BoundedPlatform when the run has made more platform calls than it may.
struct StepBoundReached {};

// Forwards every call to another Platform, counts the calls, and remembers the call that waits
// for the user (a line, a key, a pause, the end prompt) while it is under way, so that a run
// that ends inside it can say where it stood.
class BoundedPlatform : public Platform {
 public:
  BoundedPlatform(Platform& inner, std::size_t maxSteps) : inner_(inner), maxSteps_(maxSteps) {}

  std::size_t steps() const { return steps_; }
  // The waiting call under way, e.g. "readLine Input number of Parts" or "pollKey"; empty when
  // the run is not waiting.
  const std::string& waitingIn() const { return waitingIn_; }

  void setUpTextPage() override;
  void clearScreen() override;
  void setColors(int foreground, int background) override;
  void printItem(std::string_view text, bool endRow) override;
  void fitItemOnRow(std::string_view text) override;
  void tabToColumn(int column) override;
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
  void step();
  // Marks a waiting call as under way; it stays marked when the call leaves by an exception.
  struct Waiting {
    Waiting(BoundedPlatform& platform, std::string what) : platform_(platform) {
      platform_.waitingIn_ = std::move(what);
    }
    ~Waiting() {
      if (std::uncaught_exceptions() == 0) platform_.waitingIn_.clear();
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
    BoundedPlatform& platform_;
  };

  Platform& inner_;
  std::size_t maxSteps_;
  std::size_t steps_ = 0;
  std::string waitingIn_;
};

struct BoundedRunEnd {
  enum class How {
    programEnded,  // the tool ended: exitStatus tells how
    scriptRanOut,  // the script was used up while the dialogue waited for more
    stepBound,     // more platform calls than allowed: a loop that does not wait
    leftTheTable,  // a stage value outside the enum
    otherException,
  };
  How how = How::programEnded;
  int exitStatus = 0;
  Next stage;             // the stage under way when the run ended
  std::string waitingIn;  // BoundedPlatform::waitingIn at the end
  std::size_t steps = 0;  // platform calls made
  std::string exception;  // what() of another exception
};

// Called with the state before every stage is entered.
using StageObserver = std::function<void(Next, const CalculatorState&)>;

// Runs the dialogue from startUp over run's Session and state until it ends, like
// DialogueRun::run (the output file is closed when the script runs out), with at most maxSteps
// platform calls.
BoundedRunEnd runBounded(DialogueRun& run, std::size_t maxSteps, const StageObserver& observer);

std::string_view stageName(DialogueStage stage);

}  // namespace braidwick::testing
