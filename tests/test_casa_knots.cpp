// Casa knots traced and saved, against output files checked by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/dialogue_run.h"
#include "support/stage_run.h"

namespace braidwick::testing {
namespace {

// Checks Casa knots at two depths. The parameterised test and the start-value test build a state
// by hand through StageRun and run only the later stages, while the dialogue test types each
// answer from the first menu on. Expected rows come from golden files, which are compared byte for
// byte with the saved file and, with trailing blanks cut, row by row with the page.
struct CasaCase {
  float parts;
  float bights;
  const char* golden;
};

class CasaGolden : public ::testing::TestWithParam<CasaCase> {};

TEST_P(CasaGolden, FileAndPageHoldTheSameRows) {
  const CasaCase& c = GetParam();
  StageRun run;
  run.casaKnot(c.parts, c.bights);
  run.display.type("Y\n");
  run.saveBuildTrace();
  const std::string expected = readBytes(std::string(BRAIDWICK_GOLDEN_DIR) + "/" + c.golden);
  // readBytes gives an empty string for a file it cannot open, so a wrong golden name stops here
  // instead of being compared as an empty knot.
  ASSERT_FALSE(expected.empty()) << c.golden;
  EXPECT_EQ(run.fileBytes(), expected);
  const std::vector<std::string> records = splitRecords(expected);
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::string shown = records[i];
    // For a row of blanks find_last_not_of returns npos, and adding 1 wraps to 0, so the whole row
    // is erased.
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(run.row(static_cast<int>(i) + 1), shown) << "row " << i + 1;
  }
  // The last pass row stays open behind its last run.
  EXPECT_EQ(run.session.page().cursorRow(), static_cast<int>(records.size()));
  // The untrimmed record is measured because trailing blanks move the cursor too.
  EXPECT_EQ(run.session.page().cursorColumn(), static_cast<int>(records.back().size()) + 1);
  EXPECT_TRUE(run.display.errorBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Casa, CasaGolden,
                         ::testing::Values(CasaCase{5, 4, "casa_5_4.txt"},
                                           CasaCase{2, 3, "casa_2_3.txt"},
                                           CasaCase{7, 5, "casa_7_5.txt"},
                                           CasaCase{6, 5, "casa_6_5.txt"}));

TEST(CasaKnot, StartValuesFollowTheSizeAndParity) {
  struct Case {
    float parts, bights, gridRows, gridColumns;
    const char* rightToLeftLetter;
  };
  // For 7 parts and 5 bights the grid has 7 + 1 = 8 rows and 2 * 5 = 10 columns. Odd parts start
  // the right-to-left letter at O, even parts at U.
  const Case cases[] = {{7, 5, 8, 10, "O"}, {6, 5, 7, 10, "U"}};
  for (const Case& c : cases) {
    StageRun run;
    run.casaKnot(c.parts, c.bights);
    ASSERT_EQ(buildGrid(run.state, run.session, Entry::start), Next{DialogueStage::trace});
    EXPECT_EQ(run.state.gridRows, c.gridRows);
    EXPECT_EQ(run.state.gridColumns, c.gridColumns);
    EXPECT_EQ(run.state.knotGrid.lastRow(), c.gridRows);
    EXPECT_EQ(run.state.knotGrid.lastColumn(), c.gridColumns);
    EXPECT_EQ(run.state.bottomTurnRow, c.gridRows);
    EXPECT_EQ(run.state.rightToLeftLetter, c.rightToLeftLetter);
    EXPECT_EQ(run.state.runLetter, "0");
  }
}

std::string golden(const char* name) {
  return readBytes(std::string(BRAIDWICK_GOLDEN_DIR) + "/" + name);
}

// The whole dialogue, from the first menu to the end prompt.
TEST(CasaDialogue, SavedKnotThenAnUnsavedOneAfterRestart) {
  DialogueRun run;
  run.type("1\n5\n4\nY\n").idle(std::chrono::seconds(3)).type("r");
  run.type("1\n7\n5\nn\n").idle(std::chrono::seconds(3)).type("q ");
  run.run();
  ASSERT_TRUE(run.ended());
  // The second knot is answered with n, so the file must still hold the first one.
  EXPECT_EQ(run.fileBytes(), golden("casa_5_4.txt"));
  // Two launches are expected although only one knot was saved.
  EXPECT_EQ(run.shell.commands, std::vector<std::string>(2, "start Notepad KNOT OUTPUT.txt"));
  const std::vector<std::string> rows = splitRecords(golden("casa_7_5.txt"));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string shown = rows[i];
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(run.row(static_cast<int>(i) + 1), shown) << "row " << i + 1;
  }
  EXPECT_EQ(run.row(37), "Press any key to continue");
}

}  // namespace
}  // namespace braidwick::testing
