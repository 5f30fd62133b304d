/*
 * Carries a shot through a chain of orders, each handler queuing the next: FIRE stores the target
 * and computes the path, MOVE takes one path point per due tick, and EXPLOSION applies the blast
 * and marks the shot dead. The steps share `path`, `bulletIndex` and the target coordinates. The
 * shooter's side is copied when the shot enters the scene, so the blast can spare it without
 * asking the shooter again.
 */
#include "Primitives/Bullet.h"

#include <cmath>

#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Units/MemoryManager.h"
#include "Units/UnitSettings.h"

namespace {

constexpr int32_t kNeutralSide = -1;
constexpr int32_t kWeaponSideKey = 1;
constexpr double kQueryReach = 1.5;

}  // namespace

Bullet::Bullet(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy, int32_t side,
               int32_t targetX, int32_t targetY, int32_t speed, int32_t)
    : myUnit(x, y, dx, dy, ddx, ddy, side), targetX(targetX), targetY(targetY) {
  serverNeeded = false;
  testArround = false;
  // Integer halving with a floor of 1: 7 gives 3, while 1, 0 and negative values give 1.
  Speed = speed > 1 ? speed / 2 : 1;
  mySortDown = true;
  frozenProof = true;
  mouseEnabled = false;
  needToSave = false;
}

Bullet* Bullet::Launch(int32_t code, myUnit& shooter, const myPoint& from, const myPoint& target) {
  auto made = MemoryManager::CreateUnit(shooter.world(), code, saturatingInt(from.x),
                                        saturatingInt(from.y), kNeutralSide);
  auto bullet = std::dynamic_pointer_cast<Bullet>(made);
  if (!bullet) return nullptr;
  bullet->AddOrder(bullet.get(), Order::FIRE, target);
  if (WARWorld* world = shooter.world()) world->AddObject(bullet, &shooter);
  return bullet.get();
}

int32_t Bullet::GetLayer() const {
  return WARWorld::LAYER4;
}

void Bullet::OnCreate() {
  bulletIndex = 0;
}

void Bullet::InsertIntoScene() {
  // Cleared first, so an entry without an owner keeps no side from an earlier one.
  ownerSide_.reset();
  if (const myUnit* owner = ownerUnit.get()) ownerSide_ = owner->IdCommand;
  myUnit::InsertIntoScene();
}

bool Bullet::Do(Order& order) {
  switch (order._type) {
    case Order::FIRE:
      return fire(order);
    case Order::MOVE:
      return everyNTicks(EventTime, SpeedFPS) ? move() : true;
    case Order::EXPLOSION:
      if (!everyNTicks(EventTime, SpeedFPS)) return true;
      Explode();
      RemoveAllOrders();
      setDead(true);
      return false;
    default:
      return myUnit::Do(order);
  }
}

bool Bullet::fire(const Order& order) {
  // Without a point the shot ends here, with no flight and no blast.
  if (!order._point) {
    RemoveAllOrders();
    setDead(true);
    return false;
  }
  targetX = saturatingInt(order._point->x);
  targetY = saturatingInt(order._point->y);
  CalculatePath();
  OrderRemove(Order::FIRE);
  AddOrder(this, Order::MOVE);
  return false;
}

bool Bullet::move() {
  // Starting at index 0, a three-point path is stepped on three due ticks and the fourth queues
  // EXPLOSION; an empty path queues it on the first.
  if (bulletIndex >= 0 && static_cast<std::size_t>(bulletIndex) < path.size()) {
    const myPoint& point = path[static_cast<std::size_t>(bulletIndex)];
    setPosition(point.x, point.y);
    ShowBullet();
    ++bulletIndex;
    return true;
  }
  bulletIndex = 0;
  OrderRemove(Order::MOVE);
  AddOrder(this, Order::EXPLOSION, GetCenterPoint());
  return false;
}

void Bullet::Explode() {
  WARWorld* world = this->world();
  if (!world) return;
  // The centre is the stored target, not the place where the flight ended.
  const myPoint epicentre(targetX, targetY);
  AttackDistance = saturatingInt(UnitSettings::GetWeapon(toString(), kWeaponSideKey).maxDistance);
  // The query reaches wider than the blast, and the centre distance decides below: a `maxDistance`
  // of 40 searches 60 but hits up to 40.
  const auto candidates = world->GetUnitsArountType(
      damageDestination, nullptr, epicentre, kQueryReach * AttackDistance, MemoryManager::cAnyUnit);
  int32_t kills = 0;
  for (myUnit* candidate : candidates) {
    const myPoint centre = candidate->GetCenterPoint();
    // Fractions are dropped, so an offset of 40.9 along one axis counts as 40.
    const double dx = std::trunc(epicentre.x - centre.x);
    const double dy = std::trunc(epicentre.y - centre.y);
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance <= AttackDistance && !spared(*candidate)) {
      const bool dying = candidate->Dead() || candidate->OrderExist(Order::DEAD);
      if (candidate->DamageDistance(toString(), distance) && !dying) ++kills;
    }
    if (kills > DeadCountMax) break;
  }
}

bool Bullet::spared(const myUnit& candidate) const {
  if (candidate.IdCommand == kNeutralSide) return true;
  return ownerSide_ && *ownerSide_ == candidate.IdCommand;
}
