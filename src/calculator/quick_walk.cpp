// The quick walk of the tracing: the moves of the walk by the rules, with the position as whole
// numbers, the cell as an offset into the grid and the letters as single characters. A whole
// number of at most 2^24 in magnitude is exact in single precision, and so is one more than it
// below 2^24, while 2^24 + 1 rounds back to 2^24 (ties to even): counting in whole numbers up to
// there and standing still at 2^24 gives the very values that the fields would take. The fields
// are written back before each seldom piece of a move, which works on them, and read again after
// it; a value that the walk cannot carry exactly leaves the rest to the walk by the rules.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "calculator/bulk_stretch.h"
#include "calculator/carried_column_code.h"
#include "calculator/dialogue.h"
#include "calculator/run_text.h"
#include "calculator/save_question.h"
#include "calculator/tracing_walk.h"
#include "platform/number_text.h"
#include "platform/platform.h"
#include "platform/run_pieces.h"
#include "platform/values.h"

namespace braidwick {

namespace {

constexpr int subscriptOutOfRange = 9;
constexpr long long exactLimit = 1LL << 24;
// What a field compares as when no whole number of the walk can equal it (NaN, a fraction).
constexpr long long never = LLONG_MIN;
// Beyond this a last column lets no column of the walk pass it, whichever way.
constexpr float farColumn = 1073741824.0F;
// Moves between asking for a cell and reaching it: enough to hide a fetch from memory.
constexpr long long prefetchDistance = 16;
// The run pieces gathered for one platform call: big enough that the page, which writes only the
// rows still on it at a batch's end, writes few of them, small enough to stay in the second-level
// cache while the page and the file take them.
constexpr std::size_t pieceBatchSize = std::size_t{1} << 17;

// A field the walk carries and writes back: it must come back as the same bits.
bool carried(float value) { return carriedExactly(value); }

// A field the walk only compares with its whole numbers.
long long comparedAs(float value) {
  const bool whole =
      value == std::trunc(value) && std::fabs(value) <= static_cast<float>(exactLimit);
  return whole ? static_cast<long long>(value) : never;
}

// A whole column exceeds the last column exactly when it exceeds that column's integer part.
long long wrapAfter(float lastColumn) {
  if (std::isnan(lastColumn)) return LLONG_MAX;
  return static_cast<long long>(
      std::fmin(std::fmax(std::floor(lastColumn), -farColumn), farColumn));
}

long long countedOn(long long count) { return count < exactLimit ? count + 1 : count; }

char flipped(char letter) {
  if (letter == 'O') return 'U';
  if (letter == 'U') return 'O';
  return letter;
}

class QuickWalk {
 public:
  QuickWalk(CalculatorState& state, Platform& platform) : state_(state), platform_(platform) {}
  WalkEnd run(unsigned long long& movesLeft);

 private:
  bool load();
  void save();
  bool onGrid() const {
    return static_cast<unsigned long long>(row_) <= lastRow_ &&
           static_cast<unsigned long long>(column_) <= lastColumn_;
  }
  WalkEnd reportOffGrid();
  void step();
  // A stretch's cells lie apart in the grid and the hardware cannot guess the next line: ask for
  // the cell some moves ahead while the walk goes on. An address past the stretch's end is only
  // a wasted fetch, and one outside the grid is never read.
  static void prefetch(const char* cells, long long offset) {
    const auto ahead =
        reinterpret_cast<std::uintptr_t>(cells) + static_cast<std::uintptr_t>(offset);
    __builtin_prefetch(reinterpret_cast<const void*>(ahead), 1);
  }
  // On the walk's own letter and counter, or on a plain stretch's copies of them.
  [[gnu::always_inline]] void flipWhenDue(char& letter, long long& counter);
  void readCode();
  void boundCode();
  void cross();
  void printPiece();
  // A piece into the batch, which has room for it.
  [[gnu::always_inline]] void gatherPiece(char runLetter, long long runLength);
  void flushPieces();
  long long plainMoves(unsigned long long movesLeft) const;
  void walkPlainly(long long moves);
  template <typename Stretch>
  void walkStretch(const Stretch& stretch, long long moves);
  // A stretch in blocks of moves, its flips at a fixed interval or read from a carried column
  // code; false when they are neither.
  template <typename Stretch>
  bool walkInBulk(const Stretch& stretch, long long moves);
  // The walk moved on by `moves` plain moves of its stretch, onto the cell at `offset`.
  void placeAfter(long long moves, long long offset, const StretchValues& values);
  template <typename Stretch, typename Code>
  void walkBlocks(const Stretch& stretch, long long moves, bulk::FlipSchedule<Code>& schedule);
  void printPieceAfter(long long moves, long long offset, long long counter, char letter,
                       char runLetter, long long runLength);

