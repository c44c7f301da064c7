// The in-process run of the dialogue over the scripted front end.
#include "support/dialogue_run.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "calculator/dialogue.h"

namespace braidwick::testing {

namespace {

// Runs the calculator in-process against a scripted display, with its output in a temporary folder
// that lasts as long as the object. The input methods pass their events to the display and return
// the object, so calls can be chained. The script has to be complete before run(), which comes
// back only when the dialogue ends or the script is used up; the page and the file can be read
// afterwards.
constexpr const char* outputFileName = "KNOT OUTPUT.txt";

// mkdtemp overwrites the six X's in place, so it needs a writable buffer, and the pattern then
// holds the real folder name.
std::filesystem::path makeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "braidwick-run-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  return pattern;
}

}  // namespace

// The observer captures this, so the session may call it only while the object stays at its
// address.
DialogueRun::DialogueRun() : folder_(makeFolder()), session_(display, shell, folder_) {
  session_.setPauseObserver([this](const PauseRecord& pause) { pauses.push_back(pause); });
}

DialogueRun::~DialogueRun() {
  // With an error code, a failed removal is not thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

DialogueRun& DialogueRun::type(std::string_view keys) {
  display.type(keys);
  return *this;
}

DialogueRun& DialogueRun::typeAhead(std::string_view keys) {
  display.typeAhead(keys);
  return *this;
}

DialogueRun& DialogueRun::idle(std::chrono::milliseconds duration) {
  display.idle(duration);
  return *this;
}

DialogueRun& DialogueRun::closeWindow() {
  display.closeWindow();
  return *this;
}

DialogueRun& DialogueRun::answerErrorBox(bool yes) {
  display.answerErrorBox(yes);
  return *this;
}

void DialogueRun::run() {
  exitStatus_.reset();
  try {
    runCalculator(state, session_);
  } catch (const ProgramEnded& end) {
    exitStatus_ = end.exitStatus;
  } catch (const ScriptExhausted&) {
    // A handler's own exceptions are not caught by its sibling handlers, so a ProgramEnded from
    // closing needs this inner try.
    try {
      session_.closeAllFiles();
    } catch (const ProgramEnded& end) {
      exitStatus_ = end.exitStatus;
    }
  }
}

std::string DialogueRun::row(int row) const { return session_.page().rowText(row); }

std::vector<std::string> DialogueRun::rows() const {
  std::vector<std::string> all;
  for (int r = 1; r <= pageRows; ++r) all.push_back(row(r));
  return all;
}

int DialogueRun::cursorRow() const { return session_.page().cursorRow(); }

int DialogueRun::cursorColumn() const { return session_.page().cursorColumn(); }

bool DialogueRun::fileExists() const { return std::filesystem::exists(folder_ / outputFileName); }

std::string DialogueRun::fileBytes() const {
  // A file that cannot be opened reads as an empty string; fileExists() tells a missing file from
  // an empty one.
  std::ifstream in(folder_ / outputFileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace braidwick::testing
