// The tracing's run pieces gathered into batches and printed a batch at a time leave the page, the
// file and the error boxes exactly as the same pieces printed one at a time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calculator/save_question.h"
#include "platform/number_text.h"
#include "platform/run_pieces.h"
#include "platform/session.h"
#include "support/stage_run.h"

namespace braidwick::testing {
namespace {

std::string pieceOf(char letter, long long length) {
  char piece[longestRunPiece];
  return {piece, writeRunPiece(piece, letter, length)};
}

TEST(RunPieces, CountIsItsNumberTextWithoutTheSignPlace) {
  const long long lengths[] = {0,       1,        9,        10,      99,       100,
                               12345,   999999,   1000000,  9999999, 10000000, 10000001,
                               1 << 23, 16777215, 16777216, -1,      -9999999, -10000000};
  for (const long long length : lengths) {
    SCOPED_TRACE(length);
    const NumberText count = numberText(static_cast<float>(length));
    EXPECT_EQ(pieceOf('U', length), " U" + std::string(count.view().substr(1)));
  }
}

struct Piece {
  char letter;
  long long length;
};

// Counts of one to twelve characters and a letter that does not flip, in an order that brings
// every size of piece to every column.
std::vector<Piece> mixedPieces(std::size_t count) {
  const Piece cycle[] = {{'O', 1},  {'U', 12},      {'O', 3},      {'U', 123}, {'X', 7},
                         {'O', 45}, {'U', 9999999}, {'O', 2},      {'O', 10},  {'U', 16777216},
                         {'O', 1},  {'U', 100000},  {'O', 123456}, {'U', 9},   {'O', 1000}};
  std::vector<Piece> pieces;
  std::uint32_t draw = 1;
  for (std::size_t i = 0; i < count; ++i) {
    draw = draw * 1664525U + 1013904223U;
    pieces.push_back(cycle[(draw >> 16) % std::size(cycle)]);
  }
  return pieces;
}

// Nothing but one-digit counts, as in most knots: rows upon rows with no fit.
std::vector<Piece> shortPieces(std::size_t count) {
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < count; ++i) {
    pieces.push_back({i % 2 == 0 ? 'O' : 'U', static_cast<long long>(1 + i % 3)});
  }
  return pieces;
}

// The pieces one at a time, as the walk by the rules prints them.
void printOneByOne(StageRun& run, const std::vector<Piece>& pieces) {
  for (const Piece& piece : pieces) {
    mirroredRunPiece(run.state, run.session, piece.letter,
                     numberText(static_cast<float>(piece.length)));
  }
}

void printInBatches(StageRun& run, const std::vector<Piece>& pieces, std::size_t batchBytes) {
  std::string batch;
  for (const Piece& piece : pieces) {
    batch += pieceOf(piece.letter, piece.length);
    if (batch.size() >= batchBytes) {
      run.session.printRunPieces(batch, true);
      batch.clear();
    }
  }
  if (!batch.empty()) run.session.printRunPieces(batch, true);
}

// Every page presented (the time of the scripted display stands still, so only an error box
// presents one), and the page as it is left.
struct Seen {
  std::vector<std::vector<std::string>> presented;
  std::vector<std::string> rows;
  int cursorRow = 0;
  int cursorColumn = 0;
  bool wrapPending = false;
  std::size_t errorBoxes = 0;
  bool ended = false;
  std::string file;
  bool operator==(const Seen&) const = default;
};

std::vector<std::string> rowsOf(const TextPage& page) {
  std::vector<std::string> rows;
  for (int row = 1; row <= pageRows; ++row) rows.push_back(page.rowText(row));
  return rows;
}

template <typename Print>
Seen printed(const std::string& lead, bool fileFails, bool answer, Print print) {
  StageRun run;
  run.state.saveAnswer = "Y";
  if (fileFails) {
    std::filesystem::create_symlink("/dev/full", run.filePath());
    run.display.answerErrorBox(answer);
  }
  run.session.openOutputFile("KNOT OUTPUT.txt");
  run.session.printItem(lead, false);
  Seen seen;
  run.display.onPresent = [&](const TextPage& page) { seen.presented.push_back(rowsOf(page)); };
  try {
    print(run);
  } catch (const ProgramEnded&) {
    seen.ended = true;
  }
  run.session.closeAllFiles();
  seen.rows = rowsOf(run.session.page());
  seen.cursorRow = run.session.page().cursorRow();
  seen.cursorColumn = run.session.page().cursorColumn();
  seen.wrapPending = run.session.page().wrapPending();
  seen.errorBoxes = run.display.errorBoxes.size();
  if (!fileFails) seen.file = run.fileBytes();
  return seen;
}

// From every column near the row's end, and from a full row whose wrap is pending, through more
// rows than the page holds, in batches that end anywhere in a piece's row or hold several pages.
TEST(RunPieces, ABatchLeavesThePageAndTheFileAsItsPiecesOneByOne) {
  for (const auto& mixAndPieces :
       {std::pair{"mixed", mixedPieces(1500)}, std::pair{"one-digit", shortPieces(4000)}}) {
    // Not a structured binding: clang 14, which builds the fuzzers, cannot capture one.
    const char* const mix = mixAndPieces.first;
    const auto& pieces = mixAndPieces.second;
    for (const int column : {1, 50, 91, 95, 96, 97, 98, 99, 100, 101}) {
      const std::string lead(static_cast<std::size_t>(column - 1), 'x');
      const Seen expected =
          printed(lead, false, true, [&](StageRun& run) { printOneByOne(run, pieces); });
      for (const std::size_t batchBytes : {1, 13, 100, 4096, 1 << 20}) {
        SCOPED_TRACE(std::string(mix) + " pieces from column " + std::to_string(column) +
                     ", batches of " + std::to_string(batchBytes));
        EXPECT_EQ(printed(lead, false, true,
                          [&](StageRun& run) { printInBatches(run, pieces, batchBytes); }),
                  expected);
      }
    }
  }
}

// The write that takes the file's buffer out fails in the middle of a batch: the error box comes
// over the page as it stood at that piece, once, and on No the tool ends there.
TEST(RunPieces, AFileThatFailsInTheMiddleOfABatchAsksOverThePageOfThatPiece) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  const std::vector<Piece> pieces = mixedPieces(300000);  // about 2 MB, past the file's buffer
  for (const bool answer : {true, false}) {
    SCOPED_TRACE(answer ? "Yes" : "No");
    const Seen expected =
        printed("", true, answer, [&](StageRun& run) { printOneByOne(run, pieces); });
    ASSERT_EQ(expected.errorBoxes, 1U);
    ASSERT_EQ(expected.ended, !answer);
    EXPECT_EQ(printed("", true, answer, [&](StageRun& run) { printInBatches(run, pieces, 16384); }),
              expected);
  }
}

