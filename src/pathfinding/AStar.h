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
  // The chain of a search that goes straight on: diagonal steps towards `end` while both
  // distances remain, then steps along the one left, every step onto a free cell. Along it each
  // next cell scores strictly below every other open cell, so the search takes exactly these
  // cells; empty where a step meets a wall, or for a start that is its own end.
  std::vector<Cell*> straightChain(const Cell* start, const Cell* end) const;
  // The wall flag of the cell has changed: its neighbours' lists and the regions follow.
  void wallChanged(int32_t column, int32_t row);
  // How many cells every search so far has taken from the open list and expanded; the end a
  // search stops at is not expanded, and a search the regions answer expands none.
  uint64_t expandedCells() const { return _expandedCells; }

 private:
  // What visiting the neighbours of one cell needs, as words (see _words): a cell to visit
  // lies at `dearer` or above (new, or open at a higher cost than the step's), a new one at
  // `older` or above.
  struct Step {
    uint32_t current, cost;
    // The word of a cell opened at cost 0.
    uint32_t opened;
    uint32_t dearer, older;
    // From the cell to the end.
    int32_t dx, dy;
  };
  // Neighbours by direction bit.
  struct Visits {
    uint32_t all = 0;
    // Those not reached before.
    uint32_t fresh = 0;
  };

  void linkNeighbours(int32_t column, int32_t row);
  // The index in NeighbourSteps of a step of -1, 0 or 1 each way, not both 0.
  static int directionOf(int32_t dx, int32_t dy);
  // Whether the search from `start` can get to `end` at all.
  bool reaches(uint32_t start, uint32_t end);
  void nextGeneration();
  void expand(uint32_t current, uint32_t cost, int32_t endColumn, int32_t endRow);
  Visits visitsAmong(const Step& step, uint32_t neighbours) const;
  Visits openVisits(const Step& step) const;
  // Opens the neighbour in direction `k`, or lowers its cost, and tells the heap.
  void visit(const Step& step, uint32_t k, bool fresh);
  uint32_t costOf(uint32_t word) const { return word & (_openFlag - 1); }
  // The top generation stands for cells no search has reached.
  uint32_t unusedGeneration() const { return (1u << (32 - _generationShift)) - 1; }
  std::vector<Cell*> chain(uint32_t start, uint32_t end) const;

  AStarMapVO& _grid;
  Cell* _cells;
  uint32_t _rows;
  // How far each neighbour lies from a cell in the grid's array.
  std::ptrdiff_t _offsets[8];
  // The walkable neighbours of each cell, walls included, one bit per direction in the order
  // of NeighbourSteps.
  std::vector<uint8_t> _neighbours;
  // Each cell's word, from the top: the generation of the search that last reached it, an
  // open flag and its cost from the start. Generations count down, so one comparison sorts
  // the cells: the closed ones of this search lie lowest, then its open ones by cost, then
  // the cells of older searches.
  std::vector<uint32_t> _words;
  // The cell each was reached from, apart from the words so that reading out a chain takes
  // one read per cell.
  std::vector<uint32_t> _parents;
  uint32_t _openFlag;
  uint32_t _generationShift;
  uint32_t _generation;
  BinaryHeap _openHeap;
  Regions _regions;
  uint64_t _expandedCells = 0;
};
