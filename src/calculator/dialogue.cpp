// The spine of the dialogue: the reset of a run, the stage loop, and the three stages that frame a
// run (start-up with its banner, the first menu, and the wait for R or Q at the end).
#include "calculator/dialogue.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "calculator/save_question.h"
#include "platform/platform.h"
#include "platform/values.h"

namespace braidwick {

namespace {

// Indexed by DialogueStage; the order must follow the enum.
constexpr auto stageFunctions = std::to_array<StageFunction>({
    startUp,
    firstMenu,
    standardMenu,
    secondBoundaryMenu,
    thirdBoundaryMenu,
    standardPartsQuestion,
    gauchoMenu,
    columnCodeEntry,
    partsQuestion,
    commonFactorCheck,
    saveQuestion,
    buildGrid,
    trace,
    finish,
});
static_assert(stageFunctions.size() == dialogueStageCount, "one function for every stage");
static_assert(static_cast<std::size_t>(DialogueStage::finish) + 1 == dialogueStageCount,
              "the stage count follows the enum");

constexpr std::string_view programTitle = "Braidwick 2.0 By Veltmar";

struct PlacedText {
  int column;
  std::string_view text;
};

constexpr std::array<PlacedText, 4> familyChoices = {{
    {25, "1. Casa Knot"},
    {25, "2. Standard Two Pass Knot"},
    {25, "3. Standard Three Pass Knot"},
    {25, "4. Gaucho or Headhunters Knot"},
}};

void printEmptyRow(Platform& platform) { platform.printItem("", true); }

void printAtColumn(Platform& platform, PlacedText placed) {
  platform.tabToColumn(placed.column);
  platform.printItem(placed.text, true);
}

}  // namespace

void clearVariables(CalculatorState& state, Platform& platform) {
  state.knotGrid.erase();
  state = CalculatorState{};
  platform.closeAllFiles();
  platform.freeAllImages();
}

StageFunction stageFunction(DialogueStage stage) {
  const auto index = static_cast<std::size_t>(stage);
  return index < stageFunctions.size() ? stageFunctions[index] : nullptr;
}

void runCalculator(CalculatorState& state, Platform& platform) {
  Next next{DialogueStage::startUp, Entry::start};
  for (;;) {
    const StageFunction stage = stageFunction(next.stage);
    // A stage value outside the table would be control leaving the dialogue without a
    // transition; the tool then ends as after Q.
    if (stage == nullptr) platform.endProgram();
    next = stage(state, platform, next.entry);
  }
}

void runCalculator(Platform& platform) {
  static CalculatorState state;
  runCalculator(state, platform);
}

Next startUp(CalculatorState& state, Platform& platform, Entry) {
  state.iconImage = platform.loadImage("sources/BW30ICO.BMP");
  if (state.iconImage < -1) {
    platform.setWindowIcon(state.iconImage);
    platform.freeImage(state.iconImage);
  }
  clearVariables(state, platform);
  platform.setWindowTitle(programTitle);
  platform.centreWindow();
  platform.setUpTextPage();
  platform.setColors(0, 15);
  platform.clearScreen();
  printAtColumn(platform, {20, programTitle});
  printAtColumn(platform, {17, "Works out the Overs and Unders of every pass of a knot"});
  return {DialogueStage::firstMenu};
}

Next firstMenu(CalculatorState& state, Platform& platform, Entry) {
  for (;;) {
    for (int i = 0; i < 3; ++i) printEmptyRow(platform);
    printAtColumn(platform, {27, "Type of Knot"});
    for (const PlacedText& choice : familyChoices) printAtColumn(platform, choice);
    printEmptyRow(platform);
    printAtColumn(platform, {12, "AFTER THE PROGRAM RUNS PRESS R TO RUN AGAIN, OR Q TO QUIT"});
    printEmptyRow(platform);
    platform.tabToColumn(24);
    platform.readLine("Choose one of the above ", state.knotFamily);
    if (1 > state.knotFamily) continue;
    if (state.knotFamily > 4) continue;
    break;
  }
  // Only a choice that rounds to no family (NaN passes the range test) gets here by default.
  switch (roundToInteger(ext(state.knotFamily))) {
    case 1:
      return {DialogueStage::partsQuestion, Entry::start};
    case 2:
    case 3:
      return {DialogueStage::standardMenu};
    case 4:
      return {DialogueStage::gauchoMenu};
    default:
      return {DialogueStage::firstMenu};
  }
}

Next finish(CalculatorState& state, Platform& platform, Entry) {
  if (savingToFile(state)) platform.closeAllFiles();
  for (;;) {
    state.keyPressed = platform.pollKey();
    if (textEquals(state.keyPressed, "R") || textEquals(state.keyPressed, "r")) {
      platform.restartProgram();
      clearVariables(state, platform);
      return {DialogueStage::startUp};
    }
    if (textEquals(state.keyPressed, "Q") || textEquals(state.keyPressed, "q")) {
      platform.endProgram();
    }
  }
}

}  // namespace braidwick