  CalculatorState& state_;
  Platform& platform_;
  const KnotGrid* grid_ = nullptr;
  char* cells_ = nullptr;
  unsigned long long lastRow_ = 0;
  unsigned long long lastColumn_ = 0;
  long long row_ = 0;
  long long column_ = 0;
  long long rowStep_ = 0;
  long long offset_ = 0;  // of the cell at row_ and column_ while it lies inside the grid
  long long wrapAfter_ = 0;
  long long startRow_ = never;
  long long startColumn_ = never;
  long long topTurnRow_ = never;
  long long bottomTurnRow_ = never;
  long long counter_ = 0;
  long long interval_ = never;
  long long runLength_ = 0;
  char letter_ = '\0';
  char runLetter_ = '\0';
  bool bottomReached_ = false;
  bool firstPass_ = false;
  bool columnCoded_ = false;
  bool codeBounded_ = false;
  bool codeCarried_ = false;
  bool runPrinted_ = false;
  long long printedRun_ = 0;  // the length of the run printed last
  bool toFile_ = false;
  std::size_t piecesUsed_ = 0;
  std::unique_ptr<char[]> pieces_{new char[pieceBatchSize]};
  CarriedColumnCode code_;
};

bool QuickWalk::load() {
  const CalculatorState& s = state_;
  KnotGrid& grid = state_.knotGrid;
  if (!grid.created() || grid.lastRow() >= exactLimit || grid.lastColumn() >= exactLimit) {
    return false;
  }
  if (!carried(s.row) || !carried(s.column) || !carried(s.flipCounter) || !carried(s.runLength)) {
    return false;
  }
  if (!(s.rowStep == 1 || s.rowStep == -1)) return false;
  if (s.currentLetter.size() != 1 || s.runLetter.size() != 1) return false;
  // A blank would start a run piece of its own in the batches of pieces.
  if (s.currentLetter[0] == ' ' || s.runLetter[0] == ' ') return false;
  grid_ = &grid;
  cells_ = grid.cellData();
  lastRow_ = static_cast<unsigned long long>(grid.lastRow());
  lastColumn_ = static_cast<unsigned long long>(grid.lastColumn());
  row_ = static_cast<long long>(s.row);
  column_ = static_cast<long long>(s.column);
  rowStep_ = static_cast<long long>(s.rowStep);
  offset_ = onGrid() ? grid.offsetOf(row_, column_) : 0;
  wrapAfter_ = wrapAfter(s.gridColumns);
  startRow_ = comparedAs(s.startRow);
  startColumn_ = comparedAs(s.startColumn);
  topTurnRow_ = comparedAs(s.topTurnRow);
  bottomTurnRow_ = comparedAs(s.bottomTurnRow);
  counter_ = static_cast<long long>(s.flipCounter);
  interval_ = comparedAs(s.flipInterval);
  runLength_ = static_cast<long long>(s.runLength);
  letter_ = s.currentLetter[0];
  runLetter_ = s.runLetter[0];
  // The answer stays as it is for the whole tracing.
  toFile_ = savingToFile(s);
  bottomReached_ = s.bottomReached == 1;
  firstPass_ = s.passNumber == 1;
  columnCoded_ = s.gauchoKind == 1;
  codeBounded_ = false;
  codeCarried_ = code_.load(s, columnCoded_);
  runPrinted_ = false;
  return true;
}

// Every other print of the walk and every end of it comes after a save, so the pieces gathered
// so far go out first.
void QuickWalk::save() {
  flushPieces();
  state_.row = static_cast<float>(row_);
  state_.column = static_cast<float>(column_);
  state_.flipCounter = static_cast<float>(counter_);
  state_.runLength = static_cast<float>(runLength_);
  state_.currentLetter.assign(1, letter_);
  state_.runLetter.assign(1, runLetter_);
  if (codeCarried_) code_.save(state_);
  if (runPrinted_) state_.runCountText = numberText(static_cast<float>(printedRun_)).view();
  runPrinted_ = false;
}

WalkEnd QuickWalk::reportOffGrid() {
  save();
  platform_.raiseError(subscriptOutOfRange);
  return WalkEnd::done;
}

void QuickWalk::step() {
  row_ += rowStep_;
  ++column_;
  if (column_ > wrapAfter_) column_ = 1;
  if (onGrid()) offset_ = grid_->offsetOf(row_, column_);
}

// The bounds of the code's position change nothing twice in a row, so they are applied once
// after each change of the position rather than on every move.
inline void QuickWalk::flipWhenDue(char& letter, long long& counter) {
  if (counter == interval_) {
    letter = flipped(letter);
    counter = 0;
    if (columnCoded_) readCode();
  }
  if (!codeBounded_) boundCode();
}

// Kept out of flipWhenDue, which comes on every move and so must stay small.
void QuickWalk::readCode() {
  if (codeCarried_) {
    interval_ = code_.read();
    return;
  }
  readColumnCode(state_);
  interval_ = comparedAs(state_.flipInterval);
  codeBounded_ = false;
}

void QuickWalk::boundCode() {
  if (codeCarried_) {
    code_.bound();
  } else {
    boundCodePosition(state_);
  }
  codeBounded_ = true;
}

void QuickWalk::cross() {
  if (runLetter_ == '0') {
    runLetter_ = letter_;
  } else if (runLetter_ == letter_) {
    runLength_ = countedOn(runLength_);
  } else {
    printPiece();
    runLength_ = 1;
    runLetter_ = letter_;
  }
}

// printRun's piece, gathered for a later print. The count's text is kept only as its length
// until the fields are written.
void QuickWalk::printPiece() {
  if (piecesUsed_ > pieceBatchSize - longestRunPiece) flushPieces();
  gatherPiece(runLetter_, runLength_);
}

inline void QuickWalk::gatherPiece(char runLetter, long long runLength) {
  RunText text{pieces_.get() + piecesUsed_, printedRun_, runPrinted_};
  text.write(runLetter, runLength);
  piecesUsed_ = static_cast<std::size_t>(text.out - pieces_.get());
  printedRun_ = text.printedRun;
  runPrinted_ = text.printed;
}

void QuickWalk::flushPieces() {
  if (piecesUsed_ == 0) return;
  const std::string_view pieces(pieces_.get(), std::exchange(piecesUsed_, 0));
  try {
    platform_.printRunPieces(pieces, toFile_);
  } catch (...) {
    // The tool ends from inside the print (a closed window, a No on a file error): the fields
    // are left as the walk stood when it printed.
    save();
    throw;
  }
}

// The moves ahead on which nothing but the letter, the counter and the run can change: no turn
// row, start row or edge of the grid is reached and the column does not wrap. Each such move ends
// on a cell inside the grid, so it needs none of the checks of a full move.
long long QuickWalk::plainMoves(unsigned long long movesLeft) const {
  long long plain = std::min(wrapAfter_, static_cast<long long>(lastColumn_)) - column_;
  const long long edge = rowStep_ > 0 ? static_cast<long long>(lastRow_) + 1 : -1;
  for (const long long row : {edge, startRow_, topTurnRow_, bottomTurnRow_}) {
    if (row == never) continue;
    const long long distance = (row - row_) * rowStep_;
    if (distance > 0) plain = std::min(plain, distance - 1);
  }
  const auto most = static_cast<long long>(std::min<unsigned long long>(movesLeft, LLONG_MAX));
  return std::min(plain, most);
}

// The plain moves with what they change held in registers; the seldom pieces (a column code's
// digit, a printed run) go through the fields of the walk as a full move does.
template <typename Stretch>
bool QuickWalk::walkInBulk(const Stretch& stretch, long long moves) {
  if (!columnCoded_) {
    // Without a code to read, the bounds can come first.
    if (!codeBounded_) boundCode();
    bulk::NoColumnCode none;
    bulk::FlipSchedule<bulk::NoColumnCode> schedule(&none);
    if (!schedule.start(interval_, counter_, never, false)) return false;
    walkBlocks(stretch, moves, schedule);
    return true;
  }
  if (!codeCarried_) return false;
  bulk::FlipSchedule<CarriedColumnCode> schedule(&code_);
  if (!schedule.start(interval_, counter_, never, !codeBounded_)) return false;
  codeBounded_ = true;
  walkBlocks(stretch, moves, schedule);
  interval_ = schedule.interval();
  return true;
}

// The batch is emptied, when it could not take a whole block's pieces, before the block: there
// every field of the walk is as the moves have left it, for a print that ends the tool.
template <typename Stretch, typename Code>
void QuickWalk::walkBlocks(const Stretch& stretch, long long moves,
                           bulk::FlipSchedule<Code>& schedule) {
  static_assert(pieceBatchSize >= bulkBlockMoves * longestRunPiece);
  StretchValues values{counter_, runLength_, letter_, runLetter_};
  // The batch's end and the last printed run are held here, in registers, and written to the
  // walk's fields only where a print may need them.
  char* const batch = pieces_.get();
  RunText text{batch + piecesUsed_, printedRun_, runPrinted_};
  const auto keep = [&] {
    piecesUsed_ = static_cast<std::size_t>(text.out - batch);
    printedRun_ = text.printedRun;
    runPrinted_ = text.printed;
  };
  walkStretchInBulk(
      cells_, stretch, moves, schedule, values,
      [&](long long done, const StretchValues& now) {
        if (text.out - batch <=
            static_cast<std::ptrdiff_t>(pieceBatchSize - bulkBlockMoves * longestRunPiece)) {
          return;
        }
        keep();
        const long long row = row_;
        const long long column = column_;
        placeAfter(done, stretch[done], now);
        flushPieces();
        row_ = row;
        column_ = column;
        text.out = batch;
      },
      RunTextEmitter{text});
  keep();
  placeAfter(moves, stretch[moves], values);
}

void QuickWalk::placeAfter(long long moves, long long offset, const StretchValues& values) {
  row_ += moves * rowStep_;
  column_ += moves;
  offset_ = offset;
  counter_ = values.counter;
  runLength_ = values.runLength;
  letter_ = values.letter;
  runLetter_ = values.runLetter;
}

void QuickWalk::walkPlainly(long long moves) {
  grid_->withStretch(row_, column_, rowStep_,
                     [&](const auto& stretch) { walkStretch(stretch, moves); });
}

template <typename Stretch>
void QuickWalk::walkStretch(const Stretch& stretch, long long moves) {
  if (walkInBulk(stretch, moves)) return;
  char* const cells = cells_;
  long long offset = offset_;
  long long counter = counter_;
  long long runLength = runLength_;
  char letter = letter_;
  char runLetter = runLetter_;
  for (long long move = 0; move < moves; ++move) {
    cells[offset] = letter;
    prefetch(cells, stretch[move + 1 + prefetchDistance]);
    offset = stretch[move + 1];
    flipWhenDue(letter, counter);
    counter = countedOn(counter);
    if (cells[offset] == emptyCell) continue;
    if (runLetter == '0') {
      runLetter = letter;
    } else if (runLetter == letter) {
      runLength = countedOn(runLength);
    } else {
      printPieceAfter(move + 1, offset, counter, letter, runLetter, runLength);
      runLength = 1;
      runLetter = letter;
    }
  }
  placeAfter(moves, offset, {counter, runLength, letter, runLetter});
}

// The fields of the walk as they stand after the given plain moves, for the print and for the
// fields that it leaves when the tool ends inside it.
void QuickWalk::printPieceAfter(long long moves, long long offset, long long counter, char letter,
                                char runLetter, long long runLength) {
  const long long row = row_;
  const long long column = column_;
  placeAfter(moves, offset, {counter, runLength, letter, runLetter});
  printPiece();
  row_ = row;
  column_ = column;
}

WalkEnd QuickWalk::run(unsigned long long& movesLeft) {
  if (!load()) return WalkEnd::handOver;
  bool cellChecked = false;
  for (; movesLeft > 0; --movesLeft) {
    if (!cellChecked && !onGrid()) return reportOffGrid();
    if (cellChecked) {
      const long long plain = plainMoves(movesLeft);
      if (plain > 0) {
        walkPlainly(plain);
        movesLeft -= static_cast<unsigned long long>(plain);
        if (movesLeft == 0) break;
      }
    }
    cells_[offset_] = letter_;
    step();
    if (bottomReached_ && row_ == startRow_ && column_ == startColumn_) {
      save();
      printRun(state_, platform_);
      return WalkEnd::done;
    }
    if (row_ == bottomTurnRow_) {
      state_.bottomReached = 1;
      bottomReached_ = true;
      if (firstPass_) {
        save();
        endFirstPass(state_, platform_);
        cellChecked = false;
        if (load()) continue;
        --movesLeft;
        return WalkEnd::handOver;
      }
    }
    flipWhenDue(letter_, counter_);
    counter_ = countedOn(counter_);
    if (!onGrid()) return reportOffGrid();
    cellChecked = true;
    if (cells_[offset_] != emptyCell) cross();
    if ((bottomReached_ && row_ == topTurnRow_) || row_ == bottomTurnRow_) {
      save();
      turnAtEnds(state_, platform_);
      if (load()) continue;
      --movesLeft;
      return WalkEnd::handOver;
    }
  }
  save();
  return WalkEnd::done;
}

}  // namespace

WalkEnd walkQuickly(CalculatorState& state, Platform& platform, unsigned long long& movesLeft) {
  QuickWalk walk(state, platform);
  return walk.run(movesLeft);
}

}  // namespace braidwick
