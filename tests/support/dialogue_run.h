// Runs the whole dialogue in-process over the scripted front end: keys in; the page, the output
// file, the title, the commands, the pauses and the error boxes out. Time is virtual (see
// scripted_display.h for when scripted keys are pressed).
//
//   DialogueRun run;
//   run.type("1\n7\n5\nY\n").idle(std::chrono::seconds{3}).type("Q").type("x");
//   run.run();
//   EXPECT_EQ(run.row(1), ...); EXPECT_EQ(run.fileBytes(), ...);
//   EXPECT_EQ(run.pauses.at(0).waited, std::chrono::seconds{2});  // the pause ran its time
//   EXPECT_EQ(run.shell.commands, std::vector<std::string>{"start Notepad KNOT OUTPUT.txt"});
#pragma once

#include <chrono>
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
  DialogueRun(const DialogueRun&) = delete;
  DialogueRun& operator=(const DialogueRun&) = delete;

  // Queues keys: every character is one key; '\n' is Enter, '\b' Backspace, '\t' Tab. They are
  // pressed while the Session waits, one per wait.
  DialogueRun& type(std::string_view keys);
  // Queues keys that are all waiting at once, as if typed while the tool was busy.
  DialogueRun& typeAhead(std::string_view keys);
  // The user does nothing for this long (virtual time) before the next scripted event.
  DialogueRun& idle(std::chrono::milliseconds duration);
  // Queues the closing of the window at this point of the script.
  DialogueRun& closeWindow();
  // Queues the answer to the next error box (default when none is queued: Yes).
  DialogueRun& answerErrorBox(bool yes);

  // Runs the dialogue until it ends (ProgramEnded) or waits for a key the script does not have.
  // Either way the output file is closed afterwards, so fileBytes() shows everything written.
  void run();

  // After run():
  bool ended() const { return exitStatus_.has_value(); }  // false: the script ran out
  int exitStatus() const { return exitStatus_.value_or(-1); }
  std::string row(int row) const;         // one page row, trailing blanks removed
  std::vector<std::string> rows() const;  // rows 1 to 37
  int cursorRow() const;
  int cursorColumn() const;
  bool fileExists() const;  // "KNOT OUTPUT.txt" in the run's folder
  std::string fileBytes() const;
  std::filesystem::path folder() const { return folder_; }
  Session& session() { return session_; }

  CalculatorState state;
  ScriptedDisplay display;
  RecordingShell shell;
  // Every timed pause, in order: seconds asked, virtual time waited, whether a key ended it.
  std::vector<PauseRecord> pauses;

 private:
  std::filesystem::path folder_;
  Session session_;
  std::optional<int> exitStatus_;
};

}  // namespace braidwick::testing
