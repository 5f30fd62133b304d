#pragma once

#include "Engine/myPoint.h"

class UnitCell;

// The land grid as map objects see it: the cell under a map point. The ground of the running
// game installs its grid with `setLand` when its map is read and removes it before the grid goes;
// while none is installed (no map yet, or a world built without one) objects hold no cell.
class UnitGrid {
 public:
  virtual ~UnitGrid() = default;

  // The cell under the point, or null outside the grid.
  virtual UnitCell* cellAt(const myPoint& point) = 0;

  static UnitGrid* land() { return land_; }
  // Null removes the grid. Every change starts a new generation, so that an object still
  // holding a cell of an earlier grid (a pooled one, kept across games) forgets it.
  static void setLand(UnitGrid* grid) {
    land_ = grid;
    ++generation_;
  }
  static int generation() { return generation_; }

 private:
  static inline UnitGrid* land_ = nullptr;
  static inline int generation_ = 0;
};
