// The checks of a finished run.
#include "support/run_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "calculator/save_question.h"

namespace braidwick::testing {

// Follows the stages as they are entered, and the last one that applies wins. Entering buildGrid
// while saving expects an empty file, and reaching finish turns that into a knot. When the state
// is not saving, everything stays as an earlier saved knot left it, pass count included.
void FileExpectation::onStage(Next next, const CalculatorState& state) {
  if (!savingToFile(state)) return;
  if (next.stage == DialogueStage::buildGrid) what_ = What::empty;
  if (next.stage == DialogueStage::finish) {
    what_ = What::knot;
    // The pass counter is taken to stand one past the last pass at finish, so a counter of 11
    // gives 10 expected passes.
    passes_ = static_cast<long long>(state.passNumber) - 1;
    bights_ = state.bights;
    // All five menu choices must be whole, also those of menus this knot may not have used. A
    // single 2.5 makes this false, since its floor is 2, and fileProblems then skips the rule of
    // two passes a Bight.
    wholeChoices_ =
        std::ranges::all_of(std::array{state.knotFamily, state.standardKind, state.secondBoundary,
                                       state.thirdBoundary, state.gauchoKind},
                            [](float choice) { return choice == std::floor(choice); });
  }
}

// Covers the gap before buildGrid, the stage at which onStage would expect the empty file. A run
// still reading the save answer is left alone, because only the pause shows that the answer was
// taken.
void FileExpectation::onEnd(const BoundedRunEnd& end, const CalculatorState& state) {
  if (end.stage.stage == DialogueStage::saveQuestion && end.waitingIn == "pauseSeconds" &&
      savingToFile(state)) {
    what_ = What::empty;
  }
}

// Records end in CR LF but the last; besides CR LF a record holds printable characters only.
std::vector<std::string> fileShapeProblems(const std::string& bytes) {
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      // The end of the bytes is tested first, so a CR as the very last byte is reported without
      // reading past it.
      if (i + 1 == bytes.size() || bytes[i + 1] != '\n') {
        problems.push_back("a CR without LF at byte " + std::to_string(i));
      }
    } else if (c == '\n') {
      if (i == 0 || bytes[i - 1] != '\r')
        problems.push_back("an LF without CR at byte " + std::to_string(i));
    } else if (c < 32 || c > 126) {
      // Bytes above 127 are caught whether char is signed or not: they are then either below 32 or
      // above 126.
      problems.push_back("byte " + std::to_string(i) + " is not printable");
    }
    // One byte adds at most one problem, so a garbled file stops the scan at four instead of
    // listing every byte.
    if (problems.size() > 3) break;
  }
  // The last record must stay open: "ab" passes and "ab" followed by CR LF is reported. Empty
  // bytes give no problem here; the pass count in fileProblems catches a missing knot.
  if (bytes.size() >= 2 && bytes.ends_with("\r\n")) problems.emplace_back("the last record ends");
  return problems;
}

// The pass numbers of the pass rows among the records, in order: " 1 L-R ...", "%100 R-L ...".
std::vector<long long> passNumbers(const std::string& bytes) {
  std::vector<long long> numbers;
  std::size_t from = 0;
  // Without a further CR LF the record runs to the end of the bytes, and the step of two past it
  // then ends the loop.
  while (from <= bytes.size()) {
    std::size_t end = bytes.find("\r\n", from);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view record(bytes.data() + from, end - from);
    // The search starts at index 1 because a label may begin with a padding blank. In " 1 L-R" it
    // finds the blank at 2 and the label is " 1"; in "%100 R-L" it finds the one at 4.
    const std::size_t space = record.find(' ', 1);
    // A record cannot match both directions at once, so "differs" here means that exactly one of
    // them follows the label.
    if (space != std::string_view::npos &&
        record.substr(space).starts_with(" L-R ") != record.substr(space).starts_with(" R-L ")) {
      std::string_view label = record.substr(0, space);
      if (!label.empty() && (label[0] == ' ' || label[0] == '%')) label.remove_prefix(1);
      // A label that is empty once its first character is dropped, or that holds anything but
      // digits, is no pass row, and stoll is not called on it.
      const bool digits =
          !label.empty() && std::ranges::all_of(label, [](char c) { return c >= '0' && c <= '9'; });
      if (digits) numbers.push_back(std::stoll(std::string(label)));
    }
    from = end + 2;
  }
  return numbers;
}