// A display whose clock moves on a millisecond each time it is read, and whose window is closed
// when the Session first takes its events.
class ClosingDisplay : public StageDisplay {
 public:
  Clock::time_point now() override { return Clock::time_point{} + (ticks_ += tick); }
  std::optional<DisplayEvent> nextEvent(std::chrono::milliseconds) override {
    return DisplayEvent{DisplayEvent::Type::close, KeyCode::other, '\0'};
  }

 private:
  static constexpr std::chrono::milliseconds tick{1};
  std::chrono::milliseconds ticks_{0};
};

// Batch after batch, the Session still takes the window's events: the tool ends soon after the
// window is closed, with every batch printed until then whole in the file.
TEST(RunPieces, AWindowClosedWhileBatchesPrintEndsTheToolAfterAWholeBatch) {
  const std::filesystem::path folder = makeStageFolder();
  ClosingDisplay display;
  RecordingShell shell;
  std::string batch;
  for (const Piece& piece : mixedPieces(1000)) batch += pieceOf(piece.letter, piece.length);
  int printed = 0;
  {
    Session session(display, shell, folder);
    session.openOutputFile("KNOT OUTPUT.txt");
    try {
      for (; printed < 1000; ++printed) session.printRunPieces(batch, true);
    } catch (const ProgramEnded&) {
    }
  }
  EXPECT_GE(printed, 1);
  EXPECT_LE(printed, 100);
  std::string expected;
  for (int i = 0; i <= printed; ++i) expected += batch;
  const std::string file = readBytes(folder / "KNOT OUTPUT.txt");
  EXPECT_EQ(file.size(), expected.size());
  EXPECT_TRUE(file == expected);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace braidwick::testing
