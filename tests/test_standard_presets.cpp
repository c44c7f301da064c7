// The names and start values that the presets give a standard knot, from the choices made in the
// menus and the size of its grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "calculator/calculator_state.h"
#include "calculator/dialogue.h"
#include "platform/platform.h"
#include "platform/session.h"
#include "support/dialogue_run.h"
#include "support/scripted_display.h"

namespace braidwick {
namespace {

// The order of the members matters: display and shell must exist before platform is built from
// them. No output file is opened in these tests, so the common temporary folder will do.
struct Bench {
  testing::ScriptedDisplay display;
  testing::RecordingShell shell;
  Session platform{display, shell, std::filesystem::temp_directory_path()};
};

// What the menus and the Parts question have left: the choices, the names of the menu presets,
// the parity of the Parts and the grid's last row.
struct Chosen {
  // The first six values are given by position in every case. The names default to "", so a kind
  // without a menu preset can leave them out.
  float family, kind, second, third;
  float partsParity;
  float gridRows;
  const char* fanName = "";
  const char* hoodName = "";
  const char* hornName = "";
  const char* seriesText = "";
};

// Fields not named here keep the defaults of a new CalculatorState, as the tests do not run the
// menus that come before the presets.
CalculatorState stateFor(const Chosen& c) {
  CalculatorState state;
  state.knotFamily = c.family;
  state.standardKind = c.kind;
  state.secondBoundary = c.second;
  state.thirdBoundary = c.third;
  state.partsParity = c.partsParity;
  state.gridRows = c.gridRows;
  state.fanName = c.fanName;
  state.hoodName = c.hoodName;
  state.hornName = c.hornName;
  state.seriesText = c.seriesText;
  return state;
}

// The expected values are written by position in this order, which presetsOf has to follow.
struct Presets {
  std::string leadWords, twoPassName, threePassName, strandCode, seriesText, boundaryLabel,
      secondBoundaryText, thirdBoundaryText, rightToLeftLetter;
  float startRow, startColumn, bottomTurnRow, leftToRightFlipStart, rightToLeftFlipStart,
      flipCounter, flipInterval, row, column, runLength;
  // The defaulted comparison checks every field for exact equality. That suits the floats here,
  // since the expected start values are whole numbers.
  bool operator==(const Presets&) const = default;
};

// GoogleTest uses this operator to print both sides when a comparison fails. The quotes make
// trailing blanks visible, and many of the names end in one.
std::ostream& operator<<(std::ostream& out, const Presets& p) {
  return out << '"' << p.leadWords << "\" \"" << p.twoPassName << "\" \"" << p.threePassName
             << "\" " << p.strandCode << " \"" << p.seriesText << "\" \"" << p.boundaryLabel
             << "\" \"" << p.secondBoundaryText << "\" \"" << p.thirdBoundaryText << "\" R-L "
             << p.rightToLeftLetter << " | start " << p.startRow << "," << p.startColumn
             << " bottom " << p.bottomTurnRow << " flip starts " << p.leftToRightFlipStart << ","
             << p.rightToLeftFlipStart << " counter " << p.flipCounter << " interval "
             << p.flipInterval << " first cell " << p.row << "," << p.column << " run "
             << p.runLength;
}

// Values are matched to fields by place alone. Two strings or two floats in the wrong order would
// still compile, and a case would then compare the wrong things.
Presets presetsOf(const CalculatorState& s) {
  return {s.leadWords,
          s.twoPassName,
          s.threePassName,
          s.strandCode,
          s.seriesText,
          s.boundaryLabel,
          s.secondBoundaryText,
          s.thirdBoundaryText,
          s.rightToLeftLetter,
          s.startRow,
          s.startColumn,
          s.bottomTurnRow,
          s.leftToRightFlipStart,
          s.rightToLeftFlipStart,
          s.flipCounter,
          s.flipInterval,
          s.row,
          s.column,
          s.runLength};
}

TEST(StandardPresets, SetNamesAndStartValuesForEveryKindOfKnot) {
  struct Case {
    const char* what;
    Chosen chosen;
    Presets expected;
  };
  const std::string pineapple = "Pineapple ";
  const std::string sobre = "Pineapple-Sobre Pineapple ";
  const std::string label = " Bight-Boundary ";
  // The bottom turn row is counted back from the last grid row, by a distance that depends on the
  // knot. A two-pass 2--2 turns 4 rows above it: 15 - 4 = 11, and 24 - 4 = 20 for family 2.6. In
  // the Fan, parity 1 gives "Gaucho" and the letter U, while parity 2 gives "Headhunter" and O.
  // The answer 4.6 takes the start values of the Fan but keeps U, where the answer 5 has O.
  const Case cases[] = {
      {"two-pass Herringbone 5/4",
       {2, 1, 6, 0, 2, 15},
       {"Standard Herringbone ", "", "", "FLP", "", "", "", "", "U", 3, 3, 13, 1, 1, -1, 2, 1, 1,
        1}},
      {"three-pass Herringbone 5/4",
       {3, 1, 6, 6, 2, 24},
       {"Standard Herringbone ", "", "", "FRS", "", "", "", "", "U", 5, 3, 20, 0, 0, -2, 3, 3, 1,
        1}},
      {"two-pass Pineapple 2--2 5/4",
       {2, 2, 2, 0, 2, 15},
       {"Standard ", pineapple, "", "FRP", "Type S1", label, "2--2", "", "U", 5, 5, 11, 0, 0, -3, 2,
        1, 1, 1}},
      {"three-pass Pineapple 2--2, third row 1, 5/4",
       {3, 2, 2, 1, 2, 24},
       {"Standard ", pineapple, pineapple, "FRS", "Type S1", label, "2--2", "3--2", "U", 9, 7, 18,
        0, 0, -5, 3, 3, 1, 1}},
      {"three-pass Pineapple 1--2, third row 2, 5/4",
       {3, 2, 3, 2, 2, 24},
       {"Standard ", pineapple, pineapple, "FRP", "Type S3", label, "1--2", "1--3", "U", 1, 1, 16,
        0, 0, 1, 3, 1, 1, 1}},
      {"three-pass Pineapple-Sobre 1--1 made 2--2, third row 3, 6/5 made 8/5",
       {3, 3, 2, 3, 1, 33},
       {"Standard ", sobre, sobre, "FRP", "Type S2", label, "2--2", "2--1", "O", 7, 7, 31, 0, 0, -5,
        3, 1, 1, 1}},
      {"two-pass Fan 6/5",
       {2, 4, 5, 0, 1, 17, "Headhunter - Fan "},
       {"Gaucho - Fan ", "", "", "FLP", "", "", "", "", "U", 3, 3, 15, 0, 1, -1, 2, 1, 1, 1}},
      {"two-pass Fan 5/4",
       {2, 4, 5, 0, 2, 15, "Headhunter - Fan "},
       {"Headhunter - Fan ", "", "", "FLP", "", "", "", "", "O", 3, 3, 13, 0, 1, -1, 2, 1, 1, 1}},
      {"three-pass Fan 5/4",
       {3, 4, 5, 5, 2, 24, "Headhunter - Fan "},
       {"Headhunter - Fan ", "", "", "FLP", "", "", "", "", "O", 5, 3, 20, 0, 1, -1, 3, 3, 1, 1}},
      {"three-pass Hood 6/5",
       {3, 5, 6, 4, 1, 27, "", "Hood ", "", "Type S3 "},
       {"Standard ", "", "Hood - Sobre Hood ", "FLP", "Type S3 ", "", "", "", "O", 6, 4, 24, 1, 1,
        -2, 3, 3, 1, 1}},
      {"three-pass Horn 7/4",
       {3, 6, 6, 7, 2, 30, "", "", "Horn ", "Series 1"},
       {"Standard ", "", "Horn ", "FRP", "Series 1", "", "", "", "U", 8, 8, 23, 0, 0, -6, 3, 1, 1,
        1}},
      {"three-pass Pineapple 1--2 with a typed third answer 4",
       {3, 2, 3, 4, 2, 24},
       {"Standard ", pineapple, "", "FLP", "Type S2", label, "1--2", "", "U", 6, 4, 21, 1, 1, -2, 3,
        3, 1, 2}},
      {"two-pass Pineapple with a typed second answer 5",
       {2, 2, 5, 0, 2, 15},
       {"", "", "", "FLP", "", "", "", "", "O", 3, 3, 13, 0, 1, -1, 2, 1, 1, 1}},
      {"second answer 2.5 selects 2--2",
       {2, 2, 2.5F, 0, 2, 15},
       {"Standard ", pineapple, "", "FRP", "Type S1", label, "2--2", "", "U", 5, 5, 11, 0, 0, -3, 2,
        1, 1, 1}},
      {"second answer 3.5 selects 2--1",
       {2, 2, 3.5F, 0, 2, 15},
       {"Standard ", pineapple, "", "FRP", "Type S2", label, "2--1", "", "U", 5, 5, 15, 0, 0, -3, 2,
        1, 1, 1}},
      {"second answer 4.5 selects 2--1",
       {2, 2, 4.5F, 0, 2, 15},
       {"Standard ", pineapple, "", "FRP", "Type S2", label, "2--1", "", "U", 5, 5, 15, 0, 0, -3, 2,
        1, 1, 1}},
      {"second answer 4.6 selects the Fan's preset, not its letters",
       {2, 2, 4.6F, 0, 2, 15},
       {"", "", "", "FLP", "", "", "", "", "U", 3, 3, 13, 0, 1, -1, 2, 1, 1, 1}},
      {"family 2.6: a three-pass grid set up as two-pass",
       {2.6F, 2, 2, 1, 2, 24},
       {"Standard ", pineapple, "", "FRP", "Type S1", label, "2--2", "", "U", 5, 5, 20, 0, 0, -3, 2,
        1, 1, 1}},
  };
  for (const Case& c : cases) {
    // A new bench for each case keeps the list of error boxes from carrying over, so the check at
    // the end speaks for one case only.
    Bench bench;
    CalculatorState state = stateFor(c.chosen);
    setStandardPresets(state, bench.platform);
    EXPECT_EQ(presetsOf(state), c.expected) << c.what;
    // This and the next four values follow the same rule in every case, so they are checked here
    // and not repeated in the table.
    EXPECT_EQ(state.topTurnRow, state.startRow) << c.what;
    EXPECT_EQ(state.leftToRightLetter, "U") << c.what;
    EXPECT_EQ(state.currentLetter, "U") << c.what;
    EXPECT_EQ(state.rowStep, 1) << c.what;
    // This is the digit zero and not the letter O that stands for a run, so no run has been given
    // its letter yet.
    EXPECT_EQ(state.runLetter, "0") << c.what;
    EXPECT_TRUE(bench.display.errorBoxes.empty()) << c.what;
  }
}

TEST(StandardPresets, TheThirdKnotTextsFollowTheSecondBoundaryExactly) {
  struct Case {
    float second;
    const char* texts[3];
    const char* typeTexts[3];
  };
  // Only a second boundary of exactly 2 gets the first set of texts. 2.5 gets the set of 3,
  // although the second knot's own text for 2.5 is still "2--2".
  const Case cases[] = {
      {2, {"3--2", "1--2", "2--1"}, {"Type S1", "Type S1", "Type S2"}},
      {2.5F, {"3--3", "1--3", "3--1"}, {"Type S1", "Type S2", "Type S3"}},
      {3, {"3--3", "1--3", "3--1"}, {"Type S1", "Type S2", "Type S3"}},
  };
  for (const Case& c : cases) {
    Bench bench;
    // The third answer is 1 throughout, yet all three texts are expected to be filled in,
    // whichever one the knot goes on to use.
    CalculatorState state = stateFor({3, 2, c.second, 1, 2, 24});
    setStandardPresets(state, bench.platform);
    EXPECT_EQ(state.thirdBoundary1, c.texts[0]) << c.second;
    EXPECT_EQ(state.thirdBoundary2, c.texts[1]) << c.second;
    EXPECT_EQ(state.thirdBoundary3, c.texts[2]) << c.second;
    EXPECT_EQ(state.typeText1, c.typeTexts[0]) << c.second;
    EXPECT_EQ(state.typeText2, c.typeTexts[1]) << c.second;
    EXPECT_EQ(state.typeText3, c.typeTexts[2]) << c.second;
  }
}

TEST(StandardPresets, ANegativeSelectorIsReportedAndTheHerringboneRowServes) {
  Bench bench;
  // The second boundary picks the row of presets in a two-pass knot, so -1 is a selector that
  // matches none.
  CalculatorState two = stateFor({2, 2, -1, 0, 2, 15});
  setStandardPresets(two, bench.platform);
  // ASSERT is needed because the next line reads the first box, which must exist.
  ASSERT_EQ(bench.display.errorBoxes.size(), 1U);
  EXPECT_EQ(bench.display.errorBoxes[0].caption, "Unhandled Error #5");
  // Once the box is answered the work goes on with the two-pass Herringbone values: FLP, start row
  // 3 and a left-to-right flip start of 1.
  EXPECT_EQ(two.strandCode, "FLP");
  EXPECT_EQ(two.startRow, 3);
  EXPECT_EQ(two.leftToRightFlipStart, 1);

  // In a three-pass knot a negative third boundary has the same effect, even though the second
  // boundary, 6, is valid. The three-pass Herringbone values are used: FRS, start column 3 and
  // counter -2.
  CalculatorState three = stateFor({3, 2, 6, -2, 2, 24});
  setStandardPresets(three, bench.platform);
  // The bench is the same as above, so its list now holds both boxes.
  ASSERT_EQ(bench.display.errorBoxes.size(), 2U);
  EXPECT_EQ(three.strandCode, "FRS");
  EXPECT_EQ(three.startColumn, 3);
  EXPECT_EQ(three.flipCounter, -2);

  // From here on the box is answered with false, which ends the program: the same input as in the
  // first part now throws ProgramEnded and does not fall back to the Herringbone.
  bench.display.answerErrorBox(false);
  CalculatorState ended = stateFor({2, 2, -1, 0, 2, 15});
  EXPECT_THROW(setStandardPresets(ended, bench.platform), ProgramEnded);
}

}  // namespace
}  // namespace braidwick
