#include "Units/Other/Zone.h"

#include "Engine/WARWorld.h"
#include "Units/MemoryManager.h"

namespace {

constexpr int32_t kLocalSide = 1;

}  // namespace

Zone::Zone(int32_t x, int32_t y, const std::optional<std::string>& id)
    : myUnit(x, y, 0, 0, 50, 50, -1) {
  if (id) ID = *id;
  needTile = true;
  serverNeeded = false;
}

int32_t Zone::toString() const {
  return MemoryManager::cZone;
}

// Only the local player's fighting units use the zone up; anyone else passes through.
bool Zone::Crush(myUnit& mover) {
  if (Dead() || !mover.isWarUnit() || mover.IdCommand != kLocalSide) return true;
  setDead(true);
  if (WARWorld* world = this->world()) {
    if (ID == "zone1") world->MissionComplete();
    if (ID == "zone2") world->MissionFailed();
  }
  return true;
}
