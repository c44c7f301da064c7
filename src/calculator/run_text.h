// A block's runs straight into the text of their pieces. On most knots nearly every other move
// ends a run of one to seven crossings, so a run at a time is what a block costs. Here the runs of
// eight crossings at a time come out of a table: which of the block's crossings end a run follows
// from its two masks with one addition, and those crossings, packed together, index the table.
#pragma once

#include <cstdint>
#include <cstring>

#include "calculator/bulk_stretch.h"
#include "platform/run_pieces.h"

namespace braidwick {

// Where the pieces go, and the length of the run printed last.
struct RunText {
  char* out = nullptr;
  long long printedRun = 0;
  bool printed = false;

  // One piece at `out`, which has room for a longest piece and one more byte.
  void write(char runLetter, long long runLength) {
    printedRun = runLength;
    printed = true;
    if (static_cast<unsigned long long>(runLength - 1) < 9) {
      const char piece[4] = {' ', runLetter, static_cast<char>('0' + runLength), '\0'};
      std::memcpy(out, piece, sizeof piece);
      out += 3;
      return;
    }
    out += writeRunPiece(out, runLetter, runLength);
  }
};

namespace bulk {

// The crossings that end the run before them, of a block whose run is of one of its two letters:
// a crossing whose letter is not that of the crossing before it, or of the run for the first.
// Bit j of `flips` is set when move j's letter is the flipped one, and `runFlipped` tells whether
// the run's is. The letter of the last crossing so far is a carry through the block: a crossing
// sets it to its own letter and any other move passes it on.
inline std::uint64_t runEnds(std::uint64_t crossings, std::uint64_t flips, bool runFlipped) {
  const std::uint64_t sets = crossings & flips;
  const std::uint64_t passes = ~crossings;
  const std::uint64_t a = sets | passes;
  const std::uint64_t carries = (a + sets + static_cast<std::uint64_t>(runFlipped)) ^ a ^ sets;
  return crossings & (flips ^ carries);
}

// countRuns for the usual case, with the pieces written as `text` writes them; false, with
// nothing done, where it does not apply (a letter that does not flip, no run yet, a run near the
// counts' limit) or the processor cannot pack bits.
bool countRunsAsText(std::uint64_t crossings, std::uint64_t flips, char letter, StretchValues& v,
                     RunText& text);

}  // namespace bulk

// The emitter of walkStretchInBulk that counts a block's runs itself, into a RunText.
struct RunTextEmitter {
  RunText& text;

  void countRuns(std::uint64_t crossings, std::uint64_t flips, char letter, StretchValues& v) {
    if (bulk::countRunsAsText(crossings, flips, letter, v, text)) return;
    bulk::countRuns(crossings, flips, letter, v, [&](int, const StretchValues& run) {
      text.write(run.runLetter, run.runLength);
    });
  }
};

}  // namespace braidwick
