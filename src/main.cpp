// Starts Braidwick: finds its folder, chooses the front end and runs the dialogue over it until
// the tool ends. The tool reads no options or settings of its own.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "calculator/dialogue.h"
#include "platform/command_shell.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_display.h"
#include "platform/session.h"
#include "platform/terminal/terminal_display.h"

namespace {

// The output file and the icon are found beside the executable, wherever it was started from.
std::filesystem::path executableFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::filesystem::current_path();
  return executable.parent_path();
}

// The desktop window when SDL's video starts on a real display, else the terminal.
std::unique_ptr<braidwick::Display> openDisplay() {
  if (auto window = braidwick::openSdlDisplay()) return window;
  return braidwick::openTerminalDisplay();
}

// The front end lives only inside this function, so the terminal is given back before anything
// is printed after it.
int runTool(const std::filesystem::path& folder) {
  const std::unique_ptr<braidwick::Display> display = openDisplay();
  if (!display) {
    std::fputs("braidwick: needs a desktop window or a terminal\n", stderr);
    return 1;
  }
  braidwick::SystemCommandShell shell(folder);
  braidwick::Session session(*display, shell, folder);
  try {
    braidwick::runCalculator(session);
  } catch (const braidwick::ProgramEnded& ended) {
    return ended.exitStatus;
  }
}

}  // namespace

int main() {
  const std::filesystem::path folder = executableFolder();
  std::error_code error;
  std::filesystem::current_path(folder, error);
  try {
    return runTool(folder);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "braidwick: %s\n", failure.what());
    return 1;
  } catch (...) {
    std::fputs("braidwick: stopped by an unexpected failure\n", stderr);
    return 1;
  }
}
