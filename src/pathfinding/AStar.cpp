#include "pathfinding/AStar.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "pathfinding/AStarMapVO.h"
#include "pathfinding/Cell.h"

namespace {

// The key of the heap's cell interface; the search itself hands the heap its scores by number.
double totalScore(const Cell& cell) {
  return cell.f;
}

}  // namespace

AStar::AStar(AStarMapVO& grid)
    : _grid(grid),
      _cells(grid.getCell(0, 0)),
      _rows(static_cast<uint32_t>(grid.mapDY)),
      _neighbours(grid.cellCount()),
      _words(grid.cellCount(), UINT32_MAX),
      _parents(grid.cellCount()),
      _openHeap(totalScore, grid.getCell(0, 0), grid.cellCount()),
      _regions(grid) {
  // A cost never reaches the number of cells: the cells of a chain differ.
  const auto costBits = static_cast<uint32_t>(std::bit_width(grid.cellCount()));
  _openFlag = 1u << costBits;
  _generationShift = costBits + 1;
  if (_generationShift > 31) throw std::length_error("grid too large for the path search");
  _generation = unusedGeneration();
  for (int k = 0; k < 8; ++k) {
    _offsets[k] = grid.cellOffset(NeighbourSteps[k][0], NeighbourSteps[k][1]);
  }
  for (int32_t x = 0; x < grid.mapDX; ++x) {
    for (int32_t y = 0; y < grid.mapDY; ++y) linkNeighbours(x, y);
  }
}

// Walls get their walkable neighbours too, so a search may start from a wall.
void AStar::linkNeighbours(int32_t column, int32_t row) {
  uint8_t mask = 0;
  for (int k = 0; k < 8; ++k) {
    const Cell* neighbour =
        _grid.getCell(column + NeighbourSteps[k][0], row + NeighbourSteps[k][1]);
    if (neighbour && !neighbour->isWall) mask |= static_cast<uint8_t>(1u << k);
  }
  _neighbours[static_cast<std::size_t>(column) * _grid.mapDY + row] = mask;
}

void AStar::wallChanged(int32_t column, int32_t row) {
  for (int32_t dx = -1; dx <= 1; ++dx) {
    for (int32_t dy = -1; dy <= 1; ++dy) {
      if (_grid.getCell(column + dx, row + dy)) linkNeighbours(column + dx, row + dy);
    }
  }
  _regions.wallChanged(column, row, _grid.IsOccupied(column, row));
}

std::vector<Cell*> AStar::search(Cell* start, Cell* end) {
  const auto startIndex = static_cast<uint32_t>(start - _cells);
  const auto endIndex = static_cast<uint32_t>(end - _cells);
  // Answered without a search, which would expand every cell of it but the end.
  if (std::vector<Cell*> straight = straightChain(start, end); !straight.empty()) {
    _expandedCells += straight.size() - 1;
    return straight;
  }
  if (!reaches(startIndex, endIndex)) return {};
  nextGeneration();
  _words[startIndex] = _generation << _generationShift | _openFlag;
  _openHeap.reset();
  _openHeap.pushIndex(startIndex, 0);
  const auto endColumn = static_cast<int32_t>(endIndex / _rows);
  const auto endRow = static_cast<int32_t>(endIndex % _rows);
  // Counted in a local and added to the total on the way out, so the loop writes no member.
  uint64_t expanded = 0;
  while (_openHeap.size() > 0) {
    const uint32_t current = _openHeap.popIndex();
    if (current == endIndex) {
      _expandedCells += expanded;
      return chain(startIndex, endIndex);
    }
    const uint32_t word = _words[current] & ~_openFlag;
    _words[current] = word;
    expand(current, costOf(word) + 1, endColumn, endRow);
    ++expanded;
  }
  _expandedCells += expanded;
  return {};
}

std::vector<Cell*> AStar::straightChain(const Cell* start, const Cell* end) const {
  auto cell = static_cast<uint32_t>(start - _cells);
  const auto last = static_cast<uint32_t>(end - _cells);
  if (cell == last) return {};
  const auto endColumn = static_cast<int32_t>(last / _rows);
  const auto endRow = static_cast<int32_t>(last % _rows);
  std::vector<Cell*> cells{_cells + cell};
  while (cell != last) {
    const int32_t dx = endColumn - static_cast<int32_t>(cell / _rows);
    const int32_t dy = endRow - static_cast<int32_t>(cell % _rows);
    const int k = directionOf((dx > 0) - (dx < 0), (dy > 0) - (dy < 0));
    if (!(_neighbours[cell] & (1u << k))) return {};
    cell = static_cast<uint32_t>(cell + _offsets[k]);
    cells.push_back(_cells + cell);
  }
  return cells;
}

