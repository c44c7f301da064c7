// The knot grid: its bounds from the rounded last indexes, the refusal of sizes it cannot hold,
// and the checked access that never touches a cell outside.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "calculator/calculator_state.h"
#include "calculator/knot_grid.h"
#include "support/stage_run.h"

namespace braidwick {
namespace {

// Exercises the grid of knot cells, from creating it to the callers that report a bad index. The
// other calls need a create that succeeded, so the tests assert it before they use cells. Bounds
// and cell indexes arrive as floats and are rounded; the grid itself silently ignores an index
// outside, while readCell and writeCell turn it into an error box. The last tests go one level up,
// to the bounds worked out from the calculator state and to buildGrid when no grid can be had.
TEST(KnotGrid, LastIndexesRoundToNearestWithTiesToEven) {
  struct Case {
    float lastRow, lastColumn;
    long long rows, columns;
  };
  // 16.5 lies midway between 16 and 17 and goes to the even 16, while 17.5 goes to 18. A last row
  // of -0.4 rounds to 0 and still gives a grid of one row.
  const Case cases[] = {
      {16.5F, 17.5F, 16, 18}, {8, 10, 8, 10}, {0, 0, 0, 0}, {2.4F, 2.6F, 2, 3}, {-0.4F, 1, 0, 1},
  };
  for (const Case& c : cases) {
    KnotGrid grid;
    ASSERT_TRUE(grid.create(c.lastRow, c.lastColumn)) << c.lastRow << " " << c.lastColumn;
    EXPECT_EQ(grid.lastRow(), c.rows) << c.lastRow;
    EXPECT_EQ(grid.lastColumn(), c.columns) << c.lastColumn;
    // Last indexes are inclusive: with a last row of 16, row 16 is inside and row 17 is not. Each
    // refused pair keeps its other index at 0, so only one index can be the cause.
    EXPECT_TRUE(grid.contains(static_cast<float>(c.rows), static_cast<float>(c.columns)));
    EXPECT_FALSE(grid.contains(static_cast<float>(c.rows + 1), 0));
    EXPECT_FALSE(grid.contains(0, static_cast<float>(c.columns + 1)));
  }
}

TEST(KnotGrid, CellIndexesRoundAndEachIsCheckedOnItsOwn) {
  KnotGrid grid;
  ASSERT_TRUE(grid.create(3, 4));
  grid.set(2.5F, 3.5F, 'O');  // row 2, column 4
  EXPECT_EQ(grid.at(2, 4), 'O');
  // 1.6 rounds to 2 and 4.4 to 4, so this reads the cell set above.
  EXPECT_EQ(grid.at(1.6F, 4.4F), 'O');
  EXPECT_EQ(grid.at(3, 4), emptyCell);
  EXPECT_FALSE(grid.contains(-0.6F, 1));
  EXPECT_TRUE(grid.contains(-0.5F, 1));  // rounds to 0
  EXPECT_FALSE(grid.contains(1, 4.6F));
  EXPECT_FALSE(grid.contains(3.6F, 1));
}

TEST(KnotGrid, AccessOutsideTouchesNothing) {
  KnotGrid grid;
  ASSERT_TRUE(grid.create(2, 2));
  // Row 1, column 3 would be row 2, column 0 if the indexes were folded into one offset.
  grid.set(1, 3, 'U');
  // In nine cells folded row by row, these two would land at offsets -3 and 9, just before and
  // just past the block.
  grid.set(-1, 0, 'U');
  grid.set(3, 0, 'U');
  for (int r = 0; r <= 2; ++r) {
    for (int c = 0; c <= 2; ++c) EXPECT_EQ(grid.at(r, c), emptyCell) << r << "," << c;
  }
  // A read outside gives the same value as an empty cell; only contains tells the two apart.
  EXPECT_EQ(grid.at(1, 3), emptyCell);
}

TEST(KnotGrid, RefusesSizesItCannotHold) {
  const float infinity = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // -0.6 rounds to -1 and is refused. 1e18 fits a 64-bit index, but the product of two such sizes
  // does not; 3e38 does not even fit as an index.
  const float cases[][2] = {{-1, 4},        {4, -0.6F},     {nan, 4},      {4, infinity},
                            {1e18F, 1e18F}, {-infinity, 1}, {3e38F, 3e38F}};
  for (const auto& c : cases) {
    KnotGrid grid;
    EXPECT_FALSE(grid.create(c[0], c[1])) << c[0] << " " << c[1];
    EXPECT_FALSE(grid.created());
    EXPECT_FALSE(grid.contains(0, 0));
  }
}

TEST(KnotGrid, CreateAfterEraseStartsEmpty) {
  KnotGrid grid;
  ASSERT_TRUE(grid.create(2, 2));
  grid.set(1, 1, 'N');
  grid.erase();
  EXPECT_FALSE(grid.created());
  EXPECT_FALSE(grid.contains(1, 1));
  // The size is the same as before, so an 'N' left over from the first grid would show up in this
  // cell.
  ASSERT_TRUE(grid.create(2, 2));
  EXPECT_EQ(grid.at(1, 1), emptyCell);
}

// Every cell has a place of its own inside the block, and the stretches of the walks find the
// same places, from every cell and either way, in grids that keep their rows and in tiled ones of
// odd and even last rows, square, wide and tall.
TEST(KnotGrid, EveryCellHasItsOwnPlaceAndTheStretchesFindIt) {
  const long long shapes[][2] = {{5, 9},   {63, 200}, {64, 64},   {65, 130}, {101, 17},
                                 {130, 3}, {199, 1},  {64, 1000}, {2000, 5}, {300, 63}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape[0]) + " x " + std::to_string(shape[1]));
    KnotGrid grid;
    // Shapes are counts, create takes last indexes: 5 x 9 becomes last row 4 and last column 8.
    ASSERT_TRUE(grid.create(static_cast<float>(shape[0] - 1), static_cast<float>(shape[1] - 1)));
    std::vector<bool> taken(grid.cellBytes(), false);
    for (long long r = 0; r <= grid.lastRow(); ++r) {
      for (long long c = 0; c <= grid.lastColumn(); ++c) {
        const long long offset = grid.offsetOf(r, c);
        // The range is checked first because the offset then indexes taken, which does no checking
        // itself.
        ASSERT_GE(offset, 0);
        ASSERT_LT(static_cast<std::size_t>(offset), taken.size());
        ASSERT_FALSE(taken[static_cast<std::size_t>(offset)]) << r << "," << c;
        taken[static_cast<std::size_t>(offset)] = true;
        for (const long long rowStep : {1LL, -1LL}) {
          // The lambda is generic because the type of the stretch may differ with the layout. A
          // failed ASSERT_EQ inside returns from the lambda only, so the loops around it go on.
          grid.withStretch(r, c, rowStep, [&](const auto& stretch) {
            // The column grows with each move while the row goes either way. In the 5 x 9 grid,
            // from row 3, column 2 with step -1, the walk visits 3,2 then 2,3 then 1,4 then 0,5
            // and stops at row -1.
            for (long long i = 0; grid.containsIndex(r + i * rowStep, c + i); ++i) {
              ASSERT_EQ(stretch[i], grid.offsetOf(r + i * rowStep, c + i))
                  << r << "," << c << " step " << rowStep << " move " << i;
            }
          });
        }
      }
    }
    // The block holds little beside the cells.
    const auto cells = static_cast<std::size_t>(shape[0] * shape[1]);
    EXPECT_LE(grid.cellBytes(), cells + cells / 2 + 4096);
  }
}

