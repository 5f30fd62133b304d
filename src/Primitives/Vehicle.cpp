/*
 * Drives and fights with a land machine made of a track and an optional gun on top. `AddOrder`
 * plans a path when a move is queued, and `Do` advances the orders; the track must face its
 * heading before the machine moves. Pending waypoints sit in `moveArroundPoints` and are taken off
 * the back as each becomes an order, while the move order itself covers the last leg. An attack
 * aims, closes the distance or passes the reload gate in `TryFire`, and each recoil is undone
 * later by its own order.
 */
#include "Primitives/Vehicle.h"

#include <cmath>
#include <exception>

#include "Engine/Ground.h"
#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Engine/myCircle.h"
#include "Engine/mySeparateImage.h"
#include "Units/MemoryManager.h"
#include "framework/Sound/SoundIds.h"
#include "pathfinding/Cell.h"
#include "platform/Log.h"

namespace {

constexpr int32_t kLocalSide = 1;
constexpr int32_t kNeutralSide = -1;
constexpr int32_t kVehicleWeight = 1000;
constexpr int32_t kVehiclePoints = 100;
// Land units, finished buildings and ships, and the tall layer.
constexpr int32_t kVehicleTargets = WARWorld::LAYER1 | WARWorld::LAYER2 | WARWorld::LAYER3;
// The frame a production building shows while it lets the machine out.
constexpr int32_t kFactoryFrame = 6;
constexpr int32_t kRepairPeriod = 3;
constexpr double kWholeHealth = 99;
constexpr int32_t kFrozenPeriod = 90;
constexpr double kRecoil = 2;
// The draw has to exceed this, so the sound is played after about 70 of 100 kills.
constexpr double kLaughChance = 0.3;
// The crater has four looks.
constexpr uint32_t kCraterLooks = 4;

// The angle leads from the target back to the machine. A target straight to the right gives pi,
// which is also the direction in which the gun recoils.
double angleFrom(const myPoint& to, const myPoint& from) {
  return std::atan2(from.y - to.y, from.x - to.x);
}

}  // namespace

Vehicle::Vehicle(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy,
                 int32_t side, std::string guid, Health health)
    : WARUnit(x, y, dx, dy, ddx, ddy, side, std::move(guid), health),
      sFire(SoundIds::S_units_crush) {
  // Half of this is far above a soldier's weight of 100, which is what lets a machine crush enemy
  // soldiers.
  Weight = kVehicleWeight;
  serverNeeded = true;
  mouseEnabled = true;
  Points = kVehiclePoints;
  damageDestination = kVehicleTargets;
}

double Vehicle::randomUnit() {
  WARWorld* world = this->world();
  if (!world) return 0;
  return static_cast<double>(world->Random()()) / 4294967296.0;
}

// The sprite that has to face the target: the gun when it turns by itself, otherwise the whole
// track. It may be null.
mySeparateImage* Vehicle::aimSprite() const {
  return MoveGaus ? gaussBitmap.get() : trackBitmap.get();
}

void Vehicle::Reset() {
  WARUnit::Reset();
  scrollVersion -= 1;
  if (circle) {
    circle->setVisible(true);
    circle->Reset();
  }
}

void Vehicle::OnCreate() {
  WARUnit::OnCreate();
  if (trackBitmap) {
    trackBitmap->ShowIndex(0);
    addChild(trackBitmap);
  }
  if (!gaussBitmap) return;
  gaussBitmap->setTouchable(false);
  gaussBitmap->ShowIndex(0);
  addChild(gaussBitmap);
  const double width = trackBitmap ? trackBitmap->width() : 0;
  const double height = trackBitmap ? trackBitmap->height() : 0;
  // Centres the gun on the track: a width of 80 and a gun of 40 put it at x = 20. The recoil later
  // shifts the gun from this position.
  gaussBitmap->setPosition(width / 2 - gaussBitmap->width() / 2,
                           height / 2 - gaussBitmap->height() / 2);
}

bool Vehicle::TurnFactory(double) {
  scrollVersion -= 2;
  if (trackBitmap) trackBitmap->ShowIndex(kFactoryFrame);
  if (gaussBitmap) gaussBitmap->ShowIndex(kFactoryFrame);
  if (circle) circle->setVisible(false);
  return true;
}

// Shows the bar until the machine is whole again; nothing heals it, so the order stays.
bool Vehicle::Repair(bool) {
  if (!everyNTicks(EventTime, kRepairPeriod)) return true;
  if (circle) circle->ShowHealth(*this);
  if (HealthPercentage() <= kWholeHealth) return true;
  if (!OrderExist(Order::TIMER_HIDELIFE)) AddOrder(this, Order::TIMER_HIDELIFE);
  return false;
}

void Vehicle::Appeared() {
  WARUnit::Appeared();
  if (trackBitmap) trackBitmap->Update();
  if (gaussBitmap) gaussBitmap->Update();
}

