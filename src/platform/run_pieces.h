// The tracing prints a run piece (" O1", " U12") on nearly every crossing. The quick walk gathers
// them into one text and hands the platform a whole batch at a time; this is how such a text is
// written and taken apart again. A piece is a blank, the letter, and the count's number text
// without its sign place. Neither the letter nor that text is ever a blank, so every blank starts
// a piece.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/number_text.h"

namespace braidwick {

// The longest piece: the blank, the letter and a number text without its sign place.
inline constexpr std::size_t longestRunPiece = 2 + sizeof(NumberText::characters) - 1;

// Writes the piece of a run at `to` (room for longestRunPiece) and returns its size; the letter
// is not a blank. Counts below ten million, which nearly all are, take whole-number digits; the
// rest their number text.
inline std::size_t writeRunPiece(char* to, char letter, long long length) {
  to[0] = ' ';
  to[1] = letter;
  if (length >= 0 && length < 10) {
    to[2] = static_cast<char>('0' + length);
    return 3;
  }
  if (length >= 0 && length < 10'000'000) {
    auto rest = static_cast<unsigned>(length);
    std::size_t digits = 1;
    for (unsigned bound = 10; digits < 7 && rest >= bound; bound *= 10) ++digits;
    char* at = to + 2 + digits;
    do {
      *--at = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    return 2 + digits;
  }
  const NumberText count = numberText(static_cast<float>(length));
  const std::size_t digits = count.size > 1 ? count.size - 1 : 0;
  std::copy_n(count.characters.begin() + 1, digits, to + 2);
  return 2 + digits;
}

// Where the piece that starts at `start` ends: the next piece's start, or the end of the text.
inline std::size_t runPieceEnd(std::string_view pieces, std::size_t start) {
  const std::size_t count = std::min(start + 2, pieces.size());
  const std::size_t next = pieces.find(' ', count);
  return next == std::string_view::npos ? pieces.size() : next;
}

}  // namespace braidwick