std::vector<std::string> fileProblems(const DialogueRun& run, const FileExpectation& expected) {
  if (expected.what() == FileExpectation::What::noFile) {
    if (run.fileExists()) return {"a file was written without a Y"};
    return {};
  }
  const std::string bytes = run.fileBytes();
  if (expected.what() == FileExpectation::What::empty) {
    if (!bytes.empty()) return {"the file of a knot not yet traced is not empty"};
    return {};
  }
  std::vector<std::string> problems = fileShapeProblems(bytes);
  const std::vector<long long> numbers = passNumbers(bytes);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // Rows must count 1, 2, 3 without a gap. Only the first mismatch is reported, as one lost row
    // would shift all the labels after it.
    if (numbers[i] != static_cast<long long>(i) + 1) {
      problems.push_back("pass row " + std::to_string(i + 1) + " is labelled " +
                         std::to_string(numbers[i]));
      break;
    }
  }
  // Compared apart from the labels, since a file cut short still counts correctly: rows 1 to 8 of
  // a trace of 10 passes fail only here.
  if (static_cast<long long>(numbers.size()) != expected.passes()) {
    problems.push_back("the file has " + std::to_string(numbers.size()) + " pass rows, the trace " +
                       std::to_string(expected.passes()));
  }
  // A knot of whole menu choices that the rules accept can be tied: it takes two passes a Bight.
  // A fractional choice may select a preset whose rule, compared exactly, did not apply; such a
  // knot's strand closes early, but it still ends on an upward pass.
  if (expected.wholeChoices() &&
      expected.passes() != 2 * static_cast<long long>(expected.bights())) {
    problems.push_back("the trace made " + std::to_string(expected.passes()) + " passes for " +
                       std::to_string(expected.bights()) + " Bights");
  }
  // Applies to fractional choices as well: passes come in pairs, so a trace of 0 or of 7 passes is
  // a problem whatever was chosen.
  if (expected.passes() < 2 || expected.passes() % 2 != 0) {
    problems.push_back("the trace ended after pass " + std::to_string(expected.passes()));
  }
  return problems;
}

// The calls in which each stage waits for the user.
bool waitsThere(DialogueStage stage, std::string_view waitingIn) {
  // The prompt must match to the character, blanks included: the first menu's prompt ends in a
  // blank and those of the other menus do not.
  const auto readsLine = [&](std::initializer_list<std::string_view> prompts) {
    return std::ranges::any_of(prompts, [&](std::string_view prompt) {
      return waitingIn == "readLine " + std::string(prompt);
    });
  };
  switch (stage) {
    case DialogueStage::firstMenu:
      return readsLine({"Choose one of the above "});
    case DialogueStage::standardMenu:
    case DialogueStage::secondBoundaryMenu:
    case DialogueStage::thirdBoundaryMenu:
    case DialogueStage::gauchoMenu:
      return readsLine({"Choose one of the above"});
    case DialogueStage::standardPartsQuestion:
      return readsLine({" Input number of Parts", " Input number of Bights"});
    case DialogueStage::partsQuestion:
      return readsLine({"Input number of Parts", "Input number of Bights"});
    case DialogueStage::columnCodeEntry:
      return readsLine({"Enter pattern here", "How many Bights do you wish in the Knot"});
    case DialogueStage::saveQuestion:
      return readsLine({"Save to a file? Y or y for Yes "}) || waitingIn == "pauseSeconds";
    case DialogueStage::finish:
      return waitingIn == "pollKey" || waitingIn == "endProgram";
    // The remaining stages wait for nothing, so a run that ends in one of them is reported by
    // endProblems.
    default:
      return false;
  }
}

std::vector<std::string> endProblems(const BoundedRunEnd& end) {
  using How = BoundedRunEnd::How;
  std::vector<std::string> problems;
  const std::string where = std::string(stageName(end.stage.stage)) +
                            (end.waitingIn.empty() ? "" : ", in " + end.waitingIn);
  switch (end.how) {
    case How::programEnded:
      if (end.exitStatus != 0) {
        problems.push_back("the tool ended with status " + std::to_string(end.exitStatus));
      }
      break;
    case How::scriptRanOut:
      break;
    case How::stepBound:
      problems.push_back("no end after " + std::to_string(end.steps) + " platform calls, in " +
                         where);
      break;
    case How::leftTheTable:
      problems.emplace_back("control left the stages");
      break;
    case How::otherException:
      problems.push_back("exception: " + end.exception);
      break;
  }
  // Only these two ends are judged by place. The other ways of ending have already added their own
  // problem above, whatever the stage.
  if (end.how == How::programEnded || end.how == How::scriptRanOut) {
    if (!waitsThere(end.stage.stage, end.waitingIn)) problems.push_back("ended in " + where);
  }
  return problems;
}

}  // namespace braidwick::testing
