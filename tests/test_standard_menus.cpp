// The standard-knot menu, the two Bight-Boundary menus and the presets: where each answer leads,
// what the presets set, and where the menus stand on the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/calculator_state.h"
#include "calculator/dialogue.h"
#include "support/dialogue_run.h"
#include "support/stage_platform.h"

namespace braidwick {
namespace {

using testing::DialogueRun;
using testing::StagePlatform;

// The move to the Parts question names its entry, while the four below leave it to the default in
// Next. The expected values must follow suit if a stage begins to return another entry.
constexpr Next partsQuestionStart{DialogueStage::standardPartsQuestion, Entry::start};
constexpr Next standardAgain{DialogueStage::standardMenu};
constexpr Next secondMenu{DialogueStage::secondBoundaryMenu};
constexpr Next thirdMenu{DialogueStage::thirdBoundaryMenu};
constexpr Next startUpAgain{DialogueStage::startUp};

// The stages are called directly with one queued number, so only the returned step is checked here
// and no page is involved.
TEST(StandardMenus, Transitions) {
  struct Transition {
    const char* name;
    StageFunction stage;
    float knotFamily;
    float secondBoundary;
    float answer;
    Next to;
  };
  // Answers need not be whole, and the values next to each limit show where the choice changes. In
  // the standard menu 1.49 is still the Herringbone and 1.5 already leads to the boundary menu. 3
  // leads there too, but 3.5 is a preset. 6.5 is still a knot, while 6.75 goes back to the start.
  // The second menu skips the third only when the family is exactly 2, so 2.4 and 4 both go on to
  // it.
  const Transition table[] = {
      {"standard 1", standardMenu, 3, 0, 1, partsQuestionStart},
      {"standard 1.49", standardMenu, 3, 0, 1.49F, partsQuestionStart},
      {"standard 1.5", standardMenu, 3, 0, 1.5F, secondMenu},
      {"standard 2.5", standardMenu, 3, 0, 2.5F, secondMenu},
      {"standard 3", standardMenu, 2, 0, 3, secondMenu},
      {"standard 3.5", standardMenu, 3, 0, 3.5F, partsQuestionStart},
      {"standard 4.5", standardMenu, 3, 0, 4.5F, partsQuestionStart},
      {"standard 5 unlisted for two passes", standardMenu, 2, 0, 5, partsQuestionStart},
      {"standard 6.5", standardMenu, 3, 0, 6.5F, partsQuestionStart},
      {"standard 6.75", standardMenu, 3, 0, 6.75F, startUpAgain},
      {"standard 7", standardMenu, 2, 0, 7, startUpAgain},
      {"standard 0.99", standardMenu, 3, 0, 0.99F, standardAgain},
      {"standard 7.01", standardMenu, 3, 0, 7.01F, standardAgain},
      {"standard empty", standardMenu, 3, 0, 0, standardAgain},
      {"standard negative", standardMenu, 3, 0, -1, standardAgain},
      {"second 1, two passes", secondBoundaryMenu, 2, 0, 1, partsQuestionStart},
      {"second 5, two passes", secondBoundaryMenu, 2, 0, 5, partsQuestionStart},
      {"second 1.5, three passes", secondBoundaryMenu, 3, 0, 1.5F, thirdMenu},
      {"second 5, three passes", secondBoundaryMenu, 3, 0, 5, thirdMenu},
      {"second, Gaucho family", secondBoundaryMenu, 4, 0, 2, thirdMenu},
      {"second, family 2.4", secondBoundaryMenu, 2.4F, 0, 2, thirdMenu},
      {"second 0.99", secondBoundaryMenu, 3, 0, 0.99F, secondMenu},
      {"second 5.01", secondBoundaryMenu, 2, 0, 5.01F, secondMenu},
      {"third 1", thirdBoundaryMenu, 3, 2, 1, partsQuestionStart},
      {"third 4 unlisted", thirdBoundaryMenu, 3, 2, 4, partsQuestionStart},
      {"third 0.99", thirdBoundaryMenu, 3, 2, 0.99F, thirdMenu},
      {"third 4.01", thirdBoundaryMenu, 3, 5, 4.01F, thirdMenu},
  };
  for (const Transition& t : table) {
    CalculatorState state;
    state.knotFamily = t.knotFamily;
    state.secondBoundary = t.secondBoundary;
    StagePlatform platform;
    platform.numbers.push_back(t.answer);
    EXPECT_EQ(t.stage(state, platform, Entry::start), t.to) << t.name;
    // The stage has to use up its one answer. A number left over would mean that it moved on
    // without asking.
    EXPECT_TRUE(platform.numbers.empty()) << t.name;
  }
}

// The choice is kept as typed; the presets set their fields, and only their fields.
TEST(StandardMenus, PresetsSetWhatTheirChoiceNames) {
  struct Case {
    float knotFamily;
    float choice;
    float secondBoundary, thirdBoundary;
    const char* fanName;
    const char* hoodName;
    const char* hornName;
    const char* seriesText;
  };
  // The Herringbone and the Fan give the third boundary a value only when the family is exactly 3:
  // the Fan sets 5 and 5 there, but 5 and 0 for families 2 and 2.4. The Hood and the Horn set it
  // in two-pass knots as well. The choice 4.5 is still a Fan, and 5.5 is already a Horn.
  const Case cases[] = {
      {3, 1, 6, 6, "", "", "", ""},
      {2, 1, 6, 0, "", "", "", ""},
      {4, 1, 6, 0, "", "", "", ""},
      {2.4F, 1.2F, 6, 0, "", "", "", ""},
      {3, 4, 5, 5, "Headhunter - Fan ", "", "", ""},
      {3, 3.5F, 5, 5, "Headhunter - Fan ", "", "", ""},
      {2, 4.5F, 5, 0, "Headhunter - Fan ", "", "", ""},
      {2.4F, 4, 5, 0, "Headhunter - Fan ", "", "", ""},
      {3, 5, 6, 4, "", "Hood ", "", "Type S3 "},
      {2, 5, 6, 4, "", "Hood ", "", "Type S3 "},
      {3, 6, 6, 7, "", "", "Horn ", "Series 1"},
      {2, 5.5F, 6, 7, "", "", "Horn ", "Series 1"},
      {4, 6.5F, 6, 7, "", "", "Horn ", "Series 1"},
  };
  for (const Case& c : cases) {
    CalculatorState state;
    state.knotFamily = c.knotFamily;
    StagePlatform platform;
    platform.numbers.push_back(c.choice);
    // ASSERT ends the test here, since the fields below mean nothing if the menu led somewhere
    // else.
    ASSERT_EQ(standardMenu(state, platform, Entry::start), partsQuestionStart) << c.choice;
    const std::string which = std::to_string(c.knotFamily) + " / " + std::to_string(c.choice);
    // The typed number is stored without rounding, so 4.5 stays 4.5 even though it picks the
    // preset of 4.
    EXPECT_EQ(state.standardKind, c.choice) << which;
    EXPECT_EQ(state.secondBoundary, c.secondBoundary) << which;
    EXPECT_EQ(state.thirdBoundary, c.thirdBoundary) << which;
    EXPECT_EQ(state.fanName, c.fanName) << which;
    EXPECT_EQ(state.hoodName, c.hoodName) << which;
    EXPECT_EQ(state.hornName, c.hornName) << which;
    EXPECT_EQ(state.seriesText, c.seriesText) << which;
  }
}

TEST(StandardMenus, TypedBoundariesAreKeptAsTyped) {
  CalculatorState state;
  state.knotFamily = 3;
  // The standard menu is not run here, so its choice is put in by hand. The boundary menus must
  // leave the value alone.
  state.standardKind = 2.5F;
  StagePlatform platform;
  // The numbers are used in this order: 5 goes to the second menu and 4 to the third.
  platform.numbers = {5, 4};
  ASSERT_EQ(secondBoundaryMenu(state, platform, Entry::start), thirdMenu);
  ASSERT_EQ(thirdBoundaryMenu(state, platform, Entry::start), partsQuestionStart);
  EXPECT_EQ(state.standardKind, 2.5F);
  EXPECT_EQ(state.secondBoundary, 5);
  EXPECT_EQ(state.thirdBoundary, 4);
  // A typed second boundary of 5 is the same value that the Fan preset stores, but the name stays
  // empty because it comes from the standard menu.
  EXPECT_EQ(state.fanName, "");
  EXPECT_EQ(state.hoodName, "");
  EXPECT_EQ(state.seriesText, "");
}

// Columns count from 1, so at(25, text) puts 24 blanks in front of the text. A column below 1
// would turn into a huge size in the cast.
std::string at(int column, const std::string& text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

// The text is 24 characters long. Placed at column 25 it ends at column 48, and after one blank
// the answer is echoed from column 50. Placed at column 20, the echo begins at column 45.
const std::string question = "Choose one of the above?";

TEST(StandardMenusOnThePage, ThreePassMenuListsHoodAndHorn) {
  DialogueRun run;
  // There is no line end after 6.2, so the answer is still being typed and the menu stays on the
  // page with its echo.
  run.type("3\n6.2").run();
  const std::vector<std::string> expected = {
      "",
      "",
      at(25, "Type of Standard Knot"),
      at(25, "1. Standard Herringbone Knot"),
      at(25, "2. Standard Pineapple Knot"),
      at(25, "3. Standard Pineapple-Sobre Knot (Even Number Parts)"),
      at(25, "4. (Headhunters or Gaucho) - Fan Knot"),
      at(25, "5. Standard Hood Knot"),
      at(25, "6. Standard Horn Knot"),
      at(25, "7. Go back to first Menu"),
      "",
      at(25, question + " 6.2"),
      "",
  };
  for (std::size_t r = 0; r < expected.size(); ++r) {
    EXPECT_EQ(run.row(static_cast<int>(r) + 1), expected[r]) << "row " << r + 1;
  }
  EXPECT_EQ(run.cursorRow(), 12);
  // Three characters echoed from column 50 leave the cursor at column 53.
  EXPECT_EQ(run.cursorColumn(), 53);  // the echo began at column 50
}

TEST(StandardMenusOnThePage, HoodAndHornAreListedOnlyForExactlyThreePasses) {
  // Family 4 asks three more questions before this menu, which the answers 5, 5 and 4 get past.
  for (const char* keys : {"2\n", "2.4\n", "4\n5\n5\n4\n"}) {
    DialogueRun run;
    run.type(keys).run();
    EXPECT_EQ(run.row(3), at(25, "Type of Standard Knot")) << keys;
    EXPECT_EQ(run.row(7), at(25, "4. (Headhunters or Gaucho) - Fan Knot")) << keys;
    // With choices 5 and 6 left out, the last line moves up two rows but keeps its number 7, and
    // the question moves from row 12 to row 10.
    EXPECT_EQ(run.row(8), at(25, "7. Go back to first Menu")) << keys;
    EXPECT_EQ(run.row(9), "") << keys;
    EXPECT_EQ(run.row(10), at(25, question)) << keys;
    EXPECT_EQ(run.cursorColumn(), 50) << keys;
  }
}

TEST(StandardMenusOnThePage, AnAnswerOutOfRangeShowsTheSameMenuOnAClearedPage) {
  DialogueRun run;
  run.type("3\n0.99\n").run();
  EXPECT_EQ(run.row(3), at(25, "Type of Standard Knot"));
  EXPECT_EQ(run.row(12), at(25, question));
  // An empty row below the question, and a question without an echo, show that the page was
  // cleared and the menu not printed a second time underneath.
  EXPECT_EQ(run.row(13), "");
  // The answer is stored before its range is checked, so a refused number remains in the field
  // until the next answer.
  EXPECT_EQ(run.state.standardKind, 0.99F);
}

TEST(StandardMenusOnThePage, SecondKnotMenu) {
  DialogueRun run;
  // The 4 is not followed by a line end, which keeps this menu on the page. It lists four choices,
  // although the stage also accepts 5.
  run.type("3\n2\n4").run();
  const std::vector<std::string> expected = {
      "",
      "",
      at(15, "Position of Bight-Boundries for Second Knot"),
      at(20, "1. Bight - Boundary 1--1 Type 1 Pineapple"),
      at(20, "2. Bight - Boundary 2--2 (Type 1 Standard Pineapple)"),
      at(20, "3. Bight - Boundary 1--2"),
      at(20, "4. Bight - Boundary 2--1 Type 2 Pineapple"),
      "",
      at(20, question + " 4"),
      "",
  };
  for (std::size_t r = 0; r < expected.size(); ++r) {
    EXPECT_EQ(run.row(static_cast<int>(r) + 1), expected[r]) << "row " << r + 1;
  }
  EXPECT_EQ(run.cursorColumn(), 46);  // the echo began at column 45
}

TEST(StandardMenusOnThePage, ThirdKnotMenuShowsTheSetOfTheSecondBoundary) {
  // Set A belongs to a second boundary of exactly 1 or 2. The other accepted answers show set B,
  // even 1.5, which lies between those two.
  const std::vector<std::string> setA = {
      at(20, "1. Bight - Boundary 3--2 Type 1 Pineapple"),
      at(20, "2. Bight - Boundary 1--2"),
      at(20, "3. Bight - Boundary 2--1 Type 2 Pineapple"),
  };
  const std::vector<std::string> setB = {
      at(20, "1. Bight - Boundary 3--3 Type 2 Pineapple"),
      at(20, "2. Bight - Boundary 1--3"),
      at(20, "3. Bight - Boundary 3--1 Type 3 Pineapple"),
  };
  struct Case {
    const char* keys;
    // The cases refer to the two lists above and do not copy them, so the lists must outlive the
    // table.
    const std::vector<std::string>& set;
  };
  // The last answers of each script are out of range, so the same set is shown again.
  const Case cases[] = {
      {"3\n2\n1\n", setA},   {"3\n3\n2\n", setA},       {"3\n2\n2\n4.01\n", setA},
      {"3\n2\n3\n", setB},   {"3\n3\n4\n0.99\n", setB}, {"3\n2\n5\n", setB},
      {"3\n2\n1.5\n", setB},
  };
  for (const Case& c : cases) {
    DialogueRun run;
    run.type(c.keys).run();
    EXPECT_EQ(run.row(1), "") << c.keys;
    EXPECT_EQ(run.row(2), "") << c.keys;
    EXPECT_EQ(run.row(3), at(15, "Position of Bight - Boundaries for Third Knot")) << c.keys;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(run.row(4 + static_cast<int>(i)), c.set[i]) << c.keys;
    }
    EXPECT_EQ(run.row(7), "") << c.keys;
    // The question stands at column 25 here, five columns to the right of the choices. In the
    // second-knot menu the two line up.
    EXPECT_EQ(run.row(8), at(25, question)) << c.keys;
    EXPECT_EQ(run.cursorColumn(), 50) << c.keys;
  }
}

TEST(StandardMenusOnThePage, EveryAcceptedPathEndsAtTheStandardPartsQuestion) {
  const std::string heading = at(5, "How many Parts and Bights do you want in the Primary Knot?");
  // The last script has family 4, which is not exactly 2, so it must also answer the third-knot
  // menu before it reaches the Parts question.
  for (const char* keys : {"2\n1\n", "2\n2\n3\n", "2\n5\n", "3\n3\n5\n4\n", "3\n4\n", "3\n6\n",
                           "4\n5\n5\n4\n2\n3\n1\n"}) {
    DialogueRun run;
    run.type(keys).run();
    EXPECT_EQ(run.row(4), heading) << keys;
  }
}

TEST(StandardMenusOnThePage, ChoiceSevenStartsAgainWithEveryFieldReset) {
  // 6.75 lies above the last knot choice and within the range of the menu, so it acts like 7.
  for (const char* keys : {"3\n7\n", "2\n6.75\n"}) {
    DialogueRun run;
    run.type(keys).run();
    EXPECT_EQ(run.row(1), at(20, "Braidwick 2.0 By Veltmar")) << keys;
    // Both fields held typed values, 3 and 7 or 2 and 6.75, before the return. Zero in both shows
    // that the start cleared them and did not just print its page again.
    EXPECT_EQ(run.state.knotFamily, 0) << keys;
    EXPECT_EQ(run.state.standardKind, 0) << keys;
  }
}

}  // namespace
}  // namespace braidwick
