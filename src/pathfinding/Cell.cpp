#include "pathfinding/Cell.h"

#include <algorithm>

#include "Engine/myUnit.h"
#include "Units/UnitKinds.h"

namespace {

bool contains(const std::vector<myUnit*>& list, const myUnit* unit) {
  return std::find(list.begin(), list.end(), unit) != list.end();
}

// Workers never keep a building off their cell.
bool isWorker(const myUnit* unit) {
  return UnitKinds::Facts(unit->toString()).isWorker;
}

}  // namespace

bool Cell::IsFightingUnit(const myUnit& unit) {
  return unit.isWarUnit();
}

// A receiver may leave the list or kill another listed unit during its notice: each unit listed
// when the pass starts is told once, unless it has left the list by its turn.
template <typename Notice>
void Cell::notifyEach(const std::vector<myUnit*>& list, Notice notice) {
  if (list.empty()) return;
  const std::vector<myUnit*> present = list;
  for (myUnit* unit : present) {
    if (contains(list, unit)) notice(*unit);
  }
}

void Cell::add(myUnit& unit) {
  if (!unit.needTile) return;
  if (IsFightingUnit(unit)) {
    ++unit_count;
    notifyEach(unit_array, [&unit](myUnit& occupant) { occupant.Crush(unit); });
  }
  unit_array.push_back(&unit);
  watchers_.notifyEach([&](myUnit& watcher) { watcher.tile_handler(unit, *this); });
}

void Cell::place(myUnit& unit) {
  if (!unit.needTile) return;
  if (IsFightingUnit(unit)) ++unit_count;
  unit_array.push_back(&unit);
}

// A unit that is not listed leaves the count alone, so a stray call cannot drive it negative.
void Cell::remove(myUnit& unit) {
  const auto found = std::find(unit_array.begin(), unit_array.end(), &unit);
  if (found == unit_array.end()) return;
  unit_array.erase(found);
  if (IsFightingUnit(unit)) --unit_count;
}

void Cell::fire(myUnit& unit) {
  watchers_.notifyEach([&](myUnit& watcher) { watcher.tile_handler(unit, *this); });
}

bool Cell::IsEmptyForBuild() const {
  if (isWall) return false;
  return unit_count == 0 || std::all_of(unit_array.begin(), unit_array.end(), isWorker);
}

bool Cell::holds(const myUnit& unit) const {
  return contains(unit_array, &unit);
}

myUnit* Cell::firstFighterOtherThan(const myUnit& unit) const {
  for (myUnit* other : unit_array) {
    if (other != &unit && IsFightingUnit(*other)) return other;
  }
  return nullptr;
}

void Cell::ResetSearch() {
  h = g = f = 0;
  visited = closed = false;
  parent = next = nullptr;
  neighbors = 0;
}
