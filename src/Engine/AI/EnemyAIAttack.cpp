// The opponent's fighting: attack waves that grow, and the defence of its buildings.
#include <algorithm>

#include "Engine/AI/EnemyAI.h"
#include "Engine/Ground.h"
#include "Engine/Numbers.h"
#include "Engine/Order.h"
#include "Engine/WARWorld.h"
#include "Engine/WorldRandom.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Primitives/WARUnit.h"
#include "framework/Sound/SoundManager.h"
#include "pathfinding/Cell.h"

namespace {

// The reach around the last loss in which a wave looks for targets.
constexpr double kIncidentReach = 320;
// A wave of more units than this plays the fight music.
constexpr int32_t kFightMusicAbove = 2;
constexpr int32_t kGoldMineSide = 666;

// Asked from the wave's side, as its soldiers would: a gold mine or a tree takes every side for
// its enemy, but is no one's target.
bool targetFor(const myUnit& unit, int32_t side) {
  return unit.VisibleForRadar && unit.IdCommand != kGoldMineSide && unit.isEnemyCMD(side);
}

}  // namespace

std::vector<myUnit*> EnemyAI::incidentTargets() const {
  std::vector<myUnit*> targets;
  const WARWorld* world = this->world();
  if (!pointIncident || !world || !world->ground()) return targets;
  const auto cells = world->ground()->getTylesIndex(*pointIncident, kIncidentReach);
  if (!cells) return targets;
  for (const Cell* cell : *cells)
    for (myUnit* unit : cell->unit_array)
      if (targetFor(*unit, IdCommand)) targets.push_back(unit);
  return targets;
}

// The own foot soldiers without an attack of their own; `idleCount` leaves out the walk to a
// target, which only keeps a unit back when there are targets.
std::vector<myUnit*> EnemyAI::idleAttackers(bool withTargets, int32_t& idleCount) const {
  std::vector<myUnit*> idle;
  idleCount = 0;
  for (const UnitHandle& handle : unitArray) {
    myUnit* unit = handle.get();
    if (!unit || !unit->isWarUnit() || !unit->CanAttack()) continue;
    if (unit->OrderExist(Order::FIRE) || unit->OrderExist(Order::FINDANDATTACK)) continue;
    ++idleCount;
    if (withTargets && unit->OrderExist(Order::FIREMOVE)) continue;
    idle.push_back(unit);
  }
  return idle;
}

void EnemyAI::AttackWave() {
  const std::vector<myUnit*> targets = incidentTargets();
  int32_t idleCount = 0;
  const std::vector<myUnit*> idle = idleAttackers(!targets.empty(), idleCount);
  attackWaveCount = std::max(attackWaveCount, idleCount / 2);
  int32_t counter = 0;
  for (myUnit* unit : idle) {
    if (++counter > attackWaveCount) {
      ++attackWaveCount;
      break;
    }
    if (targets.empty()) {
      order(*unit, nullptr, Order::FINDANDATTACK);
      continue;
    }
    const auto pick =
        static_cast<std::size_t>(saturatingInt(worldRandomUnit(world()) * targets.size()));
    myUnit* target = targets[std::min(pick, targets.size() - 1)];
    order(*unit, target, Order::FIRE, target->GetCenterPoint());
  }
  if (counter > kFightMusicAbove && WARWorld::GameType() != myGameType::GAME_MENUAI) {
    SoundManager::PlayMusic("fight_track");
    attackUnitsCountForMusic = counter;
  }
  pointIncident.reset();
}

void EnemyAI::DamageEnemysBuilding(myUnit* building, int32_t, double) {
  if (!building || building->IdCommand != IdCommand) return;
  const myPoint centre = building->GetCenterPoint();
  for (WARUnit* unit : WARUnit::GetAllWarUnits()) {
    if (unit->IdCommand != IdCommand || unit->Dead() || isWorker(*unit)) continue;
    if (unit->OrderExist(Order::FIRE) || unit->OrderExist(Order::MOVE)) continue;
    order(*unit, nullptr, Order::MOVE, centre);
  }
  myUnit* barracks = barrack.get();
  if (barracks && barracks->m_ready()) order(*barracks, nullptr, Order::MOVE, centre);
}
