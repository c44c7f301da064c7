// libFuzzer target: arbitrary keys into the line editor, as number entries and text entries.
//
// The input is a series of lines. The first byte of a line chooses the entry (T or t a text
// entry, any other byte a number entry); the bytes after it are keys: 8 and 127 Backspace, 9
// Tab, 10 and 13 Enter (which ends the line), 32 to 126 themselves, every other byte a key that
// is neither. After every key and at every Enter the editor must keep its rules; a broken rule
// aborts, which libFuzzer reports as a crash with the input that caused it.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/line_editor.h"

namespace {

using braidwick::EntryKind;
using braidwick::KeyCode;
using braidwick::LineEditor;

void require(bool holds, const char* rule, const std::string& line) {
  if (holds) return;
  std::fprintf(stderr, "Line editor rule broken: %s\nLine: \"%s\"\n", rule, line.c_str());
  std::abort();
}

struct KeyPress {
  KeyCode key;
  char character;
};

KeyPress keyOf(std::uint8_t byte) {
  if (byte == 8 || byte == 127) return {KeyCode::backspace, '\0'};
  if (byte == 9) return {KeyCode::tab, '\0'};
  if (byte >= 32 && byte <= 126) return {KeyCode::character, static_cast<char>(byte)};
  return {KeyCode::other, static_cast<char>(byte)};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An accepted key only appends (the character itself, or the blanks of a Tab up to the next
// multiple of 8) or takes the last character away; a refused key changes nothing.
void checkKey(const std::string& before, const LineEditor& editor, KeyPress press, bool accepted) {
  const std::string& after = editor.text();
  if (!accepted) {
    require(after == before, "a refused key changed the line", after);
    return;
  }
  require(after.size() <= braidwick::maxLineLength, "more than 255 characters", after);
  for (const char c : after)
    require(c >= 32 && c <= 126, "a character that is not printable", after);
  switch (press.key) {
    case KeyCode::backspace:
      require(after.size() + 1 == before.size() && before.starts_with(after),
              "Backspace did not take away the last character", after);
      break;
    case KeyCode::tab:
      require(after.starts_with(before) && after.size() > before.size() &&
                  after.find_first_not_of(' ', before.size()) == std::string::npos &&
                  (after.size() % 8 == 0 || after.size() == braidwick::maxLineLength) &&
                  after.size() - before.size() <= 8,
              "Tab did not fill blanks to the next multiple of 8", after);
      break;
    case KeyCode::character:
      require(after == before + press.character, "a character was not appended", after);
      break;
    default:
      require(false, "a key that is neither printable nor an editing key was taken", after);
  }
}

// The line can be typed again key by key: a number entry is the beginning of a number at every
// key, so each of its prefixes is accepted as well.
void checkRetyped(const std::string& line, EntryKind kind) {
  LineEditor again(kind);
  for (const char c : line) {
    require(again.offer(KeyCode::character, c), "a prefix of an accepted line is refused", line);
  }
  require(again.text() == line, "the line typed again differs", line);
}

// Once a digit follows the decimal point, at most 8 significant digits, counted from the first
// non-zero digit of the mantissa.
void checkSignificantDigits(std::string_view body, const std::string& line) {
  const std::size_t end = body.find_first_of("Ee");
  const std::string_view mantissa = body.substr(0, end);
  const std::size_t point = mantissa.find('.');
  if (point == std::string_view::npos || point + 1 == mantissa.size()) return;
  int significant = 0;
  bool seenNonZero = false;
  for (const char c : mantissa) {
    if (!isDigit(c)) continue;
    seenNonZero = seenNonZero || c != '0';
    if (seenNonZero) ++significant;
  }
  require(significant <= 8, "more than 8 significant digits after a decimal point", line);
}

// An &H or &O entry's value, worked out apart from the editor: up to 16 bits a signed 16-bit
// integer, beyond that a signed 32-bit one.
float basedValue(std::string_view body, const std::string& line) {
  const int base = body.size() < 2 ? 16 : (body[1] == 'O' || body[1] == 'o') ? 8 : 16;
  std::uint64_t raw = 0;
  for (const char c : body.substr(body.size() < 2 ? body.size() : 2)) {
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    const int digit = isDigit(upper) ? upper - '0' : upper - 'A' + 10;
    require(digit >= 0 && digit < base, "a digit of another base", line);
    raw = raw * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    require(raw <= 0xFFFFFFFFULL, "an &H or &O value of more than 32 bits", line);
  }
  if (raw <= 0xFFFF) return static_cast<float>(static_cast<std::int16_t>(raw));
  return static_cast<float>(static_cast<std::int32_t>(static_cast<std::uint32_t>(raw)));
}

void checkNumberLine(const LineEditor& editor) {
  const std::string& line = editor.text();
  const float value = editor.numberValue();
  require(std::isfinite(value), "a number entry that is not finite", line);
  require(!(value == 0 && std::signbit(value)), "a negative zero", line);
  const bool negative = line.starts_with('-');
  const std::string_view body = std::string_view(line).substr(negative ? 1 : 0);
  if (body.starts_with('&')) {
    const float expected = negative ? -basedValue(body, line) : basedValue(body, line);
    require(value == expected || (value == 0 && expected == 0), "an &H or &O value", line);
    return;
  }
  checkSignificantDigits(body, line);
  // The C library reads the longest number at the start of the line, as the entry does ("5E"
  // is 5); it is the independent judge of the value.
  const float read = std::strtof(line.c_str(), nullptr);
  require(std::isfinite(read), "an entry beyond the single-precision range", line);
  if (std::fabs(read) >= FLT_MIN || read == 0) {
    require(value == read, "the value differs from the C library's", line);
  } else {
    require(value == 0 || value == read, "a value too small for single precision", line);
  }
}

void checkTextLine(const LineEditor& editor) {
  const std::string& line = editor.text();
  const std::string value = editor.textValue();
  if (!line.starts_with('"')) {
    require(line.find(',') == std::string::npos, "a comma outside quotes", line);
    require(value == line, "an unquoted text is not the line", line);
    return;
  }
  const std::size_t closing = line.find('"', 1);
  if (closing != std::string::npos) {
    require(closing + 1 == line.size(), "something typed after the closing quote", line);
  }
  require(value == line.substr(1, closing == std::string::npos ? std::string::npos : closing - 1),
          "a quoted text is not what stands between the quotes", line);
}

void checkLine(const LineEditor& editor, EntryKind kind) {
  checkRetyped(editor.text(), kind);
  if (kind == EntryKind::number) {
    checkNumberLine(editor);
  } else {
    checkTextLine(editor);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  while (at < size) {
    const EntryKind kind = data[at] == 'T' || data[at] == 't' ? EntryKind::text : EntryKind::number;
    ++at;
    LineEditor editor(kind);
    for (; at < size && data[at] != '\n' && data[at] != '\r'; ++at) {
      const KeyPress press = keyOf(data[at]);
      const std::string before = editor.text();
      const bool accepted = editor.offer(press.key, press.character);
      checkKey(before, editor, press, accepted);
    }
    ++at;  // the Enter
    checkLine(editor, kind);
  }
  return 0;
}
