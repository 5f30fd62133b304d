#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pathfinding/BinaryHeap.h"
#include "pathfinding/Regions.h"

class AStarMapVO;
class Cell;

// A* over the cells of one grid: eight neighbours, a step of cost one in every direction and
// the Manhattan distance as estimate. The estimate can exceed the true remaining cost (a
// diagonal step lowers it by two and costs one), so a path found is good, not always shortest.
// The grid keeps the object for as long as it lives and tells it of every wall change. The
// search's values per cell live here in compact arrays by cell number rather than on the
// cells, and a generation count stands for resetting them.
class AStar {
 public:
  // The neighbours in the order they are taken: left, up-left, down-left, right, up-right,
  // down-right, up, down.
  static constexpr int32_t NeighbourSteps[8][2] = {{-1, 0}, {-1, -1}, {-1, 1}, {1, 0},
                                                   {1, -1}, {1, 1},   {0, -1}, {0, 1}};

  // Takes the walls of the grid as they are now; only the grid's own object hears of later
  // changes.
  explicit AStar(AStarMapVO& grid);

  // The chain of cells from `start` to `end`, both included; empty when `end` cannot be reached.
  std::vector<Cell*> search(Cell* start, Cell* end);
  // The wall flag of the cell has changed: its neighbours' lists and the regions follow.
  void wallChanged(int32_t column, int32_t row);

 private:
  struct Scores {
    // The generation in which the cell was opened, or that plus one once it is closed.
    uint32_t mark = 0;
    uint32_t g = 0;
    uint32_t f = 0;
  };
  struct Place {
    int32_t column, row;
  };

  void linkNeighbours(int32_t column, int32_t row);
  // Whether the search from `start` can get to `end` at all.
  bool reaches(uint32_t start, uint32_t end);
  void nextGeneration();
  void expand(uint32_t current, const Place& end);
  std::vector<Cell*> chain(uint32_t start, uint32_t end, uint32_t steps) const;

  AStarMapVO& _grid;
  Cell* _cells;
  // How far each neighbour lies from a cell in the grid's array.
  std::ptrdiff_t _offsets[8];
  // The walkable neighbours of each cell, walls included, one bit per direction in the order
  // of NeighbourSteps.
  std::vector<uint8_t> _neighbours;
  std::vector<Place> _places;
  std::vector<Scores> _scores;
  // Apart from the scores, so that reading out a long chain stays in a small array.
  std::vector<uint32_t> _parents;
  uint32_t _generation = 0;
  BinaryHeap _openHeap;
  Regions _regions;
};
