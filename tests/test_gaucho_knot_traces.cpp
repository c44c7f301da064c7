// Whole Gaucho, Headhunter and column-coded knots traced: saved against their golden files, and
// over many sizes against what every correct trace has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/dialogue.h"
#include "calculator/knot_grid.h"
#include "platform/session.h"
#include "support/dialogue_run.h"
#include "support/scripted_display.h"

namespace braidwick {
namespace {

using testing::RecordingShell;
using testing::ScriptedDisplay;

// Builds and traces knots whose state the test sets up, over a Session.
class GauchoTrace : public ::testing::Test {
 protected:
  GauchoTrace() { session.setUpTextPage(); }

  ScriptedDisplay display;
  RecordingShell shell;
  Session session{display, shell, std::filesystem::temp_directory_path()};
};

std::string goldenBytes(const std::string& name) {
  std::ifstream in(std::filesystem::path(BRAIDWICK_GOLDEN_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The page rows that a saved file's records show, trailing blanks dropped as row() drops them.
std::vector<std::string> pageRowsOf(const std::string& fileBytes) {
  std::vector<std::string> rows;
  std::istringstream in(fileBytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.erase(line.find_last_not_of(' ') + 1);
    rows.push_back(line);
  }
  return rows;
}

struct GoldenCase {
  const char* keys;  // from the first menu to the save answer
  const char* golden;
  float bights;
};

TEST(GauchoKnot, SavedKnotMatchesItsGoldenFile) {
  const GoldenCase cases[] = {
      {"4\n1\n2-3-3-2\n4\nY\n", "column_coded_2-3-3-2_4.txt", 4},
      {"4\n1\n1-2-3\n5\nY\n", "column_coded_1-2-3_5.txt", 5},
      {"4\n1\n2332\n5\nY\n", "column_coded_2332_5.txt", 5},
      {"4\n1\n-23-2\n5\nY\n", "column_coded_leading_dash_5.txt", 5},
      {"4\n4\n9\n5\nY\n", "gaucho_four_pass_9_5.txt", 5},
      {"4\n4\n5\n4\nY\n", "gaucho_four_pass_5_4.txt", 4},
      {"4\n3\n7\n4\nY\n", "gaucho_three_pass_7_4.txt", 4},
      {"4\n3\n10\n3\nY\n", "gaucho_three_pass_10_3.txt", 3},
      {"4\n2\n5\n3\nY\n", "gaucho_two_pass_5_3.txt", 3},
      {"4\n2\n7\n4\nY\n", "gaucho_two_pass_7_4.txt", 4},
      // 2.5 is a two-pass knot, but 6 / 2.5 is not even: the same Headhunter knot as exactly 2.
      {"4\n2.5\n7\n4\nY\n", "gaucho_two_pass_7_4.txt", 4},
      {"4\n1.25\n7\n4\nY\n", "gaucho_choice_1.25_7_4.txt", 4},
      // Choice 5 asks its size (a common factor is not tested there), then the standard menu,
      // whose Herringbone knot is then built as a knot of this family without a pattern.
      {"4\n5\n6\n4\n1\n5\n4\nY\n", "gaucho_choice_5_5_4.txt", 4},
  };
  for (const GoldenCase& c : cases) {
    testing::DialogueRun run;
    run.type(c.keys).run();
    const std::string expected = goldenBytes(c.golden);
    ASSERT_FALSE(expected.empty()) << c.golden;
    EXPECT_EQ(run.fileBytes(), expected) << c.golden;
    const std::vector<std::string> rows = pageRowsOf(expected);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(run.row(static_cast<int>(i) + 1), rows[i]) << c.golden << " row " << i + 1;
    }
    EXPECT_EQ(run.state.passNumber, 2 * c.bights + 1) << c.golden;
  }
}

TEST(GauchoKnot, OneAndAHalfIsATwoPassGauchoKnot) {
  testing::DialogueRun run;
  run.type("4\n1.5\n7\n4\nY\n").run();
  const std::vector<std::string> rows = pageRowsOf(run.fileBytes());
  ASSERT_GE(rows.size(), 2U);
  EXPECT_EQ(rows[0], " 7 Part 4 Bight");
  EXPECT_EQ(rows[1], "Two Pass Gaucho Knot");
  EXPECT_EQ(run.state.rightToLeftLetter, "U");
}

TEST(GauchoKnot, ChoicesThreeAndAHalfAndFourAndAHalfAreFourPassKnots) {
  for (const char* keys : {"4\n3.5\n15\n4\nN\n", "4\n4.5\n10\n3\nN\n"}) {
    testing::DialogueRun run;
    run.type(keys).run();
    EXPECT_EQ(run.row(2), "Four Pass Gaucho Knot") << keys;
    EXPECT_EQ(run.state.flipInterval, 4) << keys;
    EXPECT_FALSE(run.fileExists()) << keys;
  }
}

// Every correct trace closes on its start cell after 2 x Bights passes and never enters row 0
// or column 0, whatever the letters do.
void expectClosedTrace(CalculatorState& s, Session& session, const std::string& label) {
  ASSERT_EQ(buildGrid(s, session, Entry::start), Next{DialogueStage::trace}) << label;
  ASSERT_EQ(trace(s, session, Entry::start), Next{DialogueStage::finish}) << label;
  EXPECT_EQ(s.bottomReached, 1) << label;
  EXPECT_EQ(s.row, s.startRow) << label;
  EXPECT_EQ(s.column, s.startColumn) << label;
  EXPECT_EQ(s.passNumber, 2 * s.bights + 1) << label;
  const KnotGrid& grid = s.knotGrid;
  for (long long c = 0; c <= grid.lastColumn(); ++c) {
    ASSERT_EQ(grid.at(0, static_cast<float>(c)), emptyCell) << label << " column " << c;
  }
  for (long long r = 0; r <= grid.lastRow(); ++r) {
    ASSERT_EQ(grid.at(static_cast<float>(r), 0), emptyCell) << label << " row " << r;
  }
}

bool haveCommonFactor(int a, int b) { return std::gcd(a, b) != 1 || a == 1 || b == 1; }

TEST_F(GauchoTrace, PassKnotsOfManySizesClose) {
  for (float kind : {2.0F, 3.0F, 4.0F, 1.5F, 2.5F, 3.5F, 4.5F, 1.25F, 5.0F}) {
    for (int m = 1; m <= 7; ++m) {
      const int parts = 1 + 4 * m;
      for (int bights = 2; bights <= 13; ++bights) {
        if (haveCommonFactor(parts, bights)) continue;
        CalculatorState s;
        s.knotFamily = 4;
        s.gauchoKind = kind;
        s.parts = static_cast<float>(parts);
        s.bights = static_cast<float>(bights);
        expectClosedTrace(
            s, session,
            std::to_string(kind) + ": " + std::to_string(parts) + "/" + std::to_string(bights));
      }
    }
  }
}

TEST_F(GauchoTrace, ColumnCodedKnotsOfManySizesClose) {
  const char* patterns[] = {"2-3-3-2", "2-3-3", "1-2-3",           "2332", "12-3", "-23-2", "0-5",
                            "9-9-9",   "1",     "3-1-4-1-5-9-2-6", "a-b-4"};
  for (const char* pattern : patterns) {
    for (int bights = 2; bights <= 17; ++bights) {
      CalculatorState s;
      s.knotFamily = 4;
      s.gauchoKind = 1;
      display.type(std::string(pattern) + "\n" + std::to_string(bights) + "\n");
      columnCodeEntry(s, session, Entry::start);
      if (haveCommonFactor(static_cast<int>(s.parts), bights)) continue;
      expectClosedTrace(s, session, std::string(pattern) + " " + std::to_string(bights));
    }
  }
}

TEST_F(GauchoTrace, PatternsWithoutDigitsStillClose) {
  // Such a pattern gives 1 Part, which the common-factor test turns away; the Parts typed then
  // are traced with flip intervals of 0, which flip only on the first move of each pass.
  for (const char* pattern : {"", "-", "0-0", "x-y-z"}) {
    for (int bights = 2; bights <= 6; ++bights) {
      CalculatorState s;
      s.knotFamily = 4;
      s.gauchoKind = 1;
      display.type(std::string(pattern) + "\n" + std::to_string(bights) + "\n");
      columnCodeEntry(s, session, Entry::start);
      ASSERT_EQ(s.parts, 1) << pattern;
      s.parts = 7;
      expectClosedTrace(s, session, std::string(pattern) + " 7/" + std::to_string(bights));
    }
  }
}

}  // namespace
}  // namespace braidwick
