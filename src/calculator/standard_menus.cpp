// Placeholder until this stage group is built.
#include "calculator/dialogue.h"
#include "calculator/save_question.h"
#include "platform/platform.h"

namespace braidwick {

Next standardMenu(CalculatorState&, Platform&, Entry) { return {DialogueStage::startUp}; }

Next secondBoundaryMenu(CalculatorState&, Platform&, Entry) { return {DialogueStage::startUp}; }

Next thirdBoundaryMenu(CalculatorState&, Platform&, Entry) { return {DialogueStage::startUp}; }

}  // namespace braidwick
