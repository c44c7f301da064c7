// libFuzzer target: the whole dialogue, with keys and window events from the input, through the
// tests' scripted front end. Every run must end where the dialogue waits for the user (or where
// the tool ended after Q or the closing of the window), show no error box, keep the page
// printable and leave a whole output file, as the randomized dialogue test demands of its runs.
//
// Each byte is a key: 10 Enter, 8 Backspace, 9 Tab, 32 to 126 themselves; 255 closes the
// window, 254 lets 2.5 s pass (so the pause after the save question runs its time), and every
// other byte is a key that is neither printable nor an editing key. A knot whose grid would have
// more than 100000 cells ends the run before it is built: a large trace is right but slow, and
// the tests trace large knots already. A broken rule aborts with the script as DialogueRun calls,
// which libFuzzer reports as a crash with the input that caused it.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calculator/knot_grid.h"
#include "support/bounded_run.h"
#include "support/dialogue_run.h"
#include "support/key_script.h"
#include "support/run_checks.h"

namespace {

using braidwick::testing::BoundedRunEnd;
using braidwick::testing::FileExpectation;
using braidwick::testing::KeyScript;
using braidwick::testing::ScriptStep;

constexpr double mostGridCells = 100'000;
constexpr std::size_t maxSteps = 5'000'000;

struct KnotTooLargeToFuzz {};

KeyScript scriptOf(const std::uint8_t* data, std::size_t size) {
  KeyScript script;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t byte = data[i];
    if (byte == 255) {
      script.steps.push_back({ScriptStep::Kind::closeWindow, {}, {}});
    } else if (byte == 254) {
      script.steps.push_back({ScriptStep::Kind::idle, {}, std::chrono::milliseconds{2500}});
    } else {
      char key = static_cast<char>(byte);
      if (byte == 8) key = '\b';
      if (byte == 9) key = '\t';
      if (byte == 10) key = '\n';
      if (script.steps.empty() || script.steps.back().kind != ScriptStep::Kind::type) {
        script.steps.push_back({ScriptStep::Kind::type, {}, {}});
      }
      script.steps.back().keys += key;
    }
  }
  return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const KeyScript script = scriptOf(data, size);
  braidwick::testing::DialogueRun run;
  run.display.exhaustAfter(std::chrono::seconds{10});
  script.applyTo(run);
  FileExpectation expected;
  BoundedRunEnd end;
  try {
    end = braidwick::testing::runBounded(
        run, maxSteps, [&](braidwick::Next next, const braidwick::CalculatorState& state) {
          expected.onStage(next, state);
          if (next.stage != braidwick::DialogueStage::buildGrid) return;
          const braidwick::GridBounds bounds = braidwick::gridBoundsFor(state);
          const double cells =
              (static_cast<double>(bounds.rows) + 1) * (static_cast<double>(bounds.columns) + 1);
          if (cells > mostGridCells) throw KnotTooLargeToFuzz{};
        });
  } catch (const KnotTooLargeToFuzz&) {
    return 0;
  }
  expected.onEnd(end, run.state);

  std::vector<std::string> problems = braidwick::testing::endProblems(end);
  for (const auto& box : run.display.errorBoxes) problems.push_back("error box: " + box.message);
  for (const auto& box : run.display.messages) problems.push_back("message: " + box.message);
  for (int r = 1; r <= braidwick::pageRows; ++r) {
    for (const char c : run.row(r)) {
      if (c < 32 || c > 126) problems.push_back("page row " + std::to_string(r));
    }
  }
  for (std::string& problem : braidwick::testing::fileProblems(run, expected)) {
    problems.push_back(std::move(problem));
  }
  if (problems.empty()) return 0;
  std::fprintf(stderr, "Dialogue rule broken:\n");
  for (const std::string& problem : problems) std::fprintf(stderr, "  %s\n", problem.c_str());
  std::fprintf(stderr, "Script:\n  %s\n", script.asCode().c_str());
  std::abort();
}
