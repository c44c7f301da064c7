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

// Large grids are walked a row apart on every move, so each move lands on another page: with
// pages of 2 MiB where the system offers them, the address lookups stay cached.
template <typename T>
struct GridAllocator {
  using value_type = T;
  GridAllocator() = default;
  template <typename U>
  GridAllocator(const GridAllocator<U>&) {}  // NOLINT: converting, as allocators are
  T* allocate(std::size_t count);
  void deallocate(T* cells, std::size_t count);
  bool operator==(const GridAllocator&) const = default;
};

class KnotGrid {
 public:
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
  char cellAt(long long row, long long column) const { return cells_[offset(row, column)]; }
  void setCellAt(long long row, long long column, char value) {
    cells_[offset(row, column)] = value;
  }

  // The cells as one block, row after row, for the quick walk, which steps a cell offset of
  // row * (lastColumn + 1) + column from move to move instead of working it out on each.
  char* cellData() { return cells_.data(); }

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

  std::size_t offset(long long row, long long column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(lastColumn_ + 1) +
           static_cast<std::size_t>(column);
  }

  std::vector<char, GridAllocator<char>> cells_;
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
