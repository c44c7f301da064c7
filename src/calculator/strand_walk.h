// The strand marking has two walks that leave the same grid and fields: one step by step on the
// single-precision fields, and a quicker one over a cell offset for a strand that it can show to
// stay inside the grid. Shared by markStrand and by the tests that hold one against the other.
#pragma once

#include "calculator/calculator_state.h"

namespace braidwick {

class Platform;

// Both set startRow, startColumn and rowStep, walk the strand from row and column and mark its
// cells; neither touches markingSubroutine, which markStrand resets after the walk.
void walkStrandByTheRules(CalculatorState& state, Platform& platform);
// False, with nothing changed, for a strand that the quick walk cannot carry.
bool walkStrandQuickly(CalculatorState& state);

}  // namespace braidwick
