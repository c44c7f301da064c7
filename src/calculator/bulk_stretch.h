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
#include <cstring>
#include <type_traits>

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
}  // namespace bulk

// The most moves of a block, one bit each in a mask.
inline constexpr long long bulkBlockMoves = 64;

namespace bulk {

inline char flippedLetter(char letter) {
  if (letter == 'O') return 'U';
  if (letter == 'U') return 'O';
  return letter;
}

inline std::uint64_t lowBits(long long count) {
  return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

inline long long countedOnBy(long long count, long long by) {
  if (count >= countLimit) return count;
  return std::min(count + by, countLimit);
}

// A block's flips: bit j of `flips` set when the letter after move j is the flipped one, and of
// `flipMoves` when move j flips it.
struct BlockFlips {
  std::uint64_t flips = 0;
  std::uint64_t flipMoves = 0;
};

// The counter after `moves` moves of a block, from `counter` before it: counted on from the last
// flip, which starts it again from 0, or from the block's start.
inline long long counterAfter(long long counter, const BlockFlips& block, long long moves) {
  const std::uint64_t flipped = block.flipMoves & lowBits(moves);
  if (flipped == 0) return countedOnBy(counter, moves);
  return moves - (63 - std::countl_zero(flipped));
}

// Bit t set when t / interval is even: the moves from a flip on whose letter is the flipped one;
// and bit t set when t is a multiple of the interval: the moves that flip.
inline std::uint64_t flippedStretches(long long interval) {
  if (interval >= 64) return ~std::uint64_t{0};
  std::uint64_t bits = lowBits(interval);
  for (long long period = 2 * interval; period < 64; period *= 2) bits |= bits << period;
  return bits;
}
inline std::uint64_t flippingMoves(long long interval) {
  std::uint64_t bits = 1;
  for (long long period = interval; period < 64; period *= 2) bits |= bits << period;
  return bits;
}

// A knot without a column code: its interval never changes.
struct NoColumnCode {
  long long read() { return 0; }
  void bound() {}
};

// When the counter meets the interval on a move, the letter flips and the counter starts again
// from 0; it then counts on by one. With an interval of 1 to 2^24 and the counter not above it,
// the next flip comes after interval - counter moves; a counter above the interval never meets
// it again, and neither does any counter an interval of no whole number or one that the counter,
// standing still at 2^24, cannot reach. Without a column code the flips then come at every
// interval; with one, each flip reads the next interval from the code.
template <typename Code>
class FlipSchedule {
 public:
  explicit FlipSchedule(Code* code) : code_(code) {}
  // False for an interval below 1 that the counter has yet to reach: its one flip never repeats.
  // A code whose position is yet to be bounded is bounded before any reading but one on the
  // first move, which comes before the bounds.
  bool start(long long interval, long long counter, long long notWhole, bool boundPending) {
    interval_ = interval;
    nextFlip_ = noFlip;
    if (!(interval == notWhole || counter > interval || interval > countLimit)) {
      if (interval < 1) return false;
      nextFlip_ = interval - counter;
      flips_ = flippedStretches(interval);
      flipMoves_ = flippingMoves(interval);
    }
    if (boundPending && nextFlip_ != 0) code_->bound();
    return true;
  }
  long long interval() const { return interval_; }

  // The flips of the next block of `moves` moves, reading the code on each.
  BlockFlips advance(long long moves) {
    BlockFlips block;
    if constexpr (std::is_same_v<Code, NoColumnCode>) {
      if (nextFlip_ >= moves) {
        if (nextFlip_ != noFlip) nextFlip_ -= moves;
        return block;
      }
      block.flips = (flips_ << nextFlip_) & lowBits(moves);
      block.flipMoves = (flipMoves_ << nextFlip_) & lowBits(moves);
      const long long flipCount = (moves - 1 - nextFlip_) / interval_ + 1;
      nextFlip_ += flipCount * interval_ - moves;
      return block;
    } else {
      while (nextFlip_ < moves) {
        const long long at = nextFlip_;
        block.flipMoves |= std::uint64_t{1} << at;
        block.flips ^= ~lowBits(at);
        interval_ = code_->read();
        nextFlip_ = interval_ >= 1 && interval_ <= countLimit ? at + interval_ : noFlip;
      }
      block.flips &= lowBits(moves);
      if (nextFlip_ != noFlip) nextFlip_ -= moves;
      return block;
    }
  }

 private:
  Code* code_;
  long long interval_ = 0;
  long long nextFlip_ = noFlip;
  std::uint64_t flips_ = 0;
  std::uint64_t flipMoves_ = 0;
};

// Counts the run on over the crossings before the first one in `breaking` and prints it there,
// as emit(j, run) does, leaving the crossings after that one; returns that crossing's move, or
// -1, with the run counted over all the crossings, when none breaks it.
template <typename Emit>
[[gnu::always_inline]] inline int endRun(std::uint64_t& crossings, std::uint64_t breaking,
                                         StretchValues& v, Emit& emit) {
  if (breaking == 0) {
    v.runLength = countedOnBy(v.runLength, std::popcount(crossings));
    return -1;
  }
  const int j = std::countr_zero(breaking);
  v.runLength = countedOnBy(v.runLength, std::popcount(crossings & lowBits(j)));
  emit(j, v);
  v.runLength = 1;
  crossings &= ~lowBits(j + 1);
  return j;
}

// The crossings of one block: bit j of `crossings` is set when move j lands on a marked cell,
// and bit j of `flips` when the letter after move j is the flipped one. A run goes on over the
// crossings of its letter; a crossing of another letter prints it, as emit(j, run) does, and
// starts a run of 1. A run letter of '0' is no run: the next crossing names it.
template <typename Emit>
void countRuns(std::uint64_t crossings, std::uint64_t flips, char letter, StretchValues& v,
               Emit&& emit) {
  const char other = flippedLetter(letter);
  if (letter != other && (v.runLetter == letter || v.runLetter == other)) {
    // The usual case: the run is of one of the two letters, and each print starts one of the
    // other, so the crossings that end a run are those of the letter it is not.
    std::uint64_t notOfRun = v.runLetter == letter ? 0 : ~std::uint64_t{0};
    while (endRun(crossings, crossings & (flips ^ notOfRun), v, emit) >= 0) {
      notOfRun = ~notOfRun;
      v.runLetter = notOfRun == 0 ? letter : other;
    }
    return;
  }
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
    const int j = endRun(crossings, breaking, v, emit);
    if (j < 0) return;
    v.runLetter = (flips >> j & 1) != 0 ? other : letter;
  }
}

// Which cells of a block are marked (bit j for the cell `first + j` of the stretch, up to 64),
// and the letters into them (bit j of `flipped` set for the flipped letter). Any stretch cell by
// cell; the tiled ones a tile at a time, eight cells of a row in one word when going down.
template <typename Stretch>
std::uint64_t markedCells(const char* cells, const Stretch& stretch, long long first,
                          long long count) {
  std::uint64_t marked = 0;
  for (long long j = 0; j < count; ++j) {
    marked |= static_cast<std::uint64_t>(cells[stretch[first + j]] != emptyCell) << j;
  }
  return marked;
}

template <typename Stretch>
void writeLetters(char* cells, const Stretch& stretch, long long first, long long count,
                  std::uint64_t flipped, const char (&letters)[2]) {
  for (long long j = 0; j < count; ++j) cells[stretch[first + j]] = letters[flipped >> j & 1];
}

static_assert(std::endian::native == std::endian::little, "a tile row's cells as one word");

inline constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
inline constexpr std::uint64_t eachByte = 0x0101010101010101ULL;

// The high bit of every byte that is not 0.
inline std::uint64_t nonzeroBytes(std::uint64_t word) {
  return (((word & low7) + low7) | word) & ~low7;
}
// Those high bits as the bits 0 to 7.
inline unsigned packedBytes(std::uint64_t high) {
  return static_cast<unsigned>(((high >> 7) * 0x0102040810204080ULL) >> 56);
}
// Bits 0 to 7 as bytes of all ones.
inline std::uint64_t spreadBits(unsigned bits) {
  const std::uint64_t picked = (bits * eachByte) & 0x8040201008040201ULL;
  return (nonzeroBytes(picked) >> 7) * 0xFF;
}
inline std::uint64_t lowBytes(long long count) {
  return count >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count)) - 1;
}

