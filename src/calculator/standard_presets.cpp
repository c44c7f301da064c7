// Placeholder until this stage group is built.
#include "calculator/dialogue.h"
#include "calculator/save_question.h"
#include "platform/platform.h"

namespace braidwick {

void setStandardPresets(CalculatorState&, Platform&) {}

}  // namespace braidwick
