// A bare Platform for running one stage function on a state: numbers and keys come from queues,
// printed rows and the calls that matter are recorded. When the script runs out the stage is
// stopped with ScriptEnded, so a stage that would ask again can be tested for what it printed.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace braidwick::testing {

struct ScriptEnded {};

class StagePlatform : public Platform {
 public:
  std::deque<float> numbers;
  std::deque<std::string> keys;
  std::int32_t imageHandle = -1;

  std::vector<std::string> rows;     // every ended row, prompts and answers included
  std::vector<std::string> prompts;  // the prompts of readLine, in order
  std::vector<std::string> calls;    // window, file, image and end calls, in order
  std::string openRow;

  // The rule messages among the rows: the rows that are wholly upper case.
  std::vector<std::string> messages() const {
    std::vector<std::string> found;
    for (const std::string& row : rows) {
      bool upper = !row.empty();
      for (char c : row) upper = upper && !(c >= 'a' && c <= 'z');
      if (upper) found.push_back(row);
    }
    return found;
  }

  void setUpTextPage() override { calls.emplace_back("setUpTextPage"); }
  void clearScreen() override {
    calls.emplace_back("clearScreen");
    openRow.clear();
  }
  void setColors(int foreground, int background) override {
    calls.push_back("setColors " + std::to_string(foreground) + " " + std::to_string(background));
  }
  void printItem(std::string_view text, bool endRow) override {
    openRow += text;
    if (endRow) endTheRow();
  }
  void fitItemOnRow(std::string_view) override {}
  void tabToColumn(int column) override {
    while (static_cast<int>(openRow.size()) < column - 1) openRow += ' ';
  }
  void readLine(std::string_view prompt, float& number) override {
    prompts.emplace_back(prompt);
    if (numbers.empty()) throw ScriptEnded{};
    number = numbers.front();
    numbers.pop_front();
    openRow += std::string(prompt) + "? " + std::to_string(number);
    endTheRow();
  }
  void readLine(std::string_view prompt, std::string&) override {
    prompts.emplace_back(prompt);
    throw ScriptEnded{};
  }
  std::string pollKey() override {
    if (keys.empty()) throw ScriptEnded{};
    std::string key = keys.front();
    keys.pop_front();
    return key;
  }
  void pauseSeconds(float) override {}
  void setWindowTitle(std::string_view title) override {
    calls.push_back("setWindowTitle " + std::string(title));
  }
  void centreWindow() override { calls.emplace_back("centreWindow"); }
  std::int32_t loadImage(std::string_view path) override {
    calls.push_back("loadImage " + std::string(path));
    return imageHandle;
  }
  void setWindowIcon(std::int32_t image) override {
    calls.push_back("setWindowIcon " + std::to_string(image));
  }
  void freeImage(std::int32_t image) override {
    calls.push_back("freeImage " + std::to_string(image));
  }
  void freeAllImages() override { calls.emplace_back("freeAllImages"); }
  void openOutputFile(std::string_view) override { calls.emplace_back("openOutputFile"); }
  void writeFileItem(std::string_view, bool, bool) override {}
  void closeAllFiles() override { calls.emplace_back("closeAllFiles"); }
  void runShellCommand(std::string_view) override {}
  [[noreturn]] void endProgram() override {
    calls.emplace_back("endProgram");
    throw ProgramEnded{};
  }
  void restartProgram() override { calls.emplace_back("restartProgram"); }
  void raiseError(int) override {}
  bool showErrorBox(int, std::string_view) override { return true; }
  [[noreturn]] void showCriticalError(std::string_view, std::string_view) override {
    throw ProgramEnded{1};
  }

 private:
  void endTheRow() {
    rows.push_back(openRow);
    openRow.clear();
  }
};

}  // namespace braidwick::testing
