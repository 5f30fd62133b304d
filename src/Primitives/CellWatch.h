#pragma once

#include <vector>

#include "pathfinding/CellWatchers.h"

class Cell;
class myUnit;

// The cells a unit watches, with the tickets their lists gave it. Stopping costs the same however
// many cells the watch covers and however many others watch them: the cells pass over a watcher
// that has stopped, and its subscriptions are removed when it watches again or goes, mostly from
// the cells it is about to watch anyway. A stopped watch keeps its cells and tickets in the same
// vectors until then.
class CellWatch {
 public:
  explicit CellWatch(myUnit& unit) : self_{&unit, false} {}
  ~CellWatch();
  CellWatch(const CellWatch&) = delete;
  CellWatch& operator=(const CellWatch&) = delete;

  // Subscribes the unit to each cell, after stopping the watch kept before.
  void watch(std::vector<Cell*> cells);
  void stop();
  bool empty() const { return !self_.watching || cells_.empty(); }
  const std::vector<Cell*>& cells() const;

 private:
  // Removes the subscriptions of the last watch, unless the grid they belong to has been
  // replaced since: the cells of an earlier grid are forgotten, not touched.
  void leave();

  CellWatchers::Watcher self_;
  std::vector<Cell*> cells_;
  std::vector<CellWatchers::Ticket> tickets_;
  int generation_ = 0;
};
