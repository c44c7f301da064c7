// The number text is built from the value rounded to 7 significant decimal digits; the choice
// between plain and scientific form is then made on those digits alone, so a value that rounds
// up across a power of ten (9999999.6 to 1E+07) takes the form of the rounded value.
#include "platform/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/values.h"

namespace braidwick {

namespace {

constexpr int significantDigits = 7;
// Plain form holds at most 7 digits before the point; ten million and more are scientific.
constexpr int firstScientificExponent = 7;
// Below the point, plain form is kept while the exponent of the leading digit minus the count of
// significant digits is -8 or more: at most 7 places after the point (" .0000001",
// " .1234567"), while 1E-08 and 1.234E-05 need eight and are scientific.
constexpr int lowestPlainExponentLessDigits = -8;

struct Decimal {
  std::string digits;  // 1 to 7 digits, the first non-zero, no trailing zeros
  int exponent = 0;    // the power of ten of the first digit
};

// The magnitude of a finite non-zero value rounded to 7 significant digits, to nearest.
Decimal roundedDecimal(float magnitude) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*e", significantDigits - 1, static_cast<double>(magnitude));
  Decimal decimal;
  const char* cursor = text;
  for (; *cursor != 'e'; ++cursor) {
    if (*cursor != '.') decimal.digits.push_back(*cursor);
  }
  decimal.exponent = static_cast<int>(std::strtol(cursor + 1, nullptr, 10));
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  return decimal;
}

std::string scientificText(const Decimal& decimal) {
  std::string text(1, decimal.digits[0]);
  if (decimal.digits.size() > 1) text += "." + decimal.digits.substr(1);
  text += decimal.exponent < 0 ? "E-" : "E+";
  const int size = std::abs(decimal.exponent);
  if (size < 10) text += '0';
  return text + std::to_string(size);
}

std::string plainText(const Decimal& decimal) {
  const int count = static_cast<int>(decimal.digits.size());
  if (decimal.exponent < 0) {
    return "." + std::string(static_cast<std::size_t>(-decimal.exponent - 1), '0') + decimal.digits;
  }
  const int wholeDigits = decimal.exponent + 1;
  if (count <= wholeDigits) {
    return decimal.digits + std::string(static_cast<std::size_t>(wholeDigits - count), '0');
  }
  const auto split = static_cast<std::size_t>(wholeDigits);
  return decimal.digits.substr(0, split) + "." + decimal.digits.substr(split);
}

// Whole numbers below ten million have at most 7 digits, so their text is exactly their digits
// in plain form: run lengths and pass numbers take this way, without the decimal rounding.
constexpr float shortWholeLimit = 1e7F;

bool shortWhole(float value) {
  return std::fabs(value) < shortWholeLimit && value == std::trunc(value);
}

// The lead ("-", " " or nothing) and the digits of a whole magnitude below ten million, written
// in place from the last digit back.
NumberText wholeText(char lead, long magnitude) {
  NumberText whole;
  std::size_t digits = 1;
  for (long rest = magnitude / 10; rest != 0; rest /= 10) ++digits;
  whole.size = digits + (lead != '\0' ? 1 : 0);
  char* at = whole.characters.data() + whole.size;
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (lead != '\0') *--at = lead;
  return whole;
}

// The value rounded half away from zero, in plain digits with a minus where negative; no "-0".
std::string roundedWholeText(float value) {
  double whole = std::round(static_cast<double>(value));
  if (whole == 0.0) whole = 0.0;
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", whole);
  return digits;
}

}  // namespace

std::string formatNumber(float value) { return std::string(numberText(value).view()); }

NumberText otherNumberText(float value) {
  if (shortWhole(value))
    return wholeText(value < 0 ? '-' : ' ', std::labs(static_cast<long>(value)));
  const std::string text = roundedNumberText(value);
  NumberText rounded;
  rounded.size = std::min(text.size(), rounded.characters.size());
  std::copy_n(text.begin(), rounded.size, rounded.characters.begin());
  return rounded;
}

std::string roundedNumberText(float value) {
  if (std::isnan(value)) return " NAN";
  const std::string sign = std::signbit(value) && value != 0.0F ? "-" : " ";
  if (std::isinf(value)) return sign + "INF";
  if (value == 0.0F) return " 0";
  const Decimal decimal = roundedDecimal(std::fabs(value));
  const int count = static_cast<int>(decimal.digits.size());
  const bool scientific = decimal.exponent >= firstScientificExponent ||
                          decimal.exponent - count < lowestPlainExponentLessDigits;
  return sign + (scientific ? scientificText(decimal) : plainText(decimal));
}

std::string formatTwoColumns(float value) {
  if (std::isnan(value)) return "%NAN";
  if (std::isinf(value)) return value < 0 ? "%-INF" : "%INF";
  std::string text;
  if (shortWhole(value)) {
    text = wholeText(value < 0 ? '-' : '\0', std::labs(static_cast<long>(value))).view();
  } else {
    text = roundedWholeText(value);
  }
  if (text.size() > 2) return "%" + text;
  return std::string(2 - text.size(), ' ') + text;
}

}  // namespace braidwick
