#include <algorithm>
#include <cstdint>

#include "calculator/bulk_stretch.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BRAIDWICK_WIDE_TILES 1
#endif

namespace braidwick::bulk {

#ifdef BRAIDWICK_WIDE_TILES

namespace {

bool processorHasWideTiles() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0 &&
         __builtin_cpu_supports("avx512vl") != 0 && __builtin_cpu_supports("bmi2") != 0;
}

// The walk's intrinsics cannot be inlined into functions of the plain target, lambdas included,
// so each direction's loop is written out in its function. The block's cells m = 0 to count lie
// along one side of a tile after another, from `place` along the first: cell m is read for the
// crossing of move m (bit m - 1 of the result) when m is 1 or more, and gets the letter of bit m
// of `flipped` when m is below count. The sides' bits are laid end to end from the first side's
// start, so side k holds bits 8k to 8k + 7, and each tile's side is read before it is written.
__extension__ typedef unsigned __int128 SideBits;

struct BlockSides {
  SideBits written;
  SideBits flipped;
  long long place;
  long long sides;

  BlockSides(long long coordinate, long long count, std::uint64_t flips)
      : place(coordinate & 7), sides((place + count) / 8 + 1) {
    written = static_cast<SideBits>(lowBits(count)) << place;
    flipped = static_cast<SideBits>(flips & lowBits(count)) << place;
  }
  unsigned writtenOn(long long side) const { return static_cast<unsigned>(written >> (8 * side)); }
  unsigned flippedOn(long long side) const { return static_cast<unsigned>(flipped >> (8 * side)); }
  std::uint64_t crossings(SideBits marked, long long count) const {
    return static_cast<std::uint64_t>(marked >> (place + 1)) & lowBits(count);
  }
};

}  // namespace

const bool wideTiles = processorHasWideTiles();

// Going down, a side is a tile row: eight bytes, one a cell.
[[gnu::target("avx512f,avx512bw,avx512vl,bmi2")]] std::uint64_t markAndWriteWide(
    char* cells, const DownTileStretch& stretch, long long first, long long count,
    std::uint64_t flipped, char plain, char other) {
  const __m128i plainBytes = _mm_set1_epi8(plain);
  const __m128i otherBytes = _mm_set1_epi8(other);
  const long long x = stretch.a + first;
  const BlockSides block(x, count, flipped);
  char* bytes = cells + stretch.base + (x >> 3) * 64;
  SideBits marked = 0;
  for (long long side = 0; side < block.sides; ++side, bytes += 64) {
    const __m128i row = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
    marked |= static_cast<SideBits>(_mm_test_epi8_mask(row, row) & 0xFFU) << (8 * side);
    const auto flip = static_cast<__mmask16>(block.flippedOn(side) & 0xFFU);
    const auto write = static_cast<__mmask16>(block.writtenOn(side) & 0xFFU);
    _mm_mask_storeu_epi8(bytes, write, _mm_mask_blend_epi8(flip, plainBytes, otherBytes));
  }
  return block.crossings(marked, count);
}

// Going up, a side is a tile column: every eighth byte of the tile's 64, so the whole tile is
// read and written under a mask of that column's bytes.
[[gnu::target("avx512f,avx512bw,avx512vl,bmi2")]] std::uint64_t markAndWriteWide(
    char* cells, const UpTileStretch& stretch, long long first, long long count,
    std::uint64_t flipped, char plain, char other) {
  const __m512i plainBytes = _mm512_set1_epi8(plain);
  const __m512i otherBytes = _mm512_set1_epi8(other);
  const long long across = stretch.aPart & 7;
  const std::uint64_t column = eachByte << across;
  const long long y = stretch.b + first;
  const BlockSides block(y, count, flipped);
  const long long* bases = stretch.rowBases + (y >> 3);
  char* const tiles = cells + stretch.aPart - across;
  SideBits marked = 0;
  for (long long side = 0; side < block.sides; ++side) {
    char* const bytes = tiles + bases[side];
    const __m512i tile = _mm512_loadu_si512(bytes);
    marked |= static_cast<SideBits>(_pext_u64(_mm512_test_epi8_mask(tile, tile), column))
              << (8 * side);
    const std::uint64_t flip = _pdep_u64(block.flippedOn(side), column);
    const std::uint64_t write = _pdep_u64(block.writtenOn(side), column);
    _mm512_mask_storeu_epi8(bytes, write, _mm512_mask_blend_epi8(flip, plainBytes, otherBytes));
  }
  return block.crossings(marked, count);
}

#else

const bool wideTiles = false;

std::uint64_t markAndWriteWide(char*, const DownTileStretch&, long long, long long, std::uint64_t,
                               char, char) {
  return 0;
}
std::uint64_t markAndWriteWide(char*, const UpTileStretch&, long long, long long, std::uint64_t,
                               char, char) {
  return 0;
}

#endif

}  // namespace braidwick::bulk
