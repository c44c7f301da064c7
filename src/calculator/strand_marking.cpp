// The other strands of a standard knot, walked through the grid and marked "N" so that the tracing
// counts its crossings with them; and the size rule that keeps every strand inside the grid.
#include <cmath>

#include "calculator/dialogue.h"
#include "calculator/knot_grid.h"
#include "calculator/standard_tables.h"
#include "platform/platform.h"
#include "platform/values.h"

namespace braidwick {

namespace {

constexpr char strandCell = 'N';

void placeStrand(CalculatorState& state, const standard::StrandStart& start) {
  state.row = start.row;
  state.column = start.column;
  state.bottomTurnRow = store(ext(state.gridRows) - ext(start.rowsAboveLastRow));
}

// A walk that closes makes lcm(2 x rows spanned, columns) steps, each onto a cell of the grid, and
// passes a cell at most twice: more steps than twice the cells means it never closes.
double stepLimit(const KnotGrid& grid) {
  return 2.0 * (static_cast<double>(grid.lastRow()) + 1) *
             (static_cast<double>(grid.lastColumn()) + 1) +
         2.0;
}

bool whole(float value) { return std::isfinite(value) && std::floor(value) == value; }

// A walk from its start row down to its bottom turn row and back, over the columns 1 to the last,
// stays inside the grid and comes back to its start cell under these conditions.
bool walkFits(float startRow, float startColumn, float bottomTurnRow, const GridBounds& bounds) {
  return whole(bottomTurnRow) && startRow >= 1 && startRow < bottomTurnRow &&
         bottomTurnRow <= bounds.rows && whole(bounds.columns) && startColumn >= 1 &&
         startColumn <= bounds.columns;
}

bool strandFits(const standard::StrandStart& start, const GridBounds& bounds) {
  const float bottom = store(ext(bounds.rows) - ext(start.rowsAboveLastRow));
  return walkFits(start.row, start.column, bottom, bounds);
}

}  // namespace

void markStrand(CalculatorState& state, Platform& platform) {
  state.startRow = state.row;
  state.startColumn = state.column;
  state.rowStep = 1;
  const double limit = stepLimit(state.knotGrid);
  for (double steps = 0; steps < limit; ++steps) {
    if (!state.knotGrid.contains(state.row, state.column)) {
      // Reports the index through the error box once and writes nothing; the walk cannot go on.
      writeCell(state, platform, state.row, state.column, strandCell);
      break;
    }
    writeCell(state, platform, state.row, state.column, strandCell);
    state.row = store(ext(state.row) + ext(state.rowStep));
    state.column = store(ext(state.column) + 1);
    if (state.column > state.gridColumns) state.column = 1;
    if (state.row == state.startRow && state.column == state.startColumn) break;
    if (state.row == state.bottomTurnRow) state.rowStep = -1;
    if (state.row == state.startRow) state.rowStep = 1;
  }
  if (state.markingSubroutine == 1) state.markingSubroutine = 0;
}

void markStandardStrands(CalculatorState& state, Platform& platform) {
  if (roundToInteger(ext(state.knotFamily)) != 3) {
    placeStrand(state, standard::twoPassPrimaryStrand);
    markStrand(state, platform);
    return;
  }
  state.markingSubroutine = 1;
  placeStrand(state, standard::threePassPrimaryStrand);
  markStrand(state, platform);
  placeStrand(state, standard::secondStrandStart(state.secondBoundary, state.thirdBoundary));
  markStrand(state, platform);
}

bool standardKnotTooSmall(const CalculatorState& afterChange) {
  const long long family = roundToInteger(ext(afterChange.knotFamily));
  if (family != 2 && family != 3) return false;
  const GridBounds bounds = gridBoundsFor(afterChange);
  if (!whole(bounds.rows)) return true;

  const bool threePass = family == 3;
  if (!strandFits(threePass ? standard::threePassPrimaryStrand : standard::twoPassPrimaryStrand,
                  bounds)) {
    return true;
  }
  if (threePass && !strandFits(standard::secondStrandStart(afterChange.secondBoundary,
                                                           afterChange.thirdBoundary),
                               bounds)) {
    return true;
  }
  // The traced strand turns down at its start row; its first cell lies on the diagonal through the
  // start cell, above or on the start row, so the same conditions keep it in and let it close.
  const standard::TracedStart traced = standard::tracedStrand(afterChange).numbers;
  const float bottom = store(ext(bounds.rows) - ext(traced.rowsAboveLastRow));
  return !walkFits(traced.startRow, traced.startColumn, bottom, bounds);
}

}  // namespace braidwick
