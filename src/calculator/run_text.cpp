#include "calculator/run_text.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BRAIDWICK_PACKS_BITS 1
#endif

namespace braidwick::bulk {

namespace {

// What eight crossings that end runs where the byte's bits are set print: the first ends the
// run that came in; each later one the run of crossings since the one before.
struct EndsByte {
  int count = 0;    // crossings that end a run
  int first = 0;    // the first one's place, 0 to 7
  int last = 0;     // the last one's place
  int lastGap = 0;  // the run that the last one ends, when it is not the first
};

constexpr std::size_t tableTextSize = 24;  // seven pieces of three characters, and room

struct EndsTable {
  std::array<EndsByte, 256> bytes{};
  // The pieces between the first and the last end, their letters taking turns from 'O' ([0])
  // or 'U' ([1]); all their runs are of one to seven crossings.
  std::array<std::array<std::array<char, tableTextSize>, 256>, 2> texts{};
};

constexpr EndsTable makeEndsTable() {
  EndsTable table;
  for (unsigned b = 1; b < 256; ++b) {
    EndsByte& e = table.bytes[b];
    e.count = std::popcount(b);
    e.first = std::countr_zero(b);
    e.last = 7 - std::countl_zero(static_cast<unsigned char>(b));
    for (int turn = 0; turn < 2; ++turn) {
      auto& text = table.texts[static_cast<std::size_t>(turn)][b];
      for (char& c : text) c = ' ';
      std::size_t at = 0;
      bool flipped = turn == 1;
      int previous = e.first;
      for (int place = e.first + 1; place < 8; ++place) {
        if ((b >> place & 1U) == 0) continue;
        text[at] = ' ';
        text[at + 1] = flipped ? 'U' : 'O';
        text[at + 2] = static_cast<char>('0' + (place - previous));
        at += 3;
        e.lastGap = place - previous;
        previous = place;
        flipped = !flipped;
      }
    }
  }
  return table;
}

constexpr EndsTable endsTable = makeEndsTable();

char otherLetter(char letter) { return letter == 'O' ? 'U' : 'O'; }

#ifdef BRAIDWICK_PACKS_BITS

// The crossings' run ends packed together in crossing order, then a table byte per eight of them.
[[gnu::target("bmi2")]] void countRunsPacked(std::uint64_t crossings, std::uint64_t flips,
                                             bool runFlipped, StretchValues& v, RunText& out) {
  // A copy, which the pieces' bytes cannot alias, so that its end stays in a register.
  RunText text = out;
  const std::uint64_t packed = _pext_u64(runEnds(crossings, flips, runFlipped), crossings);
  const int total = std::popcount(crossings);
  char runLetter = v.runLetter;
  long long runLength = v.runLength;
  for (int t = 0; t < total; t += 8) {
    const auto b = static_cast<unsigned>(packed >> t & 0xFF);
    const int here = total - t < 8 ? total - t : 8;
    if (b == 0) {
      runLength += here;
      continue;
    }
    const EndsByte& e = endsTable.bytes[b];
    text.write(runLetter, runLength + e.first);
    runLetter = otherLetter(runLetter);
    if (e.count >= 2) {
      const auto& pieces = endsTable.texts[runLetter == 'U' ? 1 : 0][b];
      std::memcpy(text.out, pieces.data(), tableTextSize);
      text.out += 3 * (e.count - 1);
      text.printedRun = e.lastGap;
      if (e.count % 2 == 0) runLetter = otherLetter(runLetter);
    }
    runLength = here - e.last;
  }
  v.runLetter = runLetter;
  v.runLength = runLength;
  out = text;
}

// AMD's processors before Zen 3 have the instruction but take hundreds of cycles over it.
bool packsBits() {
  static const bool packs =
      __builtin_cpu_supports("bmi2") != 0 && __builtin_cpu_is("amdfam17h") == 0;
  return packs;
}

#endif

}  // namespace

bool countRunsAsText(std::uint64_t crossings, std::uint64_t flips, char letter, StretchValues& v,
                     RunText& text) {
#ifdef BRAIDWICK_PACKS_BITS
  const bool twoLetters = (letter == 'O' || letter == 'U');
  const bool runOfThem = v.runLetter == 'O' || v.runLetter == 'U';
  // A block adds at most 64 crossings: the counts stay below their limit without standing still.
  if (!twoLetters || !runOfThem || v.runLength > countLimit - bulkBlockMoves - 1 || !packsBits()) {
    return false;
  }
  countRunsPacked(crossings, flips, v.runLetter != letter, v, text);
  return true;
#else
  (void)crossings;
  (void)flips;
  (void)letter;
  (void)v;
  (void)text;
  return false;
#endif
}

}  // namespace braidwick::bulk
