// A plain stretch of the tracing in blocks of up to 64 moves instead of one move at a time. On a
// plain stretch only the letter, the flip counter and the run change, and the letter flips every
// so many moves (or never), so a block's letters are a bit pattern; its cells are distinct, so
// which of them are crossings can be read before any is written. The runs then follow from the
// two masks with a few bit operations a printed piece, and no move has a branch of its own.
#pragma once

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>

#include "calculator/knot_grid.h"

namespace braidwick {

// The values of the walk that a plain stretch changes.
struct StretchValues {
  long long counter = 0;
  long long runLength = 0;
  char letter = '\0';
  char runLetter = '\0';
};

namespace bulk {

inline constexpr long long countLimit = 1LL << 24;  // where the counts stand still
inline constexpr long long noFlip = LLONG_MAX;

inline char flippedLetter(char letter) {
  if (letter == 'O') return 'U';
  if (letter == 'U') return 'O';
  return letter;
}

// Bit t set when t / interval is even: the moves from a flip on whose letter is the flipped one.
inline std::uint64_t flippedStretches(long long interval) {
  if (interval >= 64) return ~std::uint64_t{0};
  std::uint64_t bits = 0;
  for (long long t = 0; t < 64; ++t) {
    if ((t / interval) % 2 == 0) bits |= std::uint64_t{1} << t;
  }
  return bits;
}

inline std::uint64_t lowBits(long long count) {
  return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

inline long long countedOnBy(long long count, long long by) {
  if (count >= countLimit) return count;
  return std::min(count + by, countLimit);
}

// When the counter meets the interval on a move, the letter flips and the counter starts again
// from 0; it then counts on by one. With an interval of 1 to 2^24 and the counter not above it,
// the flips come on the moves firstFlip, firstFlip + interval, ...; a counter above the interval
// never meets it again, and neither does any counter an interval of no whole number or one that
// the counter, standing still at 2^24, cannot reach.
class FlipSchedule {
 public:
  // False for an interval below 1 that the counter has yet to reach: its one flip never repeats.
  bool start(long long interval, long long counter, long long notWhole) {
    interval_ = interval;
    nextFlip_ = noFlip;
    if (interval == notWhole || counter > interval || interval > countLimit) return true;
    if (interval < 1) return false;
    nextFlip_ = interval - counter;
    pattern_ = flippedStretches(interval);
    return true;
  }
  // Bit j set when the letter after move j of the block differs from the letter before it.
  std::uint64_t flips(long long moves) const {
    if (nextFlip_ >= moves) return 0;
    return (pattern_ << nextFlip_) & lowBits(moves);
  }
  // The counter after `moves` moves of the block, from `counter` before it.
  long long counterAfter(long long counter, long long moves) const {
    if (nextFlip_ >= moves) return countedOnBy(counter, moves);
    const long long lastFlip = nextFlip_ + (moves - 1 - nextFlip_) / interval_ * interval_;
    return moves - lastFlip;
  }
  // Moves the schedule past a block; true when the letter flipped an odd number of times.
  bool pass(long long moves) {
    if (nextFlip_ == noFlip) return false;
    if (nextFlip_ >= moves) {
      nextFlip_ -= moves;
      return false;
    }
    const long long flipCount = (moves - 1 - nextFlip_) / interval_ + 1;
    nextFlip_ += flipCount * interval_ - moves;
    return flipCount % 2 == 1;
  }

 private:
  long long interval_ = 0;
  long long nextFlip_ = noFlip;
  std::uint64_t pattern_ = 0;
};

// The crossings of one block: bit j of `crossings` is set when move j lands on a marked cell,
// and bit j of `flips` when the letter after move j is the flipped one. A run goes on over the
// crossings of its letter; a crossing of another letter prints it, as emit(j, run) does, and
// starts a run of 1. A run letter of '0' is no run: the next crossing names it.
template <typename Emit>
void countRuns(std::uint64_t crossings, std::uint64_t flips, char letter, StretchValues& v,
               Emit&& emit) {
  const char other = flippedLetter(letter);
  while (crossings != 0) {
    if (v.runLetter == '0') {
      const int j = std::countr_zero(crossings);
      v.runLetter = (flips >> j & 1) != 0 ? other : letter;
      crossings &= crossings - 1;
      continue;
    }
    std::uint64_t breaking = crossings;
    if (v.runLetter == letter) breaking = letter == other ? 0 : crossings & flips;
    if (v.runLetter == other && letter != other) breaking = crossings & ~flips;
    if (breaking == 0) {
      v.runLength = countedOnBy(v.runLength, std::popcount(crossings));
      return;
    }
    const int j = std::countr_zero(breaking);
    v.runLength = countedOnBy(v.runLength, std::popcount(crossings & lowBits(j)));
    emit(j, v);
    v.runLength = 1;
    v.runLetter = (flips >> j & 1) != 0 ? other : letter;
    crossings &= ~lowBits(j + 1);
  }
}

}  // namespace bulk

// Walks `moves` plain moves from the stretch's first cell, as the move-by-move walk would: each
// move writes the letter into the cell it leaves, flips the letter when due, counts on and counts
// the crossing on the cell it reaches. emit(done, offset, values) prints the run that a crossing
// ends, with the values as they stand after `done` moves. False, with nothing done, when the
// flips do not follow a fixed interval.
template <typename Stretch, typename Emit>
bool walkStretchInBulk(char* cells, const Stretch& stretch, long long moves, long long interval,
                       long long notWhole, StretchValues& values, Emit&& emit) {
  bulk::FlipSchedule schedule;
  if (!schedule.start(interval, values.counter, notWhole)) return false;
  constexpr long long blockMoves = 64;
  constexpr long long fetchAhead = 32;
  long long offsets[blockMoves + 1];
  for (long long done = 0; done < moves;) {
    const long long count = std::min(blockMoves, moves - done);
    for (long long j = 0; j <= count; ++j) offsets[j] = stretch[done + j];
    std::uint64_t crossings = 0;
    for (long long j = 0; j < count; ++j) {
      const auto ahead = reinterpret_cast<std::uintptr_t>(cells) +
                         static_cast<std::uintptr_t>(stretch[done + j + 1 + fetchAhead]);
      __builtin_prefetch(reinterpret_cast<const void*>(ahead), 1);
      crossings |= static_cast<std::uint64_t>(cells[offsets[j + 1]] != emptyCell) << j;
    }
    const std::uint64_t flips = schedule.flips(count);
    const char letter = values.letter;
    const char written[2] = {letter, bulk::flippedLetter(letter)};
    const std::uint64_t writtenFlipped = flips << 1;
    for (long long j = 0; j < count; ++j) cells[offsets[j]] = written[writtenFlipped >> j & 1];
    const long long counter = values.counter;
    bulk::countRuns(crossings, flips, letter, values, [&](int j, StretchValues& run) {
      StretchValues after = run;
      after.counter = schedule.counterAfter(counter, j + 1);
      after.letter = written[flips >> j & 1];
      emit(done + j + 1, offsets[j + 1], after);
    });
    values.counter = schedule.counterAfter(counter, count);
    if (schedule.pass(count)) values.letter = written[1];
    done += count;
  }
  return true;
}

}  // namespace braidwick
