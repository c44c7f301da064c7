// Placeholder until this stage group is built.
#include "calculator/dialogue.h"
#include "calculator/save_question.h"
#include "platform/platform.h"

namespace braidwick {

Next gauchoMenu(CalculatorState&, Platform&, Entry) { return {DialogueStage::startUp}; }

Next columnCodeEntry(CalculatorState&, Platform&, Entry) { return {DialogueStage::startUp}; }

void setUpGauchoKnot(CalculatorState&, Platform&) {}

}  // namespace braidwick
