/*
 * Runs a tower's garrison, its watch on the ground and its orders. A unit reported by a watched
 * cell reaches tile_handler, which queues FIRE; Do then hands each tick of that order first to the
 * soldiers inside and then to the tower's own shot. Boarding and release mirror each other: what
 * one changes in reach and visibility the other has to undo. A watch needs a world with a ground,
 * and it is dropped on reset, disposal and destruction.
 */
#include "Primitives/Defence.h"

#include <algorithm>

#include <pugixml.hpp>

#include "Engine/Ground.h"
#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myLife2.h"
#include "Primitives/BoardedSoldiers.h"
#include "Primitives/Soldier.h"
#include "Units/MemoryManager.h"
#include "pathfinding/Cell.h"

namespace {

constexpr int32_t kLocalSide = 1;
constexpr double kBuildSpeed = 2;
constexpr double kBuildSpeedOnStage = 4;
constexpr int32_t kTowerPoints = 150;
// A soldier this weak inside the tower is let out to die.
constexpr double kDyingPercentage = 2;
// Below this share of its maximum an object dies.
constexpr double kDeathPercentage = 1;
// Where the garrison bar sits on the tower.
constexpr double kBarX = 12;
constexpr double kBarY = 20;
constexpr double kBarScaleX = 1.5;
constexpr int32_t kBarScaleY = 2;
// Where the soldiers let out go: a free place this far from the tower.
constexpr double kRedeployRadius = 70;
constexpr double kRedeployStart = 30;
constexpr double kRedeployClearance = 60;

}  // namespace

Defence::Defence(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy,
                 int32_t side, std::string guid, Health health)
    : Building(x, y, dx, dy, ddx, ddy, side, std::move(guid), health) {
  needTile = true;
  myTransparent = true;
  wrongIfUnit = true;
  BuildSpeed = kBuildSpeed;
  selectSound = SoundIds::S_buildings_TOWER_SELECT;
  Points = kTowerPoints;
}

// The arena frees towers only at the world's teardown, but one made outside a world may go
// earlier: no cell may keep it as a watcher.
Defence::~Defence() {
  stopWatching();
}

// --- Garrison ---

int32_t Defence::GetFreePlaces() const {
  return sizeOfBunker - static_cast<int32_t>(arrayOfSoldiers.size());
}

// Room and the bunkered flag are tested before anything changes, so a refused soldier costs the
// tower nothing. The health bonus is given here and not in board, because a restore boards
// soldiers through board as well.
bool Defence::AddSoldier(Soldier& soldier) {
  if (GetFreePlaces() <= 0 || soldier.bunkered()) return false;
  AddCurrentHealth(healthAdditional);
  soldier.RemoveAllOrders();
  board(soldier);
  soldier.setPosition(x(), y());
  // The garrison already holds a shared reference taken in board, so the soldier outlives its
  // removal from the world.
  if (WARWorld* world = this->world()) world->RemoveObject(&soldier);
  showGarrison();
  PlaySound(SoundIds::S_units_to_bunker);
  return true;
}

void Defence::board(Soldier& soldier) {
  soldier.setVisible(false);
  soldier.setTouchable(false);
  // RemoveFirstSoldier subtracts the same DISTANCE: a soldier with a reach of 100 has 160 inside
  // and 100 again once out.
  soldier.AttackDistance += DISTANCE;
  soldier.setBunkered(true);
  soldier.ownerUnit = this;
  arrayOfSoldiers.push_back(std::static_pointer_cast<Soldier>(soldier.shared_from_this()));
}

std::shared_ptr<Soldier> Defence::RemoveFirstSoldier(int32_t index) {
  if (arrayOfSoldiers.empty()) return nullptr;
  // With three soldiers inside, -1 picks index 2, while an index of 3 fails the range test below
  // and gives null.
  const std::size_t at = index < 0 ? arrayOfSoldiers.size() - 1 : static_cast<std::size_t>(index);
  if (at >= arrayOfSoldiers.size()) return nullptr;
  AddCurrentHealth(-healthAdditional);
  // Copied before the erase, which drops the garrison's own reference while the soldier is still
  // needed.
  std::shared_ptr<Soldier> soldier = arrayOfSoldiers[at];
  arrayOfSoldiers.erase(arrayOfSoldiers.begin() + static_cast<std::ptrdiff_t>(at));
  soldier->AttackDistance -= DISTANCE;
  soldier->setVisible(true);
  soldier->setTouchable(true);
  soldier->setBunkered(false);
  showGarrison();
  // Comes last, when the soldier is out and the count is right, since the health just taken may
  // have left the tower below the death share.
  dieIfSpent();
  return soldier;
}

