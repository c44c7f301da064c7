// The knot grid: one byte a cell, indexed by row and column from 0, across which every knot is
// traced. Indexes are rounded to whole numbers and checked; the checked access reports an index
// outside through the error box instead of touching memory that is not the grid's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace braidwick {

class Platform;
struct CalculatorState;

// Cell values. Anything but emptyCell counts as marked for the tracing.
inline constexpr char emptyCell = '\0';

// The cells of a grid as one zero-filled block: large blocks are mapped on their own, on pages of
// 2 MiB where the system offers them, so that the walks' address lookups stay cached.
class GridCells {
 public:
  GridCells() = default;
  GridCells(const GridCells&) = delete;
  GridCells& operator=(const GridCells&) = delete;
  ~GridCells() { release(); }
  // False, with no cells held, when the bytes cannot be had.
  bool allocate(std::size_t bytes);
  void release();
  char* data() const { return data_; }
  std::size_t size() const { return bytes_; }

 private:
  char* data_ = nullptr;
  std::size_t bytes_ = 0;
};

// The offsets of the cells of a straight stretch of a walk, one a move: cell i lies i rows down
// (or up) and i columns right of the first. Stretches end before the column wraps.
struct LinearStretch {
  long long first;
  long long step;
  long long operator[](long long move) const { return first + move * step; }
};
struct DownTileStretch {
  long long base;
  long long a;
  long long operator[](long long move) const {
    const long long x = a + move;
    return base + x + (x >> 3) * 56;
  }
};
struct UpTileStretch {
  const long long* rowBases;
  long long b;
  long long aPart;
  long long operator[](long long move) const {
    const long long y = b + move;
    return rowBases[y >> 3] + ((y & 7) << 3) + aPart;
  }
};

class KnotGrid {
 public:
  KnotGrid() = default;
  KnotGrid(const KnotGrid& other);
  KnotGrid& operator=(const KnotGrid& other);

  bool created() const { return created_; }
  // Creates the grid with every cell empty; the last indexes are the given values rounded to
  // nearest, ties to even. False, with the grid left uncreated, when the cells cannot be had.
  bool create(float lastRowIndex, float lastColumnIndex);
  // Back to the state of a grid not yet created.
  void erase();

  long long lastRow() const { return lastRow_; }
  long long lastColumn() const { return lastColumn_; }
  // Whether both rounded indexes lie inside the grid.
  bool contains(float row, float column) const {
    return containsIndex(indexOf(row), indexOf(column));
  }
  // Unchecked by the error box: outside the grid reads emptyCell and writes nothing.
  char at(float row, float column) const;
  void set(float row, float column, char value);

  // The same for indexes that the caller has rounded already, for the tracing's hot loop, which
  // checks them once with containsIndex before it reads or writes.
  bool containsIndex(long long row, long long column) const {
    return row >= 0 && row <= lastRow_ && column >= 0 && column <= lastColumn_;
  }
  char cellAt(long long row, long long column) const {
    return cells_.data()[offsetOf(row, column)];
  }
  void setCellAt(long long row, long long column, char value) {
    cells_.data()[offsetOf(row, column)] = value;
  }

  // The walks step a row down or up and a column right on every move, so in a grid stored row
  // after row every move reaches another cache line. A grid of many rows is stored instead along
  // its two diagonals: by the parity of row + column in two planes, each in tiles of 8 x 8 cells
  // across a = (row + column) / 2, which a move down counts on, and b = (column - row + k) / 2,
  // which a move up counts on. A tile is one cache line, and eight moves either way share it.
  // Grids of few rows or columns keep the rows: their walks come back to each row's line soon
  // enough.
  char* cellData() { return cells_.data(); }
  std::size_t cellBytes() const { return cells_.size(); }
  long long offsetOf(long long row, long long column) const {
    if (!tiled_) return row * (lastColumn_ + 1) + column;
    const long long u = row + column;
    const long long a = u >> 1;
    const long long b = (column - row + diagonalShift_) >> 1;
    return rowBases_[static_cast<std::size_t>((u & 1) * planeRows_ + (b >> 3))] + ((b & 7) << 3) +
           aPart(a);
  }
  // Calls walk(stretch) with the stretch of the cells from the given one, a row down (rowStep 1)
  // or up (-1) a move; the cell must lie inside the grid.
  template <typename Walk>
  void withStretch(long long row, long long column, long long rowStep, Walk&& walk) const {
    if (!tiled_) {
      walk(LinearStretch{offsetOf(row, column), rowStep * (lastColumn_ + 1) + 1});
      return;
    }
    const long long u = row + column;
    const long long b = (column - row + diagonalShift_) >> 1;
    const long long* bases = rowBases_.data() + (u & 1) * planeRows_;
    if (rowStep > 0) {
      walk(DownTileStretch{bases[b >> 3] + ((b & 7) << 3), u >> 1});
    } else {
      walk(UpTileStretch{bases, b, aPart(u >> 1)});
    }
  }

  // A row or column value rounded to a whole number as an index is (nearest, ties to even).
  static long long indexOf(float value) {
    // Whole values, the walks' usual case, need no rounding; the test is false for NaN.
    if (value > -1e18F && value < 1e18F) {
      const auto whole = static_cast<long long>(value);
      if (static_cast<float>(whole) == value) return whole;
    }
    return roundedIndex(value);
  }

 private:
  static long long roundedIndex(float value);
  static long long aPart(long long a) { return ((a >> 3) << 6) + (a & 7); }
  bool layOutTiles();

  GridCells cells_;
  // Per plane, for each row of tiles, the offset of its tile a = 0 (which it may not hold), and
  // a few rows to spare, which the walks' fetches ahead may read.
  std::vector<long long> rowBases_;
  long long planeRows_ = 0;
  long long diagonalShift_ = 0;
  bool tiled_ = false;
  long long lastRow_ = -1;
  long long lastColumn_ = -1;
  bool created_ = false;
};

// The last row and column indexes of a family's grid, as buildGrid will compute them from
// knotFamily, parts and bights (unrounded, single precision).
struct GridBounds {
  float rows = 0;
  float columns = 0;
};
GridBounds gridBoundsFor(const CalculatorState& state);

// The checked access of the dialogue: an index outside raises error 9 "Subscript out of range"
// (Yes goes on, No ends the tool). A read outside gives emptyCell; a write outside changes nothing.
char readCell(CalculatorState& state, Platform& platform, float row, float column);
void writeCell(CalculatorState& state, Platform& platform, float row, float column, char value);

}  // namespace braidwick
