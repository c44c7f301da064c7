// Our small command interpreter in place of the system's. The tool runs one command,
// "start Notepad KNOT OUTPUT.txt"; tests put a recording shell in its place.
#pragma once

#include <filesystem>
#include <string_view>

namespace braidwick {

class CommandShell {
 public:
  virtual ~CommandShell() = default;
  // Runs the command line and returns when the interpreter has ended. "start PROGRAM ARGS"
  // starts the program detached and returns at once. Failures are not reported.
  virtual void run(std::string_view commandLine) = 0;
};

// The real interpreter: understands the "start" form; Notepad is the desktop's opener for the
// file (xdg-open), started only when a desktop session is there. No shell is involved.
class SystemCommandShell : public CommandShell {
 public:
  explicit SystemCommandShell(std::filesystem::path workingDirectory);
  void run(std::string_view commandLine) override;

 private:
  std::filesystem::path workingDirectory_;
};

}  // namespace braidwick
