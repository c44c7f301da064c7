// Thousands of random but valid-looking key scripts through the whole dialogue. Whatever is typed,
// a run must end where the dialogue waits for the user (or where the tool ended), never in a loop
// that no longer waits, never with an error box (an index outside the grid is error 9), and any
// saved file must be whole: records that end in CR LF but the last, every pass row once.
//
// Seeds are fixed, so a failure comes back on every run; its message names the seed and the
// script as DialogueRun calls, ready to become a regular test. To replay or widen:
//   BRAIDWICK_RANDOM_SEED=1234 build/braidwick_tests --gtest_filter='*RandomDialogue*'
//   BRAIDWICK_RANDOM_RUNS=100000 build/braidwick_tests --gtest_filter='*RandomDialogue*'
// A replayed seed prints its script and every stage it enters.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "calculator/knot_grid.h"
#include "support/bounded_run.h"
#include "support/dialogue_run.h"
#include "support/key_script.h"
#include "support/run_checks.h"

namespace braidwick::testing {
namespace {

// The sanitizers make every run several times slower; CI runs this count under them as well.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint64_t defaultRuns = 10000;
#else
constexpr std::uint64_t defaultRuns = 20000;
#endif
constexpr int shardCount = 8;
// Far more platform calls than the largest knot the scripts can have needs.
constexpr std::size_t maxStepsPerRun = 20'000'000;
// The scripts are made so that no accepted knot has a larger grid (see randomKeyScript); one that
// does stops its run with a failure before it is built, rather than trace for minutes.
constexpr double mostGridCells = 2'000'000;
// A loop without platform calls would hang: the watchdog ends the test with the seed instead.
constexpr std::chrono::seconds longestRun{120};

struct Settings {
  std::optional<std::uint64_t> seed;  // replay only this one
  std::uint64_t runs = defaultRuns;
};

Settings settingsFromEnvironment() {
  Settings settings;
  if (const char* seed = std::getenv("BRAIDWICK_RANDOM_SEED"); seed != nullptr && *seed != '\0') {
    settings.seed = std::strtoull(seed, nullptr, 10);
  }
  if (const char* runs = std::getenv("BRAIDWICK_RANDOM_RUNS"); runs != nullptr && *runs != '\0') {
    settings.runs = std::strtoull(runs, nullptr, 10);
  }
  return settings;
}

std::string describe(std::uint64_t seed, const KeyScript& script) {
  return "seed " + std::to_string(seed) + " (BRAIDWICK_RANDOM_SEED=" + std::to_string(seed) +
         "), " + std::to_string(script.keyCount()) + " keys:\n  " + script.asCode();
}

// Aborts the whole test binary with the seed when one run takes far too long.
class Watchdog {
 public:
  Watchdog() : thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void arm(std::string description) {
    const std::lock_guard lock(mutex_);
    description_ = std::move(description);
    deadline_ = std::chrono::steady_clock::now() + longestRun;
    armed_ = true;
    changed_.notify_all();
  }
  void disarm() {
    const std::lock_guard lock(mutex_);
    armed_ = false;
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      if (armed_ && std::chrono::steady_clock::now() >= deadline_) {
        std::fprintf(stderr, "A random dialogue run did not end within %lld s: %s\n",
                     static_cast<long long>(longestRun.count()), description_.c_str());
        std::fflush(stderr);
        std::abort();
      }
      changed_.wait_for(lock, std::chrono::milliseconds{200});
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  bool armed_ = false;
  std::string description_;
  std::chrono::steady_clock::time_point deadline_{};
  std::thread thread_;
};

struct Tally {
  std::uint64_t runs = 0;
  std::uint64_t quit = 0;
  std::uint64_t closed = 0;
  std::uint64_t traces = 0;
  std::uint64_t savedKnots = 0;
  std::size_t mostSteps = 0;
};

// The stages a replayed run enters, with the fields that choose the knot.
void printStage(Next next, const CalculatorState& s) {
  std::printf(
      "%s: knotFamily %g standardKind %g secondBoundary %g thirdBoundary %g gauchoKind %g "
      "parts %g bights %g saveAnswer \"%s\"\n",
      std::string(stageName(next.stage)).c_str(), static_cast<double>(s.knotFamily),
      static_cast<double>(s.standardKind), static_cast<double>(s.secondBoundary),
      static_cast<double>(s.thirdBoundary), static_cast<double>(s.gauchoKind),
      static_cast<double>(s.parts), static_cast<double>(s.bights), s.saveAnswer.c_str());
}

// Runs one script; returns what went wrong, empty when nothing did. Verbose: every stage entered
// is printed.
std::vector<std::string> checkScript(const KeyScript& script, Tally& tally, bool verbose) {
  DialogueRun run;
  // Longer than any idle step and the pause after the save question, so that every knot that
  // was asked for is traced before the run ends.
  run.display.exhaustAfter(std::chrono::seconds{10});
  script.applyTo(run);
  FileExpectation expected;
  std::uint64_t traces = 0;
  const BoundedRunEnd end =
      runBounded(run, maxStepsPerRun, [&](Next next, const CalculatorState& state) {
        expected.onStage(next, state);
        if (verbose) printStage(next, state);
        if (next.stage == DialogueStage::buildGrid) {
          const GridBounds bounds = gridBoundsFor(state);
          const double cells =
              (static_cast<double>(bounds.rows) + 1) * (static_cast<double>(bounds.columns) + 1);
          if (cells > mostGridCells) {
            throw std::runtime_error("the script made a grid of " + std::to_string(cells) +
                                     " cells, more than a random script may");
          }
        }
        if (next.stage == DialogueStage::finish) ++traces;
      });
  expected.onEnd(end, run.state);

  std::vector<std::string> problems = endProblems(end);
  for (const ShownBox& box : run.display.errorBoxes) {
    problems.push_back("error box " + box.caption + ": " + box.message);
  }
  for (const ShownBox& box : run.display.messages) {
    problems.push_back("message " + box.caption + ": " + box.message);
  }
  const int row = run.cursorRow();
  const int column = run.cursorColumn();
  if (row < 1 || row > 37 || column < 1 || column > 100) {
    problems.push_back("cursor at row " + std::to_string(row) + ", column " +
                       std::to_string(column));
  }
  for (int r = 1; r <= 37; ++r) {
    const std::string text = run.row(r);
    const bool printable = std::ranges::all_of(text, [](char c) { return c >= 32 && c <= 126; });
    if (text.size() > 100 || !printable) problems.push_back("page row " + std::to_string(r));
  }
  for (std::string& problem : fileProblems(run, expected)) problems.push_back(std::move(problem));

  ++tally.runs;
  tally.traces += traces;
  if (expected.what() == FileExpectation::What::knot) ++tally.savedKnots;
  if (end.how == BoundedRunEnd::How::programEnded) {
    ++(end.waitingIn == "endProgram" ? tally.quit : tally.closed);
  }
  tally.mostSteps = std::max(tally.mostSteps, end.steps);
  return problems;
}

// The judges of the random runs, held against runs and files whose faults are known, so that a
// random run that passes has passed something.
TEST(RandomDialogueChecks, FileShape) {
  struct Case {
    const char* bytes;
    std::size_t problems;
  };
  const std::vector<Case> cases = {
      {" 1 L-R Free Run   1 \r\n 2 R-L  O1", 0},
      {"", 0},
      {" 2 R-L  O1\r\n", 1},  // the last record ends
      {"a\nb", 1},
      {"a\rb", 1},
      {"a\r", 1},
      {"a\x01b", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fileShapeProblems(c.bytes).size(), c.problems) << quotedKeys(c.bytes);
  }
  EXPECT_EQ(passNumbers(" 5 Part 4 Bight Casa Knot\r\n\r\n 1 L-R Free Run   1 \r\n 2 R-L  O1"
                        "\r\n\r\n 99 L-R  U1\r\n%100 R-L  O1\r\n%101 L-R  O1"),
            (std::vector<long long>{1, 2, 99, 100, 101}));
}

TEST(RandomDialogueChecks, WhereARunEnds) {
  {
    DialogueRun run;
    run.type("1\n5\n4\nY\n").idle(std::chrono::seconds{3}).type("Qx");
    FileExpectation expected;
    const BoundedRunEnd end =
        runBounded(run, maxStepsPerRun,
                   [&](Next next, const CalculatorState& state) { expected.onStage(next, state); });
    EXPECT_EQ(end.how, BoundedRunEnd::How::programEnded);
    EXPECT_EQ(end.stage, Next{DialogueStage::finish});
    EXPECT_EQ(end.waitingIn, "endProgram");
    EXPECT_TRUE(endProblems(end).empty());
    EXPECT_EQ(expected.what(), FileExpectation::What::knot);
    EXPECT_EQ(expected.passes(), 8);
    EXPECT_TRUE(fileProblems(run, expected).empty());
  }
  {
    DialogueRun run;
    run.type("1\n5\n");
    const BoundedRunEnd end = runBounded(run, maxStepsPerRun, {});
    EXPECT_EQ(end.how, BoundedRunEnd::How::scriptRanOut);
    EXPECT_EQ(end.stage, (Next{DialogueStage::partsQuestion, Entry::start}));
    EXPECT_EQ(end.waitingIn, "readLine Input number of Bights");
    EXPECT_TRUE(endProblems(end).empty());
  }
  {
    DialogueRun run;
    run.type("1\n5\n4\nn\n").idle(std::chrono::seconds{3}).type("Qx");
    const BoundedRunEnd end = runBounded(run, 50, {});
    EXPECT_EQ(end.how, BoundedRunEnd::How::stepBound);
    EXPECT_EQ(endProblems(end).size(), 1U);
  }
}

TEST(RandomDialogueChecks, ScriptsReplayFromTheirSeed) {
  EXPECT_EQ(randomKeyScript(42).asCode(), randomKeyScript(42).asCode());
  EXPECT_NE(randomKeyScript(42).asCode(), randomKeyScript(43).asCode());
  EXPECT_EQ(quotedKeys("1\n\b\t\"\\"), R"("1\n\b\t\"\\")");
  // An escape followed by a hexadecimal digit ends its literal, or the digit would join it.
  EXPECT_EQ(quotedKeys("\x1b"
                       "1\x01x"),
            R"("\x1b" "1\x01x")");
}

class RandomDialogue : public ::testing::TestWithParam<int> {};

TEST_P(RandomDialogue, EveryScriptEndsWhereTheDialogueWaits) {
  const Settings settings = settingsFromEnvironment();
  const int shard = GetParam();
  std::vector<std::uint64_t> seeds;
  if (settings.seed) {
    if (shard == 0) seeds.push_back(*settings.seed);
  } else {
    for (std::uint64_t seed = 1 + static_cast<std::uint64_t>(shard); seed <= settings.runs;
         seed += shardCount) {
      seeds.push_back(seed);
    }
  }
  Watchdog watchdog;
  Tally tally;
  int failures = 0;
  for (const std::uint64_t seed : seeds) {
    const KeyScript script = randomKeyScript(seed);
    watchdog.arm(describe(seed, script));
    const std::vector<std::string> problems = checkScript(script, tally, settings.seed.has_value());
    watchdog.disarm();
    if (settings.seed) std::printf("%s\n", describe(seed, script).c_str());
    if (problems.empty()) continue;
    std::string message;
    for (const std::string& problem : problems) message += "  " + problem + "\n";
    ADD_FAILURE() << describe(seed, script) << "\n" << message;
    // A fault shows up in many scripts; a few of them say enough.
    if (++failures == 5) break;
  }
  std::printf(
      "%llu runs: %llu ended with Q, %llu by closing, %llu traces, %llu saved knots, "
      "at most %zu platform calls\n",
      static_cast<unsigned long long>(tally.runs), static_cast<unsigned long long>(tally.quit),
      static_cast<unsigned long long>(tally.closed), static_cast<unsigned long long>(tally.traces),
      static_cast<unsigned long long>(tally.savedKnots), tally.mostSteps);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomDialogue, ::testing::Range(0, shardCount));

}  // namespace
}  // namespace braidwick::testing
