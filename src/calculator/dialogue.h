// The dialogue as a machine over its stages. Each stage prints, asks and sets fields of the one
// CalculatorState, then names its successor; runCalculator runs them one after another.
#pragma once

#include <cstddef>
#include <cstdint>

#include "calculator/calculator_state.h"

namespace braidwick {

class Platform;

enum class DialogueStage : std::uint8_t {
  startUp,
  firstMenu,
  standardMenu,
  secondBoundaryMenu,
  thirdBoundaryMenu,
  standardPartsQuestion,
  gauchoMenu,
  columnCodeEntry,
  partsQuestion,
  commonFactorCheck,
  saveQuestion,
  buildGrid,
  trace,
  finish,
};
inline constexpr std::size_t dialogueStageCount = 14;

// Points inside a stage at which other stages enter it, besides its start.
enum class Entry : std::uint8_t {
  start,
  partsPrompt,    // standardPartsQuestion and partsQuestion
  gauchoMessage,  // partsQuestion: its rule message, then its Parts prompt
  parityTest,     // partsQuestion: where the column-coded entry joins
};

struct Next {
  DialogueStage stage = DialogueStage::startUp;
  Entry entry = Entry::start;
  bool operator==(const Next&) const = default;
};

using StageFunction = Next (*)(CalculatorState&, Platform&, Entry);

// The function of a stage, as runCalculator runs it; nullptr for a value outside the enum. Tests
// use it to run the stages one by one and see where a run stands.
StageFunction stageFunction(DialogueStage stage);

// The whole dialogue; it ends only when the platform throws ProgramEnded.
[[noreturn]] void runCalculator(Platform& platform);
// The same over a given state, so tests can look at the state when the script ends.
[[noreturn]] void runCalculator(CalculatorState& state, Platform& platform);

// Stages (dialogue.cpp, standard_menus.cpp, size_questions.cpp, gaucho_knots.cpp,
// save_question.cpp, knot_grid.cpp, tracing.cpp).
Next startUp(CalculatorState& state, Platform& platform, Entry entry);
Next firstMenu(CalculatorState& state, Platform& platform, Entry entry);
Next standardMenu(CalculatorState& state, Platform& platform, Entry entry);
Next secondBoundaryMenu(CalculatorState& state, Platform& platform, Entry entry);
Next thirdBoundaryMenu(CalculatorState& state, Platform& platform, Entry entry);
Next standardPartsQuestion(CalculatorState& state, Platform& platform, Entry entry);
Next gauchoMenu(CalculatorState& state, Platform& platform, Entry entry);
Next columnCodeEntry(CalculatorState& state, Platform& platform, Entry entry);
Next partsQuestion(CalculatorState& state, Platform& platform, Entry entry);
Next commonFactorCheck(CalculatorState& state, Platform& platform, Entry entry);
Next saveQuestion(CalculatorState& state, Platform& platform, Entry entry);
Next buildGrid(CalculatorState& state, Platform& platform, Entry entry);
Next trace(CalculatorState& state, Platform& platform, Entry entry);
Next finish(CalculatorState& state, Platform& platform, Entry entry);

// Steps inside buildGrid, one per family.
void setUpCasaKnot(CalculatorState& state, Platform& platform);        // knot_grid.cpp
void markStandardStrands(CalculatorState& state, Platform& platform);  // strand_marking.cpp
void setStandardPresets(CalculatorState& state, Platform& platform);   // standard_presets.cpp
void printStandardHeader(CalculatorState& state, Platform& platform);  // standard_header.cpp
void setUpGauchoKnot(CalculatorState& state, Platform& platform);      // gaucho_knots.cpp

// The operations that return to their caller.
enum class CommonFactorWay : std::uint8_t { partsPlusTwo, partsMinusTwo, orderedPair };
void testCommonFactor(CalculatorState& state, CommonFactorWay way);  // size_questions.cpp
void printRun(CalculatorState& state, Platform& platform);           // tracing.cpp
void markStrand(CalculatorState& state, Platform& platform);         // strand_marking.cpp

// Size rule of the standard knots (strand_marking.cpp), judged on the state as it will be after
// the three-pass change: true when one of the knot's strands, marked or traced, would have a
// bottom turn row not below its start row, or a start column beyond the grid's last column.
bool standardKnotTooSmall(const CalculatorState& afterChange);

}  // namespace braidwick
