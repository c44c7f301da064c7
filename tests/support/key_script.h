// A script of keys and window events as a value: made at random from a seed for the randomized
// dialogue test, handed to a DialogueRun, and written out as the DialogueRun calls that replay
// it, so that a failing script can be pasted into a regular test.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "support/dialogue_run.h"

namespace braidwick::testing {

struct ScriptStep {
  enum class Kind : std::uint8_t { type, typeAhead, idle, closeWindow };
  Kind kind = Kind::type;
  std::string keys;                       // type and typeAhead
  std::chrono::milliseconds duration{0};  // idle
};

struct KeyScript {
  std::vector<ScriptStep> steps;

  void applyTo(DialogueRun& run) const;
  // The script as C++: `run.type("1\n").idle(std::chrono::milliseconds{2500}).closeWindow();`
  std::string asCode() const;
  std::size_t keyCount() const;
};

// A script of random but valid-looking input: menu choices, Parts and Bights (mostly small, now
// and then odd or far too large), save answers, column codes, editing keys, stray letters, R, Q,
// bursts typed ahead, idle time and now and then the closing of the window. The same seed gives
// the same script on every machine. The typed numbers never make a grid that the size rules
// accept and that is large: no answer reads as a whole number from 200 up to 16777214 (digits
// of two answers never join, since every answer ends with Enter), so the accepted grids stay
// small and a run takes milliseconds.
KeyScript randomKeyScript(std::uint64_t seed);

// A C++ string literal of the keys: "\n" for Enter, "\b" Backspace, "\t" Tab, "\x1b" and the
// like for the other keys.
std::string quotedKeys(const std::string& keys);

}  // namespace braidwick::testing
