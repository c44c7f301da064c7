// The page rules. A wrap is never carried out at the moment column 100 is filled, only when more
// output follows, so that an item ending exactly on the row's last column plus a row end moves
// down one row, not two.
#include "platform/text_page.h"

#include <algorithm>
#include <utility>

namespace braidwick {

namespace {

constexpr Cell outsideCell{};

bool validColour(int index) { return index >= 0 && index <= 15; }

}  // namespace

TextPage::TextPage() = default;

const Cell& TextPage::cell(int row, int column) const {
  if (row < 1 || row > pageRows || column < 1 || column > pageColumns) return outsideCell;
  return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

std::string TextPage::rowText(int row) const {
  std::string text;
  if (row < 1 || row > pageRows) return text;
  for (const Cell& c : cells_[static_cast<std::size_t>(row - 1)]) text += c.character;
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

Cell TextPage::blankCell() const { return Cell{' ', foreground_, background_}; }

void TextPage::clear() {
  for (auto& row : cells_) row.fill(blankCell());
  cursorRow_ = 1;
  cursorColumn_ = 1;
  pendingWrap_ = false;
  changed_ = true;
}

void TextPage::setColors(int foreground, int background) {
  if (validColour(foreground)) foreground_ = static_cast<std::uint8_t>(foreground);
  if (validColour(background)) background_ = static_cast<std::uint8_t>(background);
}

void TextPage::newRow() {
  pendingWrap_ = false;
  cursorColumn_ = 1;
  changed_ = true;
  if (cursorRow_ < scrollingRows) {
    ++cursorRow_;
    return;
  }
  // Row 37 stays where it is: only the dialogue's rows scroll.
  std::move(cells_.begin() + 1, cells_.begin() + scrollingRows, cells_.begin());
  cells_[scrollingRows - 1].fill(blankCell());
  cursorRow_ = scrollingRows;
}

void TextPage::putCharacter(char character) {
  if (pendingWrap_) newRow();
  cells_[static_cast<std::size_t>(cursorRow_ - 1)][static_cast<std::size_t>(cursorColumn_ - 1)] =
      Cell{character, foreground_, background_};
  changed_ = true;
  if (cursorColumn_ == pageColumns) {
    pendingWrap_ = true;
  } else {
    ++cursorColumn_;
  }
}

void TextPage::print(std::string_view text, bool endRow) {
  for (char c : text) putCharacter(c);
  if (endRow) newRow();
}

void TextPage::fit(std::string_view text) {
  const int rest = pendingWrap_ ? 0 : pageColumns - cursorColumn_ + 1;
  const bool atRowStart = cursorColumn_ == 1 && !pendingWrap_;
  if (!atRowStart && text.size() > static_cast<std::size_t>(rest)) newRow();
}

void TextPage::tabTo(int column) {
  int target = column > pageColumns ? column % pageColumns : column;
  target = std::max(target, 1);
  if (pendingWrap_ || target < cursorColumn_) newRow();
  while (cursorColumn_ < target) putCharacter(' ');
}

void TextPage::eraseBack() {
  if (pendingWrap_) {
    pendingWrap_ = false;
  } else if (cursorColumn_ > 1) {
    --cursorColumn_;
  } else if (cursorRow_ > 1) {
    --cursorRow_;
    cursorColumn_ = pageColumns;
  } else {
    return;
  }
  cells_[static_cast<std::size_t>(cursorRow_ - 1)][static_cast<std::size_t>(cursorColumn_ - 1)] =
      blankCell();
  changed_ = true;
}

void TextPage::printOnLastRow(std::string_view text) {
  auto& row = cells_[pageRows - 1];
  const std::size_t length = std::min(text.size(), row.size());
  for (std::size_t i = 0; i < length; ++i) row[i] = Cell{text[i], foreground_, background_};
  changed_ = true;
}

bool TextPage::takeChanged() { return std::exchange(changed_, false); }

}  // namespace braidwick
