// The fixed tables of the standard knots: where each marked strand starts and turns, and what the
// presets of the second and third knots set. The strand marking, the start presets and the size
// rule of the Parts question all read these rows, so a knot that the rule lets through is one that
// the marking and the tracing can walk.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "calculator/calculator_state.h"
#include "platform/values.h"

namespace braidwick::standard {

// A start cell and a bottom turn row, the latter given as rows above the grid's last row index.
struct StrandStart {
  float row = 0;
  float column = 0;
  float rowsAboveLastRow = 0;  // bottomTurnRow = gridRows - this
};

inline constexpr StrandStart twoPassPrimaryStrand{3, 1, 2};
inline constexpr StrandStart threePassPrimaryStrand{5, 1, 4};

// The second marked strand of a three-pass knot, chosen by secondBoundary rounded and, where a row
// names it, by the exact value of thirdBoundary. The first matching row applies.
struct SecondStrandRow {
  long long firstSelector = 0;
  long long lastSelector = 0;
  bool testsThirdBoundary = false;
  float thirdBoundary = 0;
  StrandStart start;
};

inline constexpr std::array<SecondStrandRow, 8> secondStrandRows{{
    {1, 2, true, 3, {9, 1, 6}},
    {1, 2, false, 0, {7, 1, 8}},
    {3, 3, false, 0, {3, 1, 6}},
    {4, 4, false, 0, {7, 7, 2}},
    {5, 5, false, 0, {5, 5, 4}},
    {6, 6, true, 4, {4, 4, 5}},
    {6, 6, true, 6, {5, 5, 4}},
    {6, 6, false, 0, {5, 3, 4}},
}};

// The menus and presets give a secondBoundary of 1 to 6 here; anything else is read as the
// Herringbone's 6, as the presets read it.
inline StrandStart secondStrandStart(float secondBoundary, float thirdBoundary) {
  long long selector = roundToInteger(ext(secondBoundary));
  if (selector < 1 || selector > 6) selector = 6;
  for (const SecondStrandRow& candidate : secondStrandRows) {
    if (selector < candidate.firstSelector || selector > candidate.lastSelector) continue;
    if (candidate.testsThirdBoundary && !(thirdBoundary == candidate.thirdBoundary)) continue;
    return candidate.start;
  }
  return secondStrandRows.back().start;
}

// What a preset takes from the type texts, the names and the third-knot Bight-Boundary texts.
enum class TypeText : std::uint8_t { unchanged, first, second, third };
enum class KnotName : std::uint8_t { unchanged, baseName, hoodName, hornName };

// The numbers of a preset: the traced strand's turn rows (topTurnRow equals startRow), its end
// cell and the flip counts.
struct TracedStart {
  float startRow = 0;
  float startColumn = 0;
  float rowsAboveLastRow = 0;  // bottomTurnRow = gridRows - this
  float leftToRightFlipStart = 0;
  float rightToLeftFlipStart = 0;
  float flipCounter = 0;
};

// Second-knot presets, rows for the selectors 1 to 6. An empty text means "unchanged".
struct SecondKnotTexts {
  std::string_view strandCode;
  TypeText seriesText = TypeText::unchanged;
  bool twoPassNameFromBase = false;
  bool boundaryLabelFromWord = false;
  std::string_view secondBoundaryText;
  bool leadWordsFromFanName = false;
};

inline constexpr std::array<SecondKnotTexts, 6> secondKnotTexts{{
    {"FRP", TypeText::first, true, true, "1--1", false},
    {"FRP", TypeText::first, true, true, "2--2", false},
    {"FRP", TypeText::second, true, true, "1--2", false},
    {"FRP", TypeText::second, true, true, "2--1", false},
    {"FLP", TypeText::unchanged, false, false, "", true},
    {"FLP", TypeText::unchanged, false, false, "", false},
}};

inline constexpr std::array<TracedStart, 6> secondKnotStarts{{
    {1, 1, 0, 0, 0, 1},
    {5, 5, 4, 0, 0, -3},
    {1, 1, 4, 0, 0, 1},
    {5, 5, 0, 0, 0, -3},
    {3, 3, 2, 0, 1, -1},
    {3, 3, 2, 1, 1, -1},
}};

// Third-knot presets of a three-pass knot, rows for the selectors 1 to 7.
struct ThirdKnotTexts {
  TypeText seriesText = TypeText::unchanged;
  KnotName threePassName = KnotName::unchanged;
  bool boundaryLabelFromWord = false;
  int thirdBoundaryText = 0;  // 1 to 3: thirdBoundary1 to thirdBoundary3; 0: unchanged
  bool leadWordsFromFanName = false;
};

inline constexpr std::array<ThirdKnotTexts, 7> thirdKnotTexts{{
    {TypeText::second, KnotName::baseName, true, 1, false},
    {TypeText::third, KnotName::baseName, true, 2, false},
    {TypeText::third, KnotName::baseName, true, 3, false},
    {TypeText::unchanged, KnotName::hoodName, false, 0, false},
    {TypeText::unchanged, KnotName::unchanged, false, 0, true},
    {TypeText::unchanged, KnotName::unchanged, false, 0, false},
    {TypeText::unchanged, KnotName::hornName, false, 0, false},
}};

// Where the path of a three-pass knot begins: at row 1, column 1, or at row 3, column 1.
enum class PathStart : std::uint8_t { top, thirdRow };

// A row with a secondBoundary condition tests its exact value; the row after it serves every
// other value. The first matching row applies.
struct ThirdKnotRow {
  long long selector = 0;
  bool testsSecondBoundary = false;
  float secondBoundary = 0;
  std::string_view strandCode;
  TracedStart numbers;
  PathStart start = PathStart::top;
};

inline constexpr std::array<ThirdKnotRow, 10> thirdKnotRows{{
    {1, true, 3, "FRP", {7, 7, 8, 0, 0, -5}, PathStart::top},
    {1, false, 0, "FRS", {9, 7, 6, 0, 0, -5}, PathStart::thirdRow},
    {2, true, 3, "FRP", {1, 1, 8, 0, 0, 1}, PathStart::top},
    {2, false, 0, "FRS", {3, 1, 6, 0, 0, 1}, PathStart::thirdRow},
    {3, true, 4, "FRS", {9, 7, 0, 0, 0, -5}, PathStart::thirdRow},
    {3, false, 0, "FRP", {7, 7, 2, 0, 0, -5}, PathStart::top},
    {4, false, 0, "FLP", {6, 4, 3, 1, 1, -2}, PathStart::thirdRow},
    {5, false, 0, "FLP", {5, 3, 4, 0, 1, -1}, PathStart::thirdRow},
    {6, false, 0, "FRS", {5, 3, 4, 0, 0, -2}, PathStart::thirdRow},
    {7, false, 0, "FRP", {8, 8, 7, 0, 0, -6}, PathStart::top},
}};

// The first cell of the path, for both starts. The tracing ends on the start cell, so every start
// cell must lie on the diagonal that the first pass draws from the first cell.
inline constexpr float firstColumn = 1;
inline constexpr float firstRow(PathStart start) { return start == PathStart::top ? 1 : 3; }

constexpr bool startCellsLieOnTheFirstPass() {
  for (const TracedStart& numbers : secondKnotStarts) {
    if (numbers.startColumn - firstColumn != numbers.startRow - firstRow(PathStart::top)) {
      return false;
    }
  }
  for (const ThirdKnotRow& candidate : thirdKnotRows) {
    const TracedStart& numbers = candidate.numbers;
    if (numbers.startColumn - firstColumn != numbers.startRow - firstRow(candidate.start)) {
      return false;
    }
  }
  return true;
}
static_assert(startCellsLieOnTheFirstPass());

// The row of a selector; a selector that matches no row takes the Herringbone's, selector 6.
inline std::size_t secondKnotIndex(long long selector) {
  return selector >= 1 && selector <= 6 ? static_cast<std::size_t>(selector - 1) : 5;
}
inline std::size_t thirdKnotTextIndex(long long selector) {
  return selector >= 1 && selector <= 7 ? static_cast<std::size_t>(selector - 1) : 5;
}
inline const ThirdKnotRow& thirdKnotRow(long long selector, float secondBoundary) {
  if (selector < 1 || selector > 7) selector = 6;
  for (const ThirdKnotRow& candidate : thirdKnotRows) {
    if (candidate.selector != selector) continue;
    if (candidate.testsSecondBoundary && !(secondBoundary == candidate.secondBoundary)) continue;
    return candidate;
  }
  return thirdKnotRows[8];
}

// Only an exact 3 takes the three-pass presets; every other family value is set up as two-pass.
inline bool takesThreePassPresets(const CalculatorState& state) { return state.knotFamily == 3; }

// The strand that the tracing follows, as the presets will leave it.
struct TracedStrand {
  TracedStart numbers;
  PathStart start = PathStart::top;
};
inline TracedStrand tracedStrand(const CalculatorState& state) {
  if (takesThreePassPresets(state)) {
    const ThirdKnotRow& third =
        thirdKnotRow(roundToInteger(ext(state.thirdBoundary)), state.secondBoundary);
    return {third.numbers, third.start};
  }
  return {secondKnotStarts[secondKnotIndex(roundToInteger(ext(state.secondBoundary)))],
          PathStart::top};
}

}  // namespace braidwick::standard
