// A batch of run pieces on the page leaves every cell, the cursor and the wrap as the same pieces
// printed one at a time, wherever a longer count breaks a stretch of one-digit ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/text_page.h"

namespace braidwick {
namespace {

// Each piece as the walk prints it by itself; returns how many prints that makes.
int printOneByOne(TextPage& page, std::string_view pieces) {
  int prints = 0;
  while (!pieces.empty()) {
    const std::size_t next = std::min(pieces.find(' ', 1), pieces.size());
    const std::string_view piece = pieces.substr(0, next);
    if (piece.size() <= 3) {
      page.print(piece, false);
      prints += 1;
    } else {
      page.print(piece.substr(0, 2), false);
      page.fit(piece.substr(2));
      page.print(piece.substr(2), false);
      prints += 2;
    }
    pieces.remove_prefix(next);
  }
  return prints;
}

void expectSamePages(const TextPage& batch, const TextPage& oneByOne) {
  for (int row = 1; row <= pageRows; ++row) {
    for (int column = 1; column <= pageColumns; ++column) {
      if (batch.cell(row, column) == oneByOne.cell(row, column)) continue;
      ADD_FAILURE() << "cell " << row << "," << column << ":\n"
                    << batch.rowText(row) << "\n"
                    << oneByOne.rowText(row);
      return;
    }
  }
  EXPECT_EQ(batch.cursorRow(), oneByOne.cursorRow());
  EXPECT_EQ(batch.cursorColumn(), oneByOne.cursorColumn());
  EXPECT_EQ(batch.wrapPending(), oneByOne.wrapPending());
}

// Runs of every length up to twice eight one-digit pieces, each ended by a longer count, in
// batches of a few rows and of more than a page, from every column and from a pending wrap.
TEST(TextPagePieces, ALongerCountAfterAnyRunOfOneDigitPiecesIsLaidOutAsByItself) {
  for (const std::string longer : {" U12", " O123", " X1234", " U9999999"}) {
    for (int run = 0; run <= 17; ++run) {
      std::string unit;
      for (int i = 0; i < run; ++i) unit += i % 2 == 0 ? " O1" : " U2";
      unit += longer;
      for (const std::size_t bytes : {std::size_t{250}, std::size_t{6000}}) {
        std::string pieces;
        while (pieces.size() < bytes) pieces += unit;
        // A few rows from every column; more than a page, which starts afresh, from a few.
        const int leadStep = bytes < 1000 ? 1 : 25;
        for (int lead = 0; lead <= pageColumns; lead += leadStep) {
          SCOPED_TRACE(longer + " after " + std::to_string(run) + ", " + std::to_string(bytes) +
                       " bytes from column " + std::to_string(lead + 1));
          TextPage batch;
          TextPage oneByOne;
          // The page blanked in the pieces' colours, as the dialogue keeps one pair: the rows
          // that a batch of more than a page writes afresh are blank in the current colours.
          for (TextPage* page : {&batch, &oneByOne}) {
            page->setColors(2, 5);
            page->clear();
            page->setColors(14, 1);
            page->print(std::string(static_cast<std::size_t>(lead), 'x'), false);
            page->setColors(2, 5);
          }
          EXPECT_EQ(batch.printRunPieces(pieces), printOneByOne(oneByOne, pieces));
          expectSamePages(batch, oneByOne);
        }
      }
    }
  }
}

}  // namespace
}  // namespace braidwick
