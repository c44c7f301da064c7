// The tracing's run pieces on the page, a batch at a time. A batch makes hundreds of rows and the
// page keeps 36, so the batch is laid out first without its cells, a sum for each stretch of
// pieces that need no fit, and then only the rows still on the page at its end are written.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "platform/text_page.h"

namespace braidwick {

namespace {

// The place of the next character: its column, or one past the last while a wrap is pending.
constexpr int wrapPlace = pageColumns + 1;
// Where each of the latest rows of a batch begins in its text; more than a page of rows.
constexpr std::size_t rememberedRows = 64;
static_assert(rememberedRows >= scrollingRows);

// The rows that a batch makes, by the rules of TextPage::print and TextPage::fit.
struct Layout {
  int place = 1;
  long long rowsMade = 0;
  std::array<std::size_t, rememberedRows> rowStarts{};
  int prints = 0;

  void newRowAt(std::size_t offset) {
    ++rowsMade;
    rowStarts[static_cast<std::size_t>(rowsMade) % rememberedRows] = offset;
    place = 1;
  }
  // The characters from `from` to `to` printed one after another, wrapping after column 100.
  void print(std::size_t from, std::size_t to) {
    const std::size_t length = to - from;
    const auto room = static_cast<std::size_t>(wrapPlace - place);
    if (length <= room) {
      place += static_cast<int>(length);
      return;
    }
    const std::size_t rest = length - room;  // the characters on the rows that follow
    const std::size_t rows = (rest + pageColumns - 1) / pageColumns;
    const std::size_t unremembered = rows > rememberedRows ? rows - rememberedRows : 0;
    rowsMade += static_cast<long long>(unremembered);
    for (std::size_t row = unremembered; row < rows; ++row) {
      newRowAt(from + room + row * pageColumns);
    }
    place = static_cast<int>((rest - 1) % pageColumns) + 2;
  }
  // A new row starting at the offset when a count of that size does not fit into the rest.
  void fit(std::size_t offset, std::size_t size) {
    if (place != 1 && size > static_cast<std::size_t>(wrapPlace - place)) newRowAt(offset);
  }
};

// Eight bytes as one word, and a word with a blank at some of its bytes, the rest zero; a word
// read from the text, masked so, shows whether it has blanks there, in either byte order.
std::uint64_t word(const char* at) {
  std::uint64_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}
constexpr std::uint64_t blanksAt(std::initializer_list<int> places) {
  std::array<unsigned char, 8> bytes{};
  for (const int place : places) bytes[static_cast<std::size_t>(place)] = 0xFF;
  return std::bit_cast<std::uint64_t>(bytes);
}
constexpr std::uint64_t blanks = 0x2020202020202020;
// Bytes 3 to 10, 11 to 18 and 17 to 24 after a piece's blank hold the blanks of the next eight.
constexpr std::uint64_t first = blanksAt({0, 3, 6});
constexpr std::uint64_t second = blanksAt({1, 4, 7});
constexpr std::uint64_t third = blanksAt({4, 7});

bool eightShortPieces(const char* at) {
  return (((word(at + 3) ^ blanks) & first) | ((word(at + 11) ^ blanks) & second) |
          ((word(at + 17) ^ blanks) & third)) == 0;
}

// From a piece's blank past the pieces of a one-digit count that follow it, to the blank of the
// first piece after them or of the last piece. Eight at a time while they last: nearly all are.
const char* skipShortPieces(const char* at, const char* end) {
  while (end - at > 24 && eightShortPieces(at)) at += 24;
  while (end - at > 3 && at[3] == ' ') at += 3;
  return at;
}

// A piece's letter is never a blank and its count holds none, so every blank starts a piece.
Layout layOut(std::string_view pieces, int place) {
  Layout layout;
  layout.place = place;
  const char* const begin = pieces.data();
  const char* const end = begin + pieces.size();
  const char* stretch = begin;  // the first character not laid out yet
  const char* at = begin;
  while (at != end) {
    // Pieces of a one-digit count, by far the most, are only counted here.
    const char* const shortPieces = at;
    at = skipShortPieces(at, end);
    layout.prints += static_cast<int>((at - shortPieces) / 3);
    const char* const count = std::min(at + 2, end);
    const char* const next = std::find(count, end, ' ');
    ++layout.prints;
    if (next - count > 1) {
      layout.print(static_cast<std::size_t>(stretch - begin),
                   static_cast<std::size_t>(count - begin));
      layout.fit(static_cast<std::size_t>(count - begin), static_cast<std::size_t>(next - count));
      stretch = count;
      ++layout.prints;
    }
    at = next;
  }
  layout.print(static_cast<std::size_t>(stretch - begin), pieces.size());
  return layout;
}

// Prints with no fit between them go in as one print: the pieces with a one-character count
// follow each other as a single text, broken only by the fit of a longer count.
void printPieces(TextPage& page, std::string_view pieces) {
  const char* stretch = pieces.data();  // the first character not printed yet
  const char* at = stretch;
  const char* const end = stretch + pieces.size();
  while (at != end) {
    at = skipShortPieces(at, end);
    const char* const count = std::min(at + 2, end);
    const char* const next = std::find(count, end, ' ');
    if (next - count > 1) {
      page.print({stretch, count}, false);
      page.fit({count, next});
      stretch = count;
    }
    at = next;
  }
  page.print({stretch, end}, false);
}

}  // namespace

int TextPage::printRunPieces(std::string_view pieces) {
  const Layout layout = layOut(pieces, pendingWrap_ ? wrapPlace : cursorColumn_);
  if (layout.rowsMade < scrollingRows) {
    printPieces(*this, pieces);
    return layout.prints;
  }
  // Every row before the batch's last 36 scrolls away before it ends. Those 36 are written from
  // where the first of them begins, on fresh rows at the bottom of the page; a fit inside the
  // piece that it begins in finds the row empty and does nothing.
  const auto firstShown = static_cast<std::size_t>(layout.rowsMade - scrollingRows + 1);
  const std::size_t start = layout.rowStarts[firstShown % rememberedRows];
  const std::size_t nextPiece = std::min(pieces.find(' ', start), pieces.size());
  cursorRow_ = scrollingRows;
  newRow();
  print(pieces.substr(start, nextPiece - start), false);
  printPieces(*this, pieces.substr(nextPiece));
  return layout.prints;
}

}  // namespace braidwick
