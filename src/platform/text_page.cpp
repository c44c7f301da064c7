// The page rules. A wrap is never carried out at the moment column 100 is filled, only when more
// output follows, so that an item ending exactly on the row's last column plus a row end moves
// down one row, not two.
#include "platform/text_page.h"

#include <algorithm>
#include <utility>

namespace braidwick {

namespace {

bool validColour(int index) { return index >= 0 && index <= 15; }

}  // namespace

// Every cell starts as a default Cell.
TextPage::TextPage() {
  constexpr Cell blank{};
  for (std::size_t slot = 0; slot < pageRows; ++slot) {
    characters_[slot].fill(blank.character);
    foregrounds_[slot].fill(blank.foreground);
    backgrounds_[slot].fill(blank.background);
  }
}

Cell TextPage::cell(int row, int column) const {
  if (row < 1 || row > pageRows || column < 1 || column > pageColumns) return Cell{};
  const std::size_t slot = slotAt(row);
  const auto at = static_cast<std::size_t>(column - 1);
  return Cell{characters_[slot][at], foregrounds_[slot][at], backgrounds_[slot][at]};
}

std::string TextPage::rowText(int row) const {
  std::string text;
  if (row < 1 || row > pageRows) return text;
  const auto& characters = characters_[slotAt(row)];
  text.assign(characters.data(), characters.size());
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void TextPage::blankRow(std::size_t slot) {
  characters_[slot].fill(' ');
  foregrounds_[slot].fill(foreground_);
  backgrounds_[slot].fill(background_);
}

void TextPage::clear() {
  for (std::size_t slot = 0; slot < pageRows; ++slot) blankRow(slot);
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
  blankRow(slotAt(scrollingRows));
  cursorRow_ = scrollingRows;
}

void TextPage::putCharacter(char character) {
  if (pendingWrap_) newRow();
  writeCells(slotAt(cursorRow_), cursorColumn_, {&character, 1});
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
    writeCells(slotAt(cursorRow_), cursorColumn_, text.substr(0, count));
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
  writeCells(slotAt(cursorRow_), cursorColumn_, " ");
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
  const std::size_t length = std::min(text.size(), std::size_t{pageColumns});
  if (length > 0) writeCells(slotAt(pageRows), 1, text.substr(0, length));
  changed_ = true;
}

bool TextPage::takeChanged() { return std::exchange(changed_, false); }

}  // namespace braidwick
