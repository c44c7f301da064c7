// The page rules: fitting, wrapping, exact fill, tabbing, scrolling, row 37 and erasing back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/text_page.h"

namespace braidwick {
namespace {

std::string repeated(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

TEST(TextPage, WrapsAfterColumn100) {
  TextPage page;
  page.print(repeated('a', 130), false);
  EXPECT_EQ(page.rowText(1), repeated('a', 100));
  EXPECT_EQ(page.rowText(2), repeated('a', 30));
  EXPECT_EQ(page.cursorRow(), 2);
  EXPECT_EQ(page.cursorColumn(), 31);
}

TEST(TextPage, ExactFillLeavesNoEmptyRow) {
  struct Case {
    const char* name;
    bool endRow;
    const char* next;  // printed after the exact fill
    int expectedRow;
    int expectedColumn;
  };
  const Case cases[] = {
      {"row end after the fill", true, "", 2, 1},
      {"next text goes to the next row", false, "b", 2, 2},
      {"row end, then text", true, "b", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextPage page;
    page.print(repeated('a', 100), c.endRow);
    page.print(c.next, false);
    EXPECT_EQ(page.rowText(1), repeated('a', 100));
    EXPECT_EQ(page.rowText(2), c.next);
    EXPECT_EQ(page.rowText(3), "");
    EXPECT_EQ(page.cursorRow(), c.expectedRow);
    EXPECT_EQ(page.cursorColumn(), c.expectedColumn);
  }
}

TEST(TextPage, ExactFillKeepsTheWrapPendingUntilMoreOutput) {
  TextPage page;
  page.tabTo(91);
  page.print(repeated('a', 10), false);
  EXPECT_TRUE(page.wrapPending());
  EXPECT_EQ(page.cursorRow(), 1);
  page.print("", true);
  EXPECT_FALSE(page.wrapPending());
  EXPECT_EQ(page.cursorRow(), 2);
  page.print("", true);  // a second row end does leave an empty row
  EXPECT_EQ(page.cursorRow(), 3);
}

TEST(TextPage, FitStartsANewRowOnlyWhenNeeded) {
  struct Case {
    int startColumn;
    int length;
    bool newRow;
  };
  const Case cases[] = {
      {91, 10, false},  // fills the row exactly
      {91, 11, true},   // one character too many
      {1, 150, false},  // too long for any row: no new row at column 1, it wraps instead
      {2, 150, true},  {100, 1, false},
      {100, 2, true},  {50, 0, false},  // an empty text always fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.startColumn << " length " << c.length);
    TextPage page;
    page.tabTo(c.startColumn);
    page.fit(repeated('x', c.length));
    EXPECT_EQ(page.cursorRow(), c.newRow ? 2 : 1);
    EXPECT_EQ(page.cursorColumn(), c.newRow ? 1 : c.startColumn);
  }
}

TEST(TextPage, FitAfterAnExactFillDoesNotLeaveAnEmptyRow) {
  TextPage page;
  page.print(repeated('a', 100), false);
  page.fit("bbb");
  page.print("bbb", false);
  EXPECT_EQ(page.rowText(2), "bbb");
  EXPECT_EQ(page.cursorRow(), 2);
}

TEST(TextPage, TabToColumn) {
  struct Case {
    int from;  // cursor column before the tab
    int column;
    int expectedRow;
    int expectedColumn;
  };
  const Case cases[] = {
      {1, 27, 1, 27},   {10, 10, 1, 10}, {10, 5, 2, 5},  // left of the cursor: new row first
      {1, 100, 1, 100}, {1, 101, 1, 1},  {1, 150, 1, 50}, {1, 200, 1, 1},
      {5, 0, 2, 1},     {5, -7, 2, 1},   {1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.column);
    TextPage page;
    page.print(repeated('a', c.from - 1), false);
    page.tabTo(c.column);
    EXPECT_EQ(page.cursorRow(), c.expectedRow);
    EXPECT_EQ(page.cursorColumn(), c.expectedColumn);
  }
}

TEST(TextPage, TabAfterAnExactFillGoesToTheNextRow) {
  TextPage page;
  page.print(repeated('a', 100), false);
  page.tabTo(100);
  page.print("b", false);
  EXPECT_EQ(page.rowText(2), repeated(' ', 99) + "b");
  EXPECT_EQ(page.rowText(3), "");
}

TEST(TextPage, TabWritesBlanksInTheCurrentColours) {
  TextPage page;
  page.setColors(14, 1);
  page.print("a", false);
  page.tabTo(4);
  EXPECT_EQ(page.cell(1, 3), (Cell{' ', 14, 1}));
  EXPECT_EQ(page.cell(1, 5), (Cell{' ', 0, 15}));  // not reached: untouched
}

// Each cell keeps the colours it was written in, whichever way it was written.
TEST(TextPage, EveryCellKeepsTheColoursItWasWrittenIn) {
  TextPage page;
  page.setColors(14, 1);
  page.print(repeated('a', 150), false);  // across a row end
  page.setColors(3, 4);
  page.print("bc", false);  // inside the row
  page.print("d", true);
  page.setColors(6, 7);
  page.printOnLastRow("e");
  page.setColors(9, 2);
  page.tabTo(3);
  page.eraseBack();  // over the blank in column 2
  struct Expected {
    int row;
    int column;
    Cell cell;
  };
  const Expected cases[] = {
      {1, 1, {'a', 14, 1}}, {1, 100, {'a', 14, 1}}, {2, 50, {'a', 14, 1}}, {2, 51, {'b', 3, 4}},
      {2, 52, {'c', 3, 4}}, {2, 53, {'d', 3, 4}},   {2, 54, {' ', 0, 15}}, {3, 1, {' ', 9, 2}},
      {3, 2, {' ', 9, 2}},  {3, 3, {' ', 0, 15}},   {37, 1, {'e', 6, 7}},  {37, 2, {' ', 0, 15}},
      {0, 1, {' ', 0, 15}}, {1, 101, {' ', 0, 15}},
  };
  for (const Expected& expected : cases) {
    EXPECT_EQ(page.cell(expected.row, expected.column), expected.cell)
        << expected.row << "," << expected.column;
  }
}

TEST(TextPage, RowsScrollBelowRow36AndRow37StaysPut) {
  TextPage page;
  page.printOnLastRow("bottom");
  for (int i = 1; i <= 40; ++i) page.print("line " + std::to_string(i), true);
  EXPECT_EQ(page.rowText(1), "line 6");
  EXPECT_EQ(page.rowText(35), "line 40");
  EXPECT_EQ(page.rowText(36), "");
  EXPECT_EQ(page.rowText(37), "bottom");
  EXPECT_EQ(page.cursorRow(), 36);
}

// Scrolling turns a ring of rows; every row must still show in its place after many turns, at
// every position of the ring, and the row the ring brings in must be blank in the current colours.
TEST(TextPage, ManyScrollsKeepEveryRowInPlace) {
  TextPage page;
  page.printOnLastRow("bottom");
  for (int i = 1; i <= 36 * 30 + 7; ++i) {
    page.print("line " + std::to_string(i), true);
    const int newest = std::min(i, 35);
    for (int row = 1; row <= newest; ++row) {
      ASSERT_EQ(page.rowText(row), "line " + std::to_string(i - newest + row)) << i;
    }
    ASSERT_EQ(page.rowText(36), "") << i;
    ASSERT_EQ(page.rowText(37), "bottom") << i;
  }
  page.setColors(2, 5);
  page.print(repeated('w', 150), false);  // wraps on row 36 and scrolls once more
  EXPECT_EQ(page.rowText(34), "line " + std::to_string(36 * 30 + 7));
  EXPECT_EQ(page.rowText(35), repeated('w', 100));
  EXPECT_EQ(page.rowText(36), repeated('w', 50));
  EXPECT_EQ(page.cell(36, 51), (Cell{' ', 2, 5}));
  page.eraseBack();
  for (int i = 0; i < 50; ++i) page.eraseBack();  // back across the row start
  EXPECT_EQ(page.rowText(35), repeated('w', 99));
  EXPECT_EQ(page.cursorRow(), 35);
  EXPECT_EQ(page.rowText(37), "bottom");
  page.clear();
  page.print("first", false);
  EXPECT_EQ(page.rowText(1), "first");
  EXPECT_EQ(page.rowText(2), "");
}

TEST(TextPage, WrapOnRow36Scrolls) {
  TextPage page;
  for (int i = 1; i < 36; ++i) page.print("", true);
  page.print("top?", false);
  page.print(repeated('z', 105), false);
  EXPECT_EQ(page.rowText(35), "top?" + repeated('z', 96));
  EXPECT_EQ(page.rowText(36), repeated('z', 9));
  EXPECT_EQ(page.rowText(37), "");
}

TEST(TextPage, PrintOnLastRowLeavesTheCursor) {
  TextPage page;
  page.print("abc", false);
  page.printOnLastRow("Press any key to continue");
  EXPECT_EQ(page.rowText(37), "Press any key to continue");
  EXPECT_EQ(page.cursorRow(), 1);
  EXPECT_EQ(page.cursorColumn(), 4);
}

TEST(TextPage, ClearBlanksInTheBackgroundAndHomesTheCursor) {
  TextPage page;
  page.print("abc", true);
  page.printOnLastRow("x");
  page.setColors(0, 15);
  page.setColors(3, 4);
  page.clear();
  EXPECT_EQ(page.rowText(1), "");
  EXPECT_EQ(page.rowText(37), "");
  EXPECT_EQ(page.cell(20, 50), (Cell{' ', 3, 4}));
  EXPECT_EQ(page.cursorRow(), 1);
  EXPECT_EQ(page.cursorColumn(), 1);
}

TEST(TextPage, ColoursOutOfRangeAreIgnored) {
  TextPage page;
  page.setColors(16, -1);
  page.print("a", false);
  EXPECT_EQ(page.cell(1, 1), (Cell{'a', 0, 15}));
}

TEST(TextPage, EraseBackAcrossAWrappedRow) {
  TextPage page;
  page.print(repeated('a', 99), false);
  page.print("bc", false);  // b at column 100, c wrapped to row 2
  page.eraseBack();
  EXPECT_EQ(page.rowText(2), "");
  // As right after the b: at column 100 of row 1, the wrap pending.
  EXPECT_EQ(page.cursorRow(), 1);
  EXPECT_EQ(page.cursorColumn(), 100);
  EXPECT_TRUE(page.wrapPending());
  page.eraseBack();
  EXPECT_EQ(page.rowText(1), repeated('a', 99));
  EXPECT_EQ(page.cursorRow(), 1);
  EXPECT_EQ(page.cursorColumn(), 100);
  page.print("d", false);  // fills the row again, no stray wrap
  EXPECT_TRUE(page.wrapPending());
  page.eraseBack();
  EXPECT_EQ(page.rowText(1), repeated('a', 99));
  EXPECT_EQ(page.cursorColumn(), 100);
  EXPECT_FALSE(page.wrapPending());
}

TEST(TextPage, TakeChangedReportsOnce) {
  TextPage page;
  EXPECT_TRUE(page.takeChanged());
  EXPECT_FALSE(page.takeChanged());
  page.print("a", false);
  EXPECT_TRUE(page.takeChanged());
  EXPECT_FALSE(page.takeChanged());
}

}  // namespace
}  // namespace braidwick
