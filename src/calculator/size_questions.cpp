// Placeholder until this stage group is built.
#include "calculator/dialogue.h"
#include "calculator/save_question.h"
#include "platform/platform.h"

namespace braidwick {

Next standardPartsQuestion(CalculatorState&, Platform&, Entry) { return {DialogueStage::startUp}; }

Next partsQuestion(CalculatorState&, Platform&, Entry) { return {DialogueStage::startUp}; }

Next commonFactorCheck(CalculatorState&, Platform&, Entry) { return {DialogueStage::startUp}; }

void testCommonFactor(CalculatorState&, CommonFactorWay) {}

}  // namespace braidwick