int AStar::directionOf(int32_t dx, int32_t dy) {
  for (int k = 0; k < 8; ++k)
    if (NeighbourSteps[k][0] == dx && NeighbourSteps[k][1] == dy) return k;
  return 0;
}

// The search only ever steps onto free cells, so a wall end is reached only as the start.
bool AStar::reaches(uint32_t start, uint32_t end) {
  if (start == end) return true;
  if (_cells[end].isWall) return false;
  const uint32_t region = _regions.of(end);
  if (!_cells[start].isWall) return _regions.of(start) == region;
  for (int k = 0; k < 8; ++k) {
    if ((_neighbours[start] & (1u << k)) && _regions.of(start + _offsets[k]) == region) {
      return true;
    }
  }
  return false;
}

// Generations count down, so the words of older ones lie above those of this one; when the
// count runs out, the words start over.
void AStar::nextGeneration() {
  if (_generation == 0) {
    std::fill(_words.begin(), _words.end(), UINT32_MAX);
    _generation = unusedGeneration();
  }
  --_generation;
}

// Every grid cell costs one step to leave. Inline, as it runs for every cell the search takes.
inline void AStar::expand(uint32_t current, uint32_t cost, int32_t endColumn, int32_t endRow) {
  const uint32_t opened = _generation << _generationShift | _openFlag;
  const Step step{current,
                  cost,
                  opened,
                  opened + cost + 1,
                  (_generation + 1) << _generationShift,
                  endColumn - static_cast<int32_t>(current / _rows),
                  endRow - static_cast<int32_t>(current % _rows)};
  const uint8_t neighbours = _neighbours[current];
  const Visits visits = neighbours == 0xFF ? openVisits(step) : visitsAmong(step, neighbours);
  _openHeap.reserve(8);
  for (uint32_t left = visits.all; left != 0; left &= left - 1) {
    const auto k = static_cast<uint32_t>(std::countr_zero(left));
    visit(step, k, (visits.fresh >> k) & 1);
  }
}

// The neighbours to visit, one bit per direction: those not closed that are new or cost more
// than the step would.
inline AStar::Visits AStar::visitsAmong(const Step& step, uint32_t neighbours) const {
  Visits visits;
  for (; neighbours != 0; neighbours &= neighbours - 1) {
    const auto k = static_cast<uint32_t>(std::countr_zero(neighbours));
    const uint32_t word = _words[step.current + _offsets[k]];
    if (word < step.dearer) continue;
    visits.all |= 1u << k;
    visits.fresh |= static_cast<uint32_t>(word >= step.older) << k;
  }
  return visits;
}

// The same when all eight neighbours are walkable, as over most of open ground: without a
// branch per neighbour, whose outcome would be hard to foresee there.
inline AStar::Visits AStar::openVisits(const Step& step) const {
  // Gathered as cells to skip and cells known, last direction first, each bit a carry.
  uint32_t skip = 0, known = 0;
  for (int k = 7; k >= 0; --k) {
    const uint32_t word = _words[step.current + _offsets[k]];
    skip = 2 * skip + (word < step.dearer);
    known = 2 * known + (word < step.older);
  }
  return {~skip & 0xFFu, ~known & 0xFFu};
}

inline void AStar::visit(const Step& step, uint32_t k, bool fresh) {
  const auto next = static_cast<uint32_t>(step.current + _offsets[k]);
  _words[next] = step.opened | step.cost;
  _parents[next] = step.current;
  const uint32_t score =
      step.cost + static_cast<uint32_t>(std::abs(step.dx - NeighbourSteps[k][0]) +
                                        std::abs(step.dy - NeighbourSteps[k][1]));
  _openHeap.pushOrRescore(next, score, fresh);
}

// Every step costs one, so the end's cost is the number of steps.
std::vector<Cell*> AStar::chain(uint32_t start, uint32_t end) const {
  const uint32_t steps = costOf(_words[end]);
  std::vector<Cell*> cells(steps + std::size_t{1});
  uint32_t cell = end;
  for (std::size_t i = steps; i > 0; --i) {
    cells[i] = _cells + cell;
    cell = _parents[cell];
  }
  cells[0] = _cells + start;
  return cells;
}
