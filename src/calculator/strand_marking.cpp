// Placeholder until this stage group is built.
#include "calculator/dialogue.h"
#include "calculator/save_question.h"
#include "platform/platform.h"

namespace braidwick {

void markStandardStrands(CalculatorState&, Platform&) {}

void markStrand(CalculatorState&, Platform&) {}

bool standardKnotTooSmall(const CalculatorState&) { return false; }

}  // namespace braidwick
