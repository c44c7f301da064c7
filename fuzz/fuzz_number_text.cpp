// libFuzzer target: the number text of any single-precision value, from the four bytes of its bit
// pattern (shorter inputs are padded with zeros, longer ones give one value per four bytes).
//
// For every value: the quick way for whole numbers gives the text of the general way; the text
// has the form of a number text (a lead blank or minus, at most 7 significant digits, no 0
// before the point, scientific from exponent 7 on or when the digits need more than 7 places
// after the point); it reads back as the value rounded to 7 digits; and a number entry takes it
// key by key. The pass label's two columns hold the value rounded half away from zero. A broken
// rule aborts, which libFuzzer reports as a crash with the input that caused it.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/line_editor.h"
#include "platform/number_text.h"
#include "platform/values.h"

namespace {

using braidwick::EntryKind;
using braidwick::KeyCode;
using braidwick::LineEditor;

void require(bool holds, const char* rule, float value, const std::string& text) {
  if (holds) return;
  std::fprintf(stderr, "Number text rule broken: %s\nValue: %.9g\nText: \"%s\"\n", rule,
               static_cast<double>(value), text.c_str());
  std::abort();
}

// The parts of a finite value's text after its lead: "123.45", ".05", "1.5E+07", "2E-09".
struct Parts {
  std::string digits;  // the significant digits, leading zeros dropped
  int exponent = 0;    // the power of ten of the first significant digit
  bool scientific = false;
};

Parts partsOf(std::string_view body, float value, const std::string& text) {
  Parts parts;
  const std::size_t e = body.find('E');
  const std::string_view mantissa = body.substr(0, e);
  parts.scientific = e != std::string_view::npos;
  const std::size_t point = mantissa.find('.');
  const std::size_t wholeDigits = point == std::string_view::npos ? mantissa.size() : point;
  require(mantissa.find_first_not_of("0123456789.") == std::string_view::npos &&
              mantissa.find('.') == mantissa.rfind('.'),
          "a mantissa that is not digits with at most one point", value, text);
  require(!mantissa.starts_with('0') || mantissa == "0", "a 0 before the point", value, text);
  require(point == std::string_view::npos || !mantissa.ends_with('0'),
          "a trailing zero after the point", value, text);
  int zerosAfterPoint = 0;
  bool seen = false;
  for (std::size_t i = 0; i < mantissa.size(); ++i) {
    if (mantissa[i] == '.') continue;
    if (!seen && mantissa[i] == '0') {
      if (i > point || point == std::string_view::npos) ++zerosAfterPoint;
      continue;
    }
    seen = true;
    parts.digits += mantissa[i];
  }
  // Zeros at the end of a whole number hold places; they are no significant digits.
  while (parts.digits.size() > 1 && parts.digits.back() == '0') parts.digits.pop_back();
  if (parts.scientific) {
    const std::string_view exponent = body.substr(e + 1);
    require(exponent.size() >= 3 && (exponent[0] == '+' || exponent[0] == '-') &&
                exponent.find_first_not_of("0123456789", 1) == std::string_view::npos &&
                (exponent.size() == 3 || exponent[1] != '0'),
            "an exponent that is not a sign and two or three digits", value, text);
    require(wholeDigits == 1, "scientific form without one digit before the point", value, text);
    parts.exponent = std::atoi(std::string(exponent).c_str());
  } else if (wholeDigits > 0) {
    parts.exponent = static_cast<int>(wholeDigits) - 1;
  } else {
    parts.exponent = -(zerosAfterPoint + 1);
  }
  return parts;
}

void checkNumberText(float value) {
  const std::string text = braidwick::formatNumber(value);
  require(text == braidwick::roundedNumberText(value), "the quick way differs from the general",
          value, text);
  if (std::isnan(value)) return;
  const bool negative = value < 0;
  require(text.starts_with(negative ? '-' : ' '), "a lead that is not a blank or a minus", value,
          text);
  const std::string body = text.substr(1);
  if (std::isinf(value)) {
    require(body == "INF", "an infinity that is not INF", value, text);
    return;
  }
  if (value == 0) {
    require(text == " 0", "zero is not \" 0\"", value, text);
    return;
  }
  const Parts parts = partsOf(body, value, text);
  const int count = static_cast<int>(parts.digits.size());
  require(count >= 1 && count <= 7, "not 1 to 7 significant digits", value, text);
  require(parts.scientific == (parts.exponent >= 7 || parts.exponent - count < -8),
          "plain and scientific form chosen against the rule", value, text);

  // Read back, the text is the value rounded to 7 significant digits.
  const double read = std::strtod(text.c_str(), nullptr);
  const double exact = static_cast<double>(value);
  const double halfUnit = 0.5 * std::pow(10.0, parts.exponent - 6);
  require(std::fabs(read - exact) <= halfUnit * (1 + 1e-6), "not the value rounded to 7 digits",
          value, text);

  // A number entry takes the text as typed, and reads it as the C library does.
  LineEditor entry(EntryKind::number);
  const std::string typed = negative ? text : body;
  for (const char c : typed) {
    require(entry.offer(KeyCode::character, c), "a number entry refuses the text", value, text);
  }
  const float reread = std::strtof(typed.c_str(), nullptr);
  if (std::fabs(reread) >= FLT_MIN) {
    require(entry.numberValue() == reread, "the entry reads the text as another value", value,
            text);
  }
}

// The pass label's number: right-aligned in two columns, or "%" and the number when it needs
// more; rounded half away from zero.
void checkTwoColumns(float value) {
  const std::string text = braidwick::formatTwoColumns(value);
  require(text.size() >= 2, "fewer than two columns", value, text);
  if (text.size() > 2) require(text.starts_with('%'), "a long label without %", value, text);
  if (!std::isfinite(value) || std::fabs(value) >= 1e15F) return;
  const std::string digits = text.substr(text.find_first_not_of("% "));
  const double shown = std::strtod(digits.c_str(), nullptr);
  double expected = std::round(static_cast<double>(value));
  if (expected == 0) expected = 0;
  require(shown == expected && digits != "-0", "not the value rounded half away from zero", value,
          text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (std::size_t at = 0; at == 0 || at < size; at += 4) {
    std::uint8_t bytes[4] = {};
    if (at < size) std::memcpy(bytes, data + at, size - at < 4 ? size - at : 4);
    float value = 0;
    std::memcpy(&value, bytes, sizeof value);
    checkNumberText(value);
    checkTwoColumns(value);
  }
  return 0;
}