void Vehicle::FireDone(myUnit*) {
  if (randomUnit() > kLaughChance && sLaugh >= 0) PlaySound(sLaugh);
  OrderRemove(Order::FIRE);
  OrderRemove(Order::FIREMOVE);
  // The parking place is used once: it is cleared before the move is queued. A machine that has
  // strayed `AttackDistance` or farther from it stays where it is.
  if (!parkingPlace) return;
  const myPoint place = *parkingPlace;
  parkingPlace.reset();
  if (LengtToP(place) < AttackDistance) AddOrder(this, Order::MOVE, place);
}

bool Vehicle::Do(Order& order) {
  switch (order._type) {
    case Order::MOVE:
    case Order::MOVEAROUND:
    case Order::FIREMOVE:
      return drive(order);
    case Order::FIRE:
      return attack(order);
    case Order::TANK_GAUSBACK:
      return recoilBack(order);
    case Order::DEAD:
      // There is no death sequence to play, since `AddOrder` has already left the wreck when the
      // order came in.
      setDead(true);
      return false;
    case Order::FROZEN:
      return !everyNTicks(EventTime, kFrozenPeriod);
    default:
      return WARUnit::Do(order);
  }
}

// After a detour the drive picks up the waypoint chain where it left it.
bool Vehicle::drive(Order& order) {
  if (!everyNTicks(EventTime, Speed)) return true;
  // A move order running with waypoints still pending means the chain was broken off. The next
  // waypoint is queued and steered to within the same step, so no step is lost, and true keeps the
  // move order for later.
  if (order._type != Order::MOVEAROUND && moveArroundPoints && moveArroundPoints->size() > 1) {
    const myPoint next(moveArroundPoints->back().x, moveArroundPoints->back().y);
    moveArroundPoints->pop_back();
    InsertOrder(this, Order::MOVEAROUND, next);
    steer(next, Order::MOVEAROUND);
    return true;
  }
  if (!order._point) return false;
  return steer(*order._point, order._type);
}

// The track turns one frame per step; the machine drives only once it faces its heading.
bool Vehicle::steer(const myPoint& point, int32_t code) {
  const double angle = angleFrom(point, GetCenterPoint());
  // While the track still turns, the step is spent on turning and the position stays the same.
  if (trackBitmap && trackBitmap->Turn(angle)) {
    TurnTrack();
    return true;
  }
  return MoveAngle(collisionLayer, angle, point, code);
}

bool Vehicle::attack(Order& order) {
  myUnit* target = order._atom.get();
  // Checked before the pace test, so a kill is noticed on any tick and not just on a `Speed` step.
  if (target && target->Dead()) {
    FireDone(target);
    return false;
  }
  if (!everyNTicks(EventTime, Speed)) return true;
  // Without a target unit the order's own point is fired at; with neither, the attack ends.
  const std::optional<myPoint> point = target ? target->GetCenterPoint() : order._point;
  if (!point) return false;
  const myPoint centre = GetCenterPoint();
  const double angle = angleFrom(*point, centre);
  // Up to two frames of turn per step; the second tells whether the machine now faces.
  bool facing = true;
  // One frame off, the first turn closes the gap and the second reports nothing left, so the shot
  // may follow. Two frames off, the second turn still moves and firing waits for the next step.
  // Without a sprite the machine counts as facing.
  if (mySeparateImage* aim = aimSprite()) {
    aim->Turn(angle);
    facing = !aim->Turn(angle);
  }
  const int32_t distance = saturatingInt(LengtToP(*point));
  // The distance runs to the target's centre, without taking off its radius as a soldier does.
  // FIRE stays queued during the approach and is tested again on later steps.
  if (distance > AttackDistance) {
    if (!OrderExist(Order::FIREMOVE)) AddOrder(this, Order::FIREMOVE, point);
    return true;
  }
  for (int32_t code : {Order::MOVE, Order::MOVEAROUND, Order::FIREMOVE}) OrderRemove(code);
  ClearMoveAroundPoints();
  if (facing) {
    FireDistance(true);
    TryFire(centre, *point, target, angle, distance);
  }
  return true;
}

bool Vehicle::recoilBack(const Order& order) {
  // The wait is shorter than the reload: at an `AttackSpeed` of 20 the gun returns on a multiple
  // of 18 ticks, while the gate needs 21 between shots, so the shifts do not pile up.
  if (!everyNTicks(EventTime, AttackSpeed - 2)) return true;
  if (gaussBitmap && order._point) {
    gaussBitmap->setPosition(gaussBitmap->x() - order._point->x,
                             gaussBitmap->y() - order._point->y);
  }
  return false;
}

void Vehicle::tellCell() {
  if (auto* cell = dynamic_cast<Cell*>(currentTile())) cell->fire(*this);
}

void Vehicle::TryFire(const myPoint& source, const myPoint& target, myUnit* targetUnit,
                      double angle, double distance) {
  // The difference has to exceed `AttackSpeed`: at 20, a shot on tick 100 allows the next on tick
  // 121.
  if (EventTime - lastShot_ <= AttackSpeed) return;
  tellCell();
  // Death is tested after the cell has been told, so a machine that is dead by then does not
  // shoot. The reload starts in either case.
  if (!Dead()) Fire(source, target, targetUnit, angle, distance);
  lastShot_ = EventTime;
}

