/*
 * Settles what the death of an object means for the ledger, the pool and the outcome of the
 * mission. DeleteAndAdd2Cache runs the steps: first army use and score, then leaving the scene and
 * pooling, then, if the object has a world, the notice to opponents, technology and the win and
 * lose rules. The rules look for survivors in the world's unitList, so the dead object must
 * already be out of that list, or it would count as its own survivor.
 */
#include <algorithm>
#include <array>
#include <string>

#include "Engine/Ledger.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Primitives/Building.h"
#include "Primitives/Bullet.h"
#include "Primitives/WARUnit.h"
#include "Units/MemoryManager.h"
#include "Units/UnitKinds.h"

namespace {

using M = MemoryManager;
using G = myGameType;

// This side earns the points for kills, and its own losses can fail the mission.
constexpr int32_t kLocalSide = 1;
// Compared with "greater than", so the eleventh kill in a row is the first to earn the bonus, and
// each further one earns it too.
constexpr int32_t kStreakBonusAfter = 10;
constexpr int32_t kStreakBonus = 10;

bool anyOf(const std::vector<myUnit*>& list, auto&& test) {
  return std::any_of(list.begin(), list.end(), [&](const myUnit* unit) { return test(*unit); });
}

// Gold mines, trees, oil patches and objects of the neutral sides are no one's buildings: they
// neither keep a side in the game nor stand in the way of a win.
bool neutralObject(const myUnit& unit) {
  // Side -1 is also what CreateUnit uses when no side is given.
  const int32_t side = unit.IdCommand;
  if (side == -1 || side == 10 || side == 666) return true;
  // Tested by code as well, so a mine that carries a player's side is still no one's building.
  const int32_t code = unit.toString();
  return code == M::cMiner || code == M::cOil || code == M::cTiberium;
}

bool readyBuilding(const myUnit& unit) {
  return unit.isBuilding() && unit.m_ready() && !neutralObject(unit);
}

bool sideHasReadyBuilding(const WARWorld& world, int32_t side) {
  return anyOf(world.unitList, [side](const myUnit& unit) {
    return unit.IdCommand == side && readyBuilding(unit);
  });
}

// Objects whose death leaves the technology bits alone. Bullets are recognised by class, which
// covers all types derived from Bullet without listing their codes.
bool technologyExempt(const myUnit& object) {
  const int32_t code = object.toString();
  return code == M::cTiberium || code == M::cCommandSignalRed || code == M::cCommandSignalGreen ||
         code == M::cTitle || code == M::cBuildingFoundation || code == M::cAnyUnit ||
         dynamic_cast<const Bullet*>(&object) != nullptr;
}

bool defenceGame(int32_t type) {
  return type == G::GAME_DEFENCE || type == G::GAME_DEFENCE1 || type == G::GAME_AIRDEFENCE;
}

// The game types in which the last ready building of a side decides the mission.
bool lastBuildingGame(int32_t type) {
  static constexpr std::array kTypes = {G::GAME_SIMPLEAI_IDC5,   G::GAME_SIMPLEAI_IDC2,
                                        G::GAME_SKIRMISH1_IDC3,  G::GAME_SKIRMISH1_IDC2,
                                        G::GAME_SKIRMISH2_IDC25, G::GAME_SIMPLEAIRUS_IDC5,
                                        G::GAME_SIMPLEAI2_IDC25, G::GAME_ALLSURPRIZE,
                                        G::GAME_SIMPLEAI2_IDC23, G::GAME_NO,
                                        G::GAME_SKIRMISH1_IDC4,  G::GAME_ADDSURPRIZEONLY};
  return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

// The side whose ready buildings keep a beaten side's alliance in the game; none outside the
// alliance game types.
std::optional<int32_t> allyOf(int32_t side, int32_t type) {
  // Any side other than 2 is paired with 2, so the answer is meaningful only for the two allied
  // sides: 2 and 3 here, 2 and 5 below.
  if (type == G::GAME_SIMPLEAI2_IDC23) return side == 2 ? 3 : 2;
  if (type == G::GAME_SKIRMISH2_IDC25 || type == G::GAME_SIMPLEAI2_IDC25) return side == 2 ? 5 : 2;
  return std::nullopt;
}

}  // namespace

// The object is still read after it has left the scene. A kind that is not pooled gets no owner
// here, so the caller must hold one until this returns.
void MemoryManager::DeleteAndAdd2Cache(myUnit* object) {
  if (!object) return;
  CountArmyAndScore(*object);
  object->RemoveFromScene();
  if (object->ObjectCache) {
    object->Cache();
    AddToCache(object);
  }
  WARWorld* world = object->world();
  // Without a world the score and the pool are already settled, and only the steps that need other
  // units are skipped.
  if (!world) return;
  world->InformEnemysAboutDeleting(object);
  ClearTechnology(*object, *world);
  CheckLossOfEverything(*object, *world);
  SoundAndFirstKill(*object, *world);
  CheckGuardedObject(*object, *world);
  CheckBuildingRules(*object, *world);
}

// Every war unit of another side that dies pays the local side, whoever destroyed it.
void MemoryManager::CountArmyAndScore(const myUnit& object) {
  const int32_t side = object.IdCommand;
  if (!object.isWarUnit() || side <= 0) return;
  const auto* warUnit = dynamic_cast<const WARUnit*>(&object);
  // A war unit that is not a WARUnit counts as one army point.
  const int32_t armyPoints = warUnit ? warUnit->armyPoints : 1;
  Ledger* book = object.ledger();
  // Takes off the army points that CreateUnit added for the side.
  if (book) book->Increase(-armyPoints, Ledger::PUnits, side);
  if (side == kLocalSide) {
    killCounter = 0;
    return;
  }
  // Counted even without a ledger; only the points need the book.
  ++killCounter;
  if (!book) return;
  book->Increase(object.Points, Ledger::PPoints, kLocalSide);
  if (killCounter > kStreakBonusAfter) book->Increase(kStreakBonus, Ledger::PPoints, kLocalSide);
}

void MemoryManager::ClearTechnology(const myUnit& object, const WARWorld& world) {
  if (technologyExempt(object)) return;
  const int32_t side = object.IdCommand;
  const int32_t code = object.toString();
  // Unlike the hook for last buildings, unfinished objects count here, so one under construction
  // keeps the bits.
  if (anyOf(world.unitList,
            [&](const myUnit& unit) { return unit.IdCommand == side && unit.toString() == code; }))
    return;
  if (Ledger* book = object.ledger()) book->Increase(-object.TechLevel, Ledger::PTech, side);
}

// Towers alone do not keep the local player in the game.
void MemoryManager::CheckLossOfEverything(const myUnit& object, WARWorld& world) {
  // Applies in every game type, and a single ready worker is enough to stay in the game.
  if (object.IdCommand != kLocalSide) return;
  if (!anyOf(world.unitList, [](const myUnit& unit) {
        return unit.IdCommand == kLocalSide && unit.m_ready() &&
               !UnitKinds::Facts(unit.toString()).isTower;
      }))
    world.MissionFailed();
}

void MemoryManager::SoundAndFirstKill(const myUnit& object, const WARWorld& world) {
  if (object.IdCommand == kLocalSide) {
    if (!object.isBuilding() && object.sUnit_lost >= 0 && myUnit::soundPlayer)
      myUnit::soundPlayer(object.sUnit_lost);
    return;
  }
  // The count is not set back by NewGame, so the event fires for the first such death since the
  // start or ResetStatics, not once per game.
  if (deadEnemyCount == 0) world.events().FirstBlood();
  ++deadEnemyCount;
}

void MemoryManager::CheckGuardedObject(const myUnit& object, WARWorld& world) {
  // Matches "oil" anywhere in the identifier, in lower case only, whatever the object's side.
  if (defenceGame(WARWorld::GameType()) && object.ID.find("oil") != std::string::npos)
    world.MissionFailed();
}

void MemoryManager::CheckBuildingRules(myUnit& object, WARWorld& world) {
  // Losing an unfinished or neutral building decides nothing.
  if (!readyBuilding(object)) return;
  const int32_t side = object.IdCommand;
  const int32_t type = WARWorld::GameType();
  if (side == kLocalSide) RunLastBuildingHook(object, world);
  // This type is not among the last-building types, so the check at the end does not judge the
  // same death again.
  if (type == G::GAME_MULTIPLEER) {
    if (side == kLocalSide && !sideHasReadyBuilding(world, kLocalSide)) world.MissionFailed();
    if (side != kLocalSide && !anyOf(world.unitList, [](const myUnit& unit) {
          return readyBuilding(unit) && unit.isEnemyCMD(kLocalSide);
        }))
      world.MissionComplete();
  }
  if (lastBuildingGame(type)) CheckSideWithoutBuildings(side, world);
}

// Only ready buildings count: an unfinished twin does not keep the type.
void MemoryManager::RunLastBuildingHook(myUnit& object, const WARWorld& world) {
  const int32_t code = object.toString();
  if (anyOf(world.unitList, [code](const myUnit& unit) {
        return unit.IdCommand == kLocalSide && unit.toString() == code && readyBuilding(unit);
      }))
    return;
  if (auto* building = dynamic_cast<Building*>(&object)) building->OnLastBuilding();
}

// In GAME_SIMPLEAI2_IDC23, side 2 losing its last building changes nothing while side 3 has one;
// when side 3 loses its last too, the mission is complete. In types without alliances the first
// opponent left without buildings completes it.
void MemoryManager::CheckSideWithoutBuildings(int32_t side, WARWorld& world) {
  if (sideHasReadyBuilding(world, side)) return;
  if (side == kLocalSide) {
    world.MissionFailed();
    return;
  }
  if (auto ally = allyOf(side, WARWorld::GameType()); ally && sideHasReadyBuilding(world, *ally))
    return;
  world.MissionComplete();
}
