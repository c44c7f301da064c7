// The number text has a short way for whole numbers below ten million, which is what run lengths
// and pass numbers are, and a general way by decimal rounding for every value. The general way is
// declared here so that the short one can be held against it.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace braidwick {

// formatNumber's text for any value, by rounding to 7 significant decimal digits.
std::string roundedNumberText(float value);

// formatNumber's text held in place, for the tracing, which prints a run length on nearly every
// crossing and needs no text of its own for it. The longest text, a sign and seven digits in
// scientific form, takes 13 characters.
struct NumberText {
  std::array<char, 16> characters{};
  std::size_t size = 0;
  std::string_view view() const { return {characters.data(), size}; }
};

// The way of the values that are not whole numbers below ten million.
NumberText otherNumberText(float value);

// Whole numbers below ten million, run lengths and pass numbers, are their digits in plain form,
// inline, since the tracing prints one on nearly every crossing. The conversion truncates, so it
// gives the value back exactly when the value is whole. The lead and at most seven digits fill
// one 64-bit word, built in a register from the last digit back and stored as one block: the
// characters are read again as a block at once, and a block read over separate byte writes waits
// for them to reach the cache.
inline NumberText numberText(float value) {
  NumberText text;
  const auto whole = static_cast<long>(value > -1e7F && value < 1e7F ? value : 0.0F);
  if (!(value > -1e7F && value < 1e7F) || static_cast<float>(whole) != value) {
    text = otherNumberText(value);
    return text;
  }
  unsigned long magnitude =
      whole < 0 ? 0UL - static_cast<unsigned long>(whole) : static_cast<unsigned long>(whole);
  std::uint64_t word = 0;
  std::size_t size = 1;
  do {
    word = word << 8 | ('0' + magnitude % 10);
    magnitude /= 10;
    ++size;
  } while (magnitude != 0);
  word = word << 8 | static_cast<unsigned char>(whole < 0 ? '-' : ' ');
  if constexpr (std::endian::native == std::endian::little) {
    using Block = std::uint64_t __attribute__((vector_size(16)));
    const Block block = {word, 0};
    std::memcpy(text.characters.data(), &block, sizeof block);
  } else {
    for (std::size_t i = 0; i < size; ++i) text.characters[i] = static_cast<char>(word >> (8 * i));
  }
  text.size = size;
  return text;
}

}  // namespace braidwick
