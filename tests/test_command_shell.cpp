// The command interpreter's reading of "start PROGRAM ARGUMENTS", with the spawning replaced so
// that no real program starts; and the real spawning of an opener that cannot start or never ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "calculator/dialogue.h"
#include "platform/command_shell.h"
#include "platform/session.h"
#include "support/scripted_display.h"
#include "support/stage_run.h"

namespace braidwick {
namespace {

// Tests the shell at three levels of realism. RecordingSystemShell replaces the spawning and keeps
// the argument lists, so the parsing of a command line can be checked alone. SpawningShell and
// DesktopShell keep the real startDetached, and OnlyPath decides which xdg-open, if any, they can
// find. After real spawning the tests ask waitpid whether a child is left, and the last test runs
// a whole dialogue over an opener that is missing.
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
  // The words start and Notepad match in either case and extra blanks around them are dropped, but
  // the rest of the line is one file name, inner blanks included. A relative name is joined to the
  // working directory; an absolute one is kept.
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
      // The path must arrive as a single argument, or its blanks would split it into several
      // names.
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

// The using declaration makes the protected startDetached public, so a test can spawn any program
// without going through a command line.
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
  // With WNOHANG a running child would give 0 and an ended but unreaped one its process id. Only a
  // process with no children at all gets -1 with ECHILD.
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

// A desktop is there, but the opener that PATH leads to is whatever the test puts there.
class DesktopShell : public SystemCommandShell {
 public:
  explicit DesktopShell(std::filesystem::path folder) : SystemCommandShell(std::move(folder)) {}

 protected:
  bool desktopSessionPresent() const override { return true; }
};

// PATH leads only to the given folder for the life of the object.
class OnlyPath {
 public:
  explicit OnlyPath(const std::filesystem::path& folder) {
    // The value is copied before setenv, which may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("PATH")) old_ = old;
    ::setenv("PATH", folder.c_str(), 1);
  }
  ~OnlyPath() {
    if (old_) {
      ::setenv("PATH", old_->c_str(), 1);
    } else {
      ::unsetenv("PATH");
    }
  }
  OnlyPath(const OnlyPath&) = delete;
  OnlyPath& operator=(const OnlyPath&) = delete;

 private:
  // Stays empty when PATH was not set at all, so the destructor removes the variable instead of
  // setting it to an empty string.
  std::optional<std::string> old_;
};

void writeOpener(const std::filesystem::path& folder, const std::string& text,
                 std::filesystem::perms perms) {
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the text is on file before the
  // permissions change and before anything runs it.
  std::ofstream(folder / "xdg-open") << text;
  std::filesystem::permissions(folder / "xdg-open", perms);
}

TEST(SystemCommandShell, AnOpenerThatCannotStartOrNeverEndsHoldsNothingUp) {
  using std::chrono::steady_clock;
  const std::filesystem::path folder = testing::makeStageFolder();
  const auto executable = std::filesystem::perms::owner_all;
  const auto readable = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  writeOpener(folder / "not-executable", "#!/bin/sh\nexit 0\n", readable);
  writeOpener(folder / "not-a-program", "this is not a program", executable);
  // Records that it runs, then stays, as an editor stays open. PATH leads nowhere else.
  const std::filesystem::path started = folder / "stays" / "started";
  // The shell writes its own process id, and exec keeps that id for sleep, so the test can later
  // find and kill the sleeper itself. Sleep is named by its full path because PATH holds only the
  // opener's folder.
  writeOpener(folder / "stays",
              "#!/bin/sh\necho $$ > '" + started.string() + "'\nexec /bin/sleep 60\n", executable);
  std::filesystem::create_directories(folder / "none");

  for (const char* opener : {"none", "not-executable", "not-a-program", "stays"}) {
    SCOPED_TRACE(opener);
    const OnlyPath path(folder / opener);
    DesktopShell shell(folder);
    const steady_clock::time_point start = steady_clock::now();
    shell.run("start Notepad KNOT OUTPUT.txt");
    // Far below the 60 seconds of the staying opener, so a run that waited for it would fail here.
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds{2});
    int status = 0;
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
  }

  // The one that stays did start, and runs on after the command returned.
  pid_t opener = 0;
  // The command may return before the script has written its id, so the file is read again every
  // 10 ms, up to 500 times or about 5 seconds.
  for (int i = 0; i < 500 && opener <= 0; ++i) {
    std::ifstream(started) >> opener;
    if (opener <= 0) std::this_thread::sleep_for(std::chrono::milliseconds{10});
  }
  // Must stop the test on 0, since kill with process id 0 would signal the test's own process
  // group.
  ASSERT_GT(opener, 0);
  // Signal 0 delivers nothing and only reports whether the process exists.
  EXPECT_EQ(::kill(opener, 0), 0);
  ::kill(opener, SIGKILL);
  std::filesystem::remove_all(folder);
}

TEST(SystemCommandShell, TheDialogueGoesOnWhenTheOpenerCannotStart) {
  const std::filesystem::path folder = testing::makeStageFolder();
  // This folder is not created, so the search for xdg-open finds nothing.
  const OnlyPath path(folder / "no such folder");
  testing::ScriptedDisplay display;
  DesktopShell shell(folder);
  Session session(display, shell, folder);
  display.type("1\n5\n4\nY\n").idle(std::chrono::seconds{3}).type("Qx");
  CalculatorState state;
  EXPECT_THROW(runCalculator(state, session), ProgramEnded);
  EXPECT_EQ(testing::readBytes(folder / "KNOT OUTPUT.txt"),
            testing::readBytes(std::string(BRAIDWICK_GOLDEN_DIR) + "/casa_5_4.txt"));
  EXPECT_EQ(session.page().rowText(37), "Press any key to continue");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace braidwick
