// The one form of command line the tool uses, "start PROGRAM ARGUMENTS", with Notepad standing for
// the desktop's own opener of the file. The program is started detached in a session of its own,
// and the intermediate child that starts it is reaped at once, so no zombie is left behind.
#include "platform/command_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace braidwick {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Splits off the first word; the rest keeps its inner blanks.
std::string_view takeWord(std::string_view& text) {
  text = trimmed(text);
  std::size_t end = 0;
  while (end < text.size() && !isBlank(text[end])) ++end;
  const std::string_view word = text.substr(0, end);
  text = trimmed(text.substr(end));
  return word;
}

bool hasValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

SystemCommandShell::SystemCommandShell(std::filesystem::path workingDirectory)
    : workingDirectory_(std::move(workingDirectory)) {}

void SystemCommandShell::run(std::string_view commandLine) {
  std::string_view rest = commandLine;
  if (!equalsIgnoringCase(takeWord(rest), "start")) return;
  const std::string_view program = takeWord(rest);
  // The rest of the line names one file, blanks included ("KNOT OUTPUT.txt").
  if (!equalsIgnoringCase(program, "notepad") || rest.empty()) return;
  if (!desktopSessionPresent()) return;
  const std::filesystem::path file = workingDirectory_ / std::filesystem::path(std::string(rest));
  startDetached({"xdg-open", file.string()});
}

bool SystemCommandShell::desktopSessionPresent() const {
  return hasValue("DISPLAY") || hasValue("WAYLAND_DISPLAY");
}

void SystemCommandShell::startDetached(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // Everything is prepared before the fork: the child only spawns and exits.
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&actions) != 0) return;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return;
  }
  for (int descriptor : {0, 1, 2}) {
    posix_spawn_file_actions_addopen(&actions, descriptor, "/dev/null",
                                     descriptor == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  sigset_t noSignals;
  sigset_t allSignals;
  sigemptyset(&noSignals);
  sigfillset(&allSignals);
  posix_spawnattr_setsigmask(&attributes, &noSignals);
  posix_spawnattr_setsigdefault(&attributes, &allSignals);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  const pid_t intermediate = fork();
  if (intermediate == 0) {
    pid_t program = 0;
    posix_spawnp(&program, argv[0], &actions, &attributes, argv.data(), environ);
    _exit(0);
  }
  if (intermediate > 0) {
    while (waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
}

}  // namespace braidwick
