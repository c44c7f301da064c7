// Runs the whole dialogue in-process over the scripted front end: keys in; the page, the output
// file, the title, the commands, the pauses and the error boxes out. Time is virtual.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/calculator_state.h"
#include "platform/command_shell.h"
#include "platform/session.h"
#include "support/scripted_display.h"

namespace braidwick::testing {

class RecordingShell : public CommandShell {
 public:
  void run(std::string_view commandLine) override { commands.emplace_back(commandLine); }
  std::vector<std::string> commands;
};

class DialogueRun {
 public:
  // Works in a fresh temporary folder of its own (removed by the destructor).
  DialogueRun();
  ~DialogueRun();

  // Queues keys: every character is one key; '\n' is Enter, '\b' Backspace, '\t' Tab.
  DialogueRun& type(std::string_view keys);
  // Queues the closing of the window at this point of the script.
  DialogueRun& closeWindow();
  // Queues the answer to the next error box (default when none is queued: Yes).
  DialogueRun& answerErrorBox(bool yes);

  // Runs the dialogue until it ends (ProgramEnded) or waits for a key the script does not have.
  void run();

  // After run():
  bool ended() const { return exitStatus_.has_value(); }  // false: the script ran out
  int exitStatus() const { return exitStatus_.value_or(-1); }
  std::string row(int row) const;          // one page row, trailing blanks removed
  std::vector<std::string> rows() const;   // rows 1 to 37
  int cursorRow() const;
  int cursorColumn() const;
  bool fileExists() const;                 // "KNOT OUTPUT.txt" in the run's folder
  std::string fileBytes() const;
  std::filesystem::path folder() const { return folder_; }

  CalculatorState state;
  ScriptedDisplay display;
  RecordingShell shell;

 private:
  std::filesystem::path folder_;
  Session session_;
  std::optional<int> exitStatus_;
};

}  // namespace braidwick::testing
