// The 100 by 37 text page: cells, colours and the cursor, with the rules of printing, fitting,
// tabbing, wrapping and scrolling. Front ends only present it, so every rule lives here once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace braidwick {

inline constexpr int pageColumns = 100;
inline constexpr int pageRows = 37;
// Rows 1 to 36 hold the dialogue and scroll; row 37 is only for the end prompt.
inline constexpr int scrollingRows = 36;

struct Cell {
  char character = ' ';
  std::uint8_t foreground = 0;
  std::uint8_t background = 15;
  bool operator==(const Cell&) const = default;
};

class TextPage {
 public:
  TextPage();

  // Rows and columns count from 1. Outside the page, cell() gives a blank cell.
  Cell cell(int row, int column) const;
  // The cursor stays on column 100 while a wrap is pending (see wrapPending()).
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  // True right after a character went into column 100: the next character starts a new row, and
  // so does a row end, which therefore leaves no empty row behind an exactly filled one.
  bool wrapPending() const { return pendingWrap_; }
  // The characters of one row, trailing blanks removed.
  std::string rowText(int row) const;

  // Blanks every cell in the current colours; the cursor goes to row 1, column 1.
  void clear();
  // Colour indexes 0 to 15; an index outside that range leaves that colour as it was.
  void setColors(int foreground, int background);
  // Inline for the tracing's items, nearly all of which fit into the rest of their row.
  void print(std::string_view text, bool endRow) {
    const auto room = static_cast<std::size_t>(pageColumns - cursorColumn_ + 1);
    if (endRow || pendingWrap_ || text.empty() || text.size() >= room) {
      printAcrossRows(text, endRow);
      return;
    }
    writeCells(slotOf(firstRow_, cursorRow_), cursorColumn_, text);
    cursorColumn_ += static_cast<int>(text.size());
    changed_ = true;
  }
  // Starts a new row when the text does not fit into the rest of the row and the cursor is not
  // at column 1.
  void fit(std::string_view text);
  // The tracing's run pieces (see run_pieces.h) as their prints and fits would leave the page:
  // per piece print(" L"), then fit and print of a count of two or more characters; a count of
  // one character goes in with the letter. Returns how many prints that makes. Only the rows
  // still on the page at the end are written.
  int printRunPieces(std::string_view pieces);
  // Moves to a column, writing blanks over the cells passed. A column left of the cursor starts a
  // new row first. Above 100 the column counts modulo 100 and below 1 as 1, so 100 is column 100,
  // 101 is column 1, and 200, like 0, is column 1.
  void tabTo(int column);
  // Removes the character before the cursor and moves the cursor onto its cell, back across the
  // start of a row into column 100 of the row above: the echo of Backspace in a wrapped line.
  // Taking back the character in column 1 leaves the wrap pending on the row above.
  void eraseBack();
  // Writes the text on row 37 from column 1, without moving the dialogue's cursor or scrolling.
  void printOnLastRow(std::string_view text);
  // Whether anything changed since the last call; front ends redraw only then.
  bool takeChanged();

 private:
  // Each part of the cells in a plane of its own, so that a text goes in as one copy of its
  // characters and one fill for each colour, and a blank row as three fills.
  template <typename T>
  using Plane = std::array<std::array<T, pageColumns>, pageRows>;

  // Rows 1 to 36 live in a ring: scrolling moves where row 1 starts instead of copying rows.
  // The slot of a row from 1 to 36; a subtraction is cheaper than a division on every item.
  static std::size_t slotOf(int firstRow, int row) {
    int slot = firstRow + row - 1;
    if (slot >= scrollingRows) slot -= scrollingRows;
    return static_cast<std::size_t>(slot);
  }
  // The slot of any row from 1 to 37; row 37 has the last slot, outside the ring.
  std::size_t slotAt(int row) const {
    return row > scrollingRows ? std::size_t{pageRows - 1} : slotOf(firstRow_, row);
  }
  // The text from the column on, in the current colours; the caller sees that it is not empty
  // and fits the row.
  void writeCells(std::size_t slot, int column, std::string_view text) {
    const auto at = static_cast<std::size_t>(column - 1);
    std::memcpy(characters_[slot].data() + at, text.data(), text.size());
    std::memset(foregrounds_[slot].data() + at, foreground_, text.size());
    std::memset(backgrounds_[slot].data() + at, background_, text.size());
  }
  void blankRow(std::size_t slot);
  void printAcrossRows(std::string_view text, bool endRow);
  void newRow();
  void putCharacter(char character);

  Plane<char> characters_;
  Plane<std::uint8_t> foregrounds_;
  Plane<std::uint8_t> backgrounds_;
  int firstRow_ = 0;  // the ring slot that holds row 1
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  std::uint8_t foreground_ = 0;
  std::uint8_t background_ = 15;
  bool pendingWrap_ = false;
  bool changed_ = true;
};

}  // namespace braidwick
