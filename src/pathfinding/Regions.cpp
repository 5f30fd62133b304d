/*
 * Labels each free cell with the number of its connected region, so two free cells can reach each
 * other exactly when their labels match. A wall change updates its own label if the eight cells
 * around it prove that enough; otherwise it sets `_stale`, and the next `of` relabels the whole
 * grid from `_walls`.
 */
#include "pathfinding/Regions.h"

#include <algorithm>

#include "pathfinding/AStarMapVO.h"

namespace {

// The eight cells around a cell in ring order: up-left, up, up-right, right, down-right, down,
// down-left, left. Neighbours in the ring touch, and so do two orthogonal ones in a row (up and
// right meet at a corner), since the search steps diagonally past walls.
constexpr int32_t kRing[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                 {1, 1},   {0, 1},  {-1, 1}, {-1, 0}};

bool ringTouch(int a, int b) {
  // Odd positions are the orthogonal cells. Up (1) and right (3) have gap 2 and touch at a corner;
  // up-left (0) and up-right (2) also have gap 2 but lie two columns apart.
  const int gap = (b - a + 8) % 8;
  return gap == 1 || gap == 7 || (a % 2 == 1 && (gap == 2 || gap == 6));
}

}  // namespace

Regions::Regions(const AStarMapVO& grid)
    : _columns(grid.mapDX), _rows(grid.mapDY), _walls(grid.cellCount()), _labels(grid.cellCount()) {
  for (int32_t x = 0; x < _columns; ++x) {
    for (int32_t y = 0; y < _rows; ++y) _walls[indexOf(x, y)] = grid.IsOccupied(x, y);
  }
}

uint32_t Regions::of(std::size_t index) {
  if (_stale) refill();
  return _labels[index];
}

void Regions::wallChanged(int32_t column, int32_t row, bool wall) {
  const std::size_t index = indexOf(column, row);
  if (_walls[index] == wall) return;
  _walls[index] = wall;
  // A pending refill reads only `_walls`, so the labels need no care until then.
  if (_stale) return;
  if (wall) {
    _labels[index] = 0;
    // A ring that falls apart may still be joined by a longer way round; only the refill can tell,
    // so the labels are given up.
    _stale = !ringJoined(column, row);
    return;
  }
  const uint32_t region = ringRegion(column, row);
  if (region == ~0u) {
    _stale = true;
  } else {
    // A cell with no free neighbour starts a region of its own.
    _labels[index] = region != 0 ? region : _nextRegion++;
  }
}

bool Regions::free(int32_t column, int32_t row) const {
  if (column < 0 || column >= _columns || row < 0 || row >= _rows) return false;
  return !_walls[indexOf(column, row)];
}

bool Regions::ringJoined(int32_t column, int32_t row) const {
  bool open[8];
  for (int k = 0; k < 8; ++k) open[k] = free(column + kRing[k][0], row + kRing[k][1]);
  int first = 0;
  while (first < 8 && !open[first]) ++first;
  // With no free cell around it, the new wall cuts nothing off.
  if (first == 8) return true;
  bool reached[8] = {};
  int pending[8], count = 0;
  reached[first] = true;
  pending[count++] = first;
  while (count > 0) {
    const int at = pending[--count];
    for (int k = 0; k < 8; ++k) {
      if (open[k] && !reached[k] && ringTouch(at, k)) {
        reached[k] = true;
        pending[count++] = k;
      }
    }
  }
  for (int k = 0; k < 8; ++k) {
    if (open[k] && !reached[k]) return false;
  }
  return true;
}

uint32_t Regions::ringRegion(int32_t column, int32_t row) const {
  uint32_t region = 0;
  for (const auto& step : kRing) {
    const int32_t x = column + step[0], y = row + step[1];
    if (!free(x, y)) continue;
    const uint32_t label = _labels[indexOf(x, y)];
    // Two different labels mean that opening this cell joins their regions, which one label write
    // cannot express.
    if (region != 0 && label != region) return ~0u;
    region = label;
  }
  return region;
}

void Regions::refill() {
  std::fill(_labels.begin(), _labels.end(), 0);
  _nextRegion = 1;
  for (std::size_t index = 0; index < _labels.size(); ++index) {
    if (!_walls[index] && _labels[index] == 0) fill(index, _nextRegion++);
  }
  _stale = false;
}

void Regions::fill(std::size_t seed, uint32_t region) {
  _labels[seed] = region;
  _stack.assign(1, seed);
  while (!_stack.empty()) {
    const std::size_t index = _stack.back();
    _stack.pop_back();
    // Undoes `indexOf`: cells are numbered down each column, so with 10 rows index 23 is column 2,
    // row 3.
    const auto column = static_cast<int32_t>(index / _rows);
    const auto row = static_cast<int32_t>(index % _rows);
    for (const auto& step : kRing) {
      const int32_t x = column + step[0], y = row + step[1];
      if (!free(x, y) || _labels[indexOf(x, y)] != 0) continue;
      // Labelled when pushed, not when popped, so no cell enters the stack twice.
      _labels[indexOf(x, y)] = region;
      _stack.push_back(indexOf(x, y));
    }
  }
}
