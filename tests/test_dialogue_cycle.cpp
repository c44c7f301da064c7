// The frame of a run: the reset, start-up with its icon and banner, the first menu and its
// dispatch, and the wait for R or Q at the end, as a table of transitions and through the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calculator/calculator_state.h"
#include "calculator/dialogue.h"
#include "support/dialogue_run.h"
#include "support/stage_platform.h"

namespace braidwick {
namespace {

using testing::DialogueRun;
using testing::ScriptEnded;
using testing::StagePlatform;

// Columns count from 1, as on the page, so at(27, "Type of Knot") puts 26 blanks before the text.
// The column must be at least 1: a 0 would give -1, which the cast turns into a huge length that
// std::string refuses by throwing.
std::string at(int column, const std::string& text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

// Compares whole rows, so the wanted row needs its leading blanks, as at() makes them; text inside
// a longer row does not count as a match.
bool pageHas(const DialogueRun& run, const std::string& row) {
  const std::vector<std::string> rows = run.rows();
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// Eleven rows, blank ones included. Below the two banner rows they fill rows 3 to 13 with the
// question on row 14; printed a second time they fill rows 15 to 25 with the question on row 26.
// Adding or removing a row here shifts those numbers in the page tests.
const std::vector<std::string> firstMenuRows = {
    "",
    "",
    "",
    at(27, "Type of Knot"),
    at(25, "1. Casa Knot"),
    at(25, "2. Standard Two Pass Knot"),
    at(25, "3. Standard Three Pass Knot"),
    at(25, "4. Gaucho or Headhunters Knot"),
    "",
    at(12, "AFTER THE PROGRAM RUNS PRESS R TO RUN AGAIN, OR Q TO QUIT"),
    "",
};
const std::string banner1 = at(20, "Braidwick 2.0 By Veltmar");
const std::string banner2 = at(17, "Works out the Overs and Unders of every pass of a knot");

// Rows first to first + count - 1 of the page.
std::vector<std::string> rowsFrom(const DialogueRun& run, int first, int count) {
  std::vector<std::string> rows;
  for (int r = first; r < first + count; ++r) rows.push_back(run.row(r));
  return rows;
}

// One stage run on its own: what it is fed and where it must lead. The numbers and keys have to be
// used up exactly, so a row also fixes how many answers the stage reads.
struct Transition {
  const char* name;
  StageFunction stage;
  std::vector<float> numbers;
  std::vector<std::string> keys;
  Next to;
};

TEST(DialogueCycle, Transitions) {
  const Next casa{DialogueStage::partsQuestion, Entry::start};
  const Next standard{DialogueStage::standardMenu};
  const Next gaucho{DialogueStage::gauchoMenu};
  const Next restart{DialogueStage::startUp};
  // The first menu splits its range at the halves: 1.4 still goes to the Casa questions, 1.5 up to
  // 3.49 to the standard menu, 3.5 up to 4 to the Gaucho menu. Below 1 or above 4 the stage asks
  // again itself, which is why such rows hold a second number. An empty entry is fed as 0.
  const std::vector<Transition> table = {
      {"startUp", startUp, {}, {}, {DialogueStage::firstMenu}},
      {"firstMenu 1", firstMenu, {1}, {}, casa},
      {"firstMenu 1.4", firstMenu, {1.4F}, {}, casa},
      {"firstMenu 1.5", firstMenu, {1.5F}, {}, standard},
      {"firstMenu 2", firstMenu, {2}, {}, standard},
      {"firstMenu 2.5", firstMenu, {2.5F}, {}, standard},
      {"firstMenu 3.49", firstMenu, {3.49F}, {}, standard},
      {"firstMenu 3.5", firstMenu, {3.5F}, {}, gaucho},
      {"firstMenu 4", firstMenu, {4}, {}, gaucho},
      {"firstMenu 0.99 then 1", firstMenu, {0.99F, 1}, {}, casa},
      {"firstMenu 4.01 then 2", firstMenu, {4.01F, 2}, {}, standard},
      {"firstMenu empty then 4", firstMenu, {0, 4}, {}, gaucho},
      {"finish R", finish, {}, {"R"}, restart},
      {"finish r", finish, {}, {"r"}, restart},
      {"finish other keys dropped", finish, {}, {"", "x", "", "Y", "r"}, restart},
  };
  for (const Transition& t : table) {
    CalculatorState state;
    StagePlatform platform;
    platform.numbers.assign(t.numbers.begin(), t.numbers.end());
    platform.keys.assign(t.keys.begin(), t.keys.end());
    EXPECT_EQ(t.stage(state, platform, Entry::start), t.to) << t.name;
    // A number or key left over would mean the stage settled too early, for instance by accepting
    // 0.99 without reading the 1 behind it.
    EXPECT_TRUE(platform.numbers.empty()) << t.name;
    EXPECT_TRUE(platform.keys.empty()) << t.name;
  }
}

TEST(DialogueCycle, FinishEndsTheToolOnQ) {
  for (const char* key : {"Q", "q"}) {
    CalculatorState state;
    StagePlatform platform;
    // The x must be dropped and the Q or q must end the run, so of the three keys just the R is
    // left in the queue.
    platform.keys = {"x", key, "R"};
    // Ending is reported by an exception, so finish returns no next stage in this case.
    EXPECT_THROW(finish(state, platform, Entry::start), ProgramEnded);
    EXPECT_EQ(platform.keys.size(), 1U) << "nothing is read after " << key;
    EXPECT_EQ(platform.calls.back(), "endProgram");
  }
}

TEST(DialogueCycle, FinishClosesTheFileOnlyWhenSaving) {
  struct Case {
    const char* answer;
    bool closes;
  };
  // Only the single letter Y or y counts as saving; "YES" is treated like "N".
  for (const Case& c : {Case{"Y", true}, Case{"y", true}, Case{"N", false}, Case{"YES", false}}) {
    CalculatorState state;
    state.saveAnswer = c.answer;
    // A leftover from the run before, there to show that the restart wipes the state.
    state.parts = 7;
    StagePlatform platform;
    platform.keys = {"r"};
    ASSERT_EQ(finish(state, platform, Entry::start), Next{DialogueStage::startUp});
    std::vector<std::string> expected;
    // A saving run closes its file before the restart, and the reset then closes all files once
    // more, so closeAllFiles appears twice. Without saving, just the reset's call is there.
    if (c.closes) expected.emplace_back("closeAllFiles");
    expected.insert(expected.end(), {"restartProgram", "closeAllFiles", "freeAllImages"});
    EXPECT_EQ(platform.calls, expected) << c.answer;
    EXPECT_EQ(state.parts, 0) << "the restart clears every field";
    EXPECT_EQ(state.saveAnswer, "");
  }
}

TEST(DialogueCycle, ClearVariablesResetsTheRunAndItsResources) {
  CalculatorState state;
  // Each field starts away from its cleared value, otherwise the checks below would pass even if
  // nothing were reset.
  state.iconImage = -7;
  state.knotFamily = 3;
  state.parts = 7;
  state.saveAnswer = "Y";
  state.columnCode = "2-3-3-2";
  state.markingSubroutine = 1;
  // An assertion, because finding the grid gone afterwards proves nothing unless it existed first.
  ASSERT_TRUE(state.knotGrid.create(8, 10));
  StagePlatform platform;
  clearVariables(state, platform);
  EXPECT_EQ(state.iconImage, 0);
  EXPECT_EQ(state.knotFamily, 0);
  EXPECT_EQ(state.parts, 0);
  EXPECT_EQ(state.saveAnswer, "");
  EXPECT_EQ(state.columnCode, "");
  EXPECT_EQ(state.markingSubroutine, 0);
  EXPECT_FALSE(state.knotGrid.created());
  // The list is exact: the icon's handle gets no freeImage of its own, since freeAllImages covers
  // it.
  EXPECT_EQ(platform.calls, (std::vector<std::string>{"closeAllFiles", "freeAllImages"}));
}

TEST(DialogueCycle, StartUpSetsTheIconOnlyFromAReadableImage) {
  // The first two calls are those of the reset. They follow the icon's calls in the expected list,
  // so the icon is dealt with before the variables are cleared.
  const std::vector<std::string> frame = {
      "closeAllFiles", "freeAllImages", "setWindowTitle Braidwick 2.0 By Veltmar",
      "centreWindow",  "setUpTextPage", "setColors 0 15",
      "clearScreen",
  };
  struct Case {
    std::int32_t handle;
    std::vector<std::string> iconCalls;
  };
  // With handle -5 the image becomes the icon and is freed straight after. With -1 nothing was
  // loaded, so there must be neither a setWindowIcon nor a freeImage call.
  const Case cases[] = {
      {-5, {"setWindowIcon -5", "freeImage -5"}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    CalculatorState state;
    state.knotFamily = 2;
    StagePlatform platform;
    platform.imageHandle = c.handle;
    ASSERT_EQ(startUp(state, platform, Entry::start), Next{DialogueStage::firstMenu});
    std::vector<std::string> expected = {"loadImage sources/BW30ICO.BMP"};
    expected.insert(expected.end(), c.iconCalls.begin(), c.iconCalls.end());
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(platform.calls, expected) << c.handle;
    EXPECT_EQ(state.iconImage, 0);
    EXPECT_EQ(state.knotFamily, 0);
    EXPECT_EQ(platform.rows, (std::vector<std::string>{
                                 std::string(19, ' ') + "Braidwick 2.0 By Veltmar",
                                 std::string(16, ' ') +
                                     "Works out the Overs and Unders of every pass of a knot"}));
  }
}

TEST(DialogueCycle, FirstMenuKeepsTheChoiceAsTyped) {
  // The menu picks a branch by range but must not round what it stores: 2.5 leads to the standard
  // menu and still stays 2.5 in the state.
  for (float choice : {1.5F, 2.5F, 3.5F, 1.4F}) {
    CalculatorState state;
    StagePlatform platform;
    platform.numbers = {choice};
    firstMenu(state, platform, Entry::start);
    EXPECT_EQ(state.knotFamily, choice);
  }
}

TEST(DialogueCycle, FirstMenuOutOfRangeIsPrintedAgainBelowTheOld) {
  CalculatorState state;
  StagePlatform platform;
  // One answer only, so the second question finds the script empty and throws. That stops the
  // stage with both menus still recorded.
  platform.numbers = {4.01F};
  EXPECT_THROW(firstMenu(state, platform, Entry::start), ScriptEnded);
  EXPECT_EQ(platform.prompts,
            (std::vector<std::string>{"Choose one of the above ", "Choose one of the above "}));
  // Eleven menu rows, the answered question, then eleven menu rows again make 23. The second
  // question adds none because it got no answer.
  ASSERT_EQ(platform.rows.size(), 23U);
  // The 23 characters skipped are the blanks before column 24. This platform records a number with
  // six decimals, not as it was typed.
  EXPECT_EQ(platform.rows[11].substr(23), "Choose one of the above ? 4.010000");
  for (int i = 12; i < 15; ++i) EXPECT_EQ(platform.rows[i], "") << i;
  EXPECT_EQ(platform.rows[15], std::string(26, ' ') + "Type of Knot");
  // Nothing may clear the screen between the two menus, or the first one would be lost.
  EXPECT_TRUE(std::find(platform.calls.begin(), platform.calls.end(), "clearScreen") ==
              platform.calls.end());
}

TEST(DialoguePage, FirstPageAfterTheStart) {
  DialogueRun run;
  // No Enter follows, so the entry is still open when the run stops and the cursor can be checked
  // behind the typed digit.
  run.type("2");
  run.run();
  EXPECT_EQ(run.row(1), banner1);
  EXPECT_EQ(run.row(2), banner2);
  EXPECT_EQ(rowsFrom(run, 3, 11), firstMenuRows);
  EXPECT_EQ(run.row(14), at(24, "Choose one of the above ? 2"));
  EXPECT_EQ(run.cursorRow(), 14);
  // The question with its answer is 27 characters long and starts in column 24, so it ends in
  // column 50 and the cursor stands in 51.
  EXPECT_EQ(run.cursorColumn(), 51);
  EXPECT_EQ(run.display.titles, std::vector<std::string>{"Braidwick 2.0 By Veltmar"});
}

TEST(DialoguePage, FirstMenuChoicesReachTheirStages) {
  const std::string casa = at(10, "How many Parts and Bights do you wish to have in this Knot?");
  const std::string standard = at(25, "Type of Standard Knot");
  const std::string gaucho = at(25, "1. A Column Coded Knot");
  struct Case {
    const char* typed;
    float knotFamily;
    std::string shown;
  };
  const Case cases[] = {
      {"1.4\n", 1.4F, casa},     {"1\n", 1, casa},        {"1.5\n", 1.5F, standard},
      {"2.5\n", 2.5F, standard}, {"3.5\n", 3.5F, gaucho}, {"4\n", 4, gaucho},
  };
  // Each script stops right after the choice, so the dialogue is left waiting in the next stage
  // and that stage's text is on the page.
  for (const Case& c : cases) {
    DialogueRun run;
    run.type(c.typed);
    run.run();
    EXPECT_FALSE(run.ended());
    EXPECT_EQ(run.state.knotFamily, c.knotFamily) << c.typed;
    EXPECT_TRUE(pageHas(run, c.shown)) << c.typed;
  }
}

TEST(DialoguePage, FirstMenuOutOfRangeIsPrintedAgainBelowTheOldOne) {
  for (const char* typed : {"0.99\n", "4.01\n", "\n"}) {
    DialogueRun run;
    run.type(typed);
    run.run();
    EXPECT_EQ(run.row(1), banner1) << typed;
    EXPECT_EQ(rowsFrom(run, 3, 11), firstMenuRows) << typed;
    EXPECT_EQ(rowsFrom(run, 15, 11), firstMenuRows) << typed;
    // The question's closing blank is missing here because row() drops trailing blanks.
    EXPECT_EQ(run.row(26), at(24, "Choose one of the above ?")) << typed;
    EXPECT_EQ(run.cursorRow(), 26);
  }
}

TEST(DialoguePage, RestartShowsTheFirstMenuWithEveryFieldReset) {
  DialogueRun run;
  // A Casa knot of 7 Parts and 5 Bights, not saved. The idle time lets the pause after the trace
  // pass before keys arrive; then x is dropped and R restarts.
  run.type("1\n7\n5\nN\n").idle(std::chrono::seconds{3}).type("xR");
  run.run();
  EXPECT_EQ(run.row(1), banner1);
  EXPECT_EQ(run.row(2), banner2);
  EXPECT_EQ(rowsFrom(run, 3, 11), firstMenuRows);
  EXPECT_EQ(run.row(14), at(24, "Choose one of the above ?"));
  // The first knot's trace had filled the rows below the menu, so a blank row here shows that the
  // page was cleared.
  EXPECT_EQ(run.row(15), "");
  EXPECT_EQ(run.display.windowCallCount("reset"), 1);
  // Once for the first start and once for the restart, as start-up centres the window each time.
  EXPECT_EQ(run.display.windowCallCount("centre"), 2);
  EXPECT_EQ(run.state.parts, 0);
  EXPECT_EQ(run.state.bights, 0);
  EXPECT_EQ(run.state.knotFamily, 0);
  EXPECT_EQ(run.state.gridRows, 0);
  EXPECT_EQ(run.state.saveAnswer, "");
  EXPECT_EQ(run.state.currentLetter, "");
  EXPECT_EQ(run.state.passNumber, 0);
  EXPECT_FALSE(run.state.knotGrid.created());
}

TEST(DialoguePage, AfterRestartAKnotOfAnotherFamilyIsTraced) {
  DialogueRun run;
  run.type("1\n7\n5\nN\n").idle(std::chrono::seconds{3}).type("R");
  // The second knot needs a new grid, which must be creatable after the first one was released. Q
  // has no key behind it, so the end prompt stays on the page.
  run.type("4\n2\n7\n5\nN\n").idle(std::chrono::seconds{3}).type("Q");
  run.run();
  EXPECT_TRUE(run.display.errorBoxes.empty());
  EXPECT_EQ(run.state.knotFamily, 4);
  EXPECT_TRUE(run.state.knotGrid.created());
  // Parts + 1, so 8 for 7 Parts.
  EXPECT_EQ(run.state.gridRows, 8);
  EXPECT_EQ(run.row(37), "Press any key to continue");
}

TEST(DialoguePage, QuitLeavesTheLastPassRowAndShowsTheEndPrompt) {
  for (const char* keys : {"q", "Qx"}) {
    DialogueRun run;
    run.type("1\n7\n5\nN\n").idle(std::chrono::seconds{3}).type(keys);
    run.run();
    // For "q" the second character is the string's closing null, so the comparison is valid and
    // false: that run is still waiting at the end prompt, and its exit status reads -1.
    EXPECT_EQ(run.ended(), keys[1] == 'x') << "the end prompt waits for one key";
    EXPECT_EQ(run.exitStatus(), run.ended() ? 0 : -1);
    EXPECT_EQ(run.row(37), "Press any key to continue");
    EXPECT_EQ(run.row(1), " 7 Part 5 Bight Casa Knot");
    // A knot has 2 x Bights passes, so with 5 Bights pass 10 is the last one.
    EXPECT_EQ(run.row(16).substr(0, 8), "10 R-L  ");
  }
}

// Keys typed while the pause and the tracing run wait for the end: other keys are dropped there,
// and R, r, Q or q acts as soon as it comes.
TEST(DialoguePage, KeysTypedDuringThePauseActAtTheEnd) {
  DialogueRun run;
  // There is no idle time here, so all four keys are already waiting before the end is reached; a,
  // 1 and N are dropped and r restarts.
  run.type("1\n7\n5\nN\n").type("a1Nr");
  run.run();
  EXPECT_EQ(run.row(1), banner1);
  EXPECT_EQ(run.display.windowCallCount("reset"), 1);
}

}  // namespace
}  // namespace braidwick
