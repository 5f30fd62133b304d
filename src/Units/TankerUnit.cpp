/*
 * Runs the tanker's round of pumping, carrying and searching, in which each finished step adds the
 * order for the next. A FIRE order on a patch claims it through its busy handle, and Fire turns
 * the oil drawn into load until the patch is empty or the load is full. HOMETIBERIUM then sends
 * the tanker to its home, where carryHome credits the load and starts a new search. The near
 * search falls back to the wide one when it finds nothing.
 */
#include "Units/TankerUnit.h"

#include <limits>

#include "Engine/Ledger.h"
#include "Engine/WARWorld.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Oil.h"
#include "Units/UnitSettings.h"

namespace {

constexpr int32_t kLocalSide = 1;

Oil* asOil(myUnit* unit) {
  return unit && unit->toString() == MemoryManager::cOil ? dynamic_cast<Oil*>(unit) : nullptr;
}

}  // namespace

TankerUnit::TankerUnit(const ShipData& data, int32_t x, int32_t y, int32_t side, std::string guid)
    : Ship(x, y, 0, 0, data.width, data.height, side, std::move(guid),
           UnitSettings::GetHealth(side, data.code)),
      data_(data) {
  AttackDistance = data.attackDistance;
  waterMove = true;
  if (data.body) body = data.body();
  if (data.wreck) deadImage = data.wreck();
}

void TankerUnit::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point, bool net) {
  idleFlag = 0;
  if (code == Order::FIRE) {
    if (Oil* patch = asOil(target.get())) {
      // A patch serves one tanker at a time: if another holds it, this FIRE is dropped and a
      // search takes its place. Ordering the tanker's own patch again is allowed.
      myUnit* holder = patch->busy.get();
      if (holder && holder != this) {
        AddOrder(this, Order::FINDTIBERIUM);
        return;
      }
      patch->busy = this;
    }
  } else if (code == Order::HOMETIBERIUM && !setOff()) {
    return;
  }
  Ship::AddOrder(target, code, point, net);
}

// False when there is no home to go to: the tanker stays with its load.
bool TankerUnit::setOff() {
  OrderRemove(Order::FIRE);
  // A living home is kept even if another yard is nearer by now; only a dead or missing one is
  // replaced.
  if (home.get() && home.get()->Dead()) home = nullptr;
  if (!home.get()) home = nearestHome();
  myUnit* yard = home.get();
  if (!yard) return false;
  // This nested call passes neither special case of AddOrder, and it adds the move before the
  // caller hands HOMETIBERIUM to the base.
  AddOrder(this, Order::MOVE, yard->GetCenterPoint());
  return true;
}

myUnit* TankerUnit::nearestHome() const {
  const WARWorld* world = this->world();
  if (!world) return nullptr;
  myUnit* nearest = nullptr;
  double best = std::numeric_limits<double>::infinity();
  for (myUnit* yard : world->GetUnitsTypeCMD(data_.home, IdCommand)) {
    const double length = LengtTo(*yard);
    if (length < best) {
      best = length;
      nearest = yard;
    }
  }
  return nearest;
}

bool TankerUnit::Do(Order& order) {
  switch (order._type) {
    case Order::HOMETIBERIUM:
      return carryHome();
    case Order::FINDTIBERIUM:
      return findTiberium();
    case Order::FINDTIBERIUMGLOBAL:
      return findTiberiumGlobal();
    default:
      return Ship::Do(order);
  }
}

bool TankerUnit::carryHome() {
  if (home.get() && home.get()->Dead()) home = nullptr;
  myUnit* yard = home.get();
  if (!yard) return false;
  if (LengtTo(*yard) >= MinDistanceToLoad) return true;
  if (Ledger* book = ledger(); book && wood > 0) book->Increase(wood, Ledger::POil, IdCommand);
  // Cleared right after the credit, so the same load cannot be paid twice.
  wood = 0;
  AddOrder(this, Order::FINDTIBERIUM);
  return false;
}

bool TankerUnit::findTiberium() {
  Oil* patch = FindTiberium();
  // The queue is emptied before the next order is added, or that order would be wiped with the
  // rest.
  RemoveAllOrders();
  if (patch) {
    pumpOn(*patch);
  } else {
    AddOrder(this, Order::FINDTIBERIUMGLOBAL);
  }
  return false;
}

Oil* TankerUnit::FindTiberium() const {
  const WARWorld* world = this->world();
  if (!world) return nullptr;
  Oil* nearest = nullptr;
  // Starting at the limit makes one comparison check both range and nearness; a patch at exactly
  // 90 is refused.
  double best = kNearOil;
  for (myUnit* unit : world->unitList) {
    Oil* patch = asOil(unit);
    if (!patch || patch->busy.get() || patch->tiberiumHealth != Oil::MaxHealthOil) continue;
    const double length = LengtTo(*patch);
    if (length < best) {
      best = length;
      nearest = patch;
    }
  }
  return nearest;
}

bool TankerUnit::findTiberiumGlobal() {
  if (OrderExist(Order::MOVE2)) return true;
  const WARWorld* world = this->world();
  if (!world) return true;
  Oil* chosen = nullptr;
  double best = 0;
  for (myUnit* unit : world->unitList) {
    Oil* patch = asOil(unit);
    if (!patch || patch->busy.get()) continue;
    const double length = LengtTo(*patch);
    if (length >= kFarOil) continue;
    // Oil 400 at distance 400 scores 400 / 2 = 200, while oil 150 at distance 100 scores 150 / 0.5
    // = 300 and wins. Distance 0 divides by 1 instead, and an empty patch scores 0, which never
    // beats the starting best.
    const double score = patch->tiberiumHealth / (length == 0 ? 1 : length / kScoreDistance);
    if (score > best) {
      best = score;
      chosen = patch;
    }
  }
  if (!chosen) return true;
  RemoveAllOrders();
  pumpOn(*chosen);
  return false;
}

void TankerUnit::pumpOn(Oil& patch) {
  AddOrder(&patch, Order::FIRE);
}

// A load is earned only from oil that left a patch: a stroke on an empty patch or on any other
// target adds nothing.
void TankerUnit::Fire(const myPoint& source, const myPoint& target, myUnit* targetUnit,
                      double angle, double distance) {
  if (targetUnit) {
    Oil* patch = asOil(targetUnit);
    // Read before the damage, because the drop in the patch's oil is what earns the load.
    const int32_t before = patch ? patch->tiberiumHealth : 0;
    const bool emptied = targetUnit->DamageDistance(toString(), 0);
    if (patch && patch->tiberiumHealth < before) wood += woodPerFire;
    if (emptied) {
      release(targetUnit);
      AddOrder(this, Order::FINDTIBERIUM);
    } else if (wood > woodMax) {
      release(targetUnit);
      AddOrder(this, Order::HOMETIBERIUM);
    }
  }
  Ship::Fire(source, target, targetUnit, angle, distance);
}

void TankerUnit::release(myUnit* target) {
  Oil* patch = asOil(target);
  // Only the holder gives up the claim, so firing at a patch cannot free it for another tanker's
  // loss.
  if (patch && patch->busy.get() == this) patch->busy = nullptr;
}

void TankerUnit::Idle() {
  ++idleFlag;
  // The 201st idle tick starts the search, and AddOrder sets the count back to 0.
  if (IdCommand != kLocalSide && idleFlag > kIdleBeforeWork) {
    AddOrder(this, Order::FINDTIBERIUMGLOBAL);
  }
  Ship::Idle();
}
