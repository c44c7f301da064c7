// The save question and the mirrored output: which answers write the file, the pause and the
// Notepad command, a file that cannot be created, and how items land on the page and in the file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "calculator/save_question.h"
#include "platform/platform.h"
#include "support/stage_run.h"

namespace braidwick::testing {
namespace {

using std::chrono::milliseconds;

const std::string notepadCommand = "start Notepad KNOT OUTPUT.txt";

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// test goes on. Binary mode keeps CR LF as given, and a file already there is replaced.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(SaveQuestion, AsksFromColumn23AfterAnEmptyRow) {
  StageRun run;
  // Fills row 1 and ends it, so the empty row falls on row 2 and the question on row 3. It also
  // gives the page something to clear.
  run.session.printItem("above", true);
  std::string questionRow;
  // The page is cleared before saveQuestion returns, so the question has to be caught while it is
  // presented. Later pages overwrite earlier ones, which leaves the row with the typed answer in
  // it.
  run.display.onPresent = [&](const TextPage& page) {
    if (page.rowText(3).find("Save") != std::string::npos) questionRow = page.rowText(3);
  };
  run.display.type("y\n");
  ASSERT_EQ(saveQuestion(run.state, run.session, Entry::start), Next{DialogueStage::buildGrid});
  // 22 blanks put the S in column 23; the last y is the echo of the typed key.
  EXPECT_EQ(questionRow, std::string(22, ' ') + "Save to a file? Y or y for Yes ? y");
  EXPECT_EQ(run.state.saveAnswer, "y");
  EXPECT_EQ(run.row(1), "");  // cleared
}

TEST(SaveQuestion, OnlyExactlyYOrLowerYWritesTheFile) {
  // Blanks around the letter are not trimmed, and "Yes" is not taken by its first letter. The
  // empty answer is Enter alone.
  const char* const noAnswers[] = {"N", "", " Y", "Y ", "Yes", "n"};
  for (const char* answer : noAnswers) {
    // Without an earlier file none may appear; with one, its bytes must stay as they were.
    for (const bool existing : {false, true}) {
      StageRun run;
      if (existing) writeFile(run.filePath(), "earlier run\r\n");
      run.casaKnot(5, 4);
      run.display.type(std::string(answer) + "\n");
      run.saveBuildTrace();
      EXPECT_EQ(run.state.saveAnswer, answer);
      EXPECT_EQ(run.fileExists(), existing) << '"' << answer << '"';
      if (existing) {
        EXPECT_EQ(run.fileBytes(), "earlier run\r\n") << '"' << answer << '"';
      }
      EXPECT_EQ(run.row(1), " 5 Part 4 Bight Casa Knot");
      // Notepad is started after a refusal too; the answer decides only about the file.
      EXPECT_EQ(run.shell.commands, std::vector<std::string>{notepadCommand});
    }
  }
  for (const char* answer : {"Y", "y"}) {
    StageRun run;
    // The comparison with the golden bytes below would fail if the new output were appended to
    // this text.
    writeFile(run.filePath(), "an older and much longer file than the knot's own output\r\n");
    run.casaKnot(5, 4);
    run.display.type(std::string(answer) + "\n");
    run.saveBuildTrace();
    EXPECT_EQ(run.fileBytes(), readBytes(std::string(BRAIDWICK_GOLDEN_DIR) + "/casa_5_4.txt"));
  }
}

TEST(SaveQuestion, NotepadStartsOnTheStillEmptyFileAfterThePause) {
  StageRun run;
  run.casaKnot(5, 4);
  std::string fileWhenNotepadStarts = "not run";
  // The idle time outlasts the two-second pause, so the pause runs out by itself and no key cuts
  // it short.
  run.display.type("Y\n").idle(milliseconds(3000));
  ASSERT_EQ(saveQuestion(run.state, run.session, Entry::start), Next{DialogueStage::buildGrid});
  ASSERT_EQ(run.shell.commands, std::vector<std::string>{notepadCommand});
  ASSERT_EQ(run.pauses.size(), 1U);
  EXPECT_EQ(run.pauses[0].seconds, 2);
  EXPECT_EQ(run.pauses[0].waited, milliseconds(2000));
  EXPECT_FALSE(run.pauses[0].endedByKey);
  EXPECT_TRUE(run.fileExists());
  // Only the question has run, not the build or the trace, so the file is created but holds
  // nothing yet.
  EXPECT_EQ(run.fileBytes(), "");
}

TEST(SaveQuestion, AKeyEndsThePauseAndStaysPending) {
  StageRun run;
  run.casaKnot(5, 4);
  // The q follows Enter with no idle time between, so it is already there when the pause begins.
  run.display.type("N\nq");
  run.saveBuildTrace();
  ASSERT_EQ(run.pauses.size(), 1U);
  EXPECT_TRUE(run.pauses[0].endedByKey);
  EXPECT_LT(run.pauses[0].waited, milliseconds(2000));
  // The pause notices the key without taking it, and neither building nor tracing reads it.
  EXPECT_EQ(run.session.pollKey(), "q");
}

TEST(SaveQuestion, FileThatCannotBeCreatedStillShowsEveryRowOnYes) {
  StageRun run;
  // A folder in the file's place cannot be opened as a file, whoever runs the test.
  std::filesystem::create_directory(run.filePath());
  run.casaKnot(5, 4);
  run.display.type("Y\n").answerErrorBox(true);
  run.saveBuildTrace();
  ASSERT_EQ(run.display.errorBoxes.size(), 1U);
  // rfind from position 0 tests only how the caption starts, so the error's number is left open.
  EXPECT_EQ(run.display.errorBoxes[0].caption.rfind("Unhandled Error #", 0), 0U);
  const std::vector<std::string> expected =
      splitRecords(readBytes(std::string(BRAIDWICK_GOLDEN_DIR) + "/casa_5_4.txt"));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::string shown = expected[i];
    // Page rows read back without trailing blanks, so the record loses its own. For a blank record
    // find_last_not_of gives npos, and npos + 1 wraps to 0, which erases it all.
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(run.row(static_cast<int>(i) + 1), shown) << "row " << i + 1;
  }
  EXPECT_TRUE(std::filesystem::is_directory(run.filePath()));
}

