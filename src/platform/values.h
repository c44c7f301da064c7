// The number and text rules that every stage shares. Fields are single precision; arithmetic is
// carried out in extended precision and rounded only when stored, so `store(ext(a) + ext(b))`
// is how a sum written into a field looks.
#pragma once

#include <climits>
#include <cmath>
#include <string>
#include <string_view>

namespace braidwick {

using Extended = long double;  // a 64-bit significand on x86-64

inline Extended ext(float value) { return static_cast<Extended>(value); }

// Rounds to single precision, to nearest with ties to even, as a store into a field does.
inline float store(Extended value) { return static_cast<float>(value); }

// Exact, case-sensitive comparison: same length, same bytes.
inline bool textEquals(std::string_view a, std::string_view b) { return a == b; }

// Conversion to a whole number: nearest, ties to even (1.5 and 2.5 give 2, 3.5 gives 4). NaN and
// values beyond the range of long long give LLONG_MIN, which lies outside every range we test.
inline long long roundToInteger(Extended value) {
  if (!(value > static_cast<Extended>(LLONG_MIN) && value < static_cast<Extended>(LLONG_MAX))) {
    return LLONG_MIN;
  }
  return static_cast<long long>(std::nearbyint(value));
}

// Single precision counts every whole number up to 2^24 and no further.
inline constexpr float exactWholeLimit = 16777216.0F;

// A field that a walk over whole numbers can carry and write back as the same bits: whole,
// within the exact range, and not -0.
inline bool carriedExactly(float value) {
  return value == std::trunc(value) && std::fabs(value) <= exactWholeLimit &&
         !(value == 0 && std::signbit(value));
}

// The integer part, rounding down; the argument is rounded to single precision first.
inline float floorValue(Extended value) { return std::floor(store(value)); }

// The one character at a position (rounded to a whole number, counted from 1), or the empty text
// before the first or beyond the last character.
inline std::string charAt(std::string_view text, Extended position) {
  const long long index = roundToInteger(position);
  if (index < 1 || index > static_cast<long long>(text.size())) return {};
  return std::string(1, text[static_cast<std::size_t>(index - 1)]);
}

// What a one-character text reads as: 0 to 9 for a digit, 0 for anything else and for "".
inline float digitValue(std::string_view text) {
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9')
    return static_cast<float>(text[0] - '0');
  return 0.0F;
}

// The number text: a leading blank for zero and positive values, "-" for negative ones, at most
// 7 significant digits, no leading 0 before the point (" .5"), scientific form for large and tiny
// magnitudes (" 1E+07"). Printed as an item it is followed by one blank, which callers add.
std::string formatNumber(float value);

// A pass number right-aligned in two columns (" 3", "10"), or "%" and the number when it needs
// more ("%100").
std::string formatTwoColumns(float value);

}  // namespace braidwick
