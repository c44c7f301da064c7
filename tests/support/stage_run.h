// Runs the stages from the save question to the end of the tracing over the scripted front end,
// with a state built by hand, so the output of a knot can be looked at without the questions
// before it. The output file lands in a fresh temporary folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "calculator/calculator_state.h"
#include "calculator/dialogue.h"
#include "platform/session.h"
#include "support/dialogue_run.h"
#include "support/scripted_display.h"

namespace braidwick::testing {

inline std::filesystem::path makeStageFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "braidwick-stage-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  return pattern;
}

inline std::vector<std::string> splitRecords(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t from = 0;
  for (std::size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2) {
    records.push_back(bytes.substr(from, end - from));
  }
  records.push_back(bytes.substr(from));
  return records;
}

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The scripted display, which also lets a test look at every page as it is presented.
class StageDisplay : public ScriptedDisplay {
 public:
  void present(const TextPage& page, bool cursorVisible) override {
    ScriptedDisplay::present(page, cursorVisible);
    if (onPresent) onPresent(page);
  }
  std::function<void(const TextPage&)> onPresent;
};

class StageRun {
 public:
  StageRun() : folder_(makeStageFolder()), session(display, shell, folder_) {
    session.setUpTextPage();
    session.setPauseObserver([this](const PauseRecord& pause) { pauses.push_back(pause); });
  }
  ~StageRun() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  StageRun(const StageRun&) = delete;
  StageRun& operator=(const StageRun&) = delete;

  // A Casa knot as the size questions leave it.
  void casaKnot(float parts, float bights) {
    state.knotFamily = 1;
    state.parts = parts;
    state.bights = bights;
    state.partsParity = static_cast<float>(static_cast<int>(parts) % 2 == 0 ? 1 : 2);
  }

  // The save question (answered from the script), the grid and the tracing, then the closing of
  // the file that finish does. Each stage must name the next.
  void saveBuildTrace() {
    ASSERT_EQ(saveQuestion(state, session, Entry::start), Next{DialogueStage::buildGrid});
    buildAndTrace();
  }
  void buildAndTrace() {
    ASSERT_EQ(buildGrid(state, session, Entry::start), Next{DialogueStage::trace});
    ASSERT_EQ(trace(state, session, Entry::start), Next{DialogueStage::finish});
    session.closeAllFiles();
  }

  std::filesystem::path filePath() const { return folder_ / "KNOT OUTPUT.txt"; }
  bool fileExists() const { return std::filesystem::exists(filePath()); }
  std::string fileBytes() const { return readBytes(filePath()); }
  std::vector<std::string> records() const { return splitRecords(fileBytes()); }
  std::string row(int row) const { return session.page().rowText(row); }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;

 public:
  StageDisplay display;
  RecordingShell shell;
  Session session;
  CalculatorState state;
  std::vector<PauseRecord> pauses;
};

}  // namespace braidwick::testing
