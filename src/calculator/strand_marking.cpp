// The other strands of a standard knot, walked through the grid and marked "N" so that the tracing
// counts its crossings with them; and the size rule that keeps every strand inside the grid.
#include <algorithm>
#include <cmath>
#include <optional>

#include "calculator/bulk_stretch.h"
#include "calculator/dialogue.h"
#include "calculator/knot_grid.h"
#include "calculator/standard_tables.h"
#include "calculator/strand_walk.h"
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

// The walk over whole numbers and a cell offset. Below 2^24 every whole number and its
// neighbours are exact in single precision, so the sums of the step-by-step walk are exact too;
// with the start row above the bottom turn row and both inside the grid, and the columns wrapping
// inside it, the strand never leaves the grid and its steps run in straight stretches between a
// turn and a wrap, with nothing to decide on the way.
class QuickStrand {
 public:
  static std::optional<QuickStrand> from(const CalculatorState& state);
  void run(KnotGrid& grid);
  void save(CalculatorState& state) const {
    state.row = static_cast<float>(row_);
    state.column = static_cast<float>(column_);
    state.rowStep = static_cast<float>(rowStep_);
  }

 private:
  long long limit_ = 0;
  long long startRow_ = 0;
  long long startColumn_ = 0;
  long long bottomTurnRow_ = 0;
  long long wrapAfter_ = 0;
  long long row_ = 0;
  long long column_ = 0;
  long long rowStep_ = 1;
};

// The grid's own bounds keep every carried value below 2^24.
bool carried(float value) { return carriedExactly(value); }

std::optional<QuickStrand> QuickStrand::from(const CalculatorState& state) {
  const KnotGrid& grid = state.knotGrid;
  if (!grid.created() || grid.lastRow() >= 1LL << 24 || grid.lastColumn() >= 1LL << 24) return {};
  if (!carried(state.row) || !carried(state.column) || !carried(state.bottomTurnRow) ||
      !carried(state.gridColumns)) {
    return {};
  }
  const auto lastRow = static_cast<float>(grid.lastRow());
  const auto lastColumn = static_cast<float>(grid.lastColumn());
  if (!(state.row >= 0 && state.row < state.bottomTurnRow && state.bottomTurnRow <= lastRow)) {
    return {};
  }
  if (!(state.column >= 0 && state.column <= lastColumn && state.gridColumns >= 1 &&
        state.gridColumns <= lastColumn)) {
    return {};
  }
  QuickStrand walk;
  walk.limit_ = static_cast<long long>(stepLimit(grid));
  walk.startRow_ = static_cast<long long>(state.row);
  walk.startColumn_ = static_cast<long long>(state.column);
  walk.bottomTurnRow_ = static_cast<long long>(state.bottomTurnRow);
  walk.wrapAfter_ = static_cast<long long>(state.gridColumns);
  walk.row_ = walk.startRow_;
  walk.column_ = walk.startColumn_;
  return walk;
}

// A stretch ends on the step that reaches a turn row or wraps the column, or at the step limit;
// the start cell comes round again only on the step that reaches the start row.
void QuickStrand::run(KnotGrid& grid) {
  char* const cells = grid.cellData();
  for (long long steps = 0; steps < limit_;) {
    const long long toTurn = rowStep_ > 0 ? bottomTurnRow_ - row_ : row_ - startRow_;
    const long long toWrap = column_ > wrapAfter_ ? 1 : wrapAfter_ - column_ + 1;
    const long long stretch = std::min({toTurn, toWrap, limit_ - steps});
    grid.withStretch(row_, column_, rowStep_,
                     [&](const auto& cellsOf) { bulk::fill(cells, cellsOf, stretch, strandCell); });
    steps += stretch;
    row_ += rowStep_ * stretch;
    column_ += stretch;
    if (column_ > wrapAfter_) column_ = 1;
    if (row_ == startRow_ && column_ == startColumn_) break;
    if (row_ == bottomTurnRow_) rowStep_ = -1;
    if (row_ == startRow_) rowStep_ = 1;
  }
}

}  // namespace

void walkStrandByTheRules(CalculatorState& state, Platform& platform) {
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
}

bool walkStrandQuickly(CalculatorState& state) {
  std::optional<QuickStrand> walk = QuickStrand::from(state);
  if (!walk) return false;
  state.startRow = state.row;
  state.startColumn = state.column;
  walk->run(state.knotGrid);
  walk->save(state);
  return true;
}

void markStrand(CalculatorState& state, Platform& platform) {
  if (!walkStrandQuickly(state)) walkStrandByTheRules(state, platform);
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
