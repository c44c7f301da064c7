// Where the terminal's error and message boxes stand over the page, and how their text is broken
// into rows. Kept apart from the drawing so it needs no terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace braidwick {

struct BoxLayout {
  std::string caption;
  // The message rows, an empty row, then the closing rows (the question and the keys).
  std::vector<std::string> lines;
  // Zero-based, within the page.
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;
  int firstLineRow = 0;
  // Offset of the text from the box's left edge.
  int textColumn = 0;
};

// Centres a box on an area of the given size. The message is broken at blanks (and at '\n') to
// fit; rows that do not fit the area are left out, the closing rows never.
BoxLayout layOutBox(std::string_view caption, std::string_view message,
                    const std::vector<std::string>& closingLines, int areaWidth, int areaHeight);

}  // namespace braidwick
