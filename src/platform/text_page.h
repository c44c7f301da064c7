// The 100 by 37 text page: cells, colours and the cursor, with the rules of printing, fitting,
// tabbing, wrapping and scrolling. Front ends only present it, so every rule lives here once.
#pragma once

#include <array>
#include <cstdint>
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
  const Cell& cell(int row, int column) const;
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  // The characters of one row, trailing blanks removed.
  std::string rowText(int row) const;

  void clear();
  void setColors(int foreground, int background);
  void print(std::string_view text, bool endRow);
  void fit(std::string_view text);
  void tabTo(int column);
  // Writes the text on row 37 from column 1, without moving the dialogue's cursor or scrolling.
  void printOnLastRow(std::string_view text);
  // Whether anything changed since the last call; front ends redraw only then.
  bool takeChanged();

 private:
  void newRow();
  void putCharacter(char character);

  std::array<std::array<Cell, pageColumns>, pageRows> cells_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  std::uint8_t foreground_ = 0;
  std::uint8_t background_ = 15;
  // A row filled exactly leaves the cursor pending behind column 100 until the next character.
  bool pendingWrap_ = false;
  bool changed_ = true;
};

}  // namespace braidwick