void Vehicle::Fire(const myPoint&, const myPoint&, myUnit* targetUnit, double angle, double) {
  if (OnScreen()) PlaySound(sFire);
  tellCell();
  if (gaussBitmap) {
    const myPoint offset(std::cos(angle) * kRecoil, std::sin(angle) * kRecoil);
    gaussBitmap->setPosition(gaussBitmap->x() + offset.x, gaussBitmap->y() + offset.y);
    // The order carries the exact shift, so `recoilBack` can subtract it without knowing the
    // angle. At angle pi the gun moves by -2 in x.
    AddOrder(this, Order::TANK_GAUSBACK, offset);
  }
  if (IdCommand != kLocalSide && targetUnit && targetUnit->IdCommand == kLocalSide) {
    if (WARWorld* world = this->world()) world->UpdateFog(this, IdCommand);
  }
}

void Vehicle::Select(int32_t group) {
  PlaySound(vehicle_reporting);
  WARUnit::Select(group);
}

void Vehicle::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point, bool net) {
  // A dying machine takes no further order, which also keeps a second DEAD from leaving a second
  // wreck.
  if (OrderExist(Order::DEAD)) return;
  if (code == Order::DEAD) {
    for (int32_t ended : {Order::FINDANDATTACK, Order::FINDANDATTACKMIN, Order::FIRE, Order::MOVE,
                          Order::FIREMOVE, Order::MOVEAROUND}) {
      OrderRemove(ended);
    }
    if (!Dead() && explosionOnDead) leaveWreck();
  }
  if (Dead()) return;
  if ((code == Order::MOVE || code == Order::FIREMOVE) && point) {
    // The path is planned first, and a failure drops the order; only a move that goes ahead
    // reports the machine as driving.
    if (!queueMove(point)) return;
    FireDistance(false);
  }
  WARUnit::AddOrder(target, code, point, net);
}

void Vehicle::leaveWreck() {
  WARWorld* world = this->world();
  const int32_t look = world ? static_cast<int32_t>(world->Random()() % kCraterLooks) : 0;
  // The fifth argument carries the look, 0 to 3, for the crater but the side for the fire. The
  // crater lies at the machine's own origin and the fire at its middle.
  AddObjectToScene(MemoryManager::CreateUnit(world, MemoryManager::cCrater, 0, 0, look), 0, 0);
  AddObjectToScene(MemoryManager::CreateUnit(world, MemoryManager::cFire, 0, 0, kNeutralSide),
                   saturatingInt(width() / 2), saturatingInt(height() / 2));
  if (OnScreen()) PlaySound(sboom);
}

// Plans the land path of a drive to `point`, which becomes a free cell; false drops the order.
bool Vehicle::queueMove(std::optional<myPoint>& point) {
  WARWorld* world = this->world();
  Ground* ground = world ? world->ground() : nullptr;
  if (!ground) return false;
  // Any taken goal cell is swapped for a free one, including one taken by units, where a soldier
  // would keep its goal. The old path is cleared only once a goal is found.
  if (!ground->IsEmptyBox(point->tX(), point->tY())) {
    point = ground->FirstEmptyBox(saturatingInt(point->x), saturatingInt(point->y));
    if (!point) return false;
  }
  ClearMoveAroundPoints();
  std::optional<myPoint> start = GetCenterPoint();
  if (!ground->IsEmptyBox(start->tX(), start->tY())) {
    start = ground->FirstEmptyBox(saturatingInt(start->x), saturatingInt(start->y));
  }
  if (!start) return false;
  myPoint end = *point;
  std::optional<std::vector<Node>> path;
  try {
    path = ground->GetPath(*start, end);
  } catch (const std::exception& error) {
    platform::Log::error("unit " + std::to_string(ItemIndex()) +
                         ": path search failed: " + error.what());
    path.reset();
  }
  if (!path) {
    // No path, or a failed search, stops the machine altogether: attacks and other orders go as
    // well.
    RemoveAllOrders();
    return false;
  }
  // With one waypoint or none the machine drives straight to the goal.
  if (path->size() > 1) {
    // For a path [G, A, B], B becomes the order and [G, A] is kept. `MoveDone` then queues A and
    // leaves [G], and after A the single entry ends the chain, so the move order drives to the
    // goal.
    const myPoint next(path->back().x, path->back().y);
    path->pop_back();
    moveArroundPoints = std::move(path);
    InsertOrder(this, Order::MOVEAROUND, next);
  }
  return true;
}

// Each waypoint reached hands over to the one before it in the list; the last leg to the goal
// itself is the move order's own.
bool Vehicle::MoveDone(int32_t code, const myPoint& end) {
  // Without a stored path a finished detour is left to the base class.
  if (code != Order::MOVEAROUND || !moveArroundPoints) return WARUnit::MoveDone(code, end);
  if (moveArroundPoints->size() <= 1) return false;
  const myPoint next(moveArroundPoints->back().x, moveArroundPoints->back().y);
  moveArroundPoints->pop_back();
  InsertOrder(this, Order::MOVEAROUND, next);
  return true;
}

void Vehicle::Dispose() {
  trackBitmap.reset();
  gaussBitmap.reset();
  WARUnit::Dispose();
}
