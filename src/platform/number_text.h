// The number text has a short way for whole numbers below ten million, which is what run lengths
// and pass numbers are, and a general way by decimal rounding for every value. The general way is
// declared here so that the short one can be held against it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace braidwick {

// formatNumber's text for any value, by rounding to 7 significant decimal digits.
std::string roundedNumberText(float value);

// formatNumber's text held in place, for the tracing, which prints a run length on nearly every
// crossing and needs no text of its own for it.
struct NumberText {
  std::array<char, 24> characters{};
  std::size_t size = 0;
  std::string_view view() const { return {characters.data(), size}; }
};
NumberText numberText(float value);

}  // namespace braidwick
