// The tiled stretches' blocks and strands with AVX-512, on the processors that have it: a tile's
// side read, tested and written in one go, under a mask of the side's cells.
#include <algorithm>
#include <cstdint>
#include <cstring>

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
// of `flipped` when m is below count. Each side's cells are a byte of bits, side after side, so
// that no side needs a shift by a count; each side is read before it is written.
struct BlockSides {
  unsigned char written[16] = {};
  unsigned char flipped[16] = {};
  unsigned char marked[16] = {};
  long long place;
  long long sides;

  BlockSides(long long coordinate, long long count, std::uint64_t flips)
      : place(coordinate & 7), sides((place + count) / 8 + 1) {
    spread(written, lowBits(count));
    spread(flipped, flips & lowBits(count));
  }
  // The crossings of moves 1 to count, from the marks of the cells 1 to count.
  std::uint64_t crossings(long long count) const {
    std::uint64_t low;
    std::uint64_t high;
    std::memcpy(&low, marked, sizeof low);
    std::memcpy(&high, marked + 8, sizeof high);
    const long long shift = place + 1;
    const std::uint64_t bits = (low >> shift) | (high << (63 - place));
    return bits & lowBits(count);
  }

 private:
  void spread(unsigned char (&sideBytes)[16], std::uint64_t bits) const {
    const std::uint64_t low = bits << place;
    const std::uint64_t high = place == 0 ? 0 : bits >> (64 - place);
    std::memcpy(sideBytes, &low, sizeof low);
    std::memcpy(sideBytes + 8, &high, sizeof high);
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
  char* bytes = cells + stretch.base + (x >> 3) * 64;
  BlockSides block(x, count, flipped);
  for (long long side = 0; side < block.sides; ++side, bytes += 64) {
    const __m128i row = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
    block.marked[side] = static_cast<unsigned char>(_mm_test_epi8_mask(row, row));
    if (block.written[side] == 0) continue;
    // The side's other cells go back as they were read, in a plain store of the row's eight
    // bytes, which a later read of the line can take from the store at once.
    const __m128i letters = _mm_mask_blend_epi8(block.flipped[side], plainBytes, otherBytes);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes),
                     _mm_mask_blend_epi8(block.written[side], row, letters));
  }
  return block.crossings(count);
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
  BlockSides block(y, count, flipped);
  const long long* bases = stretch.rowBases + (y >> 3);
  char* const tiles = cells + stretch.aPart - across;
  for (long long side = 0; side < block.sides; ++side) {
    char* const bytes = tiles + bases[side];
    const __m512i tile = _mm512_loadu_si512(bytes);
    block.marked[side] =
        static_cast<unsigned char>(_pext_u64(_mm512_test_epi8_mask(tile, tile), column));
    if (block.written[side] == 0) continue;
    const std::uint64_t flip = _pdep_u64(block.flipped[side], column);
    const std::uint64_t write = _pdep_u64(block.written[side], column);
    const __m512i letters = _mm512_mask_blend_epi8(flip, plainBytes, otherBytes);
    _mm512_storeu_si512(bytes, _mm512_mask_blend_epi8(write, tile, letters));
  }
  return block.crossings(count);
}

// A strand's cells first to first + count - 1, any number of them, all given one letter: only
// written, a side at a time.
[[gnu::target("avx512f,avx512bw,avx512vl,bmi2")]] void fillWide(char* cells,
                                                                const DownTileStretch& stretch,
                                                                long long first, long long count,
                                                                char letter) {
  const __m128i letters = _mm_set1_epi8(letter);
  const long long x = stretch.a + first;
  for (long long m = 0; m < count;) {
    const long long place = (x + m) & 7;
    const long long n = std::min(8 - place, count - m);
    char* const bytes = cells + stretch.base + ((x + m) >> 3) * 64;
    // The row's eight bytes and no more: the last row of the grid's last tile ends its memory.
    const __m128i row = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
    const auto write = static_cast<__mmask16>(lowBits(n) << place);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes), _mm_mask_blend_epi8(write, row, letters));
    m += n;
  }
}

[[gnu::target("avx512f,avx512bw,avx512vl,bmi2")]] void fillWide(char* cells,
                                                                const UpTileStretch& stretch,
                                                                long long first, long long count,
                                                                char letter) {
  const __m512i letters = _mm512_set1_epi8(letter);
  const long long across = stretch.aPart & 7;
  const std::uint64_t column = eachByte << across;
  const long long y = stretch.b + first;
  char* const tiles = cells + stretch.aPart - across;
  for (long long m = 0; m < count;) {
    const long long place = (y + m) & 7;
    const long long n = std::min(8 - place, count - m);
    char* const bytes = tiles + stretch.rowBases[(y + m) >> 3];
    _mm512_mask_storeu_epi8(bytes, _pdep_u64(lowBits(n) << place, column), letters);
    m += n;
  }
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
void fillWide(char*, const DownTileStretch&, long long, long long, char) {}
void fillWide(char*, const UpTileStretch&, long long, long long, char) {}

#endif

}  // namespace braidwick::bulk
