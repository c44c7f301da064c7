// The random scripts. Their choices come from std::mt19937_64 alone, whose sequence the standard
// fixes, so a seed replays the same script with any standard library.
#include "support/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <random>
#include <string_view>

namespace braidwick::testing {

namespace {

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}
  // 0 to n - 1.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
  bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
  template <std::size_t N>
  std::string_view pick(const std::array<std::string_view, N>& choices) {
    return choices[below(N)];
  }
  std::string digits(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('0' + below(10));
    return text;
  }

 private:
  std::mt19937_64 engine_;
};

// Choices of the four menus, listed or not, whole or not.
constexpr std::array<std::string_view, 22> menuChoices = {
    "1",   "2",   "3",   "4",   "5",    "6",    "7",    "1",    "2", "3", "4",
    "1.5", "2.5", "3.5", "4.5", "6.75", "1.25", "0.99", "4.01", "0", "8", "-1",
};

// Numbers at the edges of the number entry and of the size rules. The ones that the rules may
// accept are small: but for 16777215, whose grid index would reach 16777216 in every family,
// none reads as a whole number from 200 up to 16777215.
constexpr std::array<std::string_view, 44> oddNumbers = {
    "0",      "-0",           "-3",         "-1",
    ".5",     "1.5",          "2.5",        "0.999",
    "7.0",    "5.",           "1E30",       "1e-5",
    "-1E30",  "3.4E38",       "-3.4E38",    "1.1754944E-38",
    "1E-45",  "1E-50",        "9E99",       "&HFFFF",
    "&H8000", "&HFFFFFFFF",   "&H7",        "&h1f",
    "&O17",   "&o7",          "-&H5",       "&H",
    "&",      "16777216",     "16777215",   "99999999",
    "1E8",    "123456789012", "1.00000001", "05",
    "00",     "E5",           "-",          ".",
    "-.",     "1E",           "2e-0",       "&HFFFFFFFFF",
};

constexpr std::array<std::string_view, 10> saveAnswers = {
    "Y", "y", "Y", "y", "n", "N", "", "Yes", " Y", "Y ",
};

// Keys for the end of a run, where only R and Q count. None is a digit, so a few of them typed
// into a number entry do not join the next number.
constexpr std::array<std::string_view, 11> finishKeys = {
    "R", "r", "R", "r", "R", "Q", "q", "x", " ", "\n", "\x1b",
};

// A size as a user would type it: mostly one or two digits, sometimes three.
std::string sizeNumber(Dice& dice) {
  const std::size_t roll = dice.below(100);
  if (roll < 60) return std::to_string(1 + dice.below(9));
  if (roll < 90) return std::to_string(10 + dice.below(21));
  if (roll < 98) return std::to_string(31 + dice.below(69));
  return std::to_string(100 + dice.below(100));
}

// A column code: single digits between dashes, now and then two digits in a group, a dash too
// many, none, or a leading one. Typed into a number entry, where the dashes are refused, its
// digits make one number, which must not be a large size that the rules accept: a code of one to
// three digits reads as at most 199; one of four to eight digits begins with a dash or a 0 and
// reads as a negative number or 0; a longer one reads as a number far too large for any grid.
std::string columnCode(Dice& dice) {
  const std::size_t kind = dice.below(10);
  std::size_t digitsLeft = kind < 4   ? 1 + dice.below(3)
                           : kind < 8 ? 4 + dice.below(5)
                                      : 9 + dice.below(8);
  std::string code;
  if (digitsLeft >= 4 && digitsLeft <= 8) {
    code += dice.chance(50) ? "-" : "0";
    if (code == "0") --digitsLeft;
  } else if (dice.chance(5)) {
    code += '-';
  }
  for (bool first = code.empty(); digitsLeft > 0; first = false) {
    if (!first && !dice.chance(10)) code += dice.chance(5) ? "--" : "-";
    const std::size_t group = digitsLeft > 1 && dice.chance(10) ? 2 : 1;
    std::string digits = dice.digits(group);
    if (first && digitsLeft == 3) digits[0] = '1';
    if (first && digitsLeft >= 9) digits[0] = static_cast<char>('1' + dice.below(9));
    code += digits;
    digitsLeft -= group;
  }
  return code;
}

// Printable characters of every kind, commas and quotes included, with at most two digits and
// no E, e or &, so that the keys a number entry takes from it make no large number.
std::string junk(Dice& dice, std::size_t count) {
  std::string text;
  int digits = 0;
  while (text.size() < count) {
    const std::size_t roll = dice.below(10);
    char c = '"';
    if (roll == 0) c = ',';
    if (roll > 1) c = static_cast<char>(32 + dice.below(95));
    if (c == 'E' || c == 'e' || c == '&') continue;
    if (c >= '0' && c <= '9' && ++digits > 2) continue;
    text += c;
  }
  return text;
}

// A size that is typed, partly taken back with Backspace, and typed on, with a Tab and letters
// in between that a number entry refuses; a digit is added only to a line of at most one digit,
// so the line reads as at most 199.
std::string editedEntry(Dice& dice) {
  std::string keys = sizeNumber(dice);
  std::size_t digits = keys.size();
  const std::size_t edits = 1 + dice.below(4);
  for (std::size_t i = 0; i < edits; ++i) {
    const std::size_t roll = dice.below(5);
    if (roll < 2) {
      const std::size_t back = 1 + dice.below(3);
      keys += std::string(back, '\b');
      digits -= std::min(back, digits);
    }
    if (roll == 2) keys += '\t';
    // Letters past F, which no number entry takes (H and O only after an &).
    if (roll == 3) keys += static_cast<char>('G' + dice.below(20));
    if (roll == 4 && digits < 2) {
      keys += dice.digits(1);
      ++digits;
    }
  }
  return keys;
}

