// The knot grid, its size per family, and the buildGrid stage with the Casa set-up.
#include "calculator/knot_grid.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
// Blocks from here on are mapped, and so come zero-filled without a pass over them.
constexpr std::size_t mappedFrom = std::size_t{256} << 10;
// Grids of fewer rows or columns keep their rows: a walk's working set is then a few lines a row,
// and the tiles of a narrow band of cells would hold more blank than cells.
constexpr unsigned long long tiledFrom = 64;
// Room for the walks' fetches ahead, up to 240 moves past a stretch's last cell going up.
constexpr long long spareTileRows = 32;

#ifdef MADV_POPULATE_WRITE
constexpr int populateWrite = MADV_POPULATE_WRITE;
#else
constexpr int populateWrite = 23;
#endif

std::size_t mappedBytes(std::size_t bytes) { return (bytes + hugePage - 1) / hugePage * hugePage; }

// More than the machine's memory can never be had, and the tiles' tables would be large for it.
unsigned long long physicalBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return std::numeric_limits<unsigned long long>::max();
  return static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize);
}

}  // namespace

bool GridCells::allocate(std::size_t bytes) {
  release();
  if (bytes < mappedFrom) {
    // Tiles start on cache lines, so that each is one line.
    const std::size_t rounded = (std::max<std::size_t>(bytes, 1) + 63) / 64 * 64;
    data_ = static_cast<char*>(std::aligned_alloc(64, rounded));
    if (data_ == nullptr) return false;
    std::memset(data_, 0, rounded);
    bytes_ = bytes;
    return true;
  }
  const std::size_t mapped = mappedBytes(bytes);
  // Mapped with a huge page of room to spare, so that the block can start on a huge page; fresh
  // pages come zero-filled.
  void* block = ::mmap(nullptr, mapped + hugePage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return false;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t aligned = (start + hugePage - 1) / hugePage * hugePage;
  if (aligned > start) ::munmap(block, aligned - start);
  const std::size_t after = hugePage - (aligned - start);
  if (after > 0) ::munmap(reinterpret_cast<void*>(aligned + mapped), after);
  if (bytes >= 2 * hugePage) {
    ::madvise(reinterpret_cast<void*>(aligned), mapped, MADV_HUGEPAGE);
  } else {
    // Too small for huge pages: the pages are made at once, since a walk reads each cell before
    // it writes it, which would take two faults a page. Where the system cannot, they come as
    // the walks reach them.
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    const std::size_t page = pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096;
    ::madvise(reinterpret_cast<void*>(aligned), (bytes + page - 1) / page * page, populateWrite);
  }
  data_ = reinterpret_cast<char*>(aligned);
  bytes_ = bytes;
  return true;
}

void GridCells::release() {
  if (data_ == nullptr) return;
  if (bytes_ < mappedFrom) {
    std::free(data_);
  } else {
    ::munmap(data_, mappedBytes(bytes_));
  }
  data_ = nullptr;
  bytes_ = 0;
}

KnotGrid::KnotGrid(const KnotGrid& other) { *this = other; }

KnotGrid& KnotGrid::operator=(const KnotGrid& other) {
  if (this == &other) return *this;
  erase();
  if (!other.created_) return *this;
  if (!cells_.allocate(other.cells_.size())) throw std::bad_alloc();
  std::memcpy(cells_.data(), other.cells_.data(), other.cells_.size());
  rowBases_ = other.rowBases_;
  planeRows_ = other.planeRows_;
  diagonalShift_ = other.diagonalShift_;
  tiled_ = other.tiled_;
  lastRow_ = other.lastRow_;
  lastColumn_ = other.lastColumn_;
  created_ = true;
  return *this;
}

long long KnotGrid::roundedIndex(float value) { return roundToInteger(ext(value)); }

// Row b of plane p holds the cells of a = (b - h, h - b - p, 0 at least) up to
// (lastRow + b - h, lastColumn + h - b - p at most), h = k / 2: those whose row a - b + h and
// column a + b + p - h lie inside the grid. A row of tiles holds the tiles that any of its eight
// rows reaches, side by side.
bool KnotGrid::layOutTiles() {
  diagonalShift_ = lastRow_ + (lastRow_ & 1);
  const long long h = diagonalShift_ / 2;
  planeRows_ = ((lastColumn_ + diagonalShift_) >> 4) + 1 + spareTileRows;
  try {
    rowBases_.assign(static_cast<std::size_t>(2 * planeRows_), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  long long position = 0;
  for (long long p = 0; p < 2; ++p) {
    for (long long t = 0; t < planeRows_; ++t) {
      long long firstTile = std::numeric_limits<long long>::max();
      long long lastTile = -1;
      for (long long b = 8 * t; b < 8 * t + 8; ++b) {
        const long long first = std::max({b - h, h - b - p, 0LL});
        const long long last = std::min(lastRow_ + b - h, lastColumn_ + h - b - p);
        if (first > last) continue;
        firstTile = std::min(firstTile, first >> 3);
        lastTile = std::max(lastTile, last >> 3);
      }
      if (lastTile < 0) {
        rowBases_[static_cast<std::size_t>(p * planeRows_ + t)] = position;
        continue;
      }
      rowBases_[static_cast<std::size_t>(p * planeRows_ + t)] = position - firstTile * 64;
      position += (lastTile - firstTile + 1) * 64;
    }
  }
  return cells_.allocate(static_cast<std::size_t>(position));
}

bool KnotGrid::create(float lastRowIndex, float lastColumnIndex) {
  erase();
  const long long lastRow = indexOf(lastRowIndex);
  const long long lastColumn = indexOf(lastColumnIndex);
  // A last index below 0 (NaN and infinities round to LLONG_MIN) leaves no grid to trace on.
  if (lastRow < 0 || lastColumn < 0) return false;
  const auto rowCount = static_cast<unsigned long long>(lastRow) + 1;
  const auto columnCount = static_cast<unsigned long long>(lastColumn) + 1;
  if (rowCount > physicalBytes() / columnCount) return false;
  lastRow_ = lastRow;
  lastColumn_ = lastColumn;
  tiled_ = rowCount >= tiledFrom && columnCount >= tiledFrom;
  const bool had =
      tiled_ ? layOutTiles() : cells_.allocate(static_cast<std::size_t>(rowCount * columnCount));
  if (!had) {
    erase();
    return false;
  }
  created_ = true;
  return true;
}

void KnotGrid::erase() {
  cells_.release();
  rowBases_.clear();
  planeRows_ = 0;
  diagonalShift_ = 0;
  tiled_ = false;
  lastRow_ = -1;
  lastColumn_ = -1;
  created_ = false;
}

char KnotGrid::at(float row, float column) const {
  if (!contains(row, column)) return emptyCell;
  return cellAt(indexOf(row), indexOf(column));
}

void KnotGrid::set(float row, float column, char value) {
  if (!contains(row, column)) return;
  setCellAt(indexOf(row), indexOf(column), value);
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
