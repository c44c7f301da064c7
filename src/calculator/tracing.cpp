// Placeholder until this stage group is built.
#include "calculator/dialogue.h"
#include "calculator/save_question.h"
#include "platform/platform.h"

namespace braidwick {

Next trace(CalculatorState&, Platform&, Entry) { return {DialogueStage::finish}; }

void printRun(CalculatorState&, Platform&) {}

}  // namespace braidwick