TEST(SaveQuestion, FileThatCannotBeCreatedEndsTheToolOnNo) {
  StageRun run;
  std::filesystem::create_directory(run.filePath());
  run.casaKnot(5, 4);
  run.display.type("Y\n").answerErrorBox(false);
  EXPECT_THROW(saveQuestion(run.state, run.session, Entry::start), ProgramEnded);
  // No ends the tool before the Notepad command is reached.
  EXPECT_TRUE(run.shell.commands.empty());
}

// Mirrored output: one piece of a row after 97 columns are taken.
TEST(MirroredPrint, FitsTextAndNumberItemsButNotPassLabels) {
  struct Case {
    OutputItem item;
    std::string pageRow1Tail, pageRow2, record;
  };
  // Leaves columns 98 to 100. "abcd" needs four and moves whole to row 2, while a pass label
  // splits into "abc" and "d"; "abc" just fits.
  const std::string taken(97, 'a');
  const Case cases[] = {
      {OutputItem::textItem("abcd"), "", "abcd", "abcd"},
      {OutputItem::numberItem(12), "", " 12", " 12 "},
      {OutputItem::passLabelItem("abcd"), "abc", "d", "abcd"},
      {OutputItem::textItem("abc"), "abc", "", "abc"},
  };
  for (const Case& c : cases) {
    StageRun run;
    run.state.saveAnswer = "Y";
    run.session.openOutputFile("KNOT OUTPUT.txt");
    mirroredPrint(run.state, run.session, {OutputItem::textItem(taken)}, false);
    mirroredPrint(run.state, run.session, {c.item}, true);
    // Ends an empty record, hence the two CR LF in a row. After "abc", which fills row 1 exactly,
    // "next" must land on row 3: the full row adds no extra one.
    mirroredPrint(run.state, run.session, {}, true);
    mirroredPrint(run.state, run.session, {OutputItem::textItem("next")}, false);
    run.session.closeAllFiles();
    EXPECT_EQ(run.row(1), taken + c.pageRow1Tail) << c.record;
    EXPECT_EQ(run.row(2), c.pageRow2) << c.record;
    EXPECT_EQ(run.row(3), c.pageRow2.empty() ? "next" : "") << c.record;
    // The file gets no break where the page wraps, and the number keeps its trailing blank there.
    EXPECT_EQ(run.fileBytes(), taken + c.record + "\r\n\r\nnext");
  }
}

// The tracing's run piece takes fewer calls than the three text items it stands for; it must
// land the same wherever the row stands, a piece that meets column 100 included.
TEST(MirroredPrint, RunPieceLandsAsItsThreeTextItemsFromEveryColumn) {
  for (const std::string digits : {"7", "12", "123"}) {
    for (std::size_t taken = 0; taken <= 101; ++taken) {
      SCOPED_TRACE(digits + " after " + std::to_string(taken) + " columns");
      StageRun items;
      StageRun piece;
      for (StageRun* run : {&items, &piece}) {
        run->state.saveAnswer = "Y";
        run->session.openOutputFile("KNOT OUTPUT.txt");
        mirroredPrint(run->state, run->session, {OutputItem::textItem(std::string(taken, 'a'))},
                      false);
      }
      mirroredPrint(
          items.state, items.session,
          {OutputItem::textItem(" "), OutputItem::textItem("U"), OutputItem::textItem(digits)},
          false);
      // The number text of 7 starts with a place for the sign, which must not show: the piece has
      // to equal " U7".
      mirroredRunPiece(piece.state, piece.session, 'U', numberText(std::stof(digits)));
      for (StageRun* run : {&items, &piece}) {
        // A difference in the cursor or in a pending wrap would move this word, so it shows what
        // the rows alone might hide.
        mirroredPrint(run->state, run->session, {OutputItem::textItem("next")}, true);
        run->session.closeAllFiles();
      }
      for (int row = 1; row <= 4; ++row) EXPECT_EQ(piece.row(row), items.row(row)) << row;
      EXPECT_EQ(piece.session.page().cursorRow(), items.session.page().cursorRow());
      EXPECT_EQ(piece.fileBytes(), items.fileBytes());
    }
  }
}

}  // namespace
}  // namespace braidwick::testing
