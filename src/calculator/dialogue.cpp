// Placeholder until this stage group is built.
#include "calculator/dialogue.h"
#include "calculator/save_question.h"
#include "platform/platform.h"

namespace braidwick {

void clearVariables(CalculatorState& state, Platform& platform) {
  state = CalculatorState{};
  platform.closeAllFiles();
  platform.freeAllImages();
}

void runCalculator(CalculatorState& state, Platform& platform) {
  (void)state;
  for (;;) platform.endProgram();
}

void runCalculator(Platform& platform) {
  static CalculatorState state;
  runCalculator(state, platform);
}

Next startUp(CalculatorState&, Platform&, Entry) { return {DialogueStage::firstMenu}; }

Next firstMenu(CalculatorState&, Platform&, Entry) { return {DialogueStage::startUp}; }

Next finish(CalculatorState&, Platform&, Entry) { return {DialogueStage::startUp}; }

}  // namespace braidwick