// The bonus of a soldier let out is taken back also from a tower that has been hit meanwhile.
void Defence::dieIfSpent() {
  if (Dead() || OrderExist(Order::DEAD) || HealthPercentage() >= kDeathPercentage) return;
  // A watched or replayed building dies when the recorded death arrives.
  const int32_t type = WARWorld::GameType();
  if (type == myGameType::GAME_MULTIPLEERVIEW || type == myGameType::GAME_REPLAY) return;
  OrderRemove(Order::FIRE);
  OrderRemove(Order::REDEPLOY);
  AddOrder(this, Order::DEAD);
}

void Defence::SoldiersDo(Order& order) {
  for (std::size_t i = 0; i < arrayOfSoldiers.size(); ++i) {
    // The copy keeps the soldier alive after RemoveFirstSoldier has erased it, as its DEAD order
    // is given only afterwards.
    const std::shared_ptr<Soldier> soldier = arrayOfSoldiers[i];
    soldier->Do(order);
    soldier->RemoveAllOrders();
    // The soldier is off the world's lists, so the tower advances its clock; its attack period is
    // measured on it.
    ++soldier->EventTime;
    if (soldier->HealthPercentage() < kDyingPercentage) {
      RemoveFirstSoldier(static_cast<int32_t>(i));
      soldier->AddOrder(soldier.get(), Order::DEAD);
      // The erase has moved the later soldiers down by one index, so the loop stops here instead
      // of skipping one.
      return;
    }
  }
}

void Defence::showGarrison() {
  if (insbunker) insbunker->ShowIndex(static_cast<int32_t>(arrayOfSoldiers.size()));
}

void Defence::releaseAllToDie() {
  // The last to board leaves first, and the null returned for an empty garrison ends the loop.
  while (std::shared_ptr<Soldier> soldier = RemoveFirstSoldier()) {
    soldier->AddOrder(soldier.get(), Order::DEAD);
  }
}

// At the world's teardown the garrison goes with the tower: a pooled kind back to the pool.
void Defence::emptyAtTeardown() {
  // Bypasses RemoveFirstSoldier, so no bonus is taken back and no death order for the tower arises
  // during the teardown.
  for (const std::shared_ptr<Soldier>& soldier : arrayOfSoldiers) {
    if (soldier->ObjectCache) {
      MemoryManager::DeleteAndAdd2CacheSystem(soldier.get());
    } else {
      soldier->Dispose();
    }
  }
  arrayOfSoldiers.clear();
}

// --- Watching ---

void Defence::InitTile() {
  stopWatching();
  // The old watch is already gone at this point, so a tower of another side in such a game is left
  // watching nothing.
  if (WARWorld::GameType() == myGameType::GAME_MULTIPLEER && IsTeams() && IdCommand != kLocalSide) {
    return;
  }
  WARWorld* world = this->world();
  Ground* ground = world ? world->ground() : nullptr;
  if (!ground) return;
  std::optional<std::vector<Cell*>> cells = ground->getTylesIndex(GetCenterPoint(), AttackDistance);
  if (!cells) return;
  std::erase(*cells, nullptr);
  watch_.watch(std::move(*cells));
}

void Defence::stopWatching() {
  watch_.stop();
}

void Defence::tile_handler(myUnit& unit, UnitCell&) {
  if (!isEnemy(unit) || (unit.GetLayer() & damageDestination) == 0) return;
  // The test is strict, while inReach also accepts the limit: at a reach of 200, a unit exactly
  // 200 away starts no attack from here, but one already under fire stays a valid target.
  if (OrderExist(Order::FIRE) || !(LengtTo(unit) < AttackDistance)) return;
  AddOrder(&unit, Order::FIRE, unit.GetCenterPoint());
}

// --- Orders ---

void Defence::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point, bool net) {
  if (code == Order::FIRE) {
    const myUnit* unit = target.get();
    // Only a FIRE with a living handle is filtered; one whose target is null passes on to
    // Building.
    if (unit && (unit->Dead() || unit->isBuilding() || !inReach(*unit))) return;
  }
  Building::AddOrder(target, code, point, net);
}

