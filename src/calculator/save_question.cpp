// Placeholder until this stage group is built.
#include "calculator/dialogue.h"
#include "calculator/save_question.h"
#include "platform/platform.h"

namespace braidwick {

Next saveQuestion(CalculatorState&, Platform&, Entry) { return {DialogueStage::startUp}; }

bool savingToFile(const CalculatorState& state) { return state.saveAnswer == "Y" || state.saveAnswer == "y"; }

void mirroredPrint(CalculatorState&, Platform&, std::initializer_list<OutputItem>, bool) {}

}  // namespace braidwick
