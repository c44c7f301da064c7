/*
 * Turns a caption, a message and closing rows into a box's text rows, size and position, without
 * drawing anything. Text is first reduced to printable ASCII, so that one byte fills one column
 * and string sizes serve as widths. The message is then wrapped and cut to the room left, and the
 * box is sized around the result and centred.
 */
#include "platform/terminal/terminal_box.h"

#include <algorithm>

namespace braidwick {

namespace {

// The border and two blanks on each side of the text.
constexpr int frame = 3;
constexpr int narrowestText = 30;

std::string printableOnly(std::string_view text) {
  std::string clean;
  for (const char character : text) {
    clean += character >= 32 && character < 127 ? character : ' ';
  }
  return clean;
}

// Expects a width of at least 1, or the loop that splits long words would never end. With width 5,
// "abcdefg hi" gives "abcde" and "fg hi". An empty paragraph still adds one empty row, which keeps
// blank lines in the message.
void wrapParagraph(std::string_view paragraph, std::size_t width, std::vector<std::string>& lines) {
  std::string line;
  std::size_t position = 0;
  while (position < paragraph.size()) {
    const std::size_t blank = paragraph.find(' ', position);
    std::string_view word = paragraph.substr(
        position, blank == std::string_view::npos ? std::string_view::npos : blank - position);
    position = blank == std::string_view::npos ? paragraph.size() : blank + 1;
    while (word.size() > width) {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      lines.emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  lines.push_back(line);
}

}  // namespace

BoxLayout layOutBox(std::string_view caption, std::string_view message,
                    const std::vector<std::string>& closingLines, int areaWidth, int areaHeight) {
  BoxLayout box;
  const int widestText = std::max(1, areaWidth - 2 * frame);
  box.caption = printableOnly(caption).substr(0, static_cast<std::size_t>(widestText));

  std::vector<std::string> messageLines;
  std::string_view rest = message;
  for (;;) {
    const std::size_t end = rest.find('\n');
    wrapParagraph(printableOnly(rest.substr(0, end)), static_cast<std::size_t>(widestText),
                  messageLines);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  // Taken off are a border and a blank row at top and bottom, the separating row and the closing
  // rows: 25 rows with one closing row leave 19.
  const std::size_t roomForMessage = static_cast<std::size_t>(
      std::max(0, areaHeight - 2 * 2 - 1 - static_cast<int>(closingLines.size())));
  if (messageLines.size() > roomForMessage) messageLines.resize(roomForMessage);

  box.lines = messageLines;
  box.lines.emplace_back();
  for (const std::string& line : closingLines) {
    box.lines.push_back(printableOnly(line).substr(0, static_cast<std::size_t>(widestText)));
  }

  int textWidth = std::min(widestText, narrowestText);
  // The caption needs two more columns for the blanks drawn around it; the last min takes them
  // back when the caption already fills the widest text.
  textWidth = std::max(textWidth, static_cast<int>(box.caption.size()) + 2);
  for (const std::string& line : box.lines) {
    textWidth = std::max(textWidth, static_cast<int>(line.size()));
  }
  textWidth = std::min(textWidth, widestText);

  box.width = textWidth + 2 * frame;
  box.height = static_cast<int>(box.lines.size()) + 2 * 2;
  box.left = std::max(0, (areaWidth - box.width) / 2);
  box.top = std::max(0, (areaHeight - box.height) / 2);
  box.firstLineRow = box.top + 2;
  box.textColumn = frame;
  return box;
}

}  // namespace braidwick
