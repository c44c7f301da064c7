// A block's runs written as text a byte of run ends at a time, against the same block counted a
// run at a time: the same pieces, the same run and letter after it and the same last printed
// run, for random blocks and for the patterns that real knots make.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calculator/bulk_stretch.h"
#include "calculator/run_text.h"
#include "platform/run_pieces.h"

namespace braidwick {
namespace {

struct Counted {
  std::string text;
  StretchValues values;
  long long printedRun = 0;
  bool printed = false;
};

constexpr std::size_t room = bulkBlockMoves * longestRunPiece + 32;

Counted oneAtATime(std::uint64_t crossings, std::uint64_t flips, char letter, StretchValues v) {
  std::vector<char> out(room);
  RunText text{out.data()};
  bulk::countRuns(crossings, flips, letter, v,
                  [&](int, const StretchValues& run) { text.write(run.runLetter, run.runLength); });
  return {std::string(out.data(), text.out), v, text.printedRun, text.printed};
}

// Empty when the processor cannot pack bits, or the block is not one the text path takes.
std::optional<Counted> asText(std::uint64_t crossings, std::uint64_t flips, char letter,
                              StretchValues v) {
  std::vector<char> out(room);
  RunText text{out.data()};
  if (!bulk::countRunsAsText(crossings, flips, letter, v, text)) return std::nullopt;
  return Counted{std::string(out.data(), text.out), v, text.printedRun, text.printed};
}

void expectSame(std::uint64_t crossings, std::uint64_t flips, char letter, StretchValues v) {
  const std::optional<Counted> fast = asText(crossings, flips, letter, v);
  if (!fast) GTEST_SKIP() << "this processor cannot pack bits";
  const Counted slow = oneAtATime(crossings, flips, letter, v);
  SCOPED_TRACE(::testing::Message()
               << std::hex << "crossings " << crossings << " flips " << flips << std::dec
               << " letter " << letter << " run " << v.runLetter << v.runLength);
  EXPECT_EQ(fast->text, slow.text);
  EXPECT_EQ(fast->values.runLength, slow.values.runLength);
  EXPECT_EQ(fast->values.runLetter, slow.values.runLetter);
  EXPECT_EQ(fast->printed, slow.printed);
  if (slow.printed) {
    EXPECT_EQ(fast->printedRun, slow.printedRun);
  }
}

TEST(RunTextTest, RandomBlocksPrintWhatTheRunAtATimeCountPrints) {
  std::mt19937_64 random(20261221);
  // Sparse, even and dense crossings; flips as single moves or long stretches.
  for (int round = 0; round < 20000; ++round) {
    std::uint64_t crossings = random();
    if (round % 3 == 1) crossings &= random();
    if (round % 3 == 2) crossings |= random();
    const int moves = 1 + static_cast<int>(random() % 64);
    if (moves < 64) crossings &= (std::uint64_t{1} << moves) - 1;
    std::uint64_t flips = random();
    if (round % 2 == 1) flips = bulk::flippedStretches(1 + static_cast<long long>(random() % 12));
    const char letter = random() % 2 == 0 ? 'O' : 'U';
    StretchValues v;
    v.runLetter = random() % 2 == 0 ? 'O' : 'U';
    // Runs that came in short, long (a count of several digits) or odd.
    const long long lengths[] = {1, 2, 7, 9, 10, 123, 0, -3, 9'999'999, bulk::countLimit - 65};
    v.runLength = lengths[random() % std::size(lengths)];
    expectSame(crossings, flips, letter, v);
    if (HasFailure()) return;
  }
}

TEST(RunTextTest, KnotPatternsPrintWhatTheRunAtATimeCountPrints) {
  struct Case {
    std::uint64_t crossings;
    std::uint64_t flips;
  };
  const Case cases[] = {
      {0x5555555555555555ULL, 0x3333333333333333ULL},  // every other move, runs of one
      {0xAAAAAAAAAAAAAAAAULL, 0x6666666666666666ULL},
      {0x5555555555555555ULL, 0x00FF00FF00FF00FFULL},  // runs of four
      {0x5555555555555555ULL, 0x0F0F0F0F0F0F0F0FULL},  // runs of two
      {0, 0x3333333333333333ULL},                      // no crossing
      {~std::uint64_t{0}, 0},                          // one run over the whole block
      {~std::uint64_t{0}, ~std::uint64_t{0}},
      {std::uint64_t{1} << 63, 0},
      {1, 1},
  };
  for (const Case& c : cases) {
    for (const char letter : {'O', 'U'}) {
      for (const char runLetter : {'O', 'U'}) {
        for (const long long length : {1LL, 5LL, 12LL}) {
          StretchValues v;
          v.runLetter = runLetter;
          v.runLength = length;
          expectSame(c.crossings, c.flips, letter, v);
        }
      }
    }
  }
}

TEST(RunTextTest, LeavesTheBlocksItDoesNotTakeToTheRunAtATimeCount) {
  struct Case {
    char letter;
    char runLetter;
    long long runLength;
  };
  // A letter that never flips, no run yet, and a run that would reach the counts' limit.
  const Case cases[] = {{'X', 'X', 1}, {'O', '0', 0}, {'O', 'X', 1}, {'U', 'O', bulk::countLimit}};
  for (const Case& c : cases) {
    StretchValues v;
    v.runLetter = c.runLetter;
    v.runLength = c.runLength;
    std::vector<char> out(room);
    RunText text{out.data()};
    EXPECT_FALSE(bulk::countRunsAsText(0x5555555555555555ULL, 0x3333ULL, c.letter, v, text));
    EXPECT_EQ(text.out, out.data());
    EXPECT_EQ(v.runLength, c.runLength);
  }
}

}  // namespace
}  // namespace braidwick
