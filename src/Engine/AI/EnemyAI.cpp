/*
 * Drives one computer side from a per-tick clock: a start delay in which it only steers its
 * workers, then periodic calls for soldiers, attack waves and building. MakeSoldiers takes a kind
 * from soldierCode, pays through payFor and asks a factory for it, falling back to NeedResources
 * whenever nothing can be made. Money moves through credit, with costs booked as negative amounts
 * next to the production request. The steps read unitArray, barrack, castle and enemyUnitsPlan,
 * which AddUnitAI fills, so they do little until units have been announced.
 */
#include "Engine/AI/EnemyAI.h"

#include <iterator>
#include <optional>

#include "Engine/Ledger.h"
#include "Engine/MissionRecord.h"
#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Engine/WorldRandom.h"
#include "Engine/myUnit.h"
#include "Menu/myOptions.h"
#include "Primitives/Building.h"
#include "Units/MemoryManager.h"
#include "Units/ShipKinds.h"
#include "Units/UnitMask.h"
#include "Units/UnitSettings.h"
#include "Units/WorkerUnit.h"

namespace {

using M = MemoryManager;

constexpr double kWorkerSwitchAbove = 200;
constexpr double kWorkersWantGold = 100;
// With debts in gold, wood has to exceed gold by this much before gold is wanted.
constexpr double kDebtMargin = 400;

}  // namespace

// A campaign mission's delay counts twice: the mission window sets the static from the same
// record whose delay the ground passes in.
EnemyAI::EnemyAI(int32_t side, myUnit*, int32_t aitime, std::shared_ptr<const MissionRecord> record)
    : IdCommand(side), _aitime(aitime + aistart), waitTime(_aitime * TicksPerSecond) {
  if (record) {
    credit(record->getNumber("G"), Ledger::PGold);
    credit(record->getNumber("W"), Ledger::PWood);
    credit(record->getNumber("O"), Ledger::POil);
  }
  const int32_t level = myOptions::userLevel();
  // A level of -2 takes 200 gold and 200 wood, which can push the side into debt, and adds 1800
  // ticks to the wait.
  if (WARWorld::campaingGame && level < 0) {
    credit(HandicapMoney * level, Ledger::PGold);
    credit(HandicapMoney * level, Ledger::PWood);
    waitTime += HandicapTicks * -level;
  }
}

double EnemyAI::stock(int32_t kind) const {
  if (const WARWorld* world = WARWorld::getInstance())
    return world->ledger().GetResource(IdCommand, kind);
  return Ledger().GetResource(IdCommand, kind);
}

// Goes through the current world, not world_, because the constructor already credits while world_
// is still null.
void EnemyAI::credit(double amount, int32_t kind) const {
  if (WARWorld* world = WARWorld::getInstance()) world->ledger().Increase(amount, kind, IdCommand);
}

bool EnemyAI::roomForUnit() const {
  const WARWorld* world = WARWorld::getInstance();
  return !world || world->ledger().CanCreateUnits(IdCommand);
}

void EnemyAI::AddFreePlace(int32_t column, int32_t row) {
  // Column 4, row 2 gives the point (160, 96).
  freeplace.push_back(
      {SkirmishInfoItem::T_BUILDING, myPoint((column + 1) * 32.0, (row + 1) * 32.0)});
}

void EnemyAI::Update() {
  ++MyTime;
  if (MyTime <= waitTime) {
    // The clock starts again from 0 once the wait is over.
    if (MyTime == waitTime) {
      MyTime = 0;
      // From here the clock is above -1 at each comparison, so the wait cannot begin again after
      // the reset to 0.
      waitTime = -1;
    }
    if (everyNTicks(MyTime, FPS15_MakeSoldiers)) NeedResources();
    return;
  }
  // Made only after the wait, so that makePlan can strike off the buildings the side owns by then.
  // An empty plan still counts as made.
  if (!buildArray) makePlan();
  if (everyNTicks(MyTime, FPS15_MakeSoldiers)) MakeSoldiers();
  if (everyNTicks(MyTime, FPS60_AttackWave)) AttackWave();
  if (everyNTicks(MyTime, FPS_Building)) BuildingStep();
}

void EnemyAI::order(myUnit& unit, UnitHandle target, int32_t code,
                    std::optional<myPoint> point) const {
  WARWorld* world = WARWorld::getInstance();
  if (!world) return;
  world->commands().PushOpponent({&unit, target, code, point});
  world->TakeCommands(CommandQueue::Source::Opponent, CommandQueue::Source::Opponent);
}

bool EnemyAI::isWorker(const myUnit& unit) {
  return dynamic_cast<const WorkerUnit*>(&unit) != nullptr;
}

int32_t EnemyAI::workerCode() const {
  return Rassa == UnitMask::Humans ? M::cPeasant : M::cWorker;
}

