#pragma once

#include <cstdint>
#include <vector>

#include "Engine/UnitCell.h"
#include "pathfinding/CellWatchers.h"
#include "platform/Geometry.h"

class myUnit;

// One 32 x 32 pixel square of a path grid: a node of the A* search and, in the land grid, the
// list of the units standing in it and of the units watching it.
class Cell : public UnitCell {
 public:
  explicit Cell(uint32_t cost = 1) : cost(cost) {}
  Cell(const Cell&) = delete;
  Cell& operator=(const Cell&) = delete;

  // Soldiers, workers, ships, vehicles and airships: the units that fight and move.
  static bool IsFightingUnit(const myUnit& unit);

  // Registers a unit with `needTile`: a fighting unit is counted and crushes the units already
  // here; then the watchers are told.
  void add(myUnit& unit) override;
  void place(myUnit& unit) override;
  void remove(myUnit& unit) override;
  // Subscribes the watcher to what happens here; the ticket removes the subscription.
  CellWatchers::Ticket addHandler(CellWatchers::Watcher& watcher) { return watchers_.add(watcher); }
  void removeHandler(CellWatchers::Ticket ticket, const CellWatchers::Watcher* owner = nullptr) {
    watchers_.remove(ticket, owner);
  }
  // Tells the watchers that the unit acts in this cell.
  void fire(myUnit& unit);
  // Not a wall, and no fighting unit other than workers stands here.
  bool IsEmptyForBuild() const;

  int32_t fightingUnitCount() const override { return unit_count; }
  bool holds(const myUnit& unit) const override;
  myUnit* firstFighterOtherThan(const myUnit& unit) const override;

  int32_t column() const { return static_cast<int32_t>(position.x); }
  int32_t row() const { return static_cast<int32_t>(position.y); }
  // Clears the search fields and the neighbour list.
  void ResetSearch();

  // A search record per cell, read by the heap's cell interface. The grid's own search keeps
  // these values in compact arrays of its own and leaves the fields as the grid made them.
  uint32_t h = 0;
  uint32_t g = 0;
  uint32_t f = 0;
  // Every grid cell is made with 1, which the grid's search takes as given.
  uint32_t cost;
  bool visited = false;
  bool closed = false;
  bool isWall = false;
  // Walkable neighbours as one bit per direction in the order of AStar::NeighbourSteps.
  uint8_t neighbors = 0;
  Cell* parent = nullptr;
  Cell* next = nullptr;
  // Column and row.
  platform::Point position;

  int32_t unit_count = 0;
  std::vector<myUnit*> unit_array;

 private:
  template <typename Notice>
  static void notifyEach(const std::vector<myUnit*>& list, Notice notice);

  CellWatchers watchers_;
};
