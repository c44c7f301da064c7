// The Gaucho and Headhunter family: its menu, the pattern entry of a column-coded knot and the
// set-up, each run on its own over the scripted front end, and whole knots traced and saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "calculator/dialogue.h"
#include "platform/session.h"
#include "platform/values.h"
#include "support/dialogue_run.h"
#include "support/scripted_display.h"
#include "support/size_messages.h"

namespace braidwick {
namespace {

using testing::RecordingShell;
using testing::ScriptedDisplay;

// One stage at a time over a Session, with the state set up by the test.
class GauchoStage : public ::testing::Test {
 protected:
  // The text page must be set up before a stage prints. The members below are already built when
  // this body runs.
  GauchoStage() { session.setUpTextPage(); }

  std::string row(int r) const { return session.page().rowText(r); }

  ScriptedDisplay display;
  RecordingShell shell;
  // Built from display and shell, so it has to stay declared after them: members are constructed
  // in the order of their declaration.
  Session session{display, shell, std::filesystem::temp_directory_path()};
  CalculatorState state;
};

// The title and choices start in column 25 and the question in column 24. Unlike the first menu's
// question, this one has no blank before its question mark.
TEST_F(GauchoStage, MenuStandsWhereItBelongs) {
  display.type("3\n");
  gauchoMenu(state, session, Entry::start);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(row(r), "") << r;
  const std::string indent(24, ' ');
  EXPECT_EQ(row(5), indent + "Type of Gaucho or Headhunter Knot");
  EXPECT_EQ(row(6), indent + "1. A Column Coded Knot");
  EXPECT_EQ(row(7), indent + "2. Two Pass Gaucho or Headhunter Knot");
  EXPECT_EQ(row(8), indent + "3. Three Pass Gaucho or Headhunter Knot");
  EXPECT_EQ(row(9), indent + "4. Four Pass Gaucho or Headhunter Knot");
  EXPECT_EQ(row(10), "");
  EXPECT_EQ(row(11), std::string(23, ' ') + "Choose one of the above? 3");
}

// Valid choices run from 1 to 5. Only exactly 1 leads to the pattern entry; 1.25 already asks for
// a size. Out of range, the stage names itself as the next stage, whereas the first menu asks
// again within one call.
TEST_F(GauchoStage, MenuChoiceLeadsOn) {
  struct Case {
    const char* typed;
    float gauchoKind;
    Next next;
  };
  const Next again{DialogueStage::gauchoMenu};
  const Next pattern{DialogueStage::columnCodeEntry};
  const Next size{DialogueStage::partsQuestion, Entry::start};
  const Case cases[] = {
      {"0", 0, again},     {"0.9", 0.9F, again},  {"5.1", 5.1F, again}, {"-1", -1, again},
      {"1", 1, pattern},   {"1.25", 1.25F, size}, {"1.5", 1.5F, size},  {"2", 2, size},
      {"2.5", 2.5F, size}, {"3.5", 3.5F, size},   {"4.5", 4.5F, size},  {"5", 5, size},
  };
  for (const Case& c : cases) {
    CalculatorState fresh;
    display.type(std::string(c.typed) + "\n");
    EXPECT_EQ(gauchoMenu(fresh, session, Entry::start), c.next) << c.typed;
    // The choice is stored as typed even when it is turned away, so 5.1 stays in the state until
    // the next answer replaces it.
    EXPECT_EQ(fresh.gauchoKind, c.gauchoKind) << c.typed;
  }
}

TEST_F(GauchoStage, PatternEntryAsksThenShowsParts) {
  display.type("2-3-3-2\n4\n");
  // Parts follow from the pattern as 1 + 2 + 3 + 3 + 2 = 11 and Bights have just been typed, so
  // the Parts stage is entered at its parityTest and not at its start.
  EXPECT_EQ(columnCodeEntry(state, session, Entry::start),
            (Next{DialogueStage::partsQuestion, Entry::parityTest}));
  // The page was cleared for the Parts; the pattern rows are gone.
  EXPECT_EQ(row(1), "Parts must equal 11");
  EXPECT_EQ(row(2), "How many Bights do you wish in the Knot? 4");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(state.columnCode, "2-3-3-2");
  EXPECT_EQ(state.bights, 4);
}

TEST_F(GauchoStage, PatternEntryRowsBeforeTheParts) {
  // Without Enter the entry still waits, so its rows can be looked at.
  display.type("2-3");
  // The exception leaves the stage in the middle of the entry, before the page is cleared for the
  // Parts.
  EXPECT_THROW(columnCodeEntry(state, session, Entry::start), testing::ScriptExhausted);
  EXPECT_EQ(row(1), "Describe the pattern to be used (E.G. 2-3-3-2)");
  EXPECT_EQ(row(2), "Notice to use dashes to seperate pattern");
  EXPECT_EQ(row(3), "Enter pattern here? 2-3");
}

// Characters 1, 3, 5 and so on are read as groups. Parts are 1 plus their digits, and a character
// that is no digit adds 0. "12-3" gives the 1 and the dash, so 2 groups and 1 + 1 + 0 = 2 Parts.
// 255 nines give 128 groups and 1 + 128 x 9 = 1153 Parts.
TEST_F(GauchoStage, PatternIsReadAtItsOddPositions) {
  struct Case {
    std::string pattern;
    float groupCount;
    float parts;
    const char* lastChar;
  };
  const Case cases[] = {
      {"2-3-3-2", 4, 11, "2"},
      {"2-3-3", 3, 9, "3"},
      {"", 0, 1, ""},
      {"2332", 2, 6, "3"},  // without dashes only positions 1 and 3 count
      {"12-3", 2, 2, "-"},  // the 2 falls between positions, the dash counts 0
      {"-2-3", 2, 1, "-"},  // every odd position holds a dash
      {"7", 1, 8, "7"},
      {"a-9", 2, 10, "9"},
      {std::string(255, '9'), 128, 1153, "9"},  // the longest line the entry takes
  };
  for (const Case& c : cases) {
    CalculatorState fresh;
    display.type(c.pattern + "\n5\n");
    columnCodeEntry(fresh, session, Entry::start);
    EXPECT_EQ(fresh.groupCount, c.groupCount) << c.pattern;
    EXPECT_EQ(fresh.parts, c.parts) << c.pattern;
    // The last character read stays in the state; for the empty pattern nothing is read and it
    // stays empty.
    EXPECT_EQ(fresh.codeChar, c.lastChar) << c.pattern;
    // The first character of formatNumber is the blank in a positive number's sign place. The row
    // shows the number without it, so it is cut off here. Row 1 holds for each case because the
    // page is cleared before the Parts are shown.
    EXPECT_EQ(row(1), "Parts must equal " + formatNumber(c.parts).substr(1)) << c.pattern;
  }
}

// The fields up to groupCount go into the state before the set-up; those after it are what the
// set-up must leave there.
struct SetUpCase {
  float gauchoKind;
  float parts;
  std::string columnCode;
  float groupCount;  // as the pattern entry left it
  const char* typeText;
  const char* nameText;
  float flipInterval;
  const char* rightToLeftLetter;
  float groupCountAfter;
};

// For a pass knot the set-up divides Parts - 1 by the choice as typed. An even whole result makes
// a Gaucho knot with letter U, anything else a Headhunter knot with letter O: 4 / 2 = 2 is even, 6
// / 2 = 3 is odd, 6 / 2.5 = 2.4 is not whole. A column-coded knot takes U or O from an even or odd
// number of groups, and its first flip interval from the pattern's first character.
TEST_F(GauchoStage, SetUpChoosesBranchAndKnot) {
  // The name and interval come from the kind of knot, the division from the typed choice: 1.5 is a
  // two-pass knot with interval 2, yet 6 is divided by 1.5. The choices 1.25, 4.75 and 5 match no
  // pass knot and land in the column-coded branch, where an empty pattern gives interval 0.
  const SetUpCase cases[] = {
      {2, 5, "", 0, "Two Pass", " Gaucho Knot", 2, "U", 2},
      {2, 7, "", 0, "Two Pass", " Headhunter Knot", 2, "O", 3},
      {1.5F, 7, "", 0, "Two Pass", " Gaucho Knot", 2, "U", 4},         // 6 / 1.5
      {2.5F, 7, "", 0, "Two Pass", " Headhunter Knot", 2, "O", 2.4F},  // 6 / 2.5
      {3, 7, "", 0, "Three Pass", " Gaucho Knot", 3, "U", 2},
      {3, 10, "", 0, "Three Pass", " Headhunter Knot", 3, "O", 3},
      {4, 9, "", 0, "Four Pass", " Gaucho Knot", 4, "U", 2},
      {4, 5, "", 0, "Four Pass", " Headhunter Knot", 4, "O", 1},
      {3.5F, 15, "", 0, "Four Pass", " Gaucho Knot", 4, "U", 4},  // 14 / 3.5
      {4.5F, 10, "", 0, "Four Pass", " Gaucho Knot", 4, "U", 2},  // 9 / 4.5
      {3.5F, 11, "", 0, "Four Pass", " Headhunter Knot", 4, "O", 10.0F / 3.5F},
      {4, 1, "", 0, "Four Pass", " Gaucho Knot", 4, "U", 0},
      {2, -3, "", 0, "Two Pass", " Gaucho Knot", 2, "U", -2},  // even below zero
      {2, -1, "", 0, "Two Pass", " Headhunter Knot", 2, "O", -1},
      {1, 11, "2-3-3-2", 4, " Column Coded", " Knot", 2, "U", 4},
      {1, 9, "2-3-3", 3, " Column Coded", " Knot", 2, "O", 3},
      {1, 1, "", 0, " Column Coded", " Knot", 0, "U", 0},
      {1, 6, "-23-2", 3, " Column Coded", " Knot", 0, "O", 3},
      {1, 11, "9-1", 2, " Column Coded", " Knot", 9, "U", 2},
      {1.25F, 7, "", 0, " Column Coded", " Knot", 0, "U", 0},
      {4.75F, 7, "", 0, " Column Coded", " Knot", 0, "U", 0},
      {5, 7, "", 0, " Column Coded", " Knot", 0, "U", 0},
  };
  for (const SetUpCase& c : cases) {
    CalculatorState s;
    s.gauchoKind = c.gauchoKind;
    s.parts = c.parts;
    s.bights = 4;
    s.columnCode = c.columnCode;
    s.groupCount = c.groupCount;
    s.gridRows = c.parts + 1;
    // The column-coded branch has to move this back to 3, since character 1 is already used as the
    // first interval and the next group stands at 3. The pass knots do not read a pattern and
    // leave the 9 alone.
    s.codePosition = 9;  // where the pattern entry's reading stopped
    setUpGauchoKnot(s, session);
    const std::string label = std::to_string(c.gauchoKind) + " " + std::to_string(c.parts);
    EXPECT_EQ(s.gauchoTypeText, c.typeText) << label;
    EXPECT_EQ(s.gauchoNameText, c.nameText) << label;
    EXPECT_EQ(s.flipInterval, c.flipInterval) << label;
    EXPECT_EQ(s.rightToLeftLetter, c.rightToLeftLetter) << label;
    EXPECT_EQ(s.groupCount, c.groupCountAfter) << label;
    // The type text begins with a blank only in this branch, because the header prints it straight
    // after the pattern.
    const bool columnCoded = std::string(c.typeText) == " Column Coded";
    EXPECT_EQ(s.codePosition, columnCoded ? 3 : 9) << label;
    EXPECT_EQ(s.codeLength, columnCoded ? static_cast<float>(c.columnCode.size()) : 0) << label;
    EXPECT_EQ(s.codeStep, columnCoded ? 2 : 0) << label;
  }
}

TEST_F(GauchoStage, SetUpGivesStartValues) {
  state.gauchoKind = 4;
  state.parts = 9;
  state.bights = 5;
  state.gridRows = 10;
  // These three are set to 7 so that the zeros checked below must come from the set-up and not
  // from a fresh state.
  state.flipCounter = 7;
  state.leftToRightFlipStart = 7;
  state.rightToLeftFlipStart = 7;
  setUpGauchoKnot(state, session);
  EXPECT_EQ(state.row, 1);
  EXPECT_EQ(state.column, 1);
  EXPECT_EQ(state.topTurnRow, 1);
  // The bottom turn is on the grid's last row, which is Parts + 1 = 10 here, while the top turn is
  // on row 1.
  EXPECT_EQ(state.bottomTurnRow, 10);
  EXPECT_EQ(state.runLength, 1);
  EXPECT_EQ(state.leftToRightLetter, "U");
  // A trace begins with a left-to-right pass, so the current letter starts as that direction's
  // letter.
  EXPECT_EQ(state.currentLetter, "U");
  // The character 0 as text, which is neither U nor O, so it cannot be taken for the letter of a
  // run.
  EXPECT_EQ(state.runLetter, "0");
  EXPECT_EQ(state.rowStep, 1);
  EXPECT_EQ(state.passNumber, 1);
  EXPECT_EQ(state.flipCounter, 0);
  EXPECT_EQ(state.startRow, 1);
  EXPECT_EQ(state.startColumn, 1);
  EXPECT_EQ(state.leftToRightFlipStart, 0);
  EXPECT_EQ(state.rightToLeftFlipStart, 0);
  EXPECT_EQ(state.bottomReached, 0);
}

TEST_F(GauchoStage, SetUpClearsThePageForTheHeader) {
  // Without this row a set-up that printed its header without clearing the page first would pass
  // as well.
  session.printItem("left over", true);
  state.gauchoKind = 1;
  state.parts = 11;
  state.bights = 4;
  state.columnCode = "2-3-3-2";
  state.groupCount = 4;
  state.gridRows = 12;
  setUpGauchoKnot(state, session);
  EXPECT_EQ(row(1), " 11 Part 4 Bight");
  EXPECT_EQ(row(2), "2-3-3-2 Column Coded Knot");
  EXPECT_EQ(row(3), "");
  // The cursor is left at the start of the row below the header, so what is printed next follows
  // on directly.
  EXPECT_EQ(session.page().cursorRow(), 3);
  EXPECT_EQ(session.page().cursorColumn(), 1);
}

// --- Whole dialogues. ---

constexpr const char* gauchoMessage = testing::sizeMessages::gaucho;

TEST(GauchoKnot, PartsRuleOfEachPassKnot) {
  struct Case {
    const char* kind;
    const char* parts;
    bool turnedAway;
  };
  // The Parts accepted here are one more than a multiple of the number of passes: 9 = 2 x 4 + 1, 7
  // = 2 x 3 + 1 and 7 = 3 x 2 + 1. With 7.5 Parts, 6.5 does not divide by 3.
  const Case cases[] = {
      {"4", "8", true},  {"4", "9", false}, {"3", "8", true},  {"3", "7.5", true},
      {"3", "7", false}, {"2", "6", true},  {"2", "7", false},
  };
  const std::string message = gauchoMessage;
  const std::string column25(24, ' ');
  for (const Case& c : cases) {
    testing::DialogueRun run;
    run.type(std::string("4\n") + c.kind + "\n" + c.parts + "\n5\n").run();
    const std::string label = std::string(c.kind) + " pass, Parts " + c.parts;
    if (c.turnedAway) {
      EXPECT_EQ(run.row(5), column25 + "Input number of Parts? " + c.parts) << label;
      EXPECT_EQ(run.row(6), column25 + "Input number of Bights? 5") << label;
      // The message is longer than one page row and starts in column 1, so it breaks after 100
      // characters without regard to words.
      EXPECT_EQ(run.row(7), message.substr(0, 100)) << label;
      EXPECT_EQ(run.row(8), message.substr(100)) << label;
      EXPECT_EQ(run.row(9), "") << label;
      // After a rejection both sizes are asked afresh, beginning with the Parts, below the old
      // answers.
      EXPECT_EQ(run.row(10), column25 + "Input number of Parts?") << label;
    } else {
      const std::vector<std::string> rows = run.rows();
      // Accepted sizes are known by the save question, which the dialogue only reaches once they
      // have passed. It is searched for on the whole page, so its row and indent do not matter
      // here.
      EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const std::string& r) {
        return r.find("Save to a file? Y or y for Yes") != std::string::npos;
      })) << label;
    }
  }
}

