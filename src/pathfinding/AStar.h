#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pathfinding/BinaryHeap.h"

class AStarMapVO;
class Cell;

// A* over the cells of one grid: eight neighbours, a step of cost one in every direction and
// the Manhattan distance as estimate. The estimate can exceed the true remaining cost (a
// diagonal step lowers it by two and costs one), so a path found is good, not always shortest.
// The object is kept between searches while the walls stay as they are; each search resets
// only the cells the previous one touched.
class AStar {
 public:
  // The neighbours in the order they are taken: left, up-left, down-left, right, up-right,
  // down-right, up, down.
  static constexpr int32_t NeighbourSteps[8][2] = {{-1, 0}, {-1, -1}, {-1, 1}, {1, 0},
                                                   {1, -1}, {1, 1},   {0, -1}, {0, 1}};

  // Builds the neighbour list of every cell of the grid.
  explicit AStar(AStarMapVO& grid);

  // The chain of cells from `start` to `end`, both included; empty when `end` cannot be reached.
  std::vector<Cell*> search(Cell* start, Cell* end);

 private:
  void linkNeighbours(Cell& cell);
  void resetTouched();
  void expand(Cell& current, const Cell& end);
  static std::vector<Cell*> chain(Cell* start, Cell* end);

  AStarMapVO& _grid;
  // How far each neighbour lies from a cell in the grid's array.
  std::ptrdiff_t _offsets[8];
  BinaryHeap _openHeap;
  // The cells whose search fields this search has set; the next one resets exactly these.
  std::vector<Cell*> _touched;
};
