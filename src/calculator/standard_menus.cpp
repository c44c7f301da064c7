// The standard-knot menu, the two Bight-Boundary menus and the four presets that the standard menu
// applies in their place. Every accepted answer leads on to the Parts question.
#include <array>
#include <string_view>

#include "calculator/dialogue.h"
#include "platform/platform.h"
#include "platform/values.h"

namespace braidwick {

namespace {

constexpr std::string_view menuQuestion = "Choose one of the above";

struct MenuRow {
  int column = 0;
  std::string_view text;
  // Tested by standardMenu alone; printRows prints its rows without looking at it.
  bool threePassOnly = false;
};

// The title takes index 0, so each choice sits at the index of its own number. The numbers are
// plain text, so a reordered row needs the same change in standardChoices.
constexpr std::array<MenuRow, 8> standardMenuRows{{
    {25, "Type of Standard Knot", false},
    {25, "1. Standard Herringbone Knot", false},
    {25, "2. Standard Pineapple Knot", false},
    {25, "3. Standard Pineapple-Sobre Knot (Even Number Parts)", false},
    {25, "4. (Headhunters or Gaucho) - Fan Knot", false},
    {25, "5. Standard Hood Knot", true},
    {25, "6. Standard Horn Knot", true},
    {25, "7. Go back to first Menu", false},
}};

// The answer is kept as secondBoundary and later picks the preset row at answer minus 1, so this
// order must match secondKnotTexts: answer 3 leads to its "1--2".
constexpr std::array<MenuRow, 5> secondBoundaryRows{{
    {15, "Position of Bight-Boundries for Second Knot", false},
    {20, "1. Bight - Boundary 1--1 Type 1 Pineapple", false},
    {20, "2. Bight - Boundary 2--2 (Type 1 Standard Pineapple)", false},
    {20, "3. Bight - Boundary 1--2", false},
    {20, "4. Bight - Boundary 2--1 Type 2 Pineapple", false},
}};

constexpr MenuRow thirdBoundaryTitle{15, "Position of Bight - Boundaries for Third Knot", false};

// Set A follows the second Bight-Boundary 1--1 or 2--2, set B every other one.
constexpr std::array<MenuRow, 3> thirdBoundarySetA{{
    {20, "1. Bight - Boundary 3--2 Type 1 Pineapple", false},
    {20, "2. Bight - Boundary 1--2", false},
    {20, "3. Bight - Boundary 2--1 Type 2 Pineapple", false},
}};
// These positions must agree with the texts 3--3, 1--3 and 3--1 that setBaseTexts stores for the
// header, in the same order.
constexpr std::array<MenuRow, 3> thirdBoundarySetB{{
    {20, "1. Bight - Boundary 3--3 Type 2 Pineapple", false},
    {20, "2. Bight - Boundary 1--3", false},
    {20, "3. Bight - Boundary 3--1 Type 3 Pineapple", false},
}};

void emptyRow(Platform& platform) { platform.printItem("", true); }

void printRow(Platform& platform, const MenuRow& row) {
  platform.tabToColumn(row.column);
  platform.fitItemOnRow(row.text);
  platform.printItem(row.text, true);
}

template <std::size_t count>
void printRows(Platform& platform, const std::array<MenuRow, count>& rows) {
  for (const MenuRow& row : rows) printRow(platform, row);
}

// The answer goes straight into the caller's state field, before any range check, so a rejected
// value stays there until the next answer replaces it.
void ask(Platform& platform, int column, float& answer) {
  platform.tabToColumn(column);
  platform.readLine(menuQuestion, answer);
}

// Both bounds are accepted; only a value below the first or above the last is turned away.
bool outOfRange(float answer, float last) { return answer < 1 || answer > last; }

constexpr Next partsQuestionStart{DialogueStage::standardPartsQuestion, Entry::start};

// Position 6 keeps all the knots at the primary knot's Parts: the plus-two and minus-two factor
// tests and the header's corrections look for 1, 2 or 7.
Next herringbonePreset(CalculatorState& state) {
  state.secondBoundary = 6;
  if (state.knotFamily == 3) state.thirdBoundary = 6;
  return partsQuestionStart;
}

// This name holds for odd Parts. With even Parts, setBaseTexts later replaces it with the Gaucho
// one, and position 5 then makes it the lead words of the header.
Next fanPreset(CalculatorState& state) {
  state.fanName = "Headhunter - Fan ";
  state.secondBoundary = 5;
  if (state.knotFamily == 3) state.thirdBoundary = 5;
  return partsQuestionStart;
}

// The series text can be set this early because the preset rows for secondBoundary 6 and
// thirdBoundary 4 both leave seriesText unchanged.
Next hoodPreset(CalculatorState& state) {
  state.hoodName = "Hood ";
  state.secondBoundary = 6;
  state.thirdBoundary = 4;
  state.seriesText = "Type S3 ";
  return partsQuestionStart;
}

// Position 7 gives the third knot 2 Parts fewer than the primary, so the Parts question also tests
// Parts minus 2 against the Bights.
Next hornPreset(CalculatorState& state) {
  state.hornName = "Horn ";
  state.secondBoundary = 6;
  state.thirdBoundary = 7;
  state.seriesText = "Series 1";
  return partsQuestionStart;
}

Next boundaryMenus(CalculatorState&) { return {DialogueStage::secondBoundaryMenu, Entry::start}; }

Next backToFirstMenu(CalculatorState&) { return {DialogueStage::startUp, Entry::start}; }

// Indexed by the rounded choice minus 1.
using MenuChoice = Next (*)(CalculatorState&);
// Choices 2 and 3 share the boundary menus; standardKind still tells them apart later, when the
// Parts question demands odd Parts for 2 and even Parts for 3.
constexpr std::array<MenuChoice, 7> standardChoices{
    herringbonePreset, boundaryMenus, boundaryMenus,   fanPreset,
    hoodPreset,        hornPreset,    backToFirstMenu,
};

}  // namespace

Next standardMenu(CalculatorState& state, Platform& platform, Entry) {
  platform.clearScreen();
  emptyRow(platform);
  emptyRow(platform);
  for (const MenuRow& row : standardMenuRows) {
    if (!row.threePassOnly || state.knotFamily == 3) printRow(platform, row);
  }
  emptyRow(platform);
  ask(platform, 25, state.standardKind);
  const long long choice = roundToInteger(ext(state.standardKind));
  // The raw answer is tested first, so 0.6 is refused although it would round to 1. A NaN passes
  // outOfRange, as both comparisons are false, so the rounded value is checked too before it
  // indexes the table.
  if (outOfRange(state.standardKind, 7) || choice < 1 || choice > 7) {
    return {DialogueStage::standardMenu, Entry::start};
  }
  return standardChoices[static_cast<std::size_t>(choice - 1)](state);
}

Next secondBoundaryMenu(CalculatorState& state, Platform& platform, Entry) {
  platform.clearScreen();
  emptyRow(platform);
  emptyRow(platform);
  printRows(platform, secondBoundaryRows);
  emptyRow(platform);
  ask(platform, 20, state.secondBoundary);
  if (outOfRange(state.secondBoundary, 5)) return {DialogueStage::secondBoundaryMenu, Entry::start};
  // A two-pass knot has no third knot to place, so it goes directly to its Parts.
  if (state.knotFamily == 2) return partsQuestionStart;
  return {DialogueStage::thirdBoundaryMenu, Entry::start};
}

Next thirdBoundaryMenu(CalculatorState& state, Platform& platform, Entry) {
  platform.clearScreen();
  emptyRow(platform);
  emptyRow(platform);
  printRow(platform, thirdBoundaryTitle);
  // A three-pass knot with secondBoundary 1 becomes a 2 after the Parts question, so both values
  // offer the set whose texts setBaseTexts will store for 2.
  if (state.secondBoundary == 1 || state.secondBoundary == 2) {
    printRows(platform, thirdBoundarySetA);
  } else {
    printRows(platform, thirdBoundarySetB);
  }
  emptyRow(platform);
  ask(platform, 25, state.thirdBoundary);
  if (outOfRange(state.thirdBoundary, 4)) return {DialogueStage::thirdBoundaryMenu, Entry::start};
  return partsQuestionStart;
}

}  // namespace braidwick
