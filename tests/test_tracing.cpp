// The tracing over many sizes, against what every correct trace has; the pass labels past 99; long
// rows; the reading of a column code; and the guard that keeps a broken knot inside the grid and
// finite.
#include <gtest/gtest.h>

#include <cctype>
#include <numeric>
#include <string>
#include <vector>

#include "support/stage_run.h"

namespace braidwick::testing {
namespace {

struct PassRow {
  std::string label;      // the number's two columns, or "%" and the number
  std::string direction;  // "L-R" or "R-L"
  int crossings = 0;      // the run lengths added up
};

// The pass rows among the records: a label, its direction, and the run pieces " O2", " U1"...
std::vector<PassRow> passRows(const std::vector<std::string>& records) {
  std::vector<PassRow> rows;
  for (const std::string& record : records) {
    const std::size_t labelEnd = record.find(' ', 1);
    if (record.size() < 7 || labelEnd == std::string::npos || labelEnd + 5 > record.size())
      continue;
    const std::string direction = record.substr(labelEnd + 1, 3);
    if (direction != "L-R" && direction != "R-L") continue;
    PassRow row{record.substr(0, labelEnd), direction, 0};
    for (std::size_t at = labelEnd + 4; at + 2 <= record.size(); ++at) {
      const bool piece = record[at] == ' ' && (record[at + 1] == 'O' || record[at + 1] == 'U');
      if (!piece) continue;
      std::size_t digitsEnd = at + 2;
      while (digitsEnd < record.size() &&
             std::isdigit(static_cast<unsigned char>(record[digitsEnd]))) {
        ++digitsEnd;
      }
      if (digitsEnd > at + 2) row.crossings += std::stoi(record.substr(at + 2, digitsEnd - at - 2));
    }
    rows.push_back(row);
  }
  return rows;
}

std::string expectedLabel(int pass) {
  std::string number = std::to_string(pass);
  if (pass >= 100) return "%" + number;
  return pass < 10 ? " " + number : number;
}

TEST(Tracing, EveryCoprimeCasaKnotClosesWithItsCrossings) {
  for (int parts = 2; parts <= 30; ++parts) {
    for (int bights = 2; bights <= 30; ++bights) {
      if (std::gcd(parts, bights) != 1) continue;
      SCOPED_TRACE(std::to_string(parts) + " Parts " + std::to_string(bights) + " Bights");
      StageRun run;
      run.casaKnot(static_cast<float>(parts), static_cast<float>(bights));
      run.state.saveAnswer = "Y";
      run.session.openOutputFile("KNOT OUTPUT.txt");
      run.buildAndTrace();
      EXPECT_TRUE(run.display.errorBoxes.empty());
      EXPECT_EQ(run.state.row, run.state.startRow);
      EXPECT_EQ(run.state.column, run.state.startColumn);
      EXPECT_EQ(run.state.bottomReached, 1);

      const std::vector<PassRow> rows = passRows(run.records());
      ASSERT_EQ(rows.size(), static_cast<std::size_t>(2 * bights));
      int crossings = 0;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const int pass = static_cast<int>(i) + 1;
        EXPECT_EQ(rows[i].label, expectedLabel(pass));
        EXPECT_EQ(rows[i].direction, pass % 2 == 1 ? "L-R" : "R-L");
        crossings += rows[i].crossings;
      }
      EXPECT_EQ(crossings, bights * (parts - 1));

      const KnotGrid& grid = run.state.knotGrid;
      for (long long c = 0; c <= grid.lastColumn(); ++c) {
        EXPECT_EQ(grid.at(0, static_cast<float>(c)), emptyCell);
      }
      for (long long r = 0; r <= grid.lastRow(); ++r) {
        EXPECT_EQ(grid.at(static_cast<float>(r), 0), emptyCell);
      }
    }
  }
}

TEST(Tracing, LabelsFromPass100CarryAPercentSign) {
  StageRun run;
  run.casaKnot(5, 51);
  run.display.type("Y\n");
  run.saveBuildTrace();
  const std::vector<std::string> records = run.records();
  std::vector<std::string> labels;
  for (const std::string& record : records) {
    if (record.size() > 9 && record[0] == '%') labels.push_back(record.substr(0, 9));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"%100 R-L ", "%101 L-R ", "%102 R-L "}));
  EXPECT_EQ(records[records.size() - 5].substr(0, 7), "99 L-R ");
}

