// Our small command interpreter in place of the system's. The tool runs one command,
// "start Notepad KNOT OUTPUT.txt"; tests put a recording shell in its place.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

 protected:
  // Seams for the tests, which must not start real programs.
  virtual bool desktopSessionPresent() const;
  // Starts arguments[0] (looked up in PATH) with the given arguments, detached, its standard
  // streams on /dev/null, in a session of its own; returns at once. Failures are not reported.
  virtual void startDetached(const std::vector<std::string>& arguments);

 private:
  std::filesystem::path workingDirectory_;
};

}  // namespace braidwick
