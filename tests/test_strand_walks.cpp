// The quick walk of the strand marking against the step-by-step walk: the same cells, error boxes
// and fields, bit for bit, for every strand of the strand table on grids of several sizes, and
// for the fields that the quick walk cannot carry and leaves to the other.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "calculator/calculator_state.h"
#include "calculator/dialogue.h"
#include "calculator/knot_grid.h"
#include "calculator/standard_tables.h"
#include "calculator/strand_walk.h"
#include "platform/session.h"
#include "support/dialogue_run.h"
#include "support/scripted_display.h"

namespace braidwick {
namespace {

struct Bench {
  testing::ScriptedDisplay display;
  testing::RecordingShell shell;
  Session platform{display, shell, std::filesystem::temp_directory_path()};
};

CalculatorState onNewGrid(float family, float parts, float bights) {
  CalculatorState state;
  state.knotFamily = family;
  state.parts = parts;
  state.bights = bights;
  const GridBounds bounds = gridBoundsFor(state);
  state.gridRows = bounds.rows;
  state.gridColumns = bounds.columns;
  EXPECT_TRUE(state.knotGrid.create(state.gridRows, state.gridColumns));
  state.markingSubroutine = 1;
  return state;
}

void place(CalculatorState& state, const standard::StrandStart& start) {
  state.row = start.row;
  state.column = start.column;
  state.bottomTurnRow = store(ext(state.gridRows) - ext(start.rowsAboveLastRow));
}

std::vector<std::uint32_t> fieldBits(const CalculatorState& s) {
  std::vector<std::uint32_t> bits;
  for (float value :
       {s.row, s.column, s.rowStep, s.startRow, s.startColumn, s.bottomTurnRow, s.gridColumns}) {
    bits.push_back(std::bit_cast<std::uint32_t>(value));
  }
  return bits;
}

std::string cells(const CalculatorState& s) {
  std::string all;
  for (long long r = 0; r <= s.knotGrid.lastRow(); ++r) {
    for (long long c = 0; c <= s.knotGrid.lastColumn(); ++c) all += s.knotGrid.cellAt(r, c);
  }
  return all;
}

// Marks the strand both ways from the same state, expects the same outcome, and returns whether
// the quick walk took it (leaving the state as it was when it did not).
bool quickWalkAgrees(CalculatorState placed) {
  Bench rulesBench;
  CalculatorState rules = placed;
  walkStrandByTheRules(rules, rulesBench.platform);

  Bench markBench;
  CalculatorState marked = placed;
  markStrand(marked, markBench.platform);
  EXPECT_EQ(fieldBits(marked), fieldBits(rules));
  EXPECT_EQ(cells(marked), cells(rules));
  EXPECT_EQ(markBench.display.errorBoxes.size(), rulesBench.display.errorBoxes.size());
  EXPECT_EQ(marked.markingSubroutine, 0);

  CalculatorState probe = placed;
  const bool quick = walkStrandQuickly(probe);
  if (!quick) {
    EXPECT_EQ(fieldBits(probe), fieldBits(placed));
    EXPECT_EQ(cells(probe), cells(placed));
  }
  return quick;
}

bool closedInside(const CalculatorState& placed) {
  Bench bench;
  CalculatorState state = placed;
  walkStrandByTheRules(state, bench.platform);
  return bench.display.errorBoxes.empty() && state.row == state.startRow &&
         state.column == state.startColumn;
}

// A strand that the step-by-step walk closes inside the grid is one the quick walk takes, so
// every knot that the size rule lets through is marked quickly.
TEST(StrandWalks, EveryStrandOfTheTableOnSeveralGrids) {
  struct Strand {
    float family;
    standard::StrandStart start;
  };
  std::vector<Strand> strands = {{2, standard::twoPassPrimaryStrand},
                                 {3, standard::threePassPrimaryStrand}};
  for (const standard::SecondStrandRow& row : standard::secondStrandRows) {
    strands.push_back({3, row.start});
  }
  const float sizes[][2] = {{1, 1}, {2, 3}, {3, 4}, {5, 4}, {21, 22}, {30, 7}, {4, 61}};
  for (const Strand& strand : strands) {
    for (const auto& size : sizes) {
      SCOPED_TRACE(std::to_string(strand.family) + " passes, start " +
                   std::to_string(strand.start.row) + "/" + std::to_string(strand.start.column) +
                   ", " + std::to_string(size[0]) + " Parts " + std::to_string(size[1]) +
                   " Bights");
      CalculatorState placed = onNewGrid(strand.family, size[0], size[1]);
      place(placed, strand.start);
      EXPECT_EQ(quickWalkAgrees(placed), closedInside(placed));
    }
  }
}

TEST(StrandWalks, FieldsTheQuickWalkCannotCarryOrThatLeaveTheGrid) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float row, column, bottomTurnRow, gridColumns;
    bool quick;
  };
  // The grid has rows 0 to 15 and columns 0 to 8; the last column is 8 unless a case says.
  const Case cases[] = {
      {"the two-pass primary strand", 3, 1, 13, 8, true},
      {"start column 0, never met again: the step limit", 3, 0, 12, 8, true},
      {"start row 0 and bottom turn row on the last row", 0, 1, 15, 8, true},
      {"columns that wrap before the last", 3, 2, 13, 5, true},
      {"a start column past the wrap", 3, 7, 13, 5, true},
      {"a start row of -0", -0.0F, 1, 13, 8, false},
      {"a start row that is not whole", 2.5F, 1, 13, 8, false},
      {"a start column that is not whole", 3, 1.5F, 13, 8, false},
      {"a start column beyond the grid", 3, 9, 13, 8, false},
      {"bottom turn row equal to the start row", 7, 1, 7, 8, false},
      {"bottom turn row above the start row", 7, 1, 5, 8, false},
      {"bottom turn row below the grid", 3, 1, 16, 8, false},
      {"a fractional bottom turn row", 3, 1, 8.5F, 8, false},
      {"a bottom turn row of NaN", 3, 1, nan, 8, false},
      {"a last column beyond the grid", 3, 1, 13, 9, false},
      {"a fractional last column", 3, 1, 13, 6.5F, false},
      {"a last column of 0", 3, 1, 13, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CalculatorState placed = onNewGrid(2, 5, 2);
    placed.row = c.row;
    placed.column = c.column;
    placed.bottomTurnRow = c.bottomTurnRow;
    placed.gridColumns = c.gridColumns;
    EXPECT_EQ(quickWalkAgrees(placed), c.quick);
  }
}

}  // namespace
}  // namespace braidwick
