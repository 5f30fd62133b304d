/*
 * Keeps a unit's cell subscriptions, with `tickets_[i]` belonging to `cells_[i]`. Stopping only
 * clears a flag; the handlers are removed on the next watch or on destruction.
 */
#include "Primitives/CellWatch.h"

#include <utility>

#include "Engine/UnitGrid.h"
#include "pathfinding/Cell.h"

CellWatch::~CellWatch() {
  stop();
  leave();
}

const std::vector<Cell*>& CellWatch::cells() const {
  static const std::vector<Cell*> none;
  return self_.watching ? cells_ : none;
}

void CellWatch::watch(std::vector<Cell*> cells) {
  stop();
  // Must run before `cells_` is replaced, because the old tickets are handed back to the old
  // cells.
  leave();
  cells_ = std::move(cells);
  generation_ = UnitGrid::generation();
  self_.watching = true;
  tickets_.reserve(cells_.size());
  for (Cell* cell : cells_) tickets_.push_back(cell->addHandler(self_));
}

void CellWatch::stop() {
  self_.watching = false;
}

void CellWatch::leave() {
  if (generation_ == UnitGrid::generation()) {
    for (std::size_t i = 0; i < tickets_.size(); ++i) cells_[i]->removeHandler(tickets_[i], &self_);
  }
  cells_.clear();
  tickets_.clear();
}
