#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Engine/UnitGrid.h"
#include "Engine/myPoint.h"
#include "pathfinding/AStar.h"
#include "pathfinding/Cell.h"
#include "pathfinding/Node.h"

class myUnit;

// One path grid of the map, land or water: its cells by column and row, the walls of the map
// and of finished buildings, the free-space questions and the path search. Arguments are cell
// coordinates unless they are points; cells outside the grid count as occupied. A water grid
// keeps no cells of its own until its first free cell: until then every cell inside it is one
// shared wall, which answers every question as a grid of walls does.
class AStarMapVO : public UnitGrid {
 public:
  // All cells free, or all walls for the water grid; the border is walls in both.
  AStarMapVO(int32_t columns, int32_t rows, int32_t cellSize = 32, bool water = false);
  AStarMapVO(const AStarMapVO&) = delete;
  AStarMapVO& operator=(const AStarMapVO&) = delete;

  // Sets the wall flag of a cell inside the grid. Wall flags change only through this,
  // AddUnit and RemoveUnit, which keep the search's neighbour lists in step; a wall flag
  // written on a cell directly is not seen by the search.
  void Occupied(int32_t column, int32_t row, bool wall = true);
  // Null outside the grid. While the grid is all walls, the one shared wall cell.
  Cell* getCell(int32_t column, int32_t row);
  const Cell* getCell(int32_t column, int32_t row) const;
  bool IsOccupied(int32_t column, int32_t row) const;
  // Cells lie column after column in one array: how many places the cell (x + dx, y + dy)
  // lies after (x, y).
  std::size_t cellCount() const {
    return static_cast<std::size_t>(mapDX) * static_cast<std::size_t>(mapDY);
  }
  std::ptrdiff_t cellOffset(int32_t dx, int32_t dy) const {
    return static_cast<std::ptrdiff_t>(dx) * mapDY + dy;
  }
  // The nearest free cell, in cell coordinates, searched in growing rings; none when the rings
  // leave the grid.
  std::optional<myPoint> FirstEmptyBox(int32_t column, int32_t row) const;

  // Walls a finished building's staircase of cells.
  void AddUnit(const myUnit& unit);
  // Frees the building's rectangle of cells.
  void RemoveUnit(const myUnit& unit);
  // Whether the building's rectangle is free and inside the grid.
  bool UnitPlace(const myUnit& unit) const;

  // Waypoints in pixels from `start` to `goal`: the centre of the goal's cell first, the first
  // one to walk to last. Empty when there is no path or both lie in one cell; none when the
  // start is walled in on its four sides.
  std::optional<std::vector<Node>> GetPath(const myPoint& start, const myPoint& goal);
  // Builds the search now rather than on the first request, so the first order of a game
  // does not pay for it. A grid too large for the search is logged and left to fail there.
  void PrepareSearch();
  // The cells the path requests of this grid have expanded so far (see AStar::expandedCells).
  uint64_t expandedCells() const { return _astar ? _astar->expandedCells() : 0; }

  UnitCell* cellAt(const myPoint& point) override { return getCell(point.tX(), point.tY()); }

  int32_t mapDX;
  int32_t mapDY;
  int32_t cellDX;
  int32_t cellDY;
  int32_t sizeTile;

 private:
  struct Place {
    int32_t column, row;
  };
  struct Span {
    int32_t left, right, top, bottom;
  };

  bool inside(int32_t column, int32_t row) const;
  // Gives the grid its own cells, all walls, when it first needs a free one.
  void keepCells();
  bool sharesWall() const { return _aStarNodes.empty(); }
  void setWall(Cell& cell, bool wall);
  // The rectangle of a building whose centre lies in (column, row).
  static Span buildingRectangle(const myUnit& unit, int32_t column, int32_t row);
  std::optional<myPoint> bestOfRing(int32_t column, int32_t row, int32_t radius,
                                    bool& ringInside) const;
  // The first free cell right, left, below or above, or null.
  Cell* freeOrthogonalNeighbour(int32_t column, int32_t row);
  AStar& search();
  std::vector<Node> waypoints(const std::vector<Cell*>& chain) const;
  Place placeOf(const Cell& cell) const;
  // The place of `to`, a neighbour of `fromCell`, which stands at `from`.
  Place placeAfter(const Place& from, const Cell& fromCell, const Cell& to) const;
  Node centre(const Place& place) const;

  // Column after column; empty while every cell is `_wall`.
  std::vector<Cell> _aStarNodes;
  Cell _wall;
  // Made by the first path request or PrepareSearch and kept in step with the walls from then on.
  std::unique_ptr<AStar> _astar;
};