// The cells `coordinate` to `coordinate + count - 1` along one of a tile's sides, a tile at a
// time: visit(coordinate, place in the tile, cells in this tile, cells before it).
template <typename Visit>
[[gnu::always_inline]] inline void forEachTilePart(long long coordinate, long long count,
                                                   Visit visit) {
  for (long long j = 0; j < count;) {
    const long long place = (coordinate + j) & 7;
    const long long cellsHere = std::min(8 - place, count - j);
    visit(coordinate + j, place, cellsHere, j);
    j += cellsHere;
  }
}

// A tile row's word holds the cells of a stretch going down: from the cell's place in its tile
// to the tile's end, and on in the next tile, 64 bytes on.
template <typename Visit>
[[gnu::always_inline]] inline void forEachTileRow(const DownTileStretch& stretch, long long first,
                                                  long long count, Visit visit) {
  forEachTilePart(stretch.a + first, count,
                  [&](long long x, long long place, long long n, long long j) {
                    visit(stretch.base + (x >> 3) * 64, place, n, j);
                  });
}

[[gnu::always_inline]] inline std::uint64_t markedCells(const char* cells,
                                                        const DownTileStretch& stretch,
                                                        long long first, long long count) {
  std::uint64_t marked = 0;
  forEachTileRow(stretch, first, count,
                 [&](long long row, long long place, long long n, long long j) {
                   std::uint64_t word;
                   std::memcpy(&word, cells + row, sizeof word);
                   const std::uint64_t here = packedBytes(nonzeroBytes(word)) >> place;
                   marked |= (here & lowBits(n)) << j;
                 });
  return marked;
}