void EnemyAI::SendCreateCmd(myUnit* unit, int32_t id, int32_t code) const {
  auto* building = dynamic_cast<Building*>(unit);
  if (building && !building->Dead()) building->PanelMessage(id, code, IdCommand);
}

void EnemyAI::pay(int32_t code, bool withOil) const {
  credit(-UnitSettings::GetCost(code, 0), Ledger::PGold);
  credit(-UnitSettings::GetCost(code, 1), Ledger::PWood);
  if (withOil) credit(-UnitSettings::GetCost(code, 2), Ledger::POil);
}

bool EnemyAI::payFor(int32_t code) const {
  // All three costs are checked before any is taken, so a refusal leaves the stock untouched.
  if (UnitSettings::GetCost(code, 0) > stock(Ledger::PGold) ||
      UnitSettings::GetCost(code, 1) > stock(Ledger::PWood) ||
      UnitSettings::GetCost(code, 2) > stock(Ledger::POil))
    return false;
  pay(code, true);
  return true;
}

// The player's largest unanswered code first, else a kind of its own tech level. A ship is
// answered only from a finished shipyard of its own, by its own faction's kind, and otherwise
// left out: a ship from the barracks would stand on land for good.
int32_t EnemyAI::soldierCode(myUnit*& factory) {
  while (!enemyUnitsPlan.empty()) {
    // The map is ordered by code, so its last entry is the largest. Each pass uses up one count,
    // even for a ship that is then left out, which is what ends the loop.
    auto largest = std::prev(enemyUnitsPlan.end());
    oldEnemyUnitCode = largest->first;
    if (--largest->second <= 0) enemyUnitsPlan.erase(largest);
    if (!(oldEnemyUnitCode & UnitMask::SHIPS)) return M::MirrorUnit(oldEnemyUnitCode, Rassa);
    const std::optional<int32_t> ship = ShipKinds::Twin(oldEnemyUnitCode, Rassa);
    if (myUnit* yard = shipyard(); yard && ship) {
      factory = yard;
      return *ship;
    }
  }
  // Marks a kind that copies nothing, so MakeSoldiers puts nothing back if it can't be paid.
  oldEnemyUnitCode = -1;
  const bool human = Rassa == UnitMask::Humans;
  // A draw of 0.5 at techLevel 2 gives 1, an archer or a berserk.
  switch (saturatingInt(worldRandomUnit(world()) * techLevel)) {
    case 0:
      return human ? M::cWarrior : M::cSkeleton;
    case 1:
      return human ? M::cArcher : M::cBerserk;
    case 2:
      return human ? M::cKnight : M::cBrute;
    default:
      return M::cSkeleton;
  }
}

myUnit* EnemyAI::shipyard() const {
  const int32_t code = Rassa == UnitMask::Humans ? M::cShipyard : M::cNshipyard;
  for (const UnitHandle& handle : unitArray) {
    myUnit* unit = handle.get();
    if (unit && unit->toString() == code && !unit->Dead() && unit->m_ready()) return unit;
  }
  return nullptr;
}

void EnemyAI::MakeSoldiers() {
  myUnit* factory = barrack.get();
  if (!factory || !factory->m_ready() || !roomForUnit()) {
    NeedResources();
    return;
  }
  const int32_t code = soldierCode(factory);
  if (payFor(code)) {
    SendCreateCmd(factory, 0, code);
    return;
  }
  // Gives back the count soldierCode took, recreating the entry if it was erased, so the same code
  // is tried again unless a larger one has joined.
  if (oldEnemyUnitCode != -1) ++enemyUnitsPlan[oldEnemyUnitCode];
  NeedResources();
}

void EnemyAI::NeedResources() {
  const double gold = stock(Ledger::PGold);
  const double wood = stock(Ledger::PWood);
  // With gold at -100, wood must exceed 300 before gold is wanted; with gold at 50, any wood above
  // 50 will do.
  const bool wantGold = gold < 0 ? wood > gold + kDebtMargin : wood > gold;
  const int32_t wanted = wantGold ? WorkerUnit::cGOLD : WorkerUnit::cWOOD;
  if (wood > kWorkerSwitchAbove || gold > kWorkerSwitchAbove) {
    for (const UnitHandle& handle : unitArray) {
      auto* worker = dynamic_cast<WorkerUnit*>(handle.get());
      // The current builder keeps its job, and at most one worker is switched per call.
      if (!worker || handle == buildPeasant) continue;
      if (worker->workTarget == WorkerUnit::cNOTHING || worker->workTarget == wanted) continue;
      worker->workTarget = wanted;
      break;
    }
  }
  myUnit* home = castle.get();
  if (gold <= kWorkersWantGold || !home || home->Dead() || AiWorker >= UserWorker) return;
  const int32_t code = workerCode();
  // Oil is left out here because the pay call below doesn't charge it either.
  if (UnitSettings::GetCost(code, 0) > gold || UnitSettings::GetCost(code, 1) > wood) return;
  SendCreateCmd(home, 0, code);
  pay(code, false);
}