void addKeys(KeyScript& script, ScriptStep::Kind kind, std::string keys) {
  if (!script.steps.empty() && script.steps.back().kind == kind && kind == ScriptStep::Kind::type) {
    script.steps.back().keys += keys;
    return;
  }
  script.steps.push_back({kind, std::move(keys), {}});
}

// One answer or event. Every typed answer ends with Enter, so that the digits of two answers
// never join into one number in a number entry.
void addToken(KeyScript& script, Dice& dice) {
  const auto type = ScriptStep::Kind::type;
  const std::size_t roll = dice.below(1000);
  if (roll < 240) {
    addKeys(script, type, std::string(dice.pick(menuChoices)) + "\n");
  } else if (roll < 560) {
    addKeys(script, type, sizeNumber(dice) + "\n");
  } else if (roll < 640) {
    addKeys(script, type, std::string(dice.pick(oddNumbers)) + "\n");
  } else if (roll < 720) {
    addKeys(script, type, std::string(dice.pick(saveAnswers)) + "\n");
  } else if (roll < 760) {
    addKeys(script, type, columnCode(dice) + "\n");
  } else if (roll < 790) {
    addKeys(script, type, junk(dice, 1 + dice.below(20)) + "\n");
  } else if (roll < 830) {
    addKeys(script, type, editedEntry(dice) + "\n");
  } else if (roll < 900) {
    addKeys(script, type, std::string(dice.pick(finishKeys)));
  } else if (roll < 930) {
    script.steps.push_back(
        {ScriptStep::Kind::idle, {}, std::chrono::milliseconds{100 * (1 + dice.below(30))}});
  } else if (roll < 950) {
    std::string burst;
    const std::size_t count = 1 + dice.below(30);
    for (std::size_t i = 0; i < count; ++i) burst += dice.pick(finishKeys);
    addKeys(script, ScriptStep::Kind::typeAhead, burst);
  } else if (roll < 960) {
    // Longer than a line may be.
    addKeys(script, type, junk(dice, 250 + dice.below(20)) + "\n");
  } else if (roll < 980) {
    // Keys that are neither printable nor editing keys.
    addKeys(script, type, std::string(1, dice.chance(50) ? '\x1b' : '\x01'));
  } else if (roll < 996) {
    addKeys(script, type, std::string(1 + dice.below(3), '\t') + "\n");
  } else {
    script.steps.push_back({ScriptStep::Kind::closeWindow, {}, {}});
  }
}

}  // namespace

KeyScript randomKeyScript(std::uint64_t seed) {
  Dice dice(seed);
  KeyScript script;
  const std::size_t tokens = 5 + dice.below(80);
  for (std::size_t i = 0; i < tokens; ++i) addToken(script, dice);
  // The last answer may be left without its Enter.
  if (dice.chance(20) && !script.steps.empty() && script.steps.back().keys.ends_with('\n')) {
    script.steps.back().keys.pop_back();
  }
  return script;
}

void KeyScript::applyTo(DialogueRun& run) const {
  for (const ScriptStep& step : steps) {
    switch (step.kind) {
      case ScriptStep::Kind::type:
        run.type(step.keys);
        break;
      case ScriptStep::Kind::typeAhead:
        run.typeAhead(step.keys);
        break;
      case ScriptStep::Kind::idle:
        run.idle(step.duration);
        break;
      case ScriptStep::Kind::closeWindow:
        run.closeWindow();
        break;
    }
  }
}

std::size_t KeyScript::keyCount() const {
  std::size_t count = 0;
  for (const ScriptStep& step : steps) count += step.keys.size();
  return count;
}

std::string quotedKeys(const std::string& keys) {
  std::string text = "\"";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const char c = keys[i];
    if (c == '\n') {
      text += "\\n";
    } else if (c == '\b') {
      text += "\\b";
    } else if (c == '\t') {
      text += "\\t";
    } else if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (c >= 32 && c <= 126) {
      text += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
      text += escaped;
      // A hexadecimal digit after the escape would join it: end the literal and start a new one.
      if (i + 1 < keys.size() && std::isxdigit(static_cast<unsigned char>(keys[i + 1])) != 0) {
        text += "\" \"";
      }
    }
  }
  return text + "\"";
}

std::string KeyScript::asCode() const {
  std::string code = "run";
  for (const ScriptStep& step : steps) {
    switch (step.kind) {
      case ScriptStep::Kind::type:
        code += ".type(" + quotedKeys(step.keys) + ")";
        break;
      case ScriptStep::Kind::typeAhead:
        code += ".typeAhead(" + quotedKeys(step.keys) + ")";
        break;
      case ScriptStep::Kind::idle:
        code += ".idle(std::chrono::milliseconds{" + std::to_string(step.duration.count()) + "})";
        break;
      case ScriptStep::Kind::closeWindow:
        code += ".closeWindow()";
        break;
    }
  }
  return code + ";";
}

}  // namespace braidwick::testing
