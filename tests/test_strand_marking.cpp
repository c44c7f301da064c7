// The other strands of a standard knot marked in the grid, the guard that keeps a walk inside it,
// and the size rule that turns away the knots whose strands would not fit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calculator/calculator_state.h"
#include "calculator/dialogue.h"
#include "calculator/knot_grid.h"
#include "platform/session.h"
#include "support/dialogue_run.h"
#include "support/scripted_display.h"

namespace braidwick {
namespace {

// These tests build a calculator state for a chosen knot, run the real strand walks on its grid,
// and check the marked cells, the final position fields and the error boxes that a scripted
// display records. The helpers work in sequence: chosen() fills the size fields, onNewGrid() adds
// an empty grid to them, and a fresh Bench supplies the session that the walks report to. Expected
// figures come first from fixed tables. The last test instead sets the size rule against the
// outcome of marking and tracing over a sweep of small knots.
struct Bench {
  testing::ScriptedDisplay display;
  testing::RecordingShell shell;
  // The session is built from the display and shell, so they are declared above it: members are
  // constructed in declaration order and destroyed in reverse.
  Session platform{display, shell, std::filesystem::temp_directory_path()};
};

// Filled by position, so the field order matters: {2, 6, 0, 5, 4} is family 2, boundaries 6 and 0,
// 5 Parts and 4 Bights. The sizes are floats because some cases need fractions, such as 2.25 Parts
// or family 2.6.
struct Knot {
  float family;
  float secondBoundary;
  float thirdBoundary;
  float parts;
  float bights;
};

// The state as the Parts question leaves it: sizes after the three-pass change, no grid yet.
CalculatorState chosen(const Knot& knot) {
  CalculatorState state;
  state.knotFamily = knot.family;
  state.secondBoundary = knot.secondBoundary;
  state.thirdBoundary = knot.thirdBoundary;
  state.parts = knot.parts;
  state.bights = knot.bights;
  // Even gives 1 and odd gives 2. The cast drops a fraction first, so 2.5 Parts counts as 2 and
  // gives 1, while 5 Parts gives 2.
  state.partsParity = static_cast<long long>(knot.parts) % 2 == 0 ? 1.0F : 2.0F;
  return state;
}

CalculatorState onNewGrid(const Knot& knot) {
  CalculatorState state = chosen(knot);
  // The bounds depend on the sizes, so chosen() has to run first. They are also kept in the state,
  // where the bottom turn row and the wrap are worked out from them.
  const GridBounds bounds = gridBoundsFor(state);
  state.gridRows = bounds.rows;
  state.gridColumns = bounds.columns;
  EXPECT_TRUE(state.knotGrid.create(state.gridRows, state.gridColumns));
  return state;
}

// Both last indexes are inclusive: a grid with last row 15 and last column 8 has 16 times 9, or
// 144, cells.
int cellsHolding(const KnotGrid& grid, char value) {
  int count = 0;
  for (long long r = 0; r <= grid.lastRow(); ++r) {
    for (long long c = 0; c <= grid.lastColumn(); ++c) {
      count += grid.at(static_cast<float>(r), static_cast<float>(c)) == value ? 1 : 0;
    }
  }
  return count;
}

// A cell where strands cross is counted once, so the expected totals are distinct cells and not
// steps.
TEST(StrandMarking, MarksEveryCellOfTheOtherStrandsAndNothingElse) {
  struct Case {
    Knot knot;
    int markedCells;
    // These three describe the strand walked last, whereas the row band below spans all strands.
    // In the third case the last strand runs from row 7 to 16, but the band is 5 to 20.
    float lastStartRow, lastStartColumn, lastBottomTurnRow;
    float highestRow, lowestRow;  // of every strand
  };
  const Case cases[] = {
      {{2, 6, 0, 5, 4}, 64, 3, 1, 13, 3, 13},
      // Back on row 3 at column 5 after 12 steps: the walk turns down and goes on to column 1.
      {{2, 6, 0, 3, 2}, 20, 3, 1, 9, 3, 9},
      {{3, 2, 1, 5, 4}, 144, 7, 1, 16, 5, 20},
      {{3, 6, 4, 5, 4}, 168, 4, 4, 19, 4, 20},
  };
  for (const Case& c : cases) {
    Bench bench;
    CalculatorState state = onNewGrid(c.knot);
    markStandardStrands(state, bench.platform);
    const std::string which =
        std::to_string(c.knot.family) + " passes, " + std::to_string(c.knot.parts) + " Parts";
    EXPECT_EQ(cellsHolding(state.knotGrid, 'N'), c.markedCells) << which;
    // Marked and empty cells together must fill the grid, which proves that no third character was
    // written.
    EXPECT_EQ(cellsHolding(state.knotGrid, 'N') + cellsHolding(state.knotGrid, emptyCell),
              (state.knotGrid.lastRow() + 1) * (state.knotGrid.lastColumn() + 1))
        << which;
    // The last walk closed on its own start cell.
    EXPECT_EQ(state.row, c.lastStartRow) << which;
    EXPECT_EQ(state.column, c.lastStartColumn) << which;
    EXPECT_EQ(state.startRow, c.lastStartRow) << which;
    EXPECT_EQ(state.startColumn, c.lastStartColumn) << which;
    EXPECT_EQ(state.bottomTurnRow, c.lastBottomTurnRow) << which;
    EXPECT_EQ(state.markingSubroutine, 0) << which;
    for (long long r = 0; r <= state.knotGrid.lastRow(); ++r) {
      const float row = static_cast<float>(r);
      // Column 0 stays empty even in rows that strands pass through, because the wrap leads back
      // to column 1.
      EXPECT_EQ(state.knotGrid.at(row, 0), emptyCell) << which << " row " << r;
      if (row >= c.highestRow && row <= c.lowestRow) continue;
      for (long long col = 0; col <= state.knotGrid.lastColumn(); ++col) {
        EXPECT_EQ(state.knotGrid.at(row, static_cast<float>(col)), emptyCell)
            << which << " row " << r;
      }
    }
    EXPECT_TRUE(bench.display.errorBoxes.empty()) << which;
  }
}

// Runs one strand alone, with its fields set by hand. From row 5 down to row 20 and back takes 30
// steps, and 4 Bights give 24 columns, so the walk first meets its start cell after 120 steps:
// four round trips and five turns around the columns.
TEST(StrandMarking, TheFirstWalkOfAThreePassKnotReturnsToTheMarking) {
  Bench bench;
  CalculatorState state = onNewGrid({3, 2, 1, 5, 4});
  // Set to 1 beforehand so that the 0 expected below shows that the walk itself cleared it.
  state.markingSubroutine = 1;
  state.row = 5;
  state.column = 1;
  state.bottomTurnRow = 20;
  markStrand(state, bench.platform);
  EXPECT_EQ(state.markingSubroutine, 0);
  EXPECT_EQ(cellsHolding(state.knotGrid, 'N'), 104);  // 120 steps; 16 cells are passed twice
}

// Walks that cannot close: the guard stops them, and nothing outside the grid is touched.
TEST(StrandMarking, AWalkThatCannotCloseStops) {
  struct Case {
    const char* what;
    float row, column, bottomTurnRow;
    // False for the one walk that stays inside the grid and still never closes; it has to end
    // without an error box.
    bool leavesTheGrid;
  };
  const Case cases[] = {
      {"bottom turn row equal to the start row", 7, 1, 7, true},
      {"bottom turn row above the start row", 7, 1, 5, true},
      {"fractional bottom turn row", 3, 1, 8.5F, true},
      {"start column beyond the last column", 3, 9, 13, true},
      {"start column that the wrap never meets again", 3, 1.5F, 13, false},
  };
  for (const Case& c : cases) {
    Bench bench;
    CalculatorState state = onNewGrid({2, 6, 0, 5, 2});  // rows 0 to 15, columns 0 to 8
    state.row = c.row;
    state.column = c.column;
    state.bottomTurnRow = c.bottomTurnRow;
    markStrand(state, bench.platform);
    // ASSERT leaves the test on a mismatch, so the first box is not read below when there is none.
    // The exact count also shows that the walk stops at its first bad subscript.
    ASSERT_EQ(bench.display.errorBoxes.size(), c.leavesTheGrid ? 1U : 0U) << c.what;
    if (c.leavesTheGrid) {
      EXPECT_NE(bench.display.errorBoxes[0].message.find("Subscript out of range"),
                std::string::npos)
          << c.what;
    }
  }
}

// Needs no grid, since the rule judges by the sizes alone. The bottom turn row moves two rows per
// Part, 9 for 3 Parts and 13 for 5, so 2.25 Parts put it at 7.5, which whole steps never hit, and
// 2.5 Parts at 8.
TEST(StandardKnotTooSmall, JudgesEveryStrandOfTheKnot) {
  struct Case {
    const char* what;
    Knot knot;
    bool tooSmall;
  };
  const Case cases[] = {
      {"two-pass 2--2 of 2 Parts: traced strand turns on its start row", {2, 2, 0, 2, 3}, true},
      {"two-pass 2--2 of 3 Parts", {2, 2, 0, 3, 4}, false},
      {"two-pass 1--1 of 1 Part", {2, 1, 0, 1, 2}, false},
      {"two-pass Herringbone of 1 Part", {2, 6, 0, 1, 2}, false},
      {"three-pass 2--2 / 3--2 of 2 Parts: second strand", {3, 2, 1, 2, 3}, true},
      {"three-pass 2--2 / 1--2 of 2 Parts: second strand", {3, 2, 2, 2, 3}, true},
      {"three-pass 2--2 / 2--1 of 2 Parts: second strand", {3, 2, 3, 2, 3}, true},
      {"three-pass 2--2 / 2--1 of 3 Parts", {3, 2, 3, 3, 4}, false},
      {"three-pass 1--2 / 3--3 of 2 Parts: traced strand", {3, 3, 1, 2, 3}, true},
      {"three-pass 1--2 / 1--3 of 2 Parts", {3, 3, 2, 2, 3}, false},
      {"three-pass Horn of 2 Parts: traced strand", {3, 6, 7, 2, 3}, true},
      {"three-pass Horn of 3 Parts", {3, 6, 7, 3, 4}, false},
      {"three-pass Horn of 1 Bight: start column 8 of 6", {3, 6, 7, 5, 1}, true},
      {"three-pass 2--1 of 1 Bight: second strand at column 7", {3, 4, 1, 5, 1}, true},
      {"three-pass Hood of 1 Part", {3, 6, 4, 1, 2}, false},
      {"two-pass Horn of 1 Bight", {2, 6, 7, 5, 1}, false},
      {"two-pass of 2.25 Parts: fractional turn rows", {2, 6, 0, 2.25F, 3}, true},
      {"two-pass of 2.5 Parts: whole rows after all", {2, 6, 0, 2.5F, 3}, false},
      {"two-pass of 2.1 Bights: fractional last column", {2, 6, 0, 5, 2.1F}, true},
      {"two-pass of 0 Parts", {2, 6, 0, 0, 3}, true},
      {"three-pass grid with two-pass presets (family 2.6)", {2.6F, 2, 0, 2, 3}, true},
      {"three-pass grid with two-pass presets (family 2.6), 3 Parts", {2.6F, 2, 0, 3, 4}, false},
      {"Casa knot", {1, 0, 0, 2, 3}, false},
      {"Gaucho knot through the standard menu", {4, 2, 0, 2, 3}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(standardKnotTooSmall(chosen(c.knot)), c.tooSmall) << c.what;
  }
}

// The rule is right exactly when it agrees with the walks themselves: a knot it lets through is
// marked and traced inside the grid back to its start cell, and one it turns away is not.
TEST(StandardKnotTooSmall, AgreesWithTheWalksOverManySizes) {
  // The sweep covers 3264 knots: 136 combinations of family and boundaries, after the skip below,
  // times 24 sizes. The loop values that are whole numbers are exact as floats, so comparing and
  // counting with them is reliable.
  for (const float family : {2.0F, 3.0F, 2.6F}) {
    for (const float second : {1.0F, 2.0F, 3.0F, 4.0F, 5.0F, 6.0F}) {
      for (const float third : {0.0F, 1.0F, 2.0F, 3.0F, 4.0F, 5.0F, 6.0F, 7.0F}) {
        if (family == 3 && second == 1) continue;  // the three-pass change has made it 2
        for (float parts = 1; parts <= 6; ++parts) {
          for (float bights = 1; bights <= 4; ++bights) {
            Bench bench;
            CalculatorState state = onNewGrid({family, second, third, parts, bights});
            // Judged before either walk changes the state.
            const bool tooSmall = standardKnotTooSmall(state);
            markStandardStrands(state, bench.platform);
            // Taken now because the presets and the trace below reuse the same position fields.
            bool closes = bench.display.errorBoxes.empty() && state.row == state.startRow &&
                          state.column == state.startColumn;
            setStandardPresets(state, bench.platform);
            printStandardHeader(state, bench.platform);
            trace(state, bench.platform, Entry::start);
            // The box list is not emptied between the two walks, so an error in either one counts.
            // Standing on the start cell is not enough for the trace: it must also have reached
            // the bottom.
            closes = closes && bench.display.errorBoxes.empty() && state.bottomReached == 1 &&
                     state.row == state.startRow && state.column == state.startColumn;
            EXPECT_EQ(tooSmall, !closes) << family << " passes, " << second << " / " << third
                                         << ", " << parts << " Parts " << bights << " Bights";
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace braidwick
