#include "Primitives/CellWatch.h"

#include <utility>

#include "Engine/UnitGrid.h"
#include "pathfinding/Cell.h"

CellWatch::~CellWatch() {
  stop();
  leave();
}

void CellWatch::watch(std::vector<Cell*> cells) {
  stop();
  leave();
  cells_ = std::move(cells);
  generation_ = UnitGrid::generation();
  self_.watching = true;
  tickets_.reserve(cells_.size());
  for (Cell* cell : cells_) tickets_.push_back(cell->addHandler(self_));
}

void CellWatch::stop() {
  self_.watching = false;
  if (cells_.empty()) return;
  leave();
  stopped_ = std::move(cells_);
  stoppedTickets_ = std::move(tickets_);
  cells_.clear();
  tickets_.clear();
}

void CellWatch::leave() {
  if (generation_ == UnitGrid::generation()) {
    for (std::size_t i = 0; i < stopped_.size(); ++i)
      stopped_[i]->removeHandler(stoppedTickets_[i]);
  }
  stopped_.clear();
  stoppedTickets_.clear();
}
