#include "pathfinding/AStar.h"

#include <cstdint>
#include <cstdlib>

#include "pathfinding/AStarMapVO.h"
#include "pathfinding/Cell.h"

namespace {

double totalScore(const Cell& cell) {
  return cell.f;
}

uint32_t estimate(const Cell& from, const Cell& to) {
  return static_cast<uint32_t>(std::abs(to.column() - from.column()) +
                               std::abs(to.row() - from.row()));
}

}  // namespace

AStar::AStar(AStarMapVO& grid)
    : _grid(grid), _openHeap(totalScore, grid.getCell(0, 0), grid.cellCount()) {
  for (int k = 0; k < 8; ++k) {
    _offsets[k] = grid.cellOffset(NeighbourSteps[k][0], NeighbourSteps[k][1]);
  }
  // The start is closed before anything else is touched and every other cell is touched at
  // most once, so one slot per cell is enough and the list never grows during a search.
  _touched.reserve(static_cast<std::size_t>(grid.mapDX) * static_cast<std::size_t>(grid.mapDY));
  for (int32_t x = 0; x < grid.mapDX; ++x) {
    for (int32_t y = 0; y < grid.mapDY; ++y) linkNeighbours(*grid.getCell(x, y));
  }
}

// Walls get their walkable neighbours too, so a search may start from a wall.
void AStar::linkNeighbours(Cell& cell) {
  cell.neighbors = 0;
  for (int k = 0; k < 8; ++k) {
    const Cell* neighbour =
        _grid.getCell(cell.column() + NeighbourSteps[k][0], cell.row() + NeighbourSteps[k][1]);
    if (neighbour && !neighbour->isWall) cell.neighbors |= static_cast<uint8_t>(1u << k);
  }
}

std::vector<Cell*> AStar::search(Cell* start, Cell* end) {
  resetTouched();
  _openHeap.reset();
  _openHeap.push(start);
  _touched.push_back(start);
  while (_openHeap.size() > 0) {
    Cell* current = _openHeap.pop();
    if (current == end) return chain(start, end);
    current->closed = true;
    expand(*current, *end);
  }
  return {};
}

void AStar::resetTouched() {
  for (Cell* cell : _touched) {
    cell->f = cell->g = cell->h = 0;
    cell->closed = cell->visited = false;
    cell->parent = cell->next = nullptr;
  }
  _touched.clear();
}

void AStar::expand(Cell& current, const Cell& end) {
  const uint32_t cost = current.g + current.cost;
  for (int k = 0; k < 8; ++k) {
    if (!(current.neighbors & (1u << k))) continue;
    Cell* neighbour = &current + _offsets[k];
    if (neighbour->closed) continue;
    if (!neighbour->visited) {
      _touched.push_back(neighbour);
      neighbour->visited = true;
      neighbour->parent = &current;
      neighbour->g = cost;
      neighbour->h = estimate(*neighbour, end);
      neighbour->f = neighbour->g + neighbour->h;
      _openHeap.push(neighbour);
    } else if (cost < neighbour->g) {
      neighbour->parent = &current;
      neighbour->g = cost;
      neighbour->f = neighbour->g + neighbour->h;
      _openHeap.rescoreElement(neighbour);
    }
  }
}

// Links each cell of the way to its successor, then reads the way out from the start.
std::vector<Cell*> AStar::chain(Cell* start, Cell* end) {
  std::size_t steps = 0;
  for (Cell* cell = end; cell != start; cell = cell->parent) {
    cell->parent->next = cell;
    ++steps;
  }
  std::vector<Cell*> cells;
  cells.reserve(steps + 1);
  Cell* cell = start;
  for (std::size_t i = 0; i <= steps; ++i, cell = cell->next) cells.push_back(cell);
  return cells;
}