TEST(Tracing, LongPassRowWrapsOnThePageButStaysOneRecord) {
  StageRun run;
  run.casaKnot(41, 2);
  run.display.type("Y\n");
  run.saveBuildTrace();
  const std::vector<std::string> records = run.records();
  const std::string& last = records.back();
  ASSERT_GT(last.size(), 100U);
  ASSERT_LE(last.size(), 200U);
  // The last row stays open, so it ends on the cursor's row.
  const int lastRow = run.session.page().cursorRow();
  std::string first = run.row(lastRow - 1);
  first.resize(100, ' ');
  EXPECT_EQ(first + run.row(lastRow), last);
  EXPECT_EQ(run.session.page().cursorColumn(), static_cast<int>(last.size()) - 100 + 1);
}

// The column-coded knot "2-3-3-2" of 4 Bights, set up by its family.
TEST(Tracing, ColumnCodeIsReadBackAndForth) {
  StageRun run;
  run.state.knotFamily = 4;
  run.state.gauchoKind = 1;
  run.state.columnCode = "2-3-3-2";
  run.state.groupCount = 4;
  run.state.parts = 11;
  run.state.bights = 4;
  run.state.partsParity = 2;
  run.display.type("Y\n");
  run.saveBuildTrace();
  const std::vector<std::string> expected = {
      " 11 Part 4 Bight",
      "2-3-3-2 Column Coded Knot",
      "",
      " 1 L-R Free Run   2 ",
      " 2 R-L  O1 U1",
      "",
      " 3 L-R  O1 U1",
      " 4 R-L  U1 O2 U1 O1",
      "",
      " 5 L-R  U1 O2 U1 O1",
      " 6 R-L  U2 O2 U2 O2",
      "",
      " 7 L-R  U2 O2 U2 O2",
      " 8 R-L  U2 O3 U3 O2",
  };
  EXPECT_EQ(run.records(), expected);
}

// A knot whose Parts are not whole never meets its bottom turn row and would run off the grid's
// last row; a knot of 0 Bights has no column 1. Either way the index is reported once and the
// tracing ends, leaving what it printed.
TEST(TracingGuard, WalkThatWouldLeaveTheGridEndsAfterOneErrorBox) {
  struct Case {
    float parts, bights;
    std::string firstRow;
  };
  const Case cases[] = {{4.5F, 3, " 4.5 Part 3 Bight Casa Knot"},
                        {3, 0, " 3 Part 0 Bight Casa Knot"}};
  for (const Case& c : cases) {
    StageRun run;
    run.casaKnot(c.parts, c.bights);
    run.display.type("N\n").answerErrorBox(true);
    run.saveBuildTrace();
    ASSERT_EQ(run.display.errorBoxes.size(), 1U) << c.firstRow;
    EXPECT_EQ(run.display.errorBoxes[0].caption, "Unhandled Error #9");
    EXPECT_EQ(run.row(1), c.firstRow);
  }
}

TEST(TracingGuard, NoOnTheErrorBoxEndsTheTool) {
  StageRun run;
  run.casaKnot(4.5F, 3);
  run.display.type("N\n").answerErrorBox(false);
  ASSERT_EQ(saveQuestion(run.state, run.session, Entry::start), Next{DialogueStage::buildGrid});
  ASSERT_EQ(buildGrid(run.state, run.session, Entry::start), Next{DialogueStage::trace});
  EXPECT_THROW(trace(run.state, run.session, Entry::start), ProgramEnded);
}

TEST(TracingGuard, WalkThatNeverComesBackStops) {
  StageRun run;
  run.casaKnot(5, 4);
  run.state.saveAnswer = "Y";
  run.session.openOutputFile("KNOT OUTPUT.txt");
  ASSERT_EQ(buildGrid(run.state, run.session, Entry::start), Next{DialogueStage::trace});
  run.state.startColumn = 2;  // a column the walk never stands on in row 1
  ASSERT_EQ(trace(run.state, run.session, Entry::start), Next{DialogueStage::finish});
  run.session.closeAllFiles();
  EXPECT_TRUE(run.display.errorBoxes.empty());
  const std::size_t passes = passRows(run.records()).size();
  EXPECT_GT(passes, 8U);
  EXPECT_LT(passes, 200U);
}

}  // namespace
}  // namespace braidwick::testing
