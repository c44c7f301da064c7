// The walk of the traced strand through the knot grid, one move at a time, with its pass rows.
// Every family comes here with its own start values; the walk itself is the same for all.
#include <limits>
#include <string>

#include "calculator/dialogue.h"
#include "calculator/knot_grid.h"
#include "calculator/save_question.h"
#include "calculator/tracing_walk.h"
#include "platform/number_text.h"
#include "platform/platform.h"
#include "platform/values.h"

namespace braidwick {

namespace {

constexpr int subscriptOutOfRange = 9;
constexpr const char* noRun = "0";

// The cell the walk stands on, rounded once a move and checked before every read and write.
struct Cell {
  long long row;
  long long column;
};

Cell cellOf(const CalculatorState& state) {
  return {KnotGrid::indexOf(state.row), KnotGrid::indexOf(state.column)};
}

// The walk never touches a cell outside the grid: the error box reports the index once, and on
// Yes the tracing ends there, since a walk that has left its grid is no knot that can be tied.
bool onGrid(const CalculatorState& state, Platform& platform, Cell cell) {
  if (state.knotGrid.containsIndex(cell.row, cell.column)) return true;
  platform.raiseError(subscriptOutOfRange);
  return false;
}

char cellValue(const std::string& letter) { return letter.empty() ? emptyCell : letter[0]; }

// "O" becomes "U" and "U" becomes "O", in place: the flip comes on nearly every move.
void flipLetter(std::string& letter) {
  if (letter.size() != 1) return;
  if (letter[0] == 'O') {
    letter[0] = 'U';
  } else if (letter[0] == 'U') {
    letter[0] = 'O';
  }
}

void printLabel(CalculatorState& state, Platform& platform, const char* direction) {
  mirroredPrint(state, platform,
                {OutputItem::passLabelItem(formatTwoColumns(state.passNumber)),
                 OutputItem::textItem(direction)},
                false);
}

}  // namespace

// A knot that closes comes back to its start cell within two visits of every cell (one going
// down, one going up) plus the first descent; a walk still going after twice that never will.
unsigned long long moveLimit(const KnotGrid& grid) {
  const auto rows = static_cast<unsigned long long>(grid.lastRow() + 1);
  const auto columns = static_cast<unsigned long long>(grid.lastColumn() + 1);
  constexpr unsigned long long most = std::numeric_limits<unsigned long long>::max();
  if (rows == 0 || columns == 0) return 0;
  if (rows > most / 8 / columns) return most;
  return 4 * rows * columns + 16;
}

void endFirstPass(CalculatorState& state, Platform& platform) {
  state.freeRun = floorValue(ext(state.parts) / ext(state.bights));
  mirroredPrint(state, platform, {}, true);
  mirroredPrint(state, platform,
                {OutputItem::textItem(" 1 L-R Free Run  "), OutputItem::numberItem(state.freeRun)},
                true);
  state.passNumber = 3;
  state.rowStep = -1;
  state.currentLetter = state.rightToLeftLetter;
  state.flipCounter = state.rightToLeftFlipStart;
  mirroredPrint(state, platform, {OutputItem::textItem(" 2 R-L ")}, false);
  state.codePosition = store(ext(state.codeLength) - 2);
}

void readColumnCode(CalculatorState& state) {
  state.codeChar = charAt(state.columnCode, ext(state.codePosition));
  state.flipInterval = digitValue(state.codeChar);
  state.codePosition = store(ext(state.codePosition) + ext(state.codeStep));
}

void boundCodePosition(CalculatorState& state) {
  if (state.codePosition > state.codeLength) {
    state.codePosition = state.codeLength;
    state.codeStep = -2;
  }
  if (state.codePosition < 1) {
    state.codePosition = 1;
    state.codeStep = 2;
  }
}

namespace {

// The flip of the letter, the reading of a column code, and the bounds of the code's position.
void flipWhenDue(CalculatorState& state) {
  if (state.flipCounter == state.flipInterval) {
    flipLetter(state.currentLetter);
    state.flipCounter = 0;
    if (state.gauchoKind == 1) readColumnCode(state);
  }
  boundCodePosition(state);
}

void countCrossing(CalculatorState& state, Platform& platform, Cell cell) {
  if (state.knotGrid.cellAt(cell.row, cell.column) == emptyCell) return;
  if (textEquals(state.runLetter, noRun)) {
    state.runLetter = state.currentLetter;
  } else if (textEquals(state.runLetter, state.currentLetter)) {
    state.runLength = store(ext(state.runLength) + 1);
  } else {
    printRun(state, platform);
    state.runLetter = state.currentLetter;
  }
}

}  // namespace

void turnAtEnds(CalculatorState& state, Platform& platform) {
  const bool atTop = state.bottomReached == 1 && state.row == state.topTurnRow;
  const bool atBottom = state.row == state.bottomTurnRow;
  if (atTop || atBottom) {
    if (!textEquals(state.runLetter, noRun)) {
      printRun(state, platform);
      state.runLength = 1;
      state.runLetter = noRun;
    } else {
      mirroredPrint(state, platform, {OutputItem::textItem("Free Run")}, false);
    }
  }
  if (state.row == state.topTurnRow && state.bottomReached == 1) {
    mirroredPrint(state, platform, {}, true);
    mirroredPrint(state, platform, {}, true);
    printLabel(state, platform, " L-R ");
    state.rowStep = 1;
    state.currentLetter = state.leftToRightLetter;
    state.flipCounter = state.leftToRightFlipStart;
    state.passNumber = store(ext(state.passNumber) + 1);
  }
  if (state.row == state.bottomTurnRow) {
    mirroredPrint(state, platform, {}, true);
    printLabel(state, platform, " R-L ");
    state.rowStep = -1;
    state.currentLetter = state.rightToLeftLetter;
    state.flipCounter = state.rightToLeftFlipStart;
    state.passNumber = store(ext(state.passNumber) + 1);
  }
}

// A walk that would leave the grid, or that has gone on longer than any closing knot can, ends
// the tracing where it stands: the rows printed so far stay, and the dialogue goes on to finish.
Next trace(CalculatorState& state, Platform& platform, Entry) {
  unsigned long long movesLeft = moveLimit(state.knotGrid);
  if (walkQuickly(state, platform, movesLeft) == WalkEnd::handOver) {
    walkByTheRules(state, platform, movesLeft);
  }
  return {DialogueStage::finish};
}

WalkEnd walkByTheRules(CalculatorState& state, Platform& platform, unsigned long long& movesLeft) {
  Cell cell = cellOf(state);
  for (; movesLeft > 0; --movesLeft) {
    if (!onGrid(state, platform, cell)) break;
    state.knotGrid.setCellAt(cell.row, cell.column, cellValue(state.currentLetter));
    state.row = store(ext(state.row) + ext(state.rowStep));
    state.column = store(ext(state.column) + 1);
    if (state.column > state.gridColumns) state.column = 1;
    cell = cellOf(state);
    if (state.bottomReached == 1 && state.row == state.startRow &&
        state.column == state.startColumn) {
      printRun(state, platform);
      break;
    }
    if (state.row == state.bottomTurnRow) state.bottomReached = 1;
    if (state.row == state.bottomTurnRow && state.passNumber == 1) {
      endFirstPass(state, platform);
      continue;
    }
    flipWhenDue(state);
    state.flipCounter = store(ext(state.flipCounter) + 1);
    if (!onGrid(state, platform, cell)) break;
    countCrossing(state, platform, cell);
    turnAtEnds(state, platform);
  }
  return WalkEnd::done;
}

void printRun(CalculatorState& state, Platform& platform) {
  const NumberText count = numberText(state.runLength);
  state.runCountText = count.view();
  if (state.runLetter.size() == 1) {
    mirroredRunPiece(state, platform, state.runLetter[0], count);
  } else {
    mirroredPrint(state, platform,
                  {OutputItem::textItem(" "), OutputItem::textItem(state.runLetter),
                   OutputItem::textItem(count.view().substr(1))},
                  false);
  }
  state.runLength = 1;
}

}  // namespace braidwick