[[gnu::always_inline]] inline void writeLetters(char* cells, const DownTileStretch& stretch,
                                                long long first, long long count,
                                                std::uint64_t flipped, const char (&letters)[2]) {
  const std::uint64_t plain = static_cast<unsigned char>(letters[0]) * eachByte;
  const std::uint64_t change =
      static_cast<std::uint64_t>(static_cast<unsigned char>(letters[0] ^ letters[1])) * eachByte;
  forEachTileRow(
      stretch, first, count, [&](long long row, long long place, long long n, long long j) {
        const auto bits = static_cast<unsigned>((flipped >> j) & lowBits(n));
        const std::uint64_t written = (plain ^ (change & spreadBits(bits))) << (8 * place);
        const std::uint64_t kept = ~(lowBytes(n) << (8 * place));
        std::uint64_t word;
        std::memcpy(&word, cells + row, sizeof word);
        word = (word & kept) | (written & ~kept);
        std::memcpy(cells + row, &word, sizeof word);
      });
}

// Going up, a tile's cells of the stretch lie a tile row apart, 8 bytes; the next tile is in the
// next row of tiles. Each tile is read and written whole down its column, the cells before and
// after the stretch's part written back as they were, so that no count of cells needs a branch.
template <typename Visit>
[[gnu::always_inline]] inline void forEachTile(const UpTileStretch& stretch, long long first,
                                               long long count, Visit visit) {
  forEachTilePart(stretch.b + first, count,
                  [&](long long y, long long place, long long n, long long j) {
                    visit(stretch.rowBases[y >> 3] + stretch.aPart, place, n, j);
                  });
}

[[gnu::always_inline]] inline std::uint64_t markedCells(const char* cells,
                                                        const UpTileStretch& stretch,
                                                        long long first, long long count) {
  std::uint64_t marked = 0;
  forEachTile(stretch, first, count,
              [&](long long column, long long place, long long n, long long j) {
                const char* here = cells + column;
                std::uint64_t bits = 0;
#pragma GCC unroll 8
                for (int q = 0; q < 8; ++q)
                  bits |= static_cast<std::uint64_t>(here[8 * q] != emptyCell) << q;
                marked |= ((bits >> place) & lowBits(n)) << j;
              });
  return marked;
}

[[gnu::always_inline]] inline void writeLetters(char* cells, const UpTileStretch& stretch,
                                                long long first, long long count,
                                                std::uint64_t flipped, const char (&letters)[2]) {
  forEachTile(stretch, first, count,
              [&](long long column, long long place, long long n, long long j) {
                char* here = cells + column;
                const std::uint64_t bits = (flipped >> j) << place;
                const auto written = static_cast<unsigned>(lowBits(n) << place);
#pragma GCC unroll 8
                for (int q = 0; q < 8; ++q) {
                  const char letter = letters[bits >> q & 1];
                  const char kept = here[8 * q];
                  here[8 * q] = (written >> q & 1) != 0 ? letter : kept;
                }
              });
}

// markedCells and writeLetters in one, for a block of count moves on a tiled stretch, with the
// processor's wide registers, a tile's part at a time: the crossings of cells first + 1 to
// first + count read and the letters written into cells first to first + count - 1 (bit j of
// `flipped` set for the flipped letter into cell first + j). Only where wideTiles tells that the
// processor has them.
extern const bool wideTiles;
std::uint64_t markAndWriteWide(char* cells, const DownTileStretch& stretch, long long first,
                               long long count, std::uint64_t flipped, char plain, char other);
std::uint64_t markAndWriteWide(char* cells, const UpTileStretch& stretch, long long first,
                               long long count, std::uint64_t flipped, char plain, char other);

// The cells first to first + count - 1 of a tiled stretch, any number, set to one letter.
void fillWide(char* cells, const DownTileStretch& stretch, long long first, long long count,
              char letter);
void fillWide(char* cells, const UpTileStretch& stretch, long long first, long long count,
              char letter);

