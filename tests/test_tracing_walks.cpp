// The quick walk of the tracing against the walk by the rules: the same page, file, grid, error
// boxes and fields, bit for bit, for knots of every family and for fields that the quick walk
// cannot carry and must hand over, at the start or in the middle of a tracing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "calculator/tracing_walk.h"
#include "support/stage_run.h"

namespace braidwick::testing {
namespace {

struct WalkCase {
  std::string name;
  std::function<void(CalculatorState&)> knot;    // the family's fields before buildGrid
  std::function<void(CalculatorState&)> change;  // fields changed after the set-up
};

void casa(CalculatorState& s, float parts, float bights) {
  s.knotFamily = 1;
  s.parts = parts;
  s.bights = bights;
  s.partsParity = static_cast<int>(parts) % 2 == 0 ? 1.0F : 2.0F;
}

void gaucho(CalculatorState& s, float kind, float parts, float bights, const char* code = "") {
  s.knotFamily = 4;
  s.gauchoKind = kind;
  s.parts = parts;
  s.bights = bights;
  s.partsParity = static_cast<int>(parts) % 2 == 0 ? 1.0F : 2.0F;
  s.columnCode = code;
}

void standard(CalculatorState& s, float family, float kind, float second, float third, float parts,
              float bights) {
  s.knotFamily = family;
  s.standardKind = kind;
  s.secondBoundary = second;
  s.thirdBoundary = third;
  s.parts = parts;
  s.bights = bights;
  s.partsParity = static_cast<int>(parts) % 2 == 0 ? 1.0F : 2.0F;
}

void unchanged(CalculatorState&) {}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

const std::vector<WalkCase>& walkCases() {
  static const std::vector<WalkCase> cases = {
      {"Casa 5/4", [](auto& s) { casa(s, 5, 4); }, unchanged},
      {"Casa 41/2, rows past column 100", [](auto& s) { casa(s, 41, 2); }, unchanged},
      {"Casa 7/52, labels past 99", [](auto& s) { casa(s, 7, 52); }, unchanged},
      {"Casa 121/120, many batches of pieces", [](auto& s) { casa(s, 121, 120); }, unchanged},
      {"two-pass Herringbone", [](auto& s) { standard(s, 2, 1, 6, 0, 31, 32); }, unchanged},
      {"three-pass Horn", [](auto& s) { standard(s, 3, 6, 6, 7, 21, 22); }, unchanged},
      {"Gaucho 4", [](auto& s) { gaucho(s, 4, 41, 40); }, unchanged},
      {"column code 2-3-3-2", [](auto& s) { gaucho(s, 1, 11, 4, "2-3-3-2"); }, unchanged},
      {"column code 9-9-9", [](auto& s) { gaucho(s, 1, 31, 8, "9-9-9"); }, unchanged},
      // Grids of 64 rows and columns and more are stored in tiles along the diagonals.
      {"Casa 63/32, the fewest rows and columns in tiles", [](auto& s) { casa(s, 63, 32); },
       unchanged},
      {"Casa 100/33, an even last row", [](auto& s) { casa(s, 100, 33); }, unchanged},
      {"Casa 101/40, an odd last row", [](auto& s) { casa(s, 101, 40); }, unchanged},
      {"column code 3-1-4-1-5 in tiles", [](auto& s) { gaucho(s, 1, 71, 36, "3-1-4-1-5"); },
       unchanged},
      {"column code of one character", [](auto& s) { gaucho(s, 1, 6, 5, "5"); }, unchanged},
      {"column code without dashes", [](auto& s) { gaucho(s, 1, 7, 6, "333"); }, unchanged},
      {"column code with a digit 0", [](auto& s) { gaucho(s, 1, 7, 4, "3-0-3"); }, unchanged},
      {"column code of even length", [](auto& s) { gaucho(s, 1, 6, 5, "2-34"); }, unchanged},
      {"column code of even length without dashes", [](auto& s) { gaucho(s, 1, 9, 4, "4343"); },
       unchanged},
      {"a code position that is not whole", [](auto& s) { gaucho(s, 1, 11, 4, "2-3-3-2"); },
       [](auto& s) { s.codePosition = 2.5F; }},
      {"a code position before the code, read on the first move",
       [](auto& s) { gaucho(s, 1, 11, 4, "2-3-3-2"); },
       [](auto& s) {
         s.codePosition = 0;
         s.flipInterval = 0;
       }},
      {"a code length past the code's end", [](auto& s) { gaucho(s, 1, 11, 4, "2-3-3-2"); },
       [](auto& s) { s.codeLength = 12; }},
      {"a code length of 0", [](auto& s) { gaucho(s, 1, 11, 4, "2-3-3-2"); },
       [](auto& s) { s.codeLength = 0; }},
      {"a code length of NaN", [](auto& s) { gaucho(s, 1, 11, 4, "2-3-3-2"); },
       [](auto& s) { s.codeLength = nan; }},
      {"a code step of -0", [](auto& s) { gaucho(s, 1, 11, 4, "2-3-3-2"); },
       [](auto& s) { s.codeStep = -0.0F; }},
      {"a code step of 2^23", [](auto& s) { gaucho(s, 1, 11, 4, "2-3-3-2"); },
       [](auto& s) { s.codeStep = 8388608; }},
      // A position of 2^24 - 1 stepped on by 2 rounds back to 2^24 in a field, which is then no
      // more than the length, where a sum of whole numbers would pass the length.
      {"code fields near 2^24", [](auto& s) { gaucho(s, 1, 11, 4, "2-3-3-2"); },
       [](auto& s) {
         s.codePosition = 16777215;
         s.codeLength = 16777216;
       }},
      {"a code step too large to be exact", [](auto& s) { gaucho(s, 1, 11, 4, "2-3-3-2"); },
       [](auto& s) { s.codeStep = 3.0e7F; }},
      {"runs of many crossings in long rows", [](auto& s) { gaucho(s, 4, 141, 20); },
       [](auto& s) { s.flipInterval = 23; }},
      {"never flipping", [](auto& s) { gaucho(s, 4, 21, 8); },
       [](auto& s) { s.flipInterval = 0.5F; }},
      {"flip interval NaN", [](auto& s) { gaucho(s, 4, 21, 8); },
       [](auto& s) { s.flipInterval = nan; }},
      {"counts that reach 2^24", [](auto& s) { gaucho(s, 4, 21, 8); },
       [](auto& s) {
         s.flipInterval = 0.5F;
         s.runLength = 16777214;
         s.leftToRightFlipStart = 16777210;
         s.rightToLeftFlipStart = 16777213;
       }},
      {"letters that do not flip", [](auto& s) { casa(s, 9, 4); },
       [](auto& s) { s.rightToLeftLetter = "X"; }},
      {"a letter of two characters from the first turn", [](auto& s) { casa(s, 9, 4); },
       [](auto& s) { s.rightToLeftLetter = "OU"; }},
      {"a blank letter from the first turn", [](auto& s) { casa(s, 9, 4); },
       [](auto& s) { s.rightToLeftLetter = " "; }},
      {"an empty letter from the start", [](auto& s) { casa(s, 9, 4); },
       [](auto& s) { s.currentLetter = ""; }},
      {"a start row that is not whole", [](auto& s) { casa(s, 9, 4); },
       [](auto& s) { s.row = 1.5F; }},
      {"a last column that is not whole", [](auto& s) { casa(s, 9, 4); },
       [](auto& s) { s.gridColumns = 6.5F; }},
      {"a last column of NaN", [](auto& s) { casa(s, 9, 4); },
       [](auto& s) { s.gridColumns = nan; }},
      {"a standard knot whose walk runs off its last row",
       [](auto& s) { standard(s, 2, 1, 6, 0, 31, 32); },
       [](auto& s) {
         s.bottomTurnRow = nan;
         s.flipInterval = 5;
       }},
      {"Parts that are not whole", [](auto& s) { casa(s, 4.5F, 3); }, unchanged},
      {"0 Bights", [](auto& s) { casa(s, 3, 0); }, unchanged},
      {"a start cell never met again", [](auto& s) { casa(s, 5, 4); },
       [](auto& s) { s.startColumn = 2; }},
      {"a flip counter of -0", [](auto& s) { casa(s, 5, 4); },
       [](auto& s) { s.flipCounter = -0.0F; }},
  };
  return cases;
}

// Runs the save question, the grid and the change, then one of the two ways to trace: to the end,
// or for a budget of moves as the tracing hands it to its walks.
void traceOne(StageRun& run, const WalkCase& c, bool byTheRules,
              std::optional<unsigned long long> budget = {}) {
  c.knot(run.state);
  run.display.type("Y\n").answerErrorBox(true);
  ASSERT_EQ(saveQuestion(run.state, run.session, Entry::start), Next{DialogueStage::buildGrid});
  ASSERT_EQ(buildGrid(run.state, run.session, Entry::start), Next{DialogueStage::trace});
  c.change(run.state);
  if (budget) {
    unsigned long long movesLeft = *budget;
    if (byTheRules || walkQuickly(run.state, run.session, movesLeft) == WalkEnd::handOver) {
      walkByTheRules(run.state, run.session, movesLeft);
    }
  } else if (byTheRules) {
    unsigned long long movesLeft = moveLimit(run.state.knotGrid);
    EXPECT_EQ(walkByTheRules(run.state, run.session, movesLeft), WalkEnd::done);
  } else {
    EXPECT_EQ(trace(run.state, run.session, Entry::start), Next{DialogueStage::finish});
  }
  run.session.closeAllFiles();
}

std::vector<std::uint32_t> numberBits(const CalculatorState& s) {
  std::vector<std::uint32_t> bits;
  for (float value : {s.row, s.column, s.rowStep, s.bottomReached, s.passNumber, s.flipInterval,
                      s.flipCounter, s.codePosition, s.codeStep, s.runLength, s.freeRun}) {
    bits.push_back(std::bit_cast<std::uint32_t>(value));
  }
  return bits;
}

std::vector<std::string> texts(const CalculatorState& s) {
  return {s.currentLetter, s.runLetter, s.runCountText, s.codeChar};
}

std::string cells(const KnotGrid& grid) {
  std::string all;
  for (long long r = 0; r <= grid.lastRow(); ++r) {
    for (long long c = 0; c <= grid.lastColumn(); ++c) {
      all += grid.at(static_cast<float>(r), static_cast<float>(c));
    }
  }
  return all;
}

void expectSameWalks(const WalkCase& c, std::optional<unsigned long long> budget = {}) {
  StageRun rules;
  StageRun quick;
  traceOne(rules, c, true, budget);
  traceOne(quick, c, false, budget);
  EXPECT_EQ(quick.fileBytes(), rules.fileBytes());
  for (int row = 1; row <= pageRows; ++row) EXPECT_EQ(quick.row(row), rules.row(row)) << row;
  EXPECT_EQ(quick.session.page().cursorRow(), rules.session.page().cursorRow());
  EXPECT_EQ(quick.session.page().cursorColumn(), rules.session.page().cursorColumn());
  EXPECT_EQ(quick.display.errorBoxes.size(), rules.display.errorBoxes.size());
  EXPECT_EQ(numberBits(quick.state), numberBits(rules.state));
  EXPECT_EQ(texts(quick.state), texts(rules.state));
  EXPECT_EQ(cells(quick.state.knotGrid), cells(rules.state.knotGrid));
}

TEST(TracingWalks, QuickWalkLeavesWhatTheWalkByTheRulesLeaves) {
  for (const WalkCase& c : walkCases()) {
    SCOPED_TRACE(c.name);
    expectSameWalks(c);
  }
}

// A walk cut short by its bound stops on the same move either way, also inside a straight stretch
// between turns and right before or after a turn, a wrap or a printed run.
TEST(TracingWalks, BothWalksStopOnTheSameMoveOfABoundedWalk) {
  for (const WalkCase& c : walkCases()) {
    for (unsigned long long budget :
         {1ULL, 2ULL, 3ULL, 4ULL, 5ULL, 6ULL, 9ULL, 17ULL, 40ULL, 41ULL}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(budget) + " moves");
      expectSameWalks(c, budget);
    }
  }
}

std::vector<std::string> rowsOf(const TextPage& page) {
  std::vector<std::string> rows;
  for (int row = 1; row <= pageRows; ++row) rows.push_back(page.rowText(row));
  return rows;
}

// The output file fails when its buffer is first written out, in the middle of the pieces of a
// pass. The error box comes once, over the same page either way; on Yes both walks go on to the
// same end, and on No the tool ends with the same page.
TEST(TracingWalks, AFileThatFailsInTheMiddleOfATraceIsAskedAboutOverTheSamePage) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  const WalkCase knot{"Casa 701/700, 1.4 MB", [](auto& s) { casa(s, 701, 700); }, unchanged};
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    StageRun rules;
    StageRun quick;
    std::vector<std::vector<std::string>> rulesPages;
    std::vector<std::vector<std::string>> quickPages;
    for (const auto& way :
         {std::tuple{&rules, &rulesPages, true}, std::tuple{&quick, &quickPages, false}}) {
      // Not a structured binding: clang 14, which builds the fuzzers, cannot capture one.
      StageRun* const run = std::get<0>(way);
      std::vector<std::vector<std::string>>* const pages = std::get<1>(way);
      const bool byTheRules = std::get<2>(way);
      std::filesystem::create_symlink("/dev/full", run->filePath());
      run->display.answerErrorBox(yes);
      run->display.onPresent = [pages](const TextPage& page) { pages->push_back(rowsOf(page)); };
      bool ended = false;
      try {
        traceOne(*run, knot, byTheRules);
      } catch (const ProgramEnded&) {
        ended = true;
      }
      EXPECT_EQ(ended, !yes);
      EXPECT_EQ(run->display.errorBoxes.size(), 1U);
    }
    EXPECT_EQ(quickPages, rulesPages);
    EXPECT_EQ(rowsOf(quick.session.page()), rowsOf(rules.session.page()));
    if (yes) {
      EXPECT_EQ(numberBits(quick.state), numberBits(rules.state));
      EXPECT_EQ(texts(quick.state), texts(rules.state));
      EXPECT_EQ(cells(quick.state.knotGrid), cells(rules.state.knotGrid));
    }
  }
}

}  // namespace
}  // namespace braidwick::testing
