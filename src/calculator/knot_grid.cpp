// Placeholder until this stage group is built.
#include "calculator/dialogue.h"
#include "calculator/knot_grid.h"
#include "calculator/save_question.h"
#include "platform/platform.h"

namespace braidwick {

Next buildGrid(CalculatorState&, Platform&, Entry) { return {DialogueStage::startUp}; }

GridBounds gridBoundsFor(const CalculatorState&) { return {}; }

void setUpCasaKnot(CalculatorState&, Platform&) {}

bool KnotGrid::create(float, float) { return false; }

void KnotGrid::erase() {}

bool KnotGrid::contains(float, float) const { return false; }

char KnotGrid::at(float, float) const { return emptyCell; }

void KnotGrid::set(float, float, char) {}

char readCell(CalculatorState&, Platform&, float, float) { return emptyCell; }

void writeCell(CalculatorState&, Platform&, float, float, char) {}

}  // namespace braidwick
