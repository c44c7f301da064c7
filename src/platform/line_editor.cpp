// The line is kept valid at every key: a number entry is always the beginning of a number that
// could still be finished, so Enter can never meet a line that does not read as a number.
#include "platform/line_editor.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <utility>

namespace braidwick {

namespace {

// A number entry may hold at most this many significant digits once a digit follows the decimal
// point. We count every mantissa digit from the first non-zero one, trailing zeros included, as
// typed: "1234567.8" is accepted, "1234567.89" and "1.00000000" are not. A whole number without
// a fractional digit is bounded by the single-precision range alone.
constexpr int maxFractionalSignificantDigits = 8;

// The largest value an &H or &O number may have: 32 bits.
constexpr std::uint64_t maxBasedValue = 0xFFFFFFFFULL;

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int basedDigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

// An "&H..." or "&O..." entry (without a leading "-"): its value, or -1 when it is not the
// beginning of one or its value needs more than 32 bits. "&" and "&H" alone read as 0.
long long basedValue(std::string_view body) {
  if (body.empty() || body[0] != '&') return -1;
  if (body.size() == 1) return 0;
  const char mark = body[1];
  int base = 0;
  if (mark == 'H' || mark == 'h') base = 16;
  if (mark == 'O' || mark == 'o') base = 8;
  if (base == 0) return -1;
  std::uint64_t value = 0;
  for (const char c : body.substr(2)) {
    const int digit = basedDigitValue(c, base);
    if (digit < 0) return -1;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > maxBasedValue) return -1;
  }
  return static_cast<long long>(value);
}

// Up to 16 bits an &H or &O value is a signed 16-bit integer, as in classic BASIC (&HFFFF is
// -1, &H8000 is -32768); beyond, up to 32 bits, a signed 32-bit one (&HFFFFFFFF is -1,
// &H10000 is 65536).
float basedNumber(long long raw) {
  if (raw <= 0xFFFF) return static_cast<float>(static_cast<std::int16_t>(raw));
  return static_cast<float>(static_cast<std::int32_t>(static_cast<std::uint32_t>(raw)));
}

// Whether a decimal entry (without a leading "-") is the beginning of a valid number.
bool isDecimalPrefix(std::string_view body) {
  std::size_t i = 0;
  int integerDigits = 0;
  for (; i < body.size() && isDecimalDigit(body[i]); ++i) {
    // A leading 0 stands only alone or directly before the point: "0", "0.5", not "05".
    if (integerDigits == 1 && body[0] == '0') return false;
    ++integerDigits;
  }
  int fractionDigits = 0;
  if (i < body.size() && body[i] == '.') {
    for (++i; i < body.size() && isDecimalDigit(body[i]); ++i) ++fractionDigits;
  }
  if (fractionDigits > 0) {
    int significant = 0;
    bool seenNonZero = false;
    for (std::size_t k = 0; k < i; ++k) {
      if (!isDecimalDigit(body[k])) continue;
      seenNonZero = seenNonZero || body[k] != '0';
      if (seenNonZero) ++significant;
    }
    if (significant > maxFractionalSignificantDigits) return false;
  }
  if (i == body.size()) return true;
  if ((body[i] != 'E' && body[i] != 'e') || integerDigits + fractionDigits == 0) return false;
  ++i;
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
  for (; i < body.size(); ++i) {
    if (!isDecimalDigit(body[i])) return false;
  }
  return true;
}

// The decimal exponent of the leading digit of a syntactically valid decimal entry, roughly:
// enough to tell an overflow from an underflow, which the conversion reports alike.
long long roughExponent(std::string_view body) {
  long long integerDigits = 0;
  bool inFraction = false;
  bool found = false;
  long long leadingFractionZeros = 0;
  std::size_t i = 0;
  for (; i < body.size() && body[i] != 'E' && body[i] != 'e'; ++i) {
    const char c = body[i];
    if (c == '.') {
      inFraction = true;
    } else if (!found && c == '0') {
      if (inFraction) ++leadingFractionZeros;
    } else {
      found = true;
      if (!inFraction) ++integerDigits;
    }
  }
  if (!found) return 0;
  // The place of the first non-zero mantissa digit, relative to the point.
  const long long position = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
  long long exponent = 0;
  bool negative = false;
  if (i < body.size()) ++i;
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) negative = body[i++] == '-';
  for (; i < body.size(); ++i) {
    if (exponent < 1'000'000) exponent = exponent * 10 + (body[i] - '0');
  }
  return position + (negative ? -exponent : exponent);
}

struct Reading {
  bool valid = false;
  float value = 0.0F;
};

// Reads a number entry: invalid when it is not the beginning of a number or its magnitude lies
// beyond the single-precision range (a value that rounds to FLT_MAX is still within it; one too
// small to be told from 0 reads as 0).
Reading readNumber(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view body = negative ? text.substr(1) : text;
  Reading reading;
  if (!body.empty() && body[0] == '&') {
    const long long raw = basedValue(body);
    if (raw < 0) return reading;
    reading.value = basedNumber(raw);
  } else {
    if (!isDecimalPrefix(body)) return reading;
    float value = 0.0F;
    const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
      if (roughExponent(body) > 0) return reading;
      value = 0.0F;
    } else if (result.ec != std::errc{}) {
      value = 0.0F;  // "", "." and the like
    }
    reading.value = value;
  }
  if (negative) reading.value = -reading.value;
  if (reading.value == 0.0F) reading.value = 0.0F;  // no negative zero
  reading.valid = true;
  return reading;
}

bool isPrintable(char c) { return c >= 32 && c <= 126; }

}  // namespace

bool LineEditor::isQuotedAndClosed() const {
  return text_.size() >= 2 && text_.front() == '"' && text_.find('"', 1) != std::string::npos;
}

bool LineEditor::accepts(const std::string& candidate) const {
  if (candidate.size() > maxLineLength) return false;
  if (kind_ == EntryKind::number) return readNumber(candidate).valid;
  // A text entry: a comma only inside a leading quote; nothing after the closing quote.
  if (isQuotedAndClosed()) return false;
  const bool quoted = !candidate.empty() && candidate.front() == '"';
  return quoted || candidate.back() != ',';
}

bool LineEditor::offer(KeyCode key, char character) {
  if (key == KeyCode::backspace) {
    if (text_.empty()) return false;
    text_.pop_back();
    return true;
  }
  std::string candidate = text_;
  if (key == KeyCode::tab) {
    if (text_.size() >= maxLineLength) return false;
    const std::size_t blanks = 8 - text_.size() % 8;
    candidate.append(std::min(blanks, maxLineLength - text_.size()), ' ');
  } else if (key == KeyCode::character && isPrintable(character)) {
    candidate.push_back(character);
  } else {
    return false;
  }
  if (!accepts(candidate)) return false;
  text_ = std::move(candidate);
  return true;
}

float LineEditor::numberValue() const { return readNumber(text_).value; }

std::string LineEditor::textValue() const {
  if (text_.empty() || text_.front() != '"') return text_;
  const std::size_t closing = text_.find('"', 1);
  return text_.substr(1, closing == std::string::npos ? std::string::npos : closing - 1);
}

}  // namespace braidwick