template <typename Stretch>
void fill(char* cells, const Stretch& stretch, long long count, char letter) {
  if constexpr (!std::is_same_v<Stretch, LinearStretch>) {
    if (wideTiles) {
      fillWide(cells, stretch, 0, count, letter);
      return;
    }
  }
  const char letters[2] = {letter, letter};
  for (long long i = 0; i < count; i += bulkBlockMoves) {
    writeLetters(cells, stretch, i, std::min(bulkBlockMoves, count - i), 0, letters);
  }
}

// Where a stretch's first cell lies along its tile's side.
inline long long placeInTile(const LinearStretch&) { return 0; }
inline long long placeInTile(const DownTileStretch& stretch) { return stretch.a & 7; }
inline long long placeInTile(const UpTileStretch& stretch) { return stretch.b & 7; }

// A block's crossings, read before its letters are written.
template <typename Stretch>
[[gnu::always_inline]] inline std::uint64_t markAndWrite(char* cells, const Stretch& stretch,
                                                         long long first, long long count,
                                                         std::uint64_t flipped,
                                                         const char (&letters)[2]) {
  if constexpr (!std::is_same_v<Stretch, LinearStretch>) {
    if (wideTiles) {
      return markAndWriteWide(cells, stretch, first, count, flipped, letters[0], letters[1]);
    }
  }
  const std::uint64_t crossings = markedCells(cells, stretch, first + 1, count);
  writeLetters(cells, stretch, first, count, flipped, letters);
  return crossings;
}

}  // namespace bulk

// Where the walk stands when a run is printed: after `done` moves of the stretch, on the cell at
// `offset`, with this counter and letter.
struct PieceAt {
  long long done = 0;
  long long offset = 0;
  long long counter = 0;
  char letter = '\0';
};

// Walks `moves` plain moves from the stretch's first cell, as the move-by-move walk would: each
// move writes the letter into the cell it leaves, flips the letter when due, counts on and counts
// the crossing on the cell it reaches. prepare(done) comes before each block, after `done` moves,
// where every value of the walk is as the moves have left it; emit(runLetter, runLength, where)
// prints the run that a crossing ends, and where() tells where the walk then stands, unless the
// emitter counts a block's runs itself, as emit.countRuns(crossings, flips, letter, values).
template <typename Stretch, typename Code, typename Prepare, typename Emit>
void walkStretchInBulk(char* cells, const Stretch& stretch, long long moves,
                       bulk::FlipSchedule<Code>& schedule, StretchValues& values, Prepare&& prepare,
                       Emit&& emit) {
  // A line comes from memory in about as long as 200 moves take; the grid has room for fetches
  // up to 240 moves past a stretch's end.
  constexpr long long fetchAhead = 192;
  // The first block ends at a tile's end, so that no block reads a line that the one before it
  // has just written.
  long long blockMoves = bulkBlockMoves - bulk::placeInTile(stretch);
  for (long long done = 0; done < moves;) {
    const long long count = std::min(blockMoves, moves - done);
    blockMoves = bulkBlockMoves;
    prepare(done, static_cast<const StretchValues&>(values));
    for (long long j = 0; j < count; j += 8) {
      const auto ahead = reinterpret_cast<std::uintptr_t>(cells) +
                         static_cast<std::uintptr_t>(stretch[done + j + fetchAhead]);
      __builtin_prefetch(reinterpret_cast<const void*>(ahead), 1);
    }
    // The cells are distinct: each cell's crossing is read before the move that leaves it
    // writes its letter.
    const bulk::BlockFlips block = schedule.advance(count);
    const char letter = values.letter;
    const char written[2] = {letter, bulk::flippedLetter(letter)};
    const std::uint64_t crossings =
        bulk::markAndWrite(cells, stretch, done, count, block.flips << 1, written);
    const long long counter = values.counter;
    if constexpr (requires { emit.countRuns(crossings, block.flips, letter, values); }) {
      // An emitter that needs no places counts the runs itself.
      emit.countRuns(crossings, block.flips, letter, values);
    } else {
      bulk::countRuns(crossings, block.flips, letter, values, [&](int j, const StretchValues& run) {
        emit(run.runLetter, run.runLength, [&] {
          PieceAt at;
          at.done = done + j + 1;
          at.offset = stretch[at.done];
          at.counter = bulk::counterAfter(counter, block, j + 1);
          at.letter = written[block.flips >> j & 1];
          return at;
        });
      });
    }
    values.counter = bulk::counterAfter(counter, block, count);
    if (std::popcount(block.flipMoves) % 2 == 1) values.letter = written[1];
    done += count;
  }
}

}  // namespace braidwick
