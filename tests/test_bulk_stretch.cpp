// The tracing's blocks of moves against the plain move-by-move rules on one stretch: the same
// cells, runs printed on the same moves, the same letter, counter and run at the end, for flips
// that come at every interval, that never come, or that the blocks hand back; on stretches that
// keep the rows and on tiled ones in both directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "calculator/bulk_stretch.h"
#include "calculator/knot_grid.h"

namespace braidwick {
namespace {

constexpr long long notWhole = LLONG_MIN;

struct Printed {
  long long done;
  long long offset;
  long long counter;
  long long runLength;
  char letter;
  char runLetter;
  bool operator==(const Printed&) const = default;
};

// A column code as the walk reads it: the next digit on every flip.
struct DigitsCode {
  std::vector<long long> digits;
  std::size_t next = 0;
  long long read() { return digits.empty() ? 0 : digits[next++ % digits.size()]; }
  void bound() {}
};

bool sameValues(const StretchValues& a, const StretchValues& b) {
  return a.counter == b.counter && a.runLength == b.runLength && a.letter == b.letter &&
         a.runLetter == b.runLetter;
}

// The rules of a plain move, one move at a time, with the values before each move; a code, when
// there is one, gives the interval after each flip.
template <typename Stretch>
void walkMoveByMove(char* cells, const Stretch& stretch, long long moves, long long interval,
                    DigitsCode* code, StretchValues& v, std::vector<Printed>& printed,
                    std::vector<StretchValues>& before) {
  for (long long move = 0; move < moves; ++move) {
    before.push_back(v);
    cells[stretch[move]] = v.letter;
    if (v.counter == interval) {
      v.letter = bulk::flippedLetter(v.letter);
      v.counter = 0;
      if (code != nullptr) interval = code->read();
    }
    v.counter = bulk::countedOnBy(v.counter, 1);
    if (cells[stretch[move + 1]] == emptyCell) continue;
    if (v.runLetter == '0') {
      v.runLetter = v.letter;
    } else if (v.runLetter == v.letter) {
      v.runLength = bulk::countedOnBy(v.runLength, 1);
    } else {
      printed.push_back(
          {move + 1, stretch[move + 1], v.counter, v.runLength, v.letter, v.runLetter});
      v.runLength = 1;
      v.runLetter = v.letter;
    }
  }
}

struct Start {
  long long interval;
  long long counter;
  char letter;
  char runLetter;
  long long runLength;
};

// Runs both ways on copies of the cells; false when the blocks handed the stretch back. With
// digits, the flips read them as a column code.
template <typename Stretch>
bool expectSameStretch(std::vector<char> cells, const Stretch& stretch, long long moves,
                       const Start& start, const std::string& label,
                       const std::vector<long long>& digits = {}) {
  SCOPED_TRACE(label);
  std::vector<char> byRules = cells;
  StretchValues rules{start.counter, start.runLength, start.letter, start.runLetter};
  std::vector<Printed> rulesPrinted;
  std::vector<StretchValues> rulesBefore;
  StretchValues bulk = rules;
  std::vector<Printed> bulkPrinted;
  std::vector<std::pair<long long, StretchValues>> prepared;
  DigitsCode code{digits};
  DigitsCode rulesCode{digits};
  const auto walk = [&](auto& schedule) {
    if (!schedule.start(start.interval, start.counter, notWhole, false)) return false;
    walkStretchInBulk(
        cells.data(), stretch, moves, schedule, bulk,
        [&](long long done, const StretchValues& now) { prepared.emplace_back(done, now); },
        [&](char runLetter, long long runLength, const auto& where) {
          const PieceAt at = where();
          bulkPrinted.push_back({at.done, at.offset, at.counter, runLength, at.letter, runLetter});
        });
    return true;
  };
  bool walked = false;
  if (digits.empty()) {
    bulk::NoColumnCode none;
    bulk::FlipSchedule<bulk::NoColumnCode> schedule(&none);
    walked = walk(schedule);
  } else {
    bulk::FlipSchedule<DigitsCode> schedule(&code);
    walked = walk(schedule);
  }
  if (!walked) return false;
  const long long interval = start.interval == notWhole ? LLONG_MIN + 1 : start.interval;
  walkMoveByMove(byRules.data(), stretch, moves, interval, digits.empty() ? nullptr : &rulesCode,
                 rules, rulesPrinted, rulesBefore);
  EXPECT_EQ(cells, byRules);
  EXPECT_EQ(bulkPrinted, rulesPrinted);
  EXPECT_TRUE(sameValues(bulk, rules));
  EXPECT_EQ(code.next, rulesCode.next);
  for (const auto& [done, now] : prepared) {
    EXPECT_TRUE(sameValues(now, rulesBefore.at(static_cast<std::size_t>(done)))) << done;
  }
  return true;
}

constexpr long long limit = 1LL << 24;

const std::vector<Start>& starts() {
  static const std::vector<Start> all = {
      {1, 1, 'O', '0', 1},
      {1, 0, 'U', 'O', 3},
      {3, 0, 'O', 'U', 1},
      {3, 3, 'O', 'O', 2},
      {3, 5, 'U', 'O', 1},
      {5, -4, 'O', '0', 1},
      {9, 2, 'X', 'X', 4},
      {2, 1, 'X', 'O', 1},
      {63, 10, 'O', 'U', 1},
      {64, 0, 'U', 'U', 7},
      {200, 150, 'O', 'O', 1},
      {0, 3, 'O', 'U', 1},
      {-2, 1, 'U', 'O', 1},
      {notWhole, 4, 'O', 'U', 1},
      {limit, limit - 3, 'O', 'U', limit - 2},
      {limit + 5, limit - 1, 'U', 'O', limit},
  };
  return all;
}

std::vector<char> randomCells(std::size_t size, unsigned seed, int markedInTen) {
  std::mt19937 random(seed);
  std::vector<char> cells(size, emptyCell);
  for (char& cell : cells) {
    if (static_cast<int>(random() % 10) < markedInTen) cell = random() % 2 == 0 ? 'O' : 'N';
  }
  return cells;
}

TEST(BulkStretch, BlocksMoveAsTheRulesDoOnAStretchOfRows) {
  for (const Start& start : starts()) {
    for (const long long moves : {1LL, 7LL, 63LL, 64LL, 65LL, 200LL}) {
      for (const int marked : {0, 3, 10}) {
        const std::vector<char> cells =
            randomCells(3 * 201 + 5, static_cast<unsigned>(moves), marked);
        const std::string label = "interval " + std::to_string(start.interval) + ", counter " +
                                  std::to_string(start.counter) + ", " + std::to_string(moves) +
                                  " moves, " + std::to_string(marked) + " in 10 marked";
        EXPECT_TRUE(expectSameStretch(cells, LinearStretch{2, 3}, moves, start, label));
      }
    }
  }
}

// An interval below 1 that the counter has yet to meet flips once and never again: the blocks
// leave that to the move-by-move walk.
// A column code's digits set the interval after each flip, 0 among them, after which no flip
// comes again.
TEST(BulkStretch, BlocksReadTheIntervalsOfAColumnCode) {
  const std::vector<std::vector<long long>> codes = {
      {9}, {1}, {2, 3, 3, 2}, {1, 1, 5, 9, 2}, {70, 1}, {4, 0, 3}};
  for (const auto& digits : codes) {
    for (const Start& start : {starts()[0], starts()[2], starts()[4], starts()[13]}) {
      for (const long long moves : {5LL, 64LL, 130LL}) {
        const std::vector<char> cells = randomCells(3 * 131 + 5, static_cast<unsigned>(moves), 4);
        const std::string label = "code of " + std::to_string(digits.size()) + " digits from " +
                                  std::to_string(digits[0]) + ", interval " +
                                  std::to_string(start.interval) + ", " + std::to_string(moves) +
                                  " moves";
        EXPECT_TRUE(expectSameStretch(cells, LinearStretch{2, 3}, moves, start, label, digits));
      }
    }
  }
}

TEST(BulkStretch, AFlipThatDoesNotRepeatIsHandedBack) {
  const std::vector<char> cells = randomCells(100, 1, 5);
  for (const Start& start : {Start{0, 0, 'O', '0', 1}, Start{-2, -5, 'U', 'O', 1}}) {
    EXPECT_FALSE(expectSameStretch(cells, LinearStretch{0, 1}, 50, start, "once"));
  }
}

// Tiled stretches from cells at every place in their tiles, down and up, long enough to cross
// several tiles, in planes of both parities.
TEST(BulkStretch, BlocksMoveAsTheRulesDoOnTiledStretches) {
  KnotGrid grid;
  ASSERT_TRUE(grid.create(299, 301));
  const std::vector<char> cells = randomCells(grid.cellBytes(), 7, 4);
  for (const Start& start : {starts()[0], starts()[2], starts()[6], starts()[9]}) {
    for (long long first = 40; first < 58; ++first) {
      for (const long long rowStep : {1LL, -1LL}) {
        const long long row = rowStep > 0 ? first : 299 - first;
        grid.withStretch(row, first + 3, rowStep, [&](const auto& stretch) {
          const std::string label = "row " + std::to_string(row) + ", step " +
                                    std::to_string(rowStep) + ", interval " +
                                    std::to_string(start.interval);
          EXPECT_TRUE(expectSameStretch(cells, stretch, 150, start, label));
        });
      }
    }
  }
}

// Where the processor has wide registers the tiled blocks read and write through them; they must
// read the same crossings and leave the same cells as the tile-by-tile code that other
// processors run, for blocks of every length from every place in a tile; and a strand's cells,
// which are only written, the same as block by block.
TEST(BulkStretch, WideTileBlocksMatchTheNarrowOnes) {
  if (!bulk::wideTiles) GTEST_SKIP() << "this processor has no wide registers for tiles";
  KnotGrid grid;
  ASSERT_TRUE(grid.create(299, 301));
  const std::vector<char> cells = randomCells(grid.cellBytes(), 11, 5);
  std::mt19937_64 random(5);
  const char letters[2] = {'U', 'O'};
  for (int trial = 0; trial < 4000; ++trial) {
    const long long rowStep = trial % 2 == 0 ? 1 : -1;
    const long long count = 1 + static_cast<long long>(random() % 64);
    const long long start = 20 + static_cast<long long>(random() % 150);
    const long long row = rowStep > 0 ? start : 299 - start;
    const long long first = static_cast<long long>(random() % 16);
    const std::uint64_t flipped = random();
    grid.withStretch(row, start + 3, rowStep, [&](const auto& stretch) {
      if constexpr (std::is_same_v<std::decay_t<decltype(stretch)>, LinearStretch>) {
        FAIL() << "the grid keeps its rows";
      } else {
        std::vector<char> narrow = cells;
        std::vector<char> wide = cells;
        const std::uint64_t expected = bulk::markedCells(narrow.data(), stretch, first + 1, count);
        bulk::writeLetters(narrow.data(), stretch, first, count, flipped, letters);
        const std::uint64_t crossings = bulk::markAndWriteWide(wide.data(), stretch, first, count,
                                                               flipped, letters[0], letters[1]);
        ASSERT_EQ(crossings, expected) << "trial " << trial;
        ASSERT_TRUE(wide == narrow) << "trial " << trial;
        // A strand's stretch, of any length that stays inside the grid, all of one letter.
        const auto room = static_cast<unsigned long long>(std::min(120LL, 297 - start - first));
        const long long strand = 1 + static_cast<long long>(random() % room);
        const char marks[2] = {'N', 'N'};
        for (long long i = 0; i < strand; i += bulkBlockMoves) {
          bulk::writeLetters(narrow.data(), stretch, first + i,
                             std::min(bulkBlockMoves, strand - i), 0, marks);
        }
        bulk::fillWide(wide.data(), stretch, first, strand, 'N');
        ASSERT_TRUE(wide == narrow) << "trial " << trial << ", strand of " << strand;
      }
    });
  }
}

}  // namespace
}  // namespace braidwick