TEST(GauchoKnot, ChoiceFiveLeadsToTheStandardMenu) {
  testing::DialogueRun run;
  // Choice 5 asks Parts and Bights before it shows the standard menu. The script ends there, with
  // the family still 4 and both numbers kept.
  run.type("4\n5\n6\n4\n").run();
  const std::vector<std::string> rows = run.rows();
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const std::string& r) {
    return r == std::string(24, ' ') + "Type of Standard Knot";
  }));
  EXPECT_EQ(run.state.knotFamily, 4);
  EXPECT_EQ(run.state.gauchoKind, 5);
  EXPECT_EQ(run.state.parts, 6);
  EXPECT_EQ(run.state.bights, 4);
}

TEST(GauchoKnot, ColumnCodedKnotWithACommonFactorIsAskedItsPartsAgain) {
  {
    testing::DialogueRun run;
    // The pattern gives 11 Parts, and 11 Bights share the factor 11 with them.
    run.type("4\n1\n2-3-3-2\n11\n").run();
    EXPECT_EQ(run.row(1), "Parts must equal 11");
    EXPECT_EQ(run.row(2), "How many Bights do you wish in the Knot? 11");
    EXPECT_EQ(run.row(3), "THIS KNOT CANNOT BE TIED BECAUSE THERE IS A COMMON FACTOR SO TRY AGAIN");
    EXPECT_EQ(run.row(4), "");
    EXPECT_EQ(run.row(5), std::string(24, ' ') + "Input number of Parts?");
  }
  // The typed Parts replace the pattern's, and the pattern is still the one that is traced.
  testing::DialogueRun run;
  // After the rejection 9 and 11 are typed as new Parts and Bights. They have no common factor, so
  // the save question follows and is answered with Y.
  run.type("4\n1\n2-3-3-2\n11\n9\n11\nY\n").run();
  EXPECT_EQ(run.row(1), " 9 Part 11 Bight");
  EXPECT_EQ(run.row(2), "2-3-3-2 Column Coded Knot");
  // The first line has 16 characters and the second 25; with a carriage return and line feed after
  // each that makes 45 bytes.
  EXPECT_EQ(run.fileBytes().substr(0, 45), " 9 Part 11 Bight\r\n2-3-3-2 Column Coded Knot\r\n");
  EXPECT_EQ(run.state.columnCode, "2-3-3-2");
  // One past the last pass: 2 x 11 Bights + 1. Row and column 1 below show that the trace closed
  // on its start cell.
  EXPECT_EQ(run.state.passNumber, 23);
  EXPECT_EQ(run.state.row, 1);
  EXPECT_EQ(run.state.column, 1);
}

