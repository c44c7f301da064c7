// The stage-by-stage run with its bound on platform calls.
#include "support/bounded_run.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <exception>

#include "support/scripted_display.h"

namespace braidwick::testing {

// Counts platform calls on their way to a wrapped Platform and drives the dialogue's stages
// through that wrapper until the run ends. Each forwarding method calls step() first, so a call
// over the bound throws before it reaches the inner platform: with a bound of 3, the fourth call
// is not forwarded, yet steps() reads 4. Calls that can wait for the user also hold a Waiting
// guard, whose text outlives an exception. runBounded turns a null stage function or a caught
// exception into a BoundedRunEnd.
void BoundedPlatform::step() {
  if (++steps_ > maxSteps_) throw StepBoundReached{};
}

void BoundedPlatform::setUpTextPage() {
  step();
  inner_.setUpTextPage();
}

void BoundedPlatform::clearScreen() {
  step();
  inner_.clearScreen();
}

void BoundedPlatform::setColors(int foreground, int background) {
  step();
  inner_.setColors(foreground, background);
}

void BoundedPlatform::printItem(std::string_view text, bool endRow) {
  step();
  inner_.printItem(text, endRow);
}

void BoundedPlatform::fitItemOnRow(std::string_view text) {
  step();
  inner_.fitItemOnRow(text);
}

void BoundedPlatform::tabToColumn(int column) {
  step();
  inner_.tabToColumn(column);
}

// The guard is made after step(), so a run stopped by the bound here is not reported as waiting
// for a line.
void BoundedPlatform::readLine(std::string_view prompt, float& number) {
  step();
  const Waiting waiting(*this, "readLine " + std::string(prompt));
  inner_.readLine(prompt, number);
}

void BoundedPlatform::readLine(std::string_view prompt, std::string& text) {
  step();
  const Waiting waiting(*this, "readLine " + std::string(prompt));
  inner_.readLine(prompt, text);
}

std::string BoundedPlatform::pollKey() {
  step();
  const Waiting waiting(*this, "pollKey");
  return inner_.pollKey();
}

void BoundedPlatform::pauseSeconds(float seconds) {
  step();
  const Waiting waiting(*this, "pauseSeconds");
  inner_.pauseSeconds(seconds);
}

void BoundedPlatform::setWindowTitle(std::string_view title) {
  step();
  inner_.setWindowTitle(title);
}

void BoundedPlatform::centreWindow() {
  step();
  inner_.centreWindow();
}

std::int32_t BoundedPlatform::loadImage(std::string_view path) {
  step();
  return inner_.loadImage(path);
}

void BoundedPlatform::setWindowIcon(std::int32_t image) {
  step();
  inner_.setWindowIcon(image);
}

void BoundedPlatform::freeImage(std::int32_t image) {
  step();
  inner_.freeImage(image);
}

void BoundedPlatform::freeAllImages() {
  step();
  inner_.freeAllImages();
}

void BoundedPlatform::openOutputFile(std::string_view name) {
  step();
  inner_.openOutputFile(name);
}

void BoundedPlatform::writeFileItem(std::string_view text, bool isNumber, bool endRecord) {
  step();
  inner_.writeFileItem(text, isNumber, endRecord);
}

void BoundedPlatform::closeAllFiles() {
  step();
  inner_.closeAllFiles();
}

void BoundedPlatform::runShellCommand(std::string_view commandLine) {
  step();
  inner_.runShellCommand(commandLine);
}

// When the inner call leaves by an exception, the waiting text stays "endProgram". The abort keeps
// the [[noreturn]] promise, since returning from such a function is undefined behaviour.
void BoundedPlatform::endProgram() {
  step();
  const Waiting waiting(*this, "endProgram");
  inner_.endProgram();
  std::abort();  // a Platform's endProgram never returns
}

void BoundedPlatform::restartProgram() {
  step();
  inner_.restartProgram();
}

void BoundedPlatform::raiseError(int number) {
  step();
  inner_.raiseError(number);
}

bool BoundedPlatform::showErrorBox(int number, std::string_view message) {
  step();
  return inner_.showErrorBox(number, message);
}

void BoundedPlatform::showCriticalError(std::string_view caption, std::string_view message) {
  step();
  inner_.showCriticalError(caption, message);
  std::abort();  // nor does its showCriticalError
}

BoundedRunEnd runBounded(DialogueRun& run, std::size_t maxSteps, const StageObserver& observer) {
  BoundedPlatform platform(run.session(), maxSteps);
  BoundedRunEnd end;
  try {
    for (Next next{DialogueStage::startUp, Entry::start};;) {
      // Recorded before the lookup and the call, so a stage that is missing from the table or
      // throws is the one reported.
      end.stage = next;
      const StageFunction stage = stageFunction(next.stage);
      if (stage == nullptr) {
        end.how = BoundedRunEnd::How::leftTheTable;
        break;
      }
      if (observer) observer(next, run.state);
      next = stage(run.state, platform, next.entry);
    }
  } catch (const ProgramEnded& ended) {
    end.how = BoundedRunEnd::How::programEnded;
    end.exitStatus = ended.exitStatus;
  } catch (const ScriptExhausted&) {
    end.how = BoundedRunEnd::How::scriptRanOut;
  } catch (const StepBoundReached&) {
    end.how = BoundedRunEnd::How::stepBound;
  } catch (const std::exception& error) {
    // Handlers are tried in order, so only a std::exception that none of those above matched
    // arrives here; a thrown object of an unrelated type leaves runBounded.
    end.how = BoundedRunEnd::How::otherException;
    end.exception = error.what();
  }
  // The platform is declared outside the try block, so its count and its waiting text can still be
  // read after the stack has unwound.
  end.waitingIn = platform.waitingIn();
  end.steps = platform.steps();
  // As DialogueRun::run does: whatever was written reaches the file.
  if (end.how != BoundedRunEnd::How::programEnded) {
    try {
      // Goes straight to the session, so it is not counted and cannot hit the bound again. If
      // closing ends the program, how and exitStatus keep the values set above.
      run.session().closeAllFiles();
    } catch (const ProgramEnded&) {
    }
  }
  return end;
}

std::string_view stageName(DialogueStage stage) {
  constexpr std::array<std::string_view, dialogueStageCount> names = {
      "startUp",
      "firstMenu",
      "standardMenu",
      "secondBoundaryMenu",
      "thirdBoundaryMenu",
      "standardPartsQuestion",
      "gauchoMenu",
      "columnCodeEntry",
      "partsQuestion",
      "commonFactorCheck",
      "saveQuestion",
      "buildGrid",
      "trace",
      "finish",
  };
  // A negative stage value turns into a huge index, so the one comparison below covers both ends
  // of the table.
  const auto index = static_cast<std::size_t>(stage);
  return index < names.size() ? names[index] : "outside the stages";
}

}  // namespace braidwick::testing
