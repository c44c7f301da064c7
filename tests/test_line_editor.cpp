// Keystrokes in; what the line shows and the value it reads as out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/line_editor.h"

namespace braidwick {
namespace {

// '\b' is Backspace, '\t' Tab, '\n' Enter and '\x01' some other key; every other character is
// typed as itself, printable or not.
LineEditor typeKeys(EntryKind kind, const std::string& keys) {
  LineEditor editor(kind);
  for (const char c : keys) {
    const std::string before = editor.text();
    bool accepted = false;
    switch (c) {
      case '\b':
        accepted = editor.offer(KeyCode::backspace, '\0');
        break;
      case '\t':
        accepted = editor.offer(KeyCode::tab, '\0');
        break;
      case '\n':
        accepted = editor.offer(KeyCode::enter, '\0');
        break;
      case '\x01':
        accepted = editor.offer(KeyCode::other, '\0');
        break;
      default:
        accepted = editor.offer(KeyCode::character, c);
        break;
    }
    // A refused key leaves the line as it was; an accepted one changes it.
    EXPECT_EQ(accepted, editor.text() != before) << "key " << static_cast<int>(c);
  }
  return editor;
}

struct NumberCase {
  std::string keys;
  std::string shown;
  float value;
};

TEST(LineEditorNumber, RefusesEveryKeyThatWouldLeaveAnInvalidNumber) {
  const std::vector<NumberCase> cases = {
      // Nothing, or only a sign or a point, reads as 0.
      {"", "", 0.0F},
      {"-", "-", 0.0F},
      {".", ".", 0.0F},
      {"-.", "-.", 0.0F},
      {"12", "12", 12.0F},
      {"-3.25", "-3.25", -3.25F},
      {"2.", "2.", 2.0F},
      // One leading sign, one point, no blanks, no stray characters.
      {"--1", "-1", -1.0F},
      {"1-2", "12", 12.0F},
      {"1.2.3", "1.23", 1.23F},
      {"1 2\t3", "123", 123.0F},
      {"+1", "1", 1.0F},
      {"1x\x01", "1", 1.0F},
      {"1\n", "1", 1.0F},
      // A leading 0 only alone or directly before the point.
      {"00", "0", 0.0F},
      {"05", "0", 0.0F},
      {"-07", "-0", 0.0F},
      {"0.05", "0.05", 0.05F},
      {"-0", "-0", 0.0F},
      {"0E5", "0E5", 0.0F},
      // The exponent: after a mantissa digit, an optional sign, then digits only.
      {"E5", "5", 5.0F},
      {".E", ".", 0.0F},
      {"-e", "-", 0.0F},
      {"1e5", "1e5", 1e5F},
      {"1E+3", "1E+3", 1000.0F},
      {".5e-1", ".5e-1", 0.05F},
      {"1E+-3", "1E+3", 1000.0F},
      {"1E3.5", "1E35", 1e35F},
      {"1E2E", "1E2", 100.0F},
      {"1E", "1E", 1.0F},
      {"1E-", "1E-", 1.0F},
      // The single-precision range: a key that would overflow it is refused, an underflow is 0.
      {"1e38", "1e38", 1e38F},
      {"1e39", "1e3", 1000.0F},
      {"4e38", "4e3", 4000.0F},
      {"-4e38", "-4e3", -4000.0F},
      {"3.4028235E38", "3.4028235E38", 3.4028235E38F},
      {"3.4028236E38", "3.4028236E3", 3402.8236F},
      {"3402823500000000000000000000000000000000", "340282350000000000000000000000000000000",
       3.4028235E38F},
      {"1e-50", "1e-50", 0.0F},
      {"-1e-50", "-1e-50", 0.0F},
      {"1e-45", "1e-45", 1e-45F},
      // At most 8 significant digits once a digit follows the point.
      {"123456789", "123456789", 123456789.0F},
      {"1234567.89", "1234567.8", 1234567.8F},
      {"12345678.9", "12345678.", 12345678.0F},
      {"123456789.1", "123456789.", 123456789.0F},
      {".123456789", ".12345678", .12345678F},
      {"0.000123456789", "0.00012345678", 0.00012345678F},
      {"1.00000000", "1.0000000", 1.0F},
      {"1.2345678E-12", "1.2345678E-12", 1.2345678E-12F},
      // &H and &O: 16-bit signed up to 16 bits, 32-bit signed up to 32 bits, no more.
      {"&", "&", 0.0F},
      {"&H", "&H", 0.0F},
      {"&H10", "&H10", 16.0F},
      {"&hff", "&hff", 255.0F},
      {"&H1E", "&H1E", 30.0F},
      {"&H7FFF", "&H7FFF", 32767.0F},
      {"&H8000", "&H8000", -32768.0F},
      {"&HFFFF", "&HFFFF", -1.0F},
      {"&H0FFFF", "&H0FFFF", -1.0F},
      {"&H10000", "&H10000", 65536.0F},
      {"&H7FFFFFFF", "&H7FFFFFFF", 2147483648.0F},
      {"&HFFFFFFFF", "&HFFFFFFFF", -1.0F},
      {"&H100000000", "&H10000000", 268435456.0F},
      {"&HG1.", "&H1", 1.0F},
      {"&O17", "&O17", 15.0F},
      {"&o177777", "&o177777", -1.0F},
      {"&O891", "&O1", 1.0F},
      {"&X", "&", 0.0F},
      {"-&H10", "-&H10", -16.0F},
      {"1&", "1", 1.0F},
      {"&-", "&", 0.0F},
      // Backspace removes the last character and is refused on an empty line.
      {"12\b", "1", 1.0F},
      {"\b\b5", "5", 5.0F},
      {"1.5\b\b3", "13", 13.0F},
      {"0\b5", "5", 5.0F},
      {"1e39\b\b", "1", 1.0F},
  };
  for (const NumberCase& c : cases) {
    const LineEditor editor = typeKeys(EntryKind::number, c.keys);
    EXPECT_EQ(editor.text(), c.shown) << "keys \"" << c.keys << '"';
    EXPECT_EQ(editor.numberValue(), c.value) << "keys \"" << c.keys << '"';
  }
}

TEST(LineEditorNumber, NeverReadsAsNegativeZero) {
  for (const char* keys : {"-", "-0", "-0.0", "-1e-50", "-&"}) {
    EXPECT_FALSE(std::signbit(typeKeys(EntryKind::number, keys).numberValue())) << keys;
  }
}

struct TextCase {
  std::string keys;
  std::string shown;
  std::string value;
};

TEST(LineEditorText, TakesPrintableCharactersAndHonoursQuotes) {
  const std::vector<TextCase> cases = {
      {"", "", ""},
      {"Y", "Y", "Y"},
      {" y ~", " y ~", " y ~"},
      {"2-3-3-2", "2-3-3-2", "2-3-3-2"},
      {"a,b", "ab", "ab"},
      {"\"a,b\"", "\"a,b\"", "a,b"},
      {"\"a,b", "\"a,b", "a,b"},
      {"\"\"", "\"\"", ""},
      {"\"ab\"c,\t", "\"ab\"", "ab"},
      {"\"ab\"\bc\"", "\"abc\"", "abc"},
      {"a\"b,c\"", "a\"bc\"", "a\"bc\""},
      {"a\x7f\x1f\x01\n", "a", "a"},
      {"ab\b\b\b", "", ""},
      {"ab\t", "ab      ", "ab      "},
      {"\t", "        ", "        "},
      {"12345678\t", "12345678        ", "12345678        "},
      {"\"a\t", "\"a      ", "a      "},
      {std::string(300, 'x'), std::string(255, 'x'), std::string(255, 'x')},
      {std::string(250, 'x') + "\t", std::string(250, 'x') + "     ",
       std::string(250, 'x') + "     "},
      {std::string(255, 'x') + "\t\bz", std::string(254, 'x') + "z", std::string(254, 'x') + "z"},
  };
  for (const TextCase& c : cases) {
    const LineEditor editor = typeKeys(EntryKind::text, c.keys);
    EXPECT_EQ(editor.text(), c.shown) << "keys \"" << c.keys << '"';
    EXPECT_EQ(editor.textValue(), c.value) << "keys \"" << c.keys << '"';
  }
}

TEST(LineEditorNumber, StopsAtTheLineLimit) {
  // "0." and zeros are a valid number of any length: only the 255 characters stop it.
  const LineEditor editor = typeKeys(EntryKind::number, "0." + std::string(300, '0'));
  EXPECT_EQ(editor.text().size(), maxLineLength);
  EXPECT_EQ(editor.numberValue(), 0.0F);
}

}  // namespace
}  // namespace braidwick