bool Defence::Do(Order& order) {
  switch (order._type) {
    case Order::FIRE:
      return fire(order);
    case Order::REDEPLOY:
      return redeploy();
    case Order::DEAD:
      // The garrison leaves before Building handles the death. On later ticks of the same order
      // the loop finds it empty and does nothing.
      releaseAllToDie();
      return Building::Do(order);
    default:
      return Building::Do(order);
  }
}

myUnit* Defence::livingTarget(const Order& order) {
  myUnit* target = order._atom.get();
  return target && !target->Dead() ? target : nullptr;
}

bool Defence::fire(Order& order) {
  // Runs on every tick, ahead of the tower's period test, because each soldier keeps its own
  // period. The tower looks at its target only on its own attack tick, so the order can outlast a
  // dead target until then.
  SoldiersDo(order);
  if (!everyNTicks(EventTime, AttackSpeed)) return true;
  myUnit* target = livingTarget(order);
  if (!target || !inReach(*target)) return false;
  Fire(GetCenterPoint(), target->GetCenterPoint(), *target);
  return true;
}

bool Defence::redeploy() {
  // With a Speed of 5, one soldier leaves every 10 ticks. The order ends on the first such tick
  // that finds the garrison empty.
  if (!everyNTicks(EventTime, static_cast<int64_t>(Speed) * 2)) return true;
  if (arrayOfSoldiers.empty()) return false;
  const WARWorld* world = this->world();
  const std::optional<myPoint> place =
      world ? world->GetEmptyPlace(this, kRedeployRadius, kRedeployStart, kRedeployClearance)
            : std::nullopt;
  // With no free place the soldier stays inside and the order tries again a period later.
  if (!place) return true;
  if (std::shared_ptr<Soldier> soldier = RemoveFirstSoldier()) {
    soldier->AddOrder(soldier.get(), Order::MOVE, *place);
  }
  return true;
}

void Defence::eMOUSE_DOUBLECLICK() {
  Building::eMOUSE_DOUBLECLICK();
  if (IdCommand != kLocalSide || arrayOfSoldiers.empty()) return;
  PlaySound(SoundIds::S_units_outof_bunker);
  AddOrder(this, Order::REDEPLOY);
}

// --- Creation and end ---

void Defence::OnCreate() {
  BuildSpeed = kBuildSpeedOnStage;
  Building::OnCreate();
  // Only the local side's towers show a garrison bar, and the second test keeps a repeated call
  // from adding another one.
  if (IdCommand != kLocalSide || insbunker) return;
  insbunker = std::make_shared<myLife2>(*this, sizeOfBunker, myLife2::TypePassengers, kBarScaleX,
                                        kBarScaleY);
  insbunker->setPosition(kBarX, kBarY);
  addChild(insbunker);
  showGarrison();
}

void Defence::OnBuild() {
  Building::OnBuild();
  InitTile();
}

void Defence::Reset() {
  stopWatching();
  Building::Reset();
}

void Defence::Dispose() {
  stopWatching();
  const WARWorld* world = this->world();
  if (world && !world->disposed()) {
    // A tower that leaves the map otherwise than by its death (a sale) lets its soldiers out.
    while (!arrayOfSoldiers.empty()) RemoveFirstSoldier();
  } else {
    emptyAtTeardown();
  }
  insbunker.reset();
  Building::Dispose();
}

// --- Save ---

std::string Defence::SaveAdditionalData() {
  return Building::SaveAdditionalData() + BoardedSoldiers::SaveText(arrayOfSoldiers);
}

// The tower's saved health already holds the bonus of its soldiers.
void Defence::RestoreAdditionalData(const pugi::xml_node& element) {
  // Emptied before GetFreePlaces is read below, so the saved soldiers are measured against the
  // whole bunker.
  if (element.child("soldiers")) arrayOfSoldiers.clear();
  BoardedSoldiers::Restore(world(), element, "saved tower " + std::to_string(ItemIndex()),
                           GetFreePlaces(), [this](Soldier& soldier) { board(soldier); });
  if (!arrayOfSoldiers.empty()) showGarrison();
  Building::RestoreAdditionalData(element);
}