TEST(GridBounds, PerFamily) {
  struct Case {
    float family, parts, bights, rows, columns;
  };
  // Families between whole numbers behave like the rounded one: 1.4 like 1, 1.5 and 2.5 like 2,
  // 3.5 like 4. The bounds themselves stay unrounded, as 15.5 parts giving 16.5 rows shows;
  // rounding is left to create.
  const Case cases[] = {
      {1, 7, 5, 8, 10},     {1.4F, 6, 5, 7, 10},  {2, 5, 4, 15, 16},
      {1.5F, 5, 4, 15, 16}, {2.5F, 5, 4, 15, 16}, {3, 5, 4, 24, 24},
      {4, 9, 5, 10, 10},    {3.5F, 9, 5, 10, 10}, {1, 15.5F, 3, 16.5F, 6},
  };
  for (const Case& c : cases) {
    CalculatorState state;
    state.knotFamily = c.family;
    state.parts = c.parts;
    state.bights = c.bights;
    const GridBounds bounds = gridBoundsFor(state);
    EXPECT_EQ(bounds.rows, c.rows) << c.family << " " << c.parts << " " << c.bights;
    EXPECT_EQ(bounds.columns, c.columns) << c.family << " " << c.parts << " " << c.bights;
  }
}

TEST(CheckedAccess, IndexOutsideIsReportedAsError9AndChangesNothing) {
  testing::StageRun run;
  ASSERT_TRUE(run.state.knotGrid.create(2, 3));
  writeCell(run.state, run.session, 1, 3, 'O');
  EXPECT_TRUE(run.display.errorBoxes.empty());
  // 2.6 rounds to row 3, past the last row 2.
  writeCell(run.state, run.session, 2.6F, 1, 'U');
  ASSERT_EQ(run.display.errorBoxes.size(), 1U);
  EXPECT_EQ(run.display.errorBoxes[0].caption, "Unhandled Error #9");
  EXPECT_NE(run.display.errorBoxes[0].message.find("Subscript out of range"), std::string::npos);
  for (int r = 0; r <= 2; ++r) {
    for (int c = 0; c <= 3; ++c) {
      EXPECT_EQ(run.state.knotGrid.at(r, c), r == 1 && c == 3 ? 'O' : emptyCell) << r << "," << c;
    }
  }
  EXPECT_EQ(readCell(run.state, run.session, 1, 3), 'O');
  EXPECT_EQ(readCell(run.state, run.session, 1, 4), emptyCell);
  EXPECT_EQ(run.display.errorBoxes.size(), 2U);
  // With this answer the next bad index throws instead of returning an empty cell.
  run.display.answerErrorBox(false);
  EXPECT_THROW(readCell(run.state, run.session, -1, 0), ProgramEnded);
}

TEST(BuildGrid, GridThatCannotBeHadEndsTheToolAfterTheCriticalError) {
  testing::StageRun run;
  run.casaKnot(1e18F, 1e18F);
  EXPECT_THROW(buildGrid(run.state, run.session, Entry::start), ProgramEnded);
  ASSERT_EQ(run.display.messages.size(), 1U);
  EXPECT_EQ(run.display.messages[0].caption, "Critical Error #1");
  EXPECT_EQ(run.display.messages[0].message, "Out of memory");
  EXPECT_EQ(run.row(1), "");  // nothing traced
}

}  // namespace
}  // namespace braidwick
