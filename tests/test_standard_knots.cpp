// Standard knots through the whole dialogue: the saved output of one knot of every kind and both
// pass counts, what every traced knot has over many sizes, and the sizes the rules turn away.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calculator/calculator_state.h"
#include "calculator/knot_grid.h"
#include "support/dialogue_run.h"
#include "support/size_messages.h"

namespace braidwick {
namespace {

using testing::DialogueRun;

// A file that cannot be opened is reported by name, but EXPECT_TRUE does not stop the test: the
// function then returns an empty string and the comparison of the caller fails too.
std::string goldenBytes(const std::string& name) {
  std::ifstream in(std::filesystem::path(BRAIDWICK_GOLDEN_DIR) / name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Text behind the last "\r\n" is a record of its own, so an open last row is kept: "a\r\nb" gives
// "a" and "b". Input without a line end gives one record, and input that ends in "\r\n" gives an
// empty last one.
std::vector<std::string> recordsOf(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t from = 0;
  for (std::size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2) {
    records.push_back(bytes.substr(from, end - from));
  }
  records.push_back(bytes.substr(from));
  return records;
}

// A row must equal the text as a whole, so the text has to carry the blanks that stand in front of
// it on the page.
bool pageShows(const DialogueRun& run, const std::string& text) {
  const std::vector<std::string> rows = run.rows();
  return std::find(rows.begin(), rows.end(), text) != rows.end();
}

TEST(StandardKnots, SavedOutputOfEveryKind) {
  struct Case {
    const char* keys;  // first menu to the save answer
    const char* golden;
  };
  // Each line of keys answers one question. "3\n3\n1\n3\n6\n5\nY\n" means three passes, kind 3,
  // second boundary 1, third boundary 3, 6 Parts, 5 Bights and yes to saving. Presets such as
  // "2\n1\n" skip the boundary questions.
  const Case cases[] = {
      {"2\n1\n5\n4\nY\n", "standard_two_pass_herringbone_5_4.txt"},
      {"2\n2\n1\n5\n4\nY\n", "standard_two_pass_pineapple_1-1_5_4.txt"},
      {"2\n3\n2\n6\n5\nY\n", "standard_two_pass_pineapple_sobre_2-2_6_5.txt"},
      {"2\n4\n5\n4\nY\n", "standard_two_pass_fan_5_4.txt"},
      {"2\n5\n5\n4\nY\n", "standard_two_pass_hood_5_4.txt"},
      {"2\n6\n7\n4\nY\n", "standard_two_pass_horn_7_4.txt"},
      {"3\n1\n5\n4\nY\n", "standard_three_pass_herringbone_5_4.txt"},
      {"3\n2\n2\n1\n5\n4\nY\n", "standard_three_pass_pineapple_2-2_3-2_5_4.txt"},
      {"3\n3\n1\n3\n6\n5\nY\n", "standard_three_pass_pineapple_sobre_1-1_2-1_6_5.txt"},
      {"3\n4\n5\n4\nY\n", "standard_three_pass_fan_5_4.txt"},
      {"3\n5\n6\n5\nY\n", "standard_three_pass_hood_6_5.txt"},
      {"3\n6\n7\n4\nY\n", "standard_three_pass_horn_7_4.txt"},
  };
  for (const Case& c : cases) {
    DialogueRun run;
    run.type(c.keys).run();
    const std::string expected = goldenBytes(c.golden);
    EXPECT_EQ(run.fileBytes(), expected) << c.golden;
    // The page shows the same rows from row 1, as long as they fit on it.
    const std::vector<std::string> records = recordsOf(expected);
    for (std::size_t r = 0; r < records.size() && r < 36; ++r) {
      std::string onPage = records[r];
      // An empty record survives this: npos + 1 is 0, and erasing from 0 leaves it empty.
      onPage.erase(onPage.find_last_not_of(' ') + 1);
      EXPECT_EQ(run.row(static_cast<int>(r) + 1), onPage) << c.golden << ", row " << r + 1;
    }
  }
}

struct MenuPath {
  std::string keys;  // first menu to the last Bight-Boundary answer
  float passes;
};

// Two passes give 4 presets and 2 * 5 boundary choices, 14 paths. Three passes give 4 presets and
// 2 * 5 * 4 choices, 44 paths. That makes 58 in all.
std::vector<MenuPath> everyMenuPath() {
  std::vector<MenuPath> paths;
  for (const char* family : {"2", "3"}) {
    const float passes = family[0] == '2' ? 2.0F : 3.0F;
    for (const char* preset : {"1", "4", "5", "6"}) {
      paths.push_back({std::string(family) + "\n" + preset + "\n", passes});
    }
    for (const char* kind : {"2", "3"}) {
      for (const char* second : {"1", "2", "3", "4", "5"}) {
        const std::string start = std::string(family) + "\n" + kind + "\n" + second + "\n";
        // With two passes there is no third-knot menu, so a further answer would be taken as the
        // number of Parts.
        if (passes == 2) {
          paths.push_back({start, passes});
          continue;
        }
        for (const char* third : {"1", "2", "3", "4"})
          paths.push_back({start + third + "\n", passes});
      }
    }
  }
  return paths;
}

// The longest run in the pass rows after the first: a row opens with its label, " 2 R-L " and so
// on, and each run is a blank, "O" or "U", and its length.
float longestLaterRun(const std::string& fileBytes) {
  float longest = 0;
  for (const std::string& record : recordsOf(fileBytes)) {
    // npos is the largest size_t, so std::min picks whichever direction is present and yields npos
    // only when the record has neither.
    const std::size_t direction = std::min(record.find(" L-R "), record.find(" R-L "));
    // The part in front of the direction is compared as a whole, so " 1" is skipped while " 10"
    // and " 12" are still read.
    if (direction == std::string::npos || record.compare(0, direction, " 1") == 0) continue;
    const std::string runs = record.substr(direction + 5);
    for (std::size_t i = 0; i + 2 < runs.size(); ++i) {
      // For " U2 O1" the blank at 0 and the U at 1 start a run whose digits begin at 2, giving 2.
      // The blank at 3 starts the next run, giving 1, so the longest is 2.
      if (runs[i] != ' ' || (runs[i + 1] != 'O' && runs[i + 1] != 'U')) continue;
      std::size_t digits = i + 2;
      while (digits < runs.size() && runs[digits] >= '0' && runs[digits] <= '9') ++digits;
      if (digits > i + 2)
        longest = std::max(longest, std::stof(runs.substr(i + 2, digits - i - 2)));
    }
  }
  return longest;
}

TEST(StandardKnots, EveryKnotTheRulesAcceptTracesToItsStartCell) {
  for (const MenuPath& path : everyMenuPath()) {
    int traced = 0;
    for (int parts = 1; parts <= 7; ++parts) {
      for (int bights = 2; bights <= 5; ++bights) {
        DialogueRun run;
        run.type(path.keys + std::to_string(parts) + "\n" + std::to_string(bights) + "\nY\n").run();
        const CalculatorState& s = run.state;
        // A size that breaks a rule creates no grid, and without one there is no trace to check.
        if (!s.knotGrid.created()) continue;  // turned away: asked again
        ++traced;
        std::string which = path.keys + std::to_string(parts) + "/" + std::to_string(bights);
        std::replace(which.begin(), which.end(), '\n', ' ');
        EXPECT_TRUE(run.display.errorBoxes.empty()) << which;
        EXPECT_EQ(s.bottomReached, 1) << which;
        // The strand is closed: after the last pass the trace stands on the cell where it began.
        EXPECT_EQ(s.row, s.startRow) << which;
        EXPECT_EQ(s.column, s.startColumn) << which;
        // passNumber is one ahead of the passes made, and each Bight takes two of them. A knot of
        // 4 Bights therefore ends with passNumber 9.
        EXPECT_EQ(s.passNumber - 1, 2.0F * static_cast<float>(bights)) << which;
        // Row 0 and column 0 lie outside the knot, so a mark there would mean that the trace had
        // left it. Both loops include the last index.
        for (long long r = 0; r <= s.knotGrid.lastRow(); ++r) {
          EXPECT_EQ(s.knotGrid.at(static_cast<float>(r), 0), emptyCell) << which;
        }
        for (long long c = 0; c <= s.knotGrid.lastColumn(); ++c) {
          EXPECT_EQ(s.knotGrid.at(0, static_cast<float>(c)), emptyCell) << which;
        }
        const float longest = longestLaterRun(run.fileBytes());
        // The lower bound guards the upper one: if no run could be read, the result would be 0 and
        // would pass as short enough.
        EXPECT_GE(longest, 1) << which;
        EXPECT_LE(longest, path.passes) << which;
      }
    }
    // Without this count, a path whose sizes were all turned away would pass without a single
    // check.
    EXPECT_GT(traced, 0) << path.keys;
  }
}

const std::string secondKnotMessage = testing::sizeMessages::secondKnot;
const std::string oddPartsMessage = testing::sizeMessages::oddParts;
const std::string commonFactorMessage = testing::sizeMessages::commonFactor;
const std::string tooSmallMessage = testing::sizeMessages::tooSmall;

// 5 Parts would stay the second knot of 5 Bights after the three-pass change.
TEST(StandardKnots, AThreePassOneOneKnotTestsTheTypedPartsAsItsSecondKnot) {
  DialogueRun run;
  run.type("3\n2\n1\n1\n5\n5\n").run();
  EXPECT_TRUE(pageShows(run, secondKnotMessage));
  EXPECT_FALSE(run.state.knotGrid.created());
  // The boundary still holds the typed 1, so the size was turned away before the three-pass change
  // to 2--2 was made.
  EXPECT_EQ(run.state.secondBoundary, 1);
}

TEST(StandardKnots, AfterACommonFactorTheStandardQuestionsAndRulesApplyAgain) {
  DialogueRun run;
  // 9 Parts and 6 Bights share the factor 3, so both numbers are asked for again. The next
  // answers, 4 and 5, share none but have an even number of Parts, which a kind 2 knot refuses.
  run.type("2\n2\n3\n9\n6\n4\n5\n").run();
  const std::vector<std::string> rows = run.rows();
  const auto common = std::find(rows.begin(), rows.end(), commonFactorMessage);
  ASSERT_NE(common, rows.end());
  // The search starts at the first message, so it succeeds only if the second message stands below
  // it.
  const auto odd = std::find(common, rows.end(), oddPartsMessage);
  ASSERT_NE(odd, rows.end());
  EXPECT_EQ(*(common + 2), std::string(24, ' ') + " Input number of Parts? 4");
  EXPECT_FALSE(run.state.knotGrid.created());
}

TEST(StandardKnots, AKnotTooSmallForItsInterwovenKnotsIsTurnedAway) {
  DialogueRun run;
  // 2 and 3 have no common factor and the Parts are even, so neither of those two rules can turn
  // this knot away before the size rule does.
  run.type("2\n3\n2\n2\n3\n").run();
  EXPECT_TRUE(pageShows(run, tooSmallMessage));
  EXPECT_FALSE(run.state.knotGrid.created());
}

}  // namespace
}  // namespace braidwick
