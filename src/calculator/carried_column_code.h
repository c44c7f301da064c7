// The column code as the quick walk carries it between its seldom pieces: the code's digits read
// once, and its position, step and length as whole numbers. Reading the code's text and adding in
// extended precision on every flip costs a column-coded knot more than the rest of its moves.
// The fields are taken only when the walk over whole numbers leaves them exactly as the reading
// and the bounds on the fields would; otherwise the walk reads and bounds the fields themselves.
#pragma once

#include <string>
#include <vector>

#include "calculator/calculator_state.h"

namespace braidwick {

class CarriedColumnCode {
 public:
  // False, with nothing taken, for code fields that cannot be carried exactly. The digits are
  // read only for a knot whose code is read on its flips.
  bool load(const CalculatorState& state, bool codeRead);
  // The position and step, and after a reading the character and the flip interval it gave.
  void save(CalculatorState& state) const;

  // The digit at the position, which then moves on by the step and is bounded.
  long long read() {
    const bool inside = position_ >= 1 && position_ <= static_cast<long long>(digits_.size());
    const long long digit = inside ? digits_[static_cast<std::size_t>(position_ - 1)] : outside_;
    charIndex_ = inside ? position_ : 0;
    interval_ = digit;
    read_ = true;
    position_ += step_;
    bound();
    return digit;
  }

  // The position is kept within 1 and the length, turning the step at either end.
  void bound() {
    if (position_ > length_) {
      position_ = length_;
      step_ = -2;
    }
    if (position_ < 1) {
      position_ = 1;
      step_ = 2;
    }
  }

 private:
  std::string code_;                 // the text the digits were read from
  std::vector<signed char> digits_;  // the digit of each position from 1 on
  long long outside_ = 0;            // what a position before or past the text reads as
  long long position_ = 0;
  long long step_ = 0;
  long long length_ = 0;
  long long charIndex_ = 0;  // the position last read, or 0 when it lay outside the text
  long long interval_ = 0;
  bool read_ = false;
  bool digitsRead_ = false;
};

}  // namespace braidwick
