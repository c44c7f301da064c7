// The command interpreter's reading of "start PROGRAM ARGUMENTS", with the spawning replaced so
// that no real program starts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/command_shell.h"

namespace braidwick {
namespace {

class RecordingSystemShell : public SystemCommandShell {
 public:
  RecordingSystemShell(bool desktop) : SystemCommandShell("/work dir"), desktop_(desktop) {}
  std::vector<std::vector<std::string>> started;

 protected:
  bool desktopSessionPresent() const override { return desktop_; }
  void startDetached(const std::vector<std::string>& arguments) override {
    started.push_back(arguments);
  }

 private:
  bool desktop_;
};

TEST(SystemCommandShell, StartNotepadOpensTheFileInTheWorkingDirectory) {
  struct Case {
    const char* commandLine;
    const char* file;  // empty: nothing starts
  };
  const Case cases[] = {
      {"start Notepad KNOT OUTPUT.txt", "/work dir/KNOT OUTPUT.txt"},
      {"  START  notepad   KNOT OUTPUT.txt  ", "/work dir/KNOT OUTPUT.txt"},
      {"start Notepad /tmp/x.txt", "/tmp/x.txt"},
      {"start Notepad", ""},
      {"start Wordpad KNOT OUTPUT.txt", ""},
      {"Notepad KNOT OUTPUT.txt", ""},
      {"starter Notepad KNOT OUTPUT.txt", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    RecordingSystemShell shell(true);
    shell.run(c.commandLine);
    if (*c.file == '\0') {
      EXPECT_TRUE(shell.started.empty());
    } else {
      EXPECT_EQ(shell.started,
                (std::vector<std::vector<std::string>>{{"xdg-open", std::string(c.file)}}));
    }
  }
}

TEST(SystemCommandShell, NothingStartsWithoutADesktop) {
  RecordingSystemShell shell(false);
  shell.run("start Notepad KNOT OUTPUT.txt");
  EXPECT_TRUE(shell.started.empty());
}

class SpawningShell : public SystemCommandShell {
 public:
  SpawningShell() : SystemCommandShell(".") {}
  using SystemCommandShell::startDetached;
};

TEST(SystemCommandShell, StartedProgramsLeaveNoChildBehind) {
  SpawningShell shell;
  shell.startDetached({"true"});
  shell.startDetached({"braidwick-no-such-program"});
  int status = 0;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace braidwick
