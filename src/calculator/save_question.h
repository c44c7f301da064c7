// The one way every output row after the save question is printed: on the page and, when the
// answer was exactly "Y" or "y", with the same items in "KNOT OUTPUT.txt".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "calculator/calculator_state.h"
#include "platform/number_text.h"

namespace braidwick {

class Platform;

struct OutputItem {
  enum class Kind : unsigned char { text, number, passLabel };
  Kind kind = Kind::text;
  std::string text;
  float number = 0;

  static OutputItem textItem(std::string_view value) { return {Kind::text, std::string(value), 0}; }
  static OutputItem numberItem(float value) { return {Kind::number, {}, value}; }
  static OutputItem passLabelItem(std::string_view value) {
    return {Kind::passLabel, std::string(value), 0};
  }
};

// The save test, made afresh at every use.
bool savingToFile(const CalculatorState& state);

// Prints one row or one piece of a row; rowEnds ends the screen row and the file's record.
void mirroredPrint(CalculatorState& state, Platform& platform,
                   std::initializer_list<OutputItem> items, bool rowEnds);

// The same as mirroredPrint of the three text items " ", the letter and the count's text without
// its first character, the row left open, with fewer calls: the tracing prints such a run piece
// on nearly every crossing.
void mirroredRunPiece(CalculatorState& state, Platform& platform, char letter,
                      const NumberText& count);

}  // namespace braidwick
