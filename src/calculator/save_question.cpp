// The save question, and the printing of every row after it on the page and in the output file.
#include "calculator/save_question.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "calculator/dialogue.h"
#include "platform/platform.h"
#include "platform/values.h"

namespace braidwick {

namespace {

constexpr const char* outputFileName = "KNOT OUTPUT.txt";

}  // namespace

Next saveQuestion(CalculatorState& state, Platform& platform, Entry) {
  platform.printItem("", true);
  platform.tabToColumn(23);
  platform.readLine("Save to a file? Y or y for Yes ", state.saveAnswer);
  platform.clearScreen();
  if (savingToFile(state)) {
    // When the file cannot be had, the platform has asked whether to go on; on Yes the rows
    // still reach the page and the file is left alone.
    platform.openOutputFile(outputFileName);
    platform.clearScreen();
  }
  platform.pauseSeconds(2);
  platform.runShellCommand("start Notepad KNOT OUTPUT.txt");
  return {DialogueStage::buildGrid};
}

bool savingToFile(const CalculatorState& state) {
  return textEquals(state.saveAnswer, "Y") || textEquals(state.saveAnswer, "y");
}

void mirroredPrint(CalculatorState& state, Platform& platform,
                   std::initializer_list<OutputItem> items, bool rowEnds) {
  for (const OutputItem& item : items) {
    switch (item.kind) {
      case OutputItem::Kind::text:
        platform.fitItemOnRow(item.text);
        platform.printItem(item.text, false);
        break;
      case OutputItem::Kind::number: {
        const std::string shown = formatNumber(item.number) + " ";
        platform.fitItemOnRow(shown);
        platform.printItem(shown, false);
        break;
      }
      case OutputItem::Kind::passLabel:
        platform.printItem(item.text, false);
        break;
    }
  }
  if (rowEnds) platform.printItem("", true);

  if (!savingToFile(state)) return;
  if (items.size() == 0) {
    if (rowEnds) platform.writeFileItem("", false, true);
    return;
  }
  const OutputItem* last = items.end() - 1;
  for (const OutputItem& item : items) {
    const bool recordEnds = rowEnds && &item == last;
    // The file adds the blank after a number itself.
    if (item.kind == OutputItem::Kind::number) {
      platform.writeFileItem(formatNumber(item.number), true, recordEnds);
    } else {
      platform.writeFileItem(item.text, false, recordEnds);
    }
  }
}

// A text of one character always fits into the rest of a row, so its fit test does nothing: the
// blank and the letter go to the page as one print, and the digits join them when there is only
// one. The file takes the whole piece in one write.
void mirroredRunPiece(CalculatorState& state, Platform& platform, char letter,
                      const NumberText& count) {
  // The whole array is copied, a fixed size that needs no call; only the text counts.
  std::array<char, 1 + std::tuple_size_v<decltype(count.characters)>> piece{};
  piece[0] = ' ';
  std::copy(count.characters.begin(), count.characters.end(), piece.begin() + 1);
  piece[1] = letter;
  const std::size_t length = 1 + std::max<std::size_t>(count.size, 1);
  const std::string_view text(piece.data(), length);
  const std::string_view digits = text.substr(2);
  if (digits.size() <= 1) {
    platform.printItem(text, false);
  } else {
    platform.printItem(text.substr(0, 2), false);
    platform.fitItemOnRow(digits);
    platform.printItem(digits, false);
  }
  if (savingToFile(state)) platform.writeFileItem(text, false, false);
}

}  // namespace braidwick
