// The tracing has two walks that leave the same page, file, grid and fields: one that follows the
// move step by step on the single-precision fields themselves, and a quicker one that carries the
// position as whole numbers and the letters as single characters. The quick walk runs while the
// fields hold values that it carries exactly, and hands the rest of the tracing over to the other
// as soon as they do not. Shared by the two walks and by the tests that hold one against the other.
#pragma once

#include "calculator/calculator_state.h"

namespace braidwick {

class Platform;

// How a walk stopped: the tracing is over, or the other walk goes on with the next move.
enum class WalkEnd { done, handOver };

// The most moves a tracing may take on this grid before it is taken to never close.
unsigned long long moveLimit(const KnotGrid& grid);

// Each walk takes at most movesLeft moves and counts off every move it takes.
WalkEnd walkByTheRules(CalculatorState& state, Platform& platform, unsigned long long& movesLeft);
WalkEnd walkQuickly(CalculatorState& state, Platform& platform, unsigned long long& movesLeft);

// The pieces of a move that come seldom, shared by both walks; they read and write the fields.
// The move on which pass 1 of a Casa, Gaucho or Headhunter knot reaches the bottom.
void endFirstPass(CalculatorState& state, Platform& platform);
// The end of a pass at either turn row, and the turns, which may both apply on one move.
void turnAtEnds(CalculatorState& state, Platform& platform);
// The reading of a column code on a flip, and the bounds of the code's position.
void readColumnCode(CalculatorState& state);
void boundCodePosition(CalculatorState& state);

}  // namespace braidwick
