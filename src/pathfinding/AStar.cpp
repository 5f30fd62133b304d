#include "pathfinding/AStar.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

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
      _neighbours(grid.cellCount()),
      _places(grid.cellCount()),
      _scores(grid.cellCount()),
      _parents(grid.cellCount()),
      _openHeap(totalScore, grid.getCell(0, 0), grid.cellCount()),
      _regions(grid) {
  for (int k = 0; k < 8; ++k) {
    _offsets[k] = grid.cellOffset(NeighbourSteps[k][0], NeighbourSteps[k][1]);
  }
  for (int32_t x = 0; x < grid.mapDX; ++x) {
    for (int32_t y = 0; y < grid.mapDY; ++y) {
      _places[static_cast<std::size_t>(x) * grid.mapDY + y] = {x, y};
      linkNeighbours(x, y);
    }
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
  if (!reaches(startIndex, endIndex)) return {};
  nextGeneration();
  const uint32_t closed = _generation + 1;
  _scores[startIndex].g = _scores[startIndex].f = 0;
  _openHeap.reset();
  _openHeap.pushIndex(startIndex, 0);
  while (_openHeap.size() > 0) {
    const uint32_t current = _openHeap.popIndex();
    if (current == endIndex) return chain(startIndex, endIndex, _scores[endIndex].g);
    _scores[current].mark = closed;
    expand(current, _places[endIndex]);
  }
  return {};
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

// Marks of older generations read as neither open nor closed; before the count runs out, the
// marks start over.
void AStar::nextGeneration() {
  if (_generation >= std::numeric_limits<uint32_t>::max() - 3) {
    for (Scores& scores : _scores) scores.mark = 0;
    _generation = 0;
  }
  _generation += 2;
}

// Every grid cell costs one step to leave.
void AStar::expand(uint32_t current, const Place& end) {
  const uint32_t open = _generation, closed = _generation + 1;
  const uint32_t cost = _scores[current].g + 1;
  const Place here = _places[current];
  const uint8_t neighbours = _neighbours[current];
  for (int k = 0; k < 8; ++k) {
    if (!(neighbours & (1u << k))) continue;
    const auto next = static_cast<uint32_t>(current + _offsets[k]);
    Scores& scores = _scores[next];
    if (scores.mark == closed) continue;
    if (scores.mark != open) {
      const int32_t column = here.column + NeighbourSteps[k][0];
      const int32_t row = here.row + NeighbourSteps[k][1];
      scores.mark = open;
      _parents[next] = current;
      scores.g = cost;
      scores.f =
          cost + static_cast<uint32_t>(std::abs(end.column - column) + std::abs(end.row - row));
      _openHeap.pushIndex(next, scores.f);
    } else if (cost < scores.g) {
      _parents[next] = current;
      scores.f = scores.f - scores.g + cost;
      scores.g = cost;
      _openHeap.rescoreIndex(next, scores.f);
    }
  }
}

// Every step costs one, so the end's cost is the number of steps.
std::vector<Cell*> AStar::chain(uint32_t start, uint32_t end, uint32_t steps) const {
  std::vector<Cell*> cells(steps + std::size_t{1});
  uint32_t cell = end;
  for (std::size_t i = steps; i > 0; --i, cell = _parents[cell]) cells[i] = _cells + cell;
  cells[0] = _cells + start;
  return cells;
}
