// What every run of the dialogue must leave behind, whatever was typed: where it ended, and a
// whole output file. The randomized dialogue test judges each of its runs by these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/calculator_state.h"
#include "calculator/dialogue.h"
#include "support/bounded_run.h"
#include "support/dialogue_run.h"

namespace braidwick::testing {

// What "KNOT OUTPUT.txt" must hold at the end, followed from the stages that a run entered: a
// saving run empties the file at its save question and has written its knot once it reaches
// finish; a run that does not save leaves the file as it was.
class FileExpectation {
 public:
  enum class What : std::uint8_t { noFile, empty, knot };

  void onStage(Next next, const CalculatorState& state);
  // A run that ended in the pause after its save question has emptied the file already.
  void onEnd(const BoundedRunEnd& end, const CalculatorState& state);

  What what() const { return what_; }
  long long passes() const { return passes_; }
  float bights() const { return bights_; }
  bool wholeChoices() const { return wholeChoices_; }

 private:
  What what_ = What::noFile;
  long long passes_ = 0;
  float bights_ = 0;
  bool wholeChoices_ = true;
};

// Records end in CR LF but the last; besides CR LF a record holds printable characters only.
std::vector<std::string> fileShapeProblems(const std::string& bytes);
// The pass numbers of the pass rows among the records, in order: " 1 L-R ...", "%100 R-L ...".
std::vector<long long> passNumbers(const std::string& bytes);
// What is wrong with the run's output file, given what it must hold.
std::vector<std::string> fileProblems(const DialogueRun& run, const FileExpectation& expected);
// Whether a run may end in this stage while in this waiting call (BoundedPlatform::waitingIn).
bool waitsThere(DialogueStage stage, std::string_view waitingIn);
// What is wrong with the way a run ended.
std::vector<std::string> endProblems(const BoundedRunEnd& end);

}  // namespace braidwick::testing
