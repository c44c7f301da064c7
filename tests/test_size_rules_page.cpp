// Where the size rules' messages stand on the page, and which questions follow them, through the
// whole dialogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/dialogue_run.h"
#include "support/size_messages.h"

namespace braidwick {
namespace {

using testing::DialogueRun;
using namespace testing::sizeMessages;

// Columns count from 1, so column 5 gives four blanks. The column must be at least 1, as a
// negative count would turn into a huge size.
std::string at(int column, const std::string& text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

std::vector<std::string> rowsFrom(const DialogueRun& run, int first, int count) {
  std::vector<std::string> rows;
  for (int r = first; r < first + count; ++r) rows.push_back(run.row(r));
  return rows;
}

// A message as the page shows it: 100 characters a row.
std::vector<std::string> wrapped(const std::string& message) {
  std::vector<std::string> rows;
  // substr stops at the end of the message, so 250 characters give rows of 100, 100 and 50, and
  // exactly 100 give a single row. An empty message gives no rows.
  for (std::size_t from = 0; from < message.size(); from += 100) {
    rows.push_back(message.substr(from, 100));
  }
  return rows;
}

// The page of a standard knot's questions: heading on row 4, questions on rows 6 and 7, the message
// from row 8, one empty row, and the Parts question again.
TEST(RuleMessagesOnThePage, StandardKnots) {
  struct Case {
    const char* keys;
    std::string message;
  };
  // The last two answers are the Parts and the Bights; those before them are menu choices.
  // Herringbone takes one choice fewer, so its 0 and 5 are already the size.
  const Case cases[] = {
      {"2\n2\n2\n4\n5\n", oddParts},       // two-pass Pineapple 2--2
      {"2\n3\n2\n5\n4\n", evenParts},      // two-pass Pineapple-Sobre 2--2
      {"2\n2\n1\n5\n7\n", secondKnot},     // two-pass Pineapple 1--1
      {"3\n2\n1\n1\n5\n5\n", secondKnot},  // three-pass Pineapple 1--1
      {"2\n2\n2\n3\n4\n", interwoven},    {"2\n3\n2\n2\n5\n", tooSmall},
      {"2\n1\n0\n5\n", notWhole},  // Herringbone
      {"2\n1\n8388606\n5\n", tooLarge},
  };
  for (const Case& c : cases) {
    DialogueRun run;
    // The script stops after the Bights, so the run halts at the repeated Parts question and
    // leaves the page as it stood there.
    run.type(c.keys);
    run.run();
    const std::vector<std::string> message = wrapped(c.message);
    // The first row below the message: a message of one row puts the empty row at 9 and the Parts
    // question at 10.
    const int after = 8 + static_cast<int>(message.size());
    EXPECT_EQ(run.row(4), at(5, "How many Parts and Bights do you want in the Primary Knot?"));
    // Only the start is compared, because the typed answer follows on the same row.
    EXPECT_TRUE(run.row(6).starts_with(at(25, " Input number of Parts? "))) << c.keys;
    EXPECT_TRUE(run.row(7).starts_with(at(25, " Input number of Bights? "))) << c.keys;
    EXPECT_EQ(rowsFrom(run, 8, static_cast<int>(message.size())), message) << c.keys;
    EXPECT_EQ(run.row(after), "") << c.keys;
    EXPECT_EQ(run.row(after + 1), at(25, " Input number of Parts?")) << c.keys;
    EXPECT_EQ(run.cursorRow(), after + 1);
  }
}

// The other families: heading on row 3, questions on rows 5 and 6, the message from row 7.
TEST(RuleMessagesOnThePage, CasaAndGauchoKnots) {
  struct Case {
    const char* keys;
    std::string message;
  };
  // Gaucho knots take one more choice before the size. Their own rule comes before the
  // whole-number rule, so 7.5 Parts get the Gaucho message, while Enter alone at both questions
  // counts as a size that is not whole.
  const Case cases[] = {
      {"1\n5\n5\n", commonFactor}, {"1\n7\n1\n", commonFactor},    {"1\n1\n4\n", commonFactor},
      {"1\n0\n5\n", notWhole},     {"1\n-3\n5\n", notWhole},       {"1\n2.5\n5\n", notWhole},
      {"1\n7\n0\n", notWhole},     {"1\n7\n-3\n", notWhole},       {"1\n7\n2.5\n", notWhole},
      {"1\n\n\n", notWhole},       {"1\n16777215\n7\n", tooLarge}, {"4\n4\n8\n5\n", gaucho},
      {"4\n3\n7.5\n5\n", gaucho},  {"4\n2\n6\n5\n", gaucho},
  };
  for (const Case& c : cases) {
    DialogueRun run;
    run.type(c.keys);
    run.run();
    const std::vector<std::string> message = wrapped(c.message);
    const int after = 7 + static_cast<int>(message.size());
    EXPECT_EQ(run.row(3), at(10, "How many Parts and Bights do you wish to have in this Knot?"));
    EXPECT_EQ(rowsFrom(run, 7, static_cast<int>(message.size())), message) << c.keys;
    EXPECT_EQ(run.row(after), "") << c.keys;
    // This question has no leading space, unlike the one for standard knots, so the text also
    // shows which family's question was asked.
    EXPECT_EQ(run.row(after + 1), at(25, "Input number of Parts?")) << c.keys;
  }
}

TEST(RuleMessagesOnThePage, TurnedAwayPineappleIsAskedTheStandardQuestionsAgain) {
  DialogueRun run;
  // After the three choices, 5 and 5 share a factor, and 4 and 5 then break the rule on odd Parts.
  // The page is not cleared in between, so both messages and both sets of questions stand below
  // each other.
  run.type("2\n2\n2\n5\n5\n4\n5\n");
  run.run();
  EXPECT_EQ(run.row(8), commonFactor);
  EXPECT_EQ(run.row(9), "");
  EXPECT_EQ(run.row(10), at(25, " Input number of Parts? 4"));
  EXPECT_EQ(run.row(11), at(25, " Input number of Bights? 5"));
  EXPECT_EQ(run.row(12), oddParts);
  EXPECT_EQ(run.row(14), at(25, " Input number of Parts?"));
}

TEST(RuleMessagesOnThePage, ColumnCodedKnotWithACommonFactorIsAskedForPlainParts) {
  DialogueRun run;
  // The pattern yields 11 Parts, and the 11 typed after it is the Bights, so the two share the
  // factor 11.
  run.type("4\n1\n2-3-3-2\n11\n");
  run.run();
  EXPECT_EQ(run.state.parts, 11);
  const std::vector<std::string> rows = run.rows();
  // The message is searched for rather than expected on a fixed row, since the questions about the
  // pattern come before it.
  const auto message = std::find(rows.begin(), rows.end(), commonFactor);
  ASSERT_NE(message, rows.end());
  ASSERT_LT(message + 2, rows.end());
  EXPECT_EQ(*(message + 2), at(25, "Input number of Parts?"));
}

}  // namespace
}  // namespace braidwick
