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

TextPage::Row& TextPage::rowAt(int row) {
  return row > scrollingRows ? cells_[pageRows - 1] : cells_[slotOf(firstRow_, row)];
}

const TextPage::Row& TextPage::rowAt(int row) const {
  return row > scrollingRows ? cells_[pageRows - 1] : cells_[slotOf(firstRow_, row)];
}

const Cell& TextPage::cell(int row, int column) const {
  if (row < 1 || row > pageRows || column < 1 || column > pageColumns) return outsideCell;
  return rowAt(row)[static_cast<std::size_t>(column - 1)];
}

std::string TextPage::rowText(int row) const {
  std::string text;
  if (row < 1 || row > pageRows) return text;
  for (const Cell& c : rowAt(row)) text += c.character;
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
  // Row 37 stays where it is: only the dialogue's rows scroll. The old row 1 becomes row 36.
  firstRow_ = static_cast<int>(slotOf(firstRow_, 2));
  rowAt(scrollingRows).fill(blankCell());
  cursorRow_ = scrollingRows;
}

void TextPage::putCharacter(char character) {
  if (pendingWrap_) newRow();
  rowAt(cursorRow_)[static_cast<std::size_t>(cursorColumn_ - 1)] =
      Cell{character, foreground_, background_};
  changed_ = true;
  if (cursorColumn_ == pageColumns) {
    pendingWrap_ = true;
  } else {
    ++cursorColumn_;
  }
}

// Each stretch that fits into the rest of the row goes in as one block.
void TextPage::printAcrossRows(std::string_view text, bool endRow) {
  while (!text.empty()) {
    if (pendingWrap_) newRow();
    const auto room = static_cast<std::size_t>(pageColumns - cursorColumn_ + 1);
    const std::size_t count = std::min(room, text.size());
    Cell* target = rowAt(cursorRow_).data() + (cursorColumn_ - 1);
    for (std::size_t i = 0; i < count; ++i) target[i] = Cell{text[i], foreground_, background_};
    changed_ = true;
    if (count == room) {
      cursorColumn_ = pageColumns;
      pendingWrap_ = true;
    } else {
      cursorColumn_ += static_cast<int>(count);
    }
    text.remove_prefix(count);
  }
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
  rowAt(cursorRow_)[static_cast<std::size_t>(cursorColumn_ - 1)] = blankCell();
  // A character taken back from column 1 had wrapped from the full row above: the wrap is
  // pending again, as if the character had never been typed, so Enter leaves no empty row.
  if (cursorColumn_ == 1 && cursorRow_ > 1) {
    --cursorRow_;
    cursorColumn_ = pageColumns;
    pendingWrap_ = true;
  }
  changed_ = true;
}

void TextPage::printOnLastRow(std::string_view text) {
  Row& row = rowAt(pageRows);
  const std::size_t length = std::min(text.size(), row.size());
  for (std::size_t i = 0; i < length; ++i) row[i] = Cell{text[i], foreground_, background_};
  changed_ = true;
}

bool TextPage::takeChanged() { return std::exchange(changed_, false); }

}  // namespace braidwick
