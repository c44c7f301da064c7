// The knot grid, its size per family, and the buildGrid stage with the Casa set-up.
#include "calculator/knot_grid.h"

#include <sys/mman.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include "calculator/calculator_state.h"
#include "calculator/dialogue.h"
#include "calculator/save_question.h"
#include "platform/platform.h"
#include "platform/values.h"

namespace braidwick {

namespace {

constexpr int subscriptOutOfRange = 9;

}  // namespace

namespace {

constexpr std::size_t hugePage = std::size_t{2} << 20;

std::size_t mappedBytes(std::size_t bytes) { return (bytes + hugePage - 1) / hugePage * hugePage; }

}  // namespace

template <>
char* GridAllocator<char>::allocate(std::size_t count) {
  if (count < 2 * hugePage) return std::allocator<char>{}.allocate(count);
  const std::size_t bytes = mappedBytes(count);
  // Mapped with a huge page of room to spare, so that the block can start on a huge page.
  void* mapped =
      ::mmap(nullptr, bytes + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + hugePage - 1) / hugePage * hugePage;
  if (aligned > start) ::munmap(mapped, aligned - start);
  const std::size_t after = hugePage - (aligned - start);
  if (after > 0) ::munmap(reinterpret_cast<void*>(aligned + bytes), after);
  ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<char*>(aligned);
}

template <>
void GridAllocator<char>::deallocate(char* cells, std::size_t count) {
  if (count < 2 * hugePage) {
    std::allocator<char>{}.deallocate(cells, count);
    return;
  }
  ::munmap(cells, mappedBytes(count));
}

long long KnotGrid::roundedIndex(float value) { return roundToInteger(ext(value)); }

bool KnotGrid::create(float lastRowIndex, float lastColumnIndex) {
  erase();
  const long long lastRow = indexOf(lastRowIndex);
  const long long lastColumn = indexOf(lastColumnIndex);
  // A last index below 0 (NaN and infinities round to LLONG_MIN) leaves no grid to trace on.
  if (lastRow < 0 || lastColumn < 0) return false;
  const auto rowCount = static_cast<unsigned long long>(lastRow) + 1;
  const auto columnCount = static_cast<unsigned long long>(lastColumn) + 1;
  const unsigned long long sizeLimit = std::numeric_limits<std::size_t>::max();
  if (rowCount > sizeLimit / columnCount) return false;
  try {
    cells_.assign(static_cast<std::size_t>(rowCount * columnCount), emptyCell);
  } catch (const std::bad_alloc&) {
    cells_ = {};
    return false;
  } catch (const std::length_error&) {
    cells_ = {};
    return false;
  }
  lastRow_ = lastRow;
  lastColumn_ = lastColumn;
  created_ = true;
  return true;
}

void KnotGrid::erase() {
  cells_ = {};
  lastRow_ = -1;
  lastColumn_ = -1;
  created_ = false;
}

char KnotGrid::at(float row, float column) const {
  if (!contains(row, column)) return emptyCell;
  return cells_[offset(indexOf(row), indexOf(column))];
}

void KnotGrid::set(float row, float column, char value) {
  if (!contains(row, column)) return;
  cells_[offset(indexOf(row), indexOf(column))] = value;
}

// The strand marking writes every cell of a strand through here: the indexes are rounded once.
char readCell(CalculatorState& state, Platform& platform, float row, float column) {
  const long long rowIndex = KnotGrid::indexOf(row);
  const long long columnIndex = KnotGrid::indexOf(column);
  if (!state.knotGrid.containsIndex(rowIndex, columnIndex)) {
    platform.raiseError(subscriptOutOfRange);
    return emptyCell;
  }
  return state.knotGrid.cellAt(rowIndex, columnIndex);
}

void writeCell(CalculatorState& state, Platform& platform, float row, float column, char value) {
  const long long rowIndex = KnotGrid::indexOf(row);
  const long long columnIndex = KnotGrid::indexOf(column);
  if (!state.knotGrid.containsIndex(rowIndex, columnIndex)) {
    platform.raiseError(subscriptOutOfRange);
    return;
  }
  state.knotGrid.setCellAt(rowIndex, columnIndex, value);
}

GridBounds gridBoundsFor(const CalculatorState& state) {
  const Extended parts = ext(state.parts);
  const Extended bights = ext(state.bights);
  GridBounds bounds;
  switch (roundToInteger(ext(state.knotFamily))) {
    case 1:
    case 4:
      bounds.rows = store(parts + 1);
      bounds.columns = store(bights + bights);
      break;
    case 2:
      bounds.rows = store(parts + parts + 5);
      bounds.columns = store(bights * 4);
      break;
    case 3:
      bounds.rows = store(parts * 3 + 9);
      bounds.columns = store(bights * 6);
      break;
    default:
      break;
  }
  return bounds;
}

Next buildGrid(CalculatorState& state, Platform& platform, Entry) {
  const GridBounds bounds = gridBoundsFor(state);
  state.gridRows = bounds.rows;
  state.gridColumns = bounds.columns;
  if (!state.knotGrid.create(state.gridRows, state.gridColumns)) {
    platform.showCriticalError("Critical Error #1", "Out of memory");
  }
  switch (roundToInteger(ext(state.knotFamily))) {
    case 1:
      setUpCasaKnot(state, platform);
      break;
    case 2:
    case 3:
      // The marking ends where the presets begin, and the presets where the header begins:
      // buildGrid runs the three in turn, and none of them calls the next.
      markStandardStrands(state, platform);
      setStandardPresets(state, platform);
      printStandardHeader(state, platform);
      break;
    default:
      setUpGauchoKnot(state, platform);
      break;
  }
  return {DialogueStage::trace};
}

void setUpCasaKnot(CalculatorState& state, Platform& platform) {
  state.row = 1;
  state.column = 1;
  state.topTurnRow = 1;
  state.bottomTurnRow = state.gridRows;
  state.runLength = 1;
  state.leftToRightLetter = "O";
  state.currentLetter = "O";
  state.rowStep = 1;
  state.passNumber = 1;
  state.startRow = 1;
  state.startColumn = 1;
  state.flipInterval = 1;
  state.runLetter = "0";
  state.flipCounter = 1;
  state.leftToRightFlipStart = 1;
  state.rightToLeftFlipStart = 1;
  state.rightToLeftLetter = state.partsParity == 1 ? "U" : "O";
  mirroredPrint(state, platform,
                {OutputItem::numberItem(state.parts), OutputItem::textItem("Part"),
                 OutputItem::numberItem(state.bights), OutputItem::textItem("Bight Casa Knot")},
                true);
}

}  // namespace braidwick
