// The names, texts and start values of a standard knot, set from the fixed preset tables once the
// other strands are marked and before the header rows are printed.
#include <string>

#include "calculator/dialogue.h"
#include "calculator/standard_tables.h"
#include "platform/platform.h"
#include "platform/values.h"

namespace braidwick {

namespace {

constexpr int illegalFunctionCall = 5;

// The menus never give a negative selector; should one arrive, the error box reports it and, on
// Yes, the Herringbone's row serves.
long long selectorOf(float choice, Platform& platform) {
  const long long selector = roundToInteger(ext(choice));
  if (selector < 0) platform.raiseError(illegalFunctionCall);
  return selector;
}

// The default branch would also serve unchanged, but setTypeText filters that value out before it
// calls here.
const std::string& typeTextOf(const CalculatorState& state, standard::TypeText which) {
  switch (which) {
    case standard::TypeText::first:
      return state.typeText1;
    case standard::TypeText::second:
      return state.typeText2;
    default:
      return state.typeText3;
  }
}

// Leaving the text alone on unchanged is what lets the series text set by the hood and horn
// presets reach the header.
void setTypeText(CalculatorState& state, standard::TypeText which) {
  if (which != standard::TypeText::unchanged) state.seriesText = typeTextOf(state, which);
}

// Overwrites every number of the traced strand, so in a three-pass knot the third knot's call
// replaces what the second knot's call stored. gridRows must already be known: with 30 grid rows
// and rowsAboveLastRow 8, the bottom turn is at row 22.
void applyNumbers(CalculatorState& state, const standard::TracedStart& numbers) {
  state.startRow = numbers.startRow;
  state.topTurnRow = numbers.startRow;
  state.startColumn = numbers.startColumn;
  state.bottomTurnRow = store(ext(state.gridRows) - ext(numbers.rowsAboveLastRow));
  state.leftToRightFlipStart = numbers.leftToRightFlipStart;
  state.rightToLeftFlipStart = numbers.rightToLeftFlipStart;
  state.flipCounter = numbers.flipCounter;
}

// Must run before the two apply steps, which copy these names and texts into the fields that the
// header prints.
void setBaseTexts(CalculatorState& state) {
  state.leadWords = "Standard ";
  state.baseName = "Pineapple ";
  state.typeText1 = "Type S1";
  state.typeText2 = "Type S2";
  state.typeText3 = "Type S3";
  state.boundaryWord = " Bight-Boundary ";
  if (state.standardKind == 1) state.leadWords = "Standard Herringbone ";
  // A partsParity of 1 means even Parts, since parityOf gives 1 when half of them is whole. The
  // three-pass change adds 2 and so leaves the parity as it was.
  if (state.partsParity == 1) {
    state.baseName = "Pineapple-Sobre Pineapple ";
    state.fanName = "Gaucho - Fan ";
    state.hoodName = "Hood - Sobre Hood ";
    state.hornName = "Horn - Sobre Horn ";
  }
  if (state.secondBoundary == 2) {
    state.thirdBoundary1 = "3--2";
    state.thirdBoundary2 = "1--2";
    state.thirdBoundary3 = "2--1";
    // typeText3 must take the old typeText2 before that is overwritten. S1, S2, S3 become S1, S1,
    // S2, so a third knot at position 1 is labelled Type S1 here and Type S2 in the other branch.
    state.typeText3 = state.typeText2;
    state.typeText2 = state.typeText1;
  } else {
    state.thirdBoundary1 = "3--3";
    state.thirdBoundary2 = "1--3";
    state.thirdBoundary3 = "3--1";
  }
}

// Runs for both families. In a three-pass knot the strand code and numbers are replaced
// afterwards, but secondBoundaryText stays for the header's Second Knot row.
void applySecondKnot(CalculatorState& state, Platform& platform) {
  const std::size_t index = standard::secondKnotIndex(selectorOf(state.secondBoundary, platform));
  const standard::SecondKnotTexts& texts = standard::secondKnotTexts[index];
  state.strandCode = texts.strandCode;
  setTypeText(state, texts.seriesText);
  if (texts.twoPassNameFromBase) state.twoPassName = state.baseName;
  if (texts.boundaryLabelFromWord) state.boundaryLabel = state.boundaryWord;
  if (!texts.secondBoundaryText.empty()) state.secondBoundaryText = texts.secondBoundaryText;
  if (texts.leadWordsFromFanName) state.leadWords = state.fanName;
  applyNumbers(state, standard::secondKnotStarts[index]);
}

void setThreePassName(CalculatorState& state, standard::KnotName name) {
  switch (name) {
    case standard::KnotName::baseName:
      state.threePassName = state.baseName;
      break;
    case standard::KnotName::hoodName:
      state.threePassName = state.hoodName;
      break;
    case standard::KnotName::hornName:
      state.threePassName = state.hornName;
      break;
    case standard::KnotName::unchanged:
      break;
  }
}

void applyThirdKnot(CalculatorState& state, Platform& platform) {
  // Rounded once and used for both table lookups, so a negative choice raises its error a single
  // time.
  const long long selector = selectorOf(state.thirdBoundary, platform);
  const standard::ThirdKnotTexts& texts =
      standard::thirdKnotTexts[standard::thirdKnotTextIndex(selector)];
  setTypeText(state, texts.seriesText);
  setThreePassName(state, texts.threePassName);
  if (texts.boundaryLabelFromWord) state.boundaryLabel = state.boundaryWord;
  const std::string* const boundaryTexts[] = {&state.thirdBoundary1, &state.thirdBoundary2,
                                              &state.thirdBoundary3};
  // The table counts these texts from 1 and uses 0 for unchanged, hence the minus 1: position 3
  // after secondBoundary 2 gives "2--1".
  if (texts.thirdBoundaryText >= 1 && texts.thirdBoundaryText <= 3) {
    state.thirdBoundaryText = *boundaryTexts[texts.thirdBoundaryText - 1];
  }
  if (texts.leadWordsFromFanName) state.leadWords = state.fanName;

  const standard::ThirdKnotRow& row = standard::thirdKnotRow(selector, state.secondBoundary);
  state.strandCode = row.strandCode;
  applyNumbers(state, row.numbers);
  // This is the cell where the path begins; startRow and startColumn hold the cell where it ends.
  state.row = standard::firstRow(row.start);
  state.column = standard::firstColumn;
  // With secondBoundary 3, the rows for third positions 1 to 3 begin at the top, so their run
  // length stays 1.
  state.runLength =
      row.start == standard::PathStart::thirdRow && state.secondBoundary == 3 ? 2.0F : 1.0F;
}

}  // namespace

// The order matters: base texts first, then the second knot, then the third, whose strand code and
// numbers must win. gridRows and partsParity have to be set beforehand.
void setStandardPresets(CalculatorState& state, Platform& platform) {
  setBaseTexts(state);
  applySecondKnot(state, platform);
  if (standard::takesThreePassPresets(state)) {
    state.flipInterval = 3;
    applyThirdKnot(state, platform);
  } else {
    state.flipInterval = 2;
    state.row = standard::firstRow(standard::PathStart::top);
    state.column = standard::firstColumn;
    state.runLength = 1;
  }
  state.leftToRightLetter = "U";
  state.currentLetter = "U";
  state.rowStep = 1;
  state.runLetter = "0";
  const bool fanKnot = state.secondBoundary == 5 || state.thirdBoundary == 5;
  const bool evenParts = state.partsParity == 1;
  // Parity works in opposite directions here: even Parts give a fan knot U and other knots O,
  // while odd Parts give a fan knot O and the others U.
  if (fanKnot) {
    state.rightToLeftLetter = evenParts ? "U" : "O";
  } else {
    state.rightToLeftLetter = evenParts ? "O" : "U";
  }
}

}  // namespace braidwick
