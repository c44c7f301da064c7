// The Session over the scripted display: line input and its echo, keys, pauses, the end prompt,
// closing the window, the output file's failures and the error boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/line_editor.h"
#include "platform/session.h"
#include "support/dialogue_run.h"

namespace braidwick {
namespace {

using std::chrono::milliseconds;
using testing::DialogueRun;
using testing::ScriptExhausted;
using testing::ShownBox;

// The exit status when the call ended the tool, nothing when it returned.
template <class Call>
std::optional<int> endStatus(Call call) {
  // Only ProgramEnded is caught. Anything else, such as ScriptExhausted, passes through and fails
  // the test, so an empty result can only mean that the call returned.
  try {
    call();
  } catch (const ProgramEnded& end) {
    return end.exitStatus;
  }
  return std::nullopt;
}

// Feeds the keys straight into a LineEditor, with no session or display, so that the echo on the
// page can be compared with the editor's own text. Only Backspace and Tab get a key code of their
// own; whatever else is in keys is offered as a character, so Enter must be left out.
std::string editorText(EntryKind kind, std::string_view keys) {
  LineEditor editor(kind);
  for (char c : keys) {
    if (c == '\b') {
      editor.offer(KeyCode::backspace, c);
    } else if (c == '\t') {
      editor.offer(KeyCode::tab, c);
    } else {
      editor.offer(KeyCode::character, c);
    }
  }
  return editor.text();
}

class SessionTest : public ::testing::Test {
 protected:
  DialogueRun run;
  // Bound to run, and members are initialised in the order of declaration, so run has to stay
  // above both references.
  Session& session = run.session();
  testing::ScriptedDisplay& display = run.display;
};

TEST_F(SessionTest, ReadLineEchoesAtTheCursorAndEndsTheRow) {
  display.type("Y\n");
  // Columns count from 1, so column 23 leaves 22 blanks before the prompt.
  session.tabToColumn(23);
  std::string answer;
  session.readLine("Save to a file? Y or y for Yes ", answer);
  EXPECT_EQ(answer, "Y");
  // The session adds "? " after the prompt, which already ends in a space; hence the lone question
  // mark in the expected row.
  EXPECT_EQ(run.row(1), std::string(22, ' ') + "Save to a file? Y or y for Yes ? Y");
  EXPECT_EQ(run.cursorRow(), 2);
  EXPECT_EQ(run.cursorColumn(), 1);
}

TEST_F(SessionTest, ReadLineEchoFollowsTheEditor) {
  struct Case {
    EntryKind kind;
    const char* keys;  // without the Enter
  };
  const Case cases[] = {
      {EntryKind::number, "12\b3"},   {EntryKind::number, "\b\b7"}, {EntryKind::text, "a\tb"},
      {EntryKind::text, "ab\t\b\bc"}, {EntryKind::number, "1x2,3"}, {EntryKind::text, "a,b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Each case gets a run of its own, so its prompt lands on row 1 and no key of an earlier case
    // is left over.
    DialogueRun fresh;
    fresh.type(c.keys).type("\n");
    Session& s = fresh.session();
    float number = -1;
    std::string text;
    if (c.kind == EntryKind::number) {
      s.readLine("N ", number);
    } else {
      s.readLine("T ", text);
    }
    // The expected echo is taken from the editor, so this test does not fix which keys a number or
    // a text accepts, only that the page agrees with it.
    const std::string shown = editorText(c.kind, c.keys);
    EXPECT_EQ(fresh.row(1), (c.kind == EntryKind::number ? "N ? " : "T ? ") + shown);
    EXPECT_EQ(fresh.cursorRow(), 2);
  }
}

TEST_F(SessionTest, ReadLineStoresTheNumber) {
  // Backspace takes the 2 away again, so the digits left are 1 and 3.
  display.type("12\b3\n");
  float number = 0;
  session.readLine("Parts ", number);
  EXPECT_EQ(number, 13.0F);
}

TEST_F(SessionTest, BackspaceErasesAcrossAWrappedRow) {
  const std::string prompt(95, 'p');  // prompt and "? " end on column 97
  // a, b and c fill columns 98 to 100, while d and e wrap onto row 2. The backspaces take e, d and
  // c, so the erasing has to climb back to row 1, where X then takes column 100.
  display.type("abcde\b\b\bX\n");
  std::string text;
  session.readLine(prompt, text);
  EXPECT_EQ(text, "abX");
  EXPECT_EQ(run.row(1), prompt + "? abX");
  // The line ended exactly at column 100: Enter leaves no empty row.
  EXPECT_EQ(run.row(2), "");
  EXPECT_EQ(run.cursorRow(), 2);
  EXPECT_EQ(run.cursorColumn(), 1);
}

TEST_F(SessionTest, BackspaceOfTheKeyThatWrappedLeavesNoEmptyRow) {
  const std::string prompt(95, 'p');  // "abc" fills the row to column 100, d wraps
  // Once d is erased the line ends at column 100 again, as if it had never wrapped. Enter must
  // therefore leave the cursor on row 2 and not on row 3.
  display.type("abcd\b\n");
  std::string text;
  session.readLine(prompt, text);
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(run.row(1), prompt + "? abc");
  EXPECT_EQ(run.row(2), "");
  EXPECT_EQ(run.cursorRow(), 2);
  EXPECT_EQ(run.cursorColumn(), 1);
}

TEST_F(SessionTest, LineStopsAt255Characters) {
  display.type(std::string(300, 'a')).type("\n");
  std::string text;
  session.readLine("", text);
  EXPECT_EQ(text, std::string(255, 'a'));
  // "? " and 255 characters take three rows; the 45 refused keys left no trace.
  EXPECT_EQ(run.row(1), "? " + std::string(98, 'a'));
  // The 98 characters beside "? ", these 100 and the 57 on the next row add up to 255.
  EXPECT_EQ(run.row(2), std::string(100, 'a'));
  EXPECT_EQ(run.row(3), std::string(57, 'a'));
  EXPECT_EQ(run.cursorRow(), 4);
}

TEST_F(SessionTest, ReadLineTakesPendingKeysFirst) {
  // The keys set aside by the pause must be handed out before c is fetched, or the letters would
  // be lost or come out in another order.
  display.typeAhead("ab").type("c\n");
  session.pauseSeconds(1);  // "a" ends the pause; "b" comes with it
  std::string text;
  session.readLine("", text);
  EXPECT_EQ(text, "abc");
}

TEST_F(SessionTest, KeyBufferKeepsFifteenKeys) {
  // Twenty keys are typed ahead: a to o fill the fifteen places and p to t are dropped. Enter is
  // scripted separately, so it is not among the dropped keys and the line can still end.
  display.typeAhead("abcdefghijklmnopqrst").type("\n");
  std::string text;
  session.readLine("", text);
  EXPECT_EQ(text, "abcdefghijklmno");
}

TEST_F(SessionTest, PauseRunsItsTimeWhenNoKeyComes) {
  // The idle time outlasts the pause, so x comes too late to cut it short.
  display.idle(std::chrono::seconds{5}).type("x");
  session.pauseSeconds(2);
  // ASSERT rather than EXPECT, because the next lines index the first pause and must not run on an
  // empty list.
  ASSERT_EQ(run.pauses.size(), 1U);
  EXPECT_EQ(run.pauses[0].seconds, 2.0F);
  EXPECT_EQ(run.pauses[0].waited, milliseconds{2000});
  EXPECT_FALSE(run.pauses[0].endedByKey);
  EXPECT_EQ(display.elapsed(), milliseconds{2000});
}

TEST_F(SessionTest, KeyEndsThePauseEarlyAndStaysPending) {
  display.idle(milliseconds{700}).type("r");
  session.pauseSeconds(2);
  ASSERT_EQ(run.pauses.size(), 1U);
  EXPECT_TRUE(run.pauses[0].endedByKey);
  // The pause may notice the key a little after it arrives, so the wait is held to a range of 10
  // ms instead of an exact figure.
  EXPECT_GE(run.pauses[0].waited, milliseconds{700});
  EXPECT_LT(run.pauses[0].waited, milliseconds{710});
  // Ending a pause does not use the key up: the next poll gives it once, and the poll after that
  // finds nothing.
  EXPECT_EQ(session.pollKey(), "r");
  EXPECT_EQ(session.pollKey(), "");
}

TEST_F(SessionTest, OddPauseLengthsDoNotWait) {
  // NaN compares false with every number, so it needs a case besides zero and the negative length:
  // a wait that ends only when a comparison turns true would never end.
  for (float seconds : {0.0F, -3.0F, std::nanf("")}) {
    session.pauseSeconds(seconds);
  }
  EXPECT_EQ(display.elapsed(), milliseconds{0});
  // A pause without any waiting is still recorded.
  EXPECT_EQ(run.pauses.size(), 3U);
}

TEST_F(SessionTest, PollKeyGivesOneCharacterPerKey) {
  display.typeAhead(
      "q\n\b\t\x1b"
      "R");
  EXPECT_EQ(session.pollKey(), "q");
  // Enter is scripted as a line feed but reaches the caller as a carriage return.
  EXPECT_EQ(session.pollKey(), "\r");
  EXPECT_EQ(session.pollKey().size(), 1U);  // Backspace
  EXPECT_EQ(session.pollKey().size(), 1U);  // Tab
  const std::string other = session.pollKey();
  // Guards the index in the next line, which needs at least one character.
  ASSERT_EQ(other.size(), 1U);
  // The value for Escape is left open; it only must not read as R or Q in either case.
  EXPECT_EQ(std::string("RrQq").find(other[0]), std::string::npos);
  EXPECT_EQ(session.pollKey(), "R");
}

TEST_F(SessionTest, EmptyPollReturnsAfterAShortWait) {
  EXPECT_EQ(session.pollKey(), "");
  // The short wait keeps a loop that polls for keys from spinning at full speed, and the upper
  // limit keeps such a loop responsive.
  EXPECT_GE(display.elapsed(), milliseconds{5});
  EXPECT_LE(display.elapsed(), milliseconds{20});
}

TEST_F(SessionTest, EndProgramShowsThePromptOnRow37AndWaitsForANewKey) {
  display.typeAhead("ab").type("z");
  // Printed on row 1 to show that the end prompt neither clears nor scrolls the page.
  session.printItem("last pass row", false);
  EXPECT_EQ(endStatus([&] { session.endProgram(); }), 0);
  EXPECT_EQ(run.row(37), "Press any key to continue");
  EXPECT_EQ(run.row(1), "last pass row");
  EXPECT_EQ(display.pendingEvents(), 0U);  // "z" answered the prompt, not the pending keys
}

TEST_F(SessionTest, KeysPendingBeforeTheEndPromptDoNotAnswerIt) {
  display.typeAhead("ab");
  // The two early keys are discarded and no further key is scripted, so the wait for a new one
  // runs the script dry instead of ending the program.
  EXPECT_THROW(session.endProgram(), ScriptExhausted);
}

TEST_F(SessionTest, ClosingTheWindowEndsWithTheFileFlushed) {
  display.closeWindow();
  session.openOutputFile("KNOT OUTPUT.txt");
  // The first flag adds a space after the item, as " 7" below becomes " 7 ", and the second ends
  // the line with CR LF.
  session.writeFileItem(" 5 Part 4 Bight Casa Knot", false, true);
  session.writeFileItem(" 1 L-R ", false, false);
  session.writeFileItem(" 7", true, false);
  float number = 0;
  // The close event takes effect here, where the session waits for input. The file is not closed
  // by the test, so the bytes checked next must have been written out by the ending itself.
  EXPECT_EQ(endStatus([&] { session.readLine("Parts ", number); }), 0);
  EXPECT_EQ(run.fileBytes(), " 5 Part 4 Bight Casa Knot\r\n 1 L-R  7 ");
}

TEST_F(SessionTest, ClosingTheWindowEndsAPauseAndTheEndPrompt) {
  display.closeWindow();
  EXPECT_EQ(endStatus([&] { session.pauseSeconds(2); }), 0);
  // The first session has already ended, so the end prompt is tried on a new one.
  DialogueRun second;
  second.display.closeWindow();
  EXPECT_EQ(endStatus([&] { second.session().endProgram(); }), 0);
}

TEST_F(SessionTest, FileThatCannotBeCreatedYesGoesOnWithoutTheFile) {
  run.answerErrorBox(true);
  session.openOutputFile("no such folder/KNOT OUTPUT.txt");
  // After Yes there is no open file; writing and closing must then pass quietly, without a second
  // box.
  session.writeFileItem("dropped", false, true);
  session.closeAllFiles();
  ASSERT_EQ(display.errorBoxes.size(), 1U);
  EXPECT_EQ(display.errorBoxes[0], (ShownBox{"Unhandled Error #76", "Path not found\nContinue?"}));
  EXPECT_FALSE(std::filesystem::exists(run.folder() / "no such folder"));
}

TEST_F(SessionTest, FileThatCannotBeCreatedNoEndsTheTool) {
  run.answerErrorBox(false);
  EXPECT_EQ(endStatus([&] { session.openOutputFile("no such folder/KNOT OUTPUT.txt"); }), 0);
  EXPECT_EQ(display.errorBoxes.size(), 1U);
}

TEST_F(SessionTest, AFailedWriteIsReportedOnce) {
  run.answerErrorBox(true);
  // A Linux device that opens normally but refuses every write for lack of space, so the failure
  // comes from writing and not from opening.
  session.openOutputFile("/dev/full");
  const std::string block(64 * 1024, 'x');
  // 64 blocks of 64 KiB make 4 MiB, enough to overflow an ordinary stream buffer, so many writes
  // follow the first failure and none of them may raise another box.
  for (int i = 0; i < 64; ++i) session.writeFileItem(block, false, true);
  session.closeAllFiles();
  ASSERT_EQ(display.errorBoxes.size(), 1U);
  EXPECT_EQ(display.errorBoxes[0].caption, "Unhandled Error #61");
  EXPECT_EQ(display.errorBoxes[0].message, "Disk full\nContinue?");
}

TEST_F(SessionTest, AFailedWriteAnsweredNoEndsTheTool) {
  run.answerErrorBox(false);
  session.openOutputFile("/dev/full");
  const std::string block(64 * 1024, 'x');
  // The closing is inside the call as well, since buffering decides whether the failure shows in
  // the loop or only there.
  const std::optional<int> status = endStatus([&] {
    for (int i = 0; i < 64; ++i) session.writeFileItem(block, false, true);
    session.closeAllFiles();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(display.errorBoxes.size(), 1U);
}

TEST_F(SessionTest, ReopeningEmptiesTheFile) {
  session.openOutputFile("KNOT OUTPUT.txt");
  session.writeFileItem("first run", false, false);
  session.closeAllFiles();
  // Opening alone has to empty the file, because nothing is written before it is closed again.
  session.openOutputFile("KNOT OUTPUT.txt");
  session.closeAllFiles();
  EXPECT_TRUE(run.fileExists());
  EXPECT_EQ(run.fileBytes(), "");
}

TEST_F(SessionTest, RaiseErrorAsksAndEndsOnNo) {
  // The answers are used in order: Yes lets the first error return, No makes the second end the
  // program.
  run.answerErrorBox(true).answerErrorBox(false);
  EXPECT_EQ(endStatus([&] { session.raiseError(9); }), std::nullopt);
  EXPECT_EQ(endStatus([&] { session.raiseError(9); }), 0);
  ASSERT_EQ(display.errorBoxes.size(), 2U);
  EXPECT_EQ(display.errorBoxes[0],
            (ShownBox{"Unhandled Error #9", std::string(errorMessage(9)) + "\nContinue?"}));
}

TEST_F(SessionTest, CriticalErrorShowsItsBoxAndEndsWithStatus1) {
  // No answer is scripted, as this box offers no choice. It is recorded under messages, apart from
  // the error boxes that ask whether to continue.
  EXPECT_EQ(endStatus([&] { session.showCriticalError("Critical Error #1", "Out of memory"); }), 1);
  ASSERT_EQ(display.messages.size(), 1U);
  EXPECT_EQ(display.messages[0], (ShownBox{"Critical Error #1", "Out of memory"}));
}

TEST_F(SessionTest, ImagesAreFoundInTheWorkingDirectoryAndFreedOnce) {
  std::filesystem::create_directories(run.folder() / "sources");
  // The temporary stream is destroyed at the end of this statement, so the file is complete and
  // closed before it is loaded.
  std::ofstream(run.folder() / "sources/BW30ICO.BMP") << "BM";
  const std::int32_t icon = session.loadImage("sources/BW30ICO.BMP");
  // Loading the same file again gives a second handle, which has to be freed on its own.
  const std::int32_t other = session.loadImage("sources/BW30ICO.BMP");
  // Handles lie below -1 because -1 itself reports a failed load.
  EXPECT_LT(icon, -1);
  EXPECT_EQ(session.loadImage("sources/missing.bmp"), -1);
  EXPECT_EQ(display.loadedImages.at(0), (run.folder() / "sources/BW30ICO.BMP").string());
  session.setWindowIcon(icon);
  session.freeImage(icon);
  session.freeImage(icon);
  session.setWindowIcon(icon);  // freed: not passed on
  // Only the second image is still held here, and the repeated call finds nothing left to free.
  session.freeAllImages();
  session.freeAllImages();
  EXPECT_EQ(display.windowCalls, (std::vector<std::string>{"setIcon " + std::to_string(icon),
                                                           "freeImage " + std::to_string(icon),
                                                           "freeImage " + std::to_string(other)}));
}

TEST_F(SessionTest, RestartResetsTheDisplayAndClosesTheFile) {
  session.openOutputFile("KNOT OUTPUT.txt");
  session.writeFileItem("kept", false, false);
  session.restartProgram();
  EXPECT_EQ(display.windowCalls, std::vector<std::string>{"reset"});
  EXPECT_EQ(run.fileBytes(), "kept");
}

TEST_F(SessionTest, SetUpTextPageGivesAFreshPage) {
  session.printItem("old", true);
  session.setUpTextPage();
  EXPECT_EQ(display.windowCallCount("showPage"), 1);
  EXPECT_EQ(run.row(1), "");
  EXPECT_EQ(run.cursorRow(), 1);
}

TEST_F(SessionTest, APromptIsOnScreenBeforeTheWait) {
  display.type("\n");
  std::string text;
  session.readLine("Choose one of the above ", text);
  EXPECT_GE(display.presents, 1);
}

TEST(DialogueRunTest, RunEndsWhereTheDialogueEndsOrTheScriptRunsOut) {
  DialogueRun ended;
  ended.closeWindow();
  ended.run();
  EXPECT_TRUE(ended.ended());
  EXPECT_EQ(ended.exitStatus(), 0);
  EXPECT_EQ(ended.rows().size(), 37U);

  // With nothing scripted, the first question already runs out of input. run() returns normally in
  // that case too, so ended() is what tells the two outcomes apart.
  DialogueRun exhausted;
  exhausted.run();
  EXPECT_FALSE(exhausted.ended());
}

// A display whose clock moves 1 ms every time it is read, as if printing took time.
class TickingDisplay : public testing::ScriptedDisplay {
 public:
  Clock::time_point now() override {
    ticks_ += milliseconds{1};
    return Clock::time_point{} + ticks_;
  }
  std::optional<DisplayEvent> nextEvent(milliseconds timeout) override {
    // Counting these calls measures the pumps, since the session fetches window events through
    // this function.
    ++eventCalls;
    return ScriptedDisplay::nextEvent(timeout);
  }
  int eventCalls = 0;

 private:
  milliseconds ticks_{0};
};

TEST(SessionPrinting, PumpsAndPresentsOnlyEvery15Milliseconds) {
  TickingDisplay display;
  testing::RecordingShell shell;
  Session session(display, shell, ".");
  for (int i = 0; i < 3000; ++i) session.printItem("x", i % 50 == 0);
  // Each print reads the clock once and each pump once more: one pump per 15 ms of prints.
  EXPECT_GE(display.eventCalls, 3000 / 16 - 1);
  // The limits are 186 and 215, on either side of the 200 pumps that 3000 ms at 15 ms each would
  // give.
  EXPECT_LE(display.eventCalls, 3000 / 14 + 1);
  EXPECT_LE(display.presents, display.eventCalls);
  EXPECT_GE(display.presents, 1);
}

// A display whose clock the test sets, as fast or slow printing would move it.
class SetClockDisplay : public testing::ScriptedDisplay {
 public:
  Clock::time_point now() override { return time; }
  std::optional<DisplayEvent> nextEvent(milliseconds timeout) override {
    ++eventCalls;
    return ScriptedDisplay::nextEvent(timeout);
  }
  Clock::time_point time{};
  int eventCalls = 0;
};

// The clock is read less often while printing is quick; once printing turns slow, the pumps must
// still come every 15 ms, and the first of them must not wait long.
TEST(SessionPrinting, PumpsEvery15MillisecondsAfterQuickPrinting) {
  SetClockDisplay display;
  testing::RecordingShell shell;
  Session session(display, shell, ".");
  // A long stretch of quick printing lets the session stretch the gap between its clock readings,
  // which is the state the slow prints below start from.
  for (int i = 0; i < 100000; ++i) session.printItem("x", false);  // no time passes
  EXPECT_EQ(display.eventCalls, 0);
  int firstPumpAt = -1;
  int pumpsLater = 0;
  for (int i = 0; i < 8000; ++i) {
    // Time moves before the print, so print i happens at i + 1 ms and index 14 is the first at
    // which 15 ms have gone by.
    display.time += milliseconds{1};
    const int before = display.eventCalls;
    session.printItem("x", false);
    if (display.eventCalls > before && firstPumpAt < 0) firstPumpAt = i;
    // Counting starts at print 5000, once the session has had time to adapt, and covers the last
    // 3000 prints.
    if (i >= 5000) pumpsLater += display.eventCalls - before;
  }
  EXPECT_GE(firstPumpAt, 14);
  EXPECT_LE(firstPumpAt, 5000);
  EXPECT_GE(pumpsLater, 3000 / 16 - 1);
  EXPECT_LE(pumpsLater, 3000 / 15 + 1);
}

// The save question of a Casa knot of 5 Parts and 4 Bights, answered "Y".
constexpr const char* casaSaved = "1\n5\n4\nY\n";

// Each row is searched by itself, so a text broken across two rows is not found.
bool pageShows(const DialogueRun& run, std::string_view text) {
  for (const std::string& row : run.rows()) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(DialogueThroughSession, FileThatCannotBeCreatedYesStillTracesOnScreen) {
  DialogueRun run;
  // A directory that already has the file's name makes the creation fail, here with error 75 and
  // not the 76 of a missing folder.
  std::filesystem::create_directory(run.folder() / "KNOT OUTPUT.txt");
  // Three idle seconds outlast the two-second pause, so Q is read after the tracing and x is left
  // for the end prompt.
  run.type(casaSaved).answerErrorBox(true).idle(std::chrono::seconds{3}).type("Qx");
  run.run();
  EXPECT_TRUE(run.ended());
  ASSERT_EQ(run.display.errorBoxes.size(), 1U);
  EXPECT_EQ(run.display.errorBoxes[0].caption, "Unhandled Error #75");
  EXPECT_TRUE(pageShows(run, "Casa Knot"));
  EXPECT_TRUE(pageShows(run, "R-L"));
  EXPECT_EQ(run.row(37), "Press any key to continue");
  EXPECT_TRUE(std::filesystem::is_directory(run.folder() / "KNOT OUTPUT.txt"));
  ASSERT_EQ(run.pauses.size(), 1U);
  EXPECT_EQ(run.pauses[0].waited, milliseconds{2000});
  EXPECT_EQ(run.shell.commands.size(), 1U);
}

TEST(DialogueThroughSession, FileThatCannotBeCreatedNoEndsBeforeThePause) {
  DialogueRun run;
  std::filesystem::create_directory(run.folder() / "KNOT OUTPUT.txt");
  // No keys follow the No, so a dialogue that went on would run out of script and ended() would be
  // false.
  run.type(casaSaved).answerErrorBox(false);
  run.run();
  EXPECT_TRUE(run.ended());
  EXPECT_EQ(run.exitStatus(), 0);
  EXPECT_EQ(run.display.errorBoxes.size(), 1U);
  EXPECT_TRUE(run.pauses.empty());
  EXPECT_TRUE(run.shell.commands.empty());
  EXPECT_FALSE(pageShows(run, "Casa Knot"));
}

TEST(DialogueThroughSession, KeyDuringThePauseEndsItAndWaitsForFinish) {
  DialogueRun run;
  run.type(casaSaved).type("Q").type("x");
  run.run();
  ASSERT_EQ(run.pauses.size(), 1U);
  EXPECT_TRUE(run.pauses[0].endedByKey);
  EXPECT_LT(run.pauses[0].waited, milliseconds{2000});
  // The Q was kept through the tracing and quit at once; the x answered the end prompt.
  EXPECT_TRUE(run.ended());
  EXPECT_TRUE(pageShows(run, "R-L"));
  EXPECT_EQ(run.row(37), "Press any key to continue");
  EXPECT_EQ(run.display.pendingEvents(), 0U);
}

TEST(DialogueThroughSession, ClosingTheWindowAtAPromptEndsTheTool) {
  DialogueRun run;
  // The window closes at the Bights question, before the save question is reached, which is why no
  // file may exist.
  run.type("1\n5\n").closeWindow();
  run.run();
  EXPECT_TRUE(run.ended());
  EXPECT_EQ(run.exitStatus(), 0);
  EXPECT_FALSE(run.fileExists());
}

}  // namespace
}  // namespace braidwick
