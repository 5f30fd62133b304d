// What the world tells the opponent: units made, removed and captured.
#include <algorithm>

#include "Engine/AI/EnemyAI.h"
#include "Engine/Order.h"
#include "Engine/myUnit.h"
#include "Units/UnitKinds.h"
#include "Units/UnitMask.h"
#include "framework/Sound/SoundManager.h"

namespace {

// The music goes back to the game's once fewer than this many wave units remain.
constexpr int32_t kFightMusicBelow = 2;

}  // namespace

void EnemyAI::AddUnitAI(myUnit* unit) {
  if (!unit) return;
  const int32_t code = unit->toString();
  if (unit->IdCommand == EnemyCMD) {
    if (isWorker(*unit))
      ++UserWorker;
    else if (unit->isWarUnit() && !UnitKinds::Facts(code).opponentIgnores)
      ++enemyUnitsPlan[code];
    return;
  }
  if (unit->IdCommand != IdCommand) return;
  if (isWorker(*unit)) ++AiWorker;
  const KindFacts& facts = UnitKinds::Facts(code);
  if (facts.isCastle) {
    castle = unit;
    Rassa = (code & UnitMask::Humans) != 0 ? UnitMask::Humans : UnitMask::Necromants;
  }
  if (facts.isBarracks) barrack = unit;
  unitArray.push_back(unit);
}

void EnemyAI::DeleteAIUnit(myUnit* unit) {
  if (!unit) return;
  if (unit->IdCommand == EnemyCMD) {
    if (isWorker(*unit)) --UserWorker;
    return;
  }
  if (unit->IdCommand == IdCommand) ownUnitRemoved(*unit);
}

void EnemyAI::ownUnitRemoved(myUnit& unit) {
  if (isWorker(unit)) {
    --AiWorker;
    myUnit* job = buildBuilding.get();
    if (buildPeasant == UnitHandle(&unit) && job) {
      if (myUnit* builder = GetPeasantForBuild()) order(*builder, job, Order::FIRE);
    }
  }
  if (unit.isWarUnit()) {
    pointIncident = unit.GetCenterPoint();
    // In every game type, the menu's demo too: only its waves keep the menu music.
    if (--attackUnitsCountForMusic < kFightMusicBelow) SoundManager::PlayMusic("gameplay_track");
  } else if (unit.toString() & UnitMask::BUILDING) {
    buildingLost(unit);
  }
  forget(unit);
}

// A lost building is rebuilt first, where it stood.
void EnemyAI::buildingLost(myUnit& building) {
  if (buildBuilding == UnitHandle(&building)) buildBuilding = nullptr;
  freeplace.insert(freeplace.begin(),
                   {SkirmishInfoItem::T_BUILDING, myPoint(building.x(), building.y())});
  if (buildArray) buildArray->insert(buildArray->begin(), building.toString());
}

void EnemyAI::forget(myUnit& unit) {
  const UnitHandle handle(&unit);
  unitArray.erase(std::remove(unitArray.begin(), unitArray.end(), handle), unitArray.end());
  if (barrack == handle) barrack = nullptr;
}

// A castle taken by another side is no home for workers any more.
void EnemyAI::CaptureAIUnit(myUnit* unit) {
  if (!unit || unit->prevCmd != IdCommand) return;
  forget(*unit);
  if (castle == UnitHandle(unit)) castle = nullptr;
}
