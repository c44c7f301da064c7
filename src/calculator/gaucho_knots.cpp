// The Gaucho and Headhunter family: its menu, the pattern entry of a column-coded knot, and the
// start values and header rows from which such a knot is traced.
#include <array>
#include <string_view>

#include "calculator/dialogue.h"
#include "calculator/save_question.h"
#include "platform/platform.h"
#include "platform/values.h"

namespace braidwick {

namespace {

constexpr int menuColumn = 25;
constexpr int menuPromptColumn = 24;

constexpr std::array<std::string_view, 4> menuChoices = {
    "1. A Column Coded Knot",
    "2. Two Pass Gaucho or Headhunter Knot",
    "3. Three Pass Gaucho or Headhunter Knot",
    "4. Four Pass Gaucho or Headhunter Knot",
};

struct PassKnot {
  long long passes;
  std::string_view typeText;
};

constexpr std::array<PassKnot, 3> passKnots = {{
    {2, "Two Pass"},
    {3, "Three Pass"},
    {4, "Four Pass"},
}};

const PassKnot* passKnotFor(float gauchoKind) {
  const long long rounded = roundToInteger(ext(gauchoKind));
  for (const PassKnot& knot : passKnots) {
    if (knot.passes == rounded) return &knot;
  }
  return nullptr;
}

// An even whole number, zero and negative ones included; a fractional value is not even.
bool isEvenWhole(float value) {
  // Halved in extended precision and compared with its floor: 6 gives 3 and 3, so even; 5 gives
  // 2.5 against 2, so not.
  const Extended half = ext(value) / 2;
  return ext(floorValue(half)) == half;
}

// Relies on columnCode and groupCount as columnCodeEntry left them. For 2-3-3-2 the first flip
// interval is 2, the next digit to read stands at position 3, the length is 7, and the four groups
// make the right-to-left letter U.
void setUpColumnCodedBranch(CalculatorState& s) {
  s.gauchoTypeText = " Column Coded";
  s.gauchoNameText = " Knot";
  s.flipInterval = digitValue(charAt(s.columnCode, 1));
  s.codePosition = 3;
  s.codeLength = static_cast<float>(s.columnCode.size());
  s.codeStep = 2;
  s.rightToLeftLetter = isEvenWhole(s.groupCount) ? "U" : "O";
}

// Parts less one, divided by the choice, decides the name: 7 parts at three passes give 6 / 3 = 2,
// even, a Gaucho; 4 parts give 1, a Headhunter. A fractional quotient also counts as Headhunter.
void setUpPassKnotBranch(CalculatorState& s, const PassKnot& knot) {
  s.gauchoTypeText = std::string(knot.typeText);
  s.flipInterval = static_cast<float>(knot.passes);
  // The Gaucho test divides by the choice as typed, so 1.5 and 2.5 can differ from 2.
  s.groupCount = store(ext(s.parts) - 1);
  s.groupCount = store(ext(s.groupCount) / ext(s.gauchoKind));
  if (isEvenWhole(s.groupCount)) {
    s.rightToLeftLetter = "U";
    s.gauchoNameText = " Gaucho Knot";
  } else {
    s.rightToLeftLetter = "O";
    s.gauchoNameText = " Headhunter Knot";
  }
}

void setCommonStartValues(CalculatorState& s) {
  s.row = 1;
  s.column = 1;
  s.topTurnRow = 1;
  // buildGrid must have set gridRows already; for this family it is parts + 1.
  s.bottomTurnRow = s.gridRows;
  s.runLength = 1;
  s.leftToRightLetter = "U";
  s.currentLetter = "U";
  s.runLetter = "0";
  s.rowStep = 1;
  s.passNumber = 1;
  s.flipCounter = 0;
  // Copied from row and column, so these two lines must follow their assignment above.
  s.startRow = s.row;
  s.startColumn = s.column;
  s.leftToRightFlipStart = 0;
  s.rightToLeftFlipStart = 0;
}

}  // namespace

Next gauchoMenu(CalculatorState& s, Platform& platform, Entry) {
  platform.clearScreen();
  for (int i = 0; i < 4; ++i) platform.printItem("", true);
  platform.tabToColumn(menuColumn);
  platform.printItem("Type of Gaucho or Headhunter Knot", true);
  for (std::string_view choice : menuChoices) {
    platform.tabToColumn(menuColumn);
    platform.printItem(choice, true);
  }
  platform.printItem("", true);
  platform.tabToColumn(menuPromptColumn);
  platform.readLine("Choose one of the above", s.gauchoKind);
  // Written as a negated range so that no value outside 1 to 5, NaN included, is taken.
  if (!(s.gauchoKind >= 1 && s.gauchoKind <= 5)) return {DialogueStage::gauchoMenu};
  // Compared unrounded: only exactly 1 asks for a pattern, while 1.5 goes on to the parts
  // question.
  if (s.gauchoKind == 1) return {DialogueStage::columnCodeEntry};
  return {DialogueStage::partsQuestion, Entry::start};
}

Next columnCodeEntry(CalculatorState& s, Platform& platform, Entry) {
  platform.clearScreen();
  platform.tabToColumn(1);
  platform.printItem("Describe the pattern to be used (E.G. 2-3-3-2)", true);
  platform.printItem("Notice to use dashes to seperate pattern", true);
  platform.tabToColumn(1);
  platform.readLine("Enter pattern here", s.columnCode);

  // Only the odd positions hold group digits; whatever stands between them is not looked at.
  const Extended length = static_cast<Extended>(s.columnCode.size());
  for (s.codePosition = 1; ext(s.codePosition) <= length;
       s.codePosition = store(ext(s.codePosition) + 2)) {
    // Both sums add to what the state holds, so they count on the reset made by clearVariables
    // before the run. From zero, 2-3-3-2 is read at positions 1, 3, 5 and 7, giving 4 groups and a
    // digit sum of 10.
    s.groupCount = store(ext(s.groupCount) + 1);
    s.codeChar = charAt(s.columnCode, ext(s.codePosition));
    s.codeDigitValue = digitValue(s.codeChar);
    s.parts = store(ext(s.parts) + ext(s.codeDigitValue));
  }
  // One more than the digit sum, so 2-3-3-2 needs 11 parts; an empty pattern skips the loop and
  // leaves just this one.
  s.parts = store(ext(s.parts) + 1);

  platform.clearScreen();
  platform.printItem("Parts must equal", false);
  platform.printItem(formatNumber(s.parts) + " ", true);
  platform.tabToColumn(1);
  platform.readLine("How many Bights do you wish in the Knot", s.bights);
  // The pattern has already fixed the parts, so partsQuestion is entered at its parity test
  // instead of its start.
  return {DialogueStage::partsQuestion, Entry::parityTest};
}

void setUpGauchoKnot(CalculatorState& s, Platform& platform) {
  // The branch runs before the header is printed, since it sets the type and name texts that the
  // second row shows.
  if (const PassKnot* knot = passKnotFor(s.gauchoKind)) {
    setUpPassKnotBranch(s, *knot);
  } else {
    setUpColumnCodedBranch(s);
  }
  setCommonStartValues(s);

  platform.clearScreen();
  mirroredPrint(s, platform,
                {OutputItem::numberItem(s.parts), OutputItem::textItem("Part"),
                 OutputItem::numberItem(s.bights), OutputItem::textItem("Bight")},
                true);
  mirroredPrint(s, platform,
                {OutputItem::textItem(s.columnCode), OutputItem::textItem(s.gauchoTypeText),
                 OutputItem::textItem(s.gauchoNameText)},
                true);
}

}  // namespace braidwick
