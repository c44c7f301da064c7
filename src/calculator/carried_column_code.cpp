#include "calculator/carried_column_code.h"

#include <cmath>

#include "platform/values.h"

namespace braidwick {

namespace {

// Within this a bounded position plus any step that the fields may hold, or plus the bounds' 2,
// stays within 2^24, so every sum on the fields is exact and matches the sum of whole numbers.
constexpr float codeLimit = exactWholeLimit / 2;

bool carriedCodeValue(float value) {
  return carriedExactly(value) && std::fabs(value) <= codeLimit;
}

}  // namespace

bool CarriedColumnCode::load(const CalculatorState& state, bool codeRead) {
  if (!carriedCodeValue(state.codePosition) || !carriedCodeValue(state.codeStep) ||
      !carriedCodeValue(state.codeLength)) {
    return false;
  }
  // The code's text stays the same through a tracing, so it is read once for all the loads.
  if (codeRead && (!digitsRead_ || code_ != state.columnCode)) {
    digitsRead_ = true;
    code_ = state.columnCode;
    digits_.resize(code_.size());
    for (std::size_t index = 0; index < code_.size(); ++index) {
      const Extended position = static_cast<Extended>(index + 1);
      digits_[index] = static_cast<signed char>(digitValue(charAt(code_, position)));
    }
    outside_ = static_cast<long long>(digitValue(charAt(code_, 0)));
  }
  position_ = static_cast<long long>(state.codePosition);
  step_ = static_cast<long long>(state.codeStep);
  length_ = static_cast<long long>(state.codeLength);
  read_ = false;
  return true;
}

void CarriedColumnCode::save(CalculatorState& state) const {
  state.codePosition = static_cast<float>(position_);
  state.codeStep = static_cast<float>(step_);
  if (!read_) return;
  if (charIndex_ == 0) {
    state.codeChar.clear();
  } else {
    state.codeChar.assign(1, code_[static_cast<std::size_t>(charIndex_ - 1)]);
  }
  state.flipInterval = static_cast<float>(interval_);
}

}  // namespace braidwick