TEST(GauchoKnot, ColumnCodedSizesThatCannotBeTiedAreTurnedAway) {
  const std::string wholeNumbers =
      "PARTS AND BIGHTS MUST EACH BE A WHOLE NUMBER OF AT LEAST 1 SO TRY AGAIN";
  const std::string commonFactor =
      "THIS KNOT CANNOT BE TIED BECAUSE THERE IS A COMMON FACTOR SO TRY AGAIN";
  struct Case {
    const char* pattern;
    const char* bights;
    // Refers to one of the two strings above, which live as long as the table does.
    const std::string& message;
  };
  // Bights of 0, 2.5 and -3 fail the whole-number test. The patterns "" and "-2-3" both give 1
  // Part, which is answered with the common-factor message although 1 shares no factor above 1
  // with 5 or 4.
  const Case cases[] = {
      {"2-3-3-2", "0", wholeNumbers},  {"2-3-3-2", "2.5", wholeNumbers},
      {"2-3-3-2", "-3", wholeNumbers}, {"", "5", commonFactor},  // the empty pattern's 1 Part
      {"-2-3", "4", commonFactor},
  };
  for (const Case& c : cases) {
    testing::DialogueRun run;
    run.type(std::string("4\n1\n") + c.pattern + "\n" + c.bights + "\n").run();
    const std::string label = std::string(c.pattern) + " with Bights " + c.bights;
    EXPECT_EQ(run.row(3), c.message) << label;
    // The Parts are asked again even where the Bights were at fault, so the number from the
    // pattern has to be typed anew.
    EXPECT_EQ(run.row(5), std::string(24, ' ') + "Input number of Parts?") << label;
  }
}

}  // namespace
}  // namespace braidwick
