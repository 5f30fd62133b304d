/*
 * Moves ships over water, lets them fire and sinks them. A MOVE or FIREMOVE first passes through
 * AddOrder, which plans a water path and inserts a MOVEAROUND order for its first waypoint. The
 * path is a stack whose back is the waypoint being sailed to, so MoveDone and sail pop it to go
 * on. Do spreads the orders over sail, attack and sink, each of which acts only on its own
 * multiple of the ship's tick count.
 */
#include "Primitives/Ship.h"

#include <cmath>
#include <exception>
#include <numbers>

#include <pugixml.hpp>

#include "Engine/Ground.h"
#include "Engine/Numbers.h"
#include "Engine/SaveFields.h"
#include "Engine/WARWorld.h"
#include "Engine/myCircle.h"
#include "Engine/mySeparateImage.h"
#include "framework/Sound/SoundIds.h"
#include "pathfinding/Cell.h"
#include "platform/Log.h"

namespace {

constexpr int32_t kLocalSide = 1;
// Half a degree per rocking step; the swing turns back beyond three steps.
constexpr double kRockStep = std::numbers::pi / 360;
constexpr double kRockLimit = 3 * std::numbers::pi / 360;
// Three summed steps land an ulp beyond the limit; the swing still goes on to the fourth.
constexpr double kRockSlack = 1e-12;
// A frozen ship thaws on the first own tick that is a multiple of this.
constexpr int32_t kFrozenPeriod = 90;
// A detour this far from the waypoint being sailed to keeps the waypoint for later.
constexpr double kDetourKeepsWaypoint = 60;

// The angle points from `to` back towards `from`: for a ship at (0, 0) and a waypoint at (10, 0)
// it is pi, not 0. Turn, MoveAngle and Fire are all given angles of this kind, so the order of the
// arguments matters.
double angleFrom(const myPoint& to, const myPoint& from) {
  return std::atan2(from.y - to.y, from.x - to.x);
}

Ground* worldGround(const myUnit& unit) {
  WARWorld* world = unit.world();
  return world ? world->ground() : nullptr;
}

bool freeWater(const Ground& ground, const myPoint& point) {
  return ground.IsEmptyBox(point.tX(), point.tY(), true);
}

}  // namespace

Ship::Ship(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy, int32_t side,
           std::string guid, Health health)
    : WARUnit(x, y, dx, dy, ddx, ddy, side, std::move(guid), health),
      soundDeath(SoundIds::S_hum_SHIP_death),
      rockStep_(kRockStep),
      rockLimit_(kRockLimit) {}

// The pivot in the middle makes the rocking turn the ship about its middle.
void Ship::OnCreate() {
  WARUnit::OnCreate();
  if (body) addChild(body);
  setPivotX(width() / 2);
  setPivotY(height() / 2);
}

void Ship::Select(int32_t group) {
  PlaySound(sYes_sir);
  WARUnit::Select(group);
}

// Pushes the current waypoint a second time when the detour leads far from it. The next pop then
// removes one copy and the ship returns to the other; after a detour of 60 or less nothing is
// pushed, and the pop goes on to the following waypoint.
void Ship::PopMoveAround(const myPoint& detour) {
  if (!moveArroundPoints || moveArroundPoints->size() <= 1 || !lastMoveAround) return;
  if (Length2P(detour, *lastMoveAround) > kDetourKeepsWaypoint) {
    moveArroundPoints->emplace_back(saturatingInt(lastMoveAround->x),
                                    saturatingInt(lastMoveAround->y));
  }
  lastMoveAround.reset();
}

// The waypoint just reached is the last of the pending ones; the next is the one before it.
bool Ship::MoveDone(int32_t code, const myPoint& end) {
  // A path with one waypoint left has nothing after it, so the base finishes the move.
  if (code != Order::MOVEAROUND || !moveArroundPoints || moveArroundPoints->size() <= 1) {
    return WARUnit::MoveDone(code, end);
  }
  nextWaypoint();
  return true;
}

// Needs at least two waypoints, which both callers check: after the pop, back() must still have an
// element to read.
void Ship::nextWaypoint() {
  moveArroundPoints->pop_back();
  lastMoveAround = myPoint(moveArroundPoints->back().x, moveArroundPoints->back().y);
  InsertOrder(this, Order::MOVEAROUND, lastMoveAround);
}

void Ship::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point, bool net) {
  // Once a death is queued no order gets in any more, so a second DEAD neither plays the sound
  // again nor restarts the sinking.
  if (OrderExist(Order::DEAD)) return;
  if (code == Order::DEAD) {
    for (int32_t gone : {Order::FINDANDATTACK, Order::FINDANDATTACKMIN, Order::FIRE, Order::MOVE,
                         Order::FIREMOVE, Order::MOVEAROUND}) {
      OrderRemove(gone);
    }
    if (!Dead() && OnScreen()) PlaySound(soundDeath);
  }
  if (Dead()) return;
  // queueMove takes the point by reference and may move it to free water, so the base below
  // receives the corrected goal. A refused move never reaches the base.
  if ((code == Order::MOVE || code == Order::FIREMOVE) && point && !queueMove(point)) return;
  WARUnit::AddOrder(target, code, point, net);
}

// Turns a requested goal into one on water and plans the way there. A goal refused before
// ClearMoveAroundPoints leaves the present path as it was.
bool Ship::queueMove(std::optional<myPoint>& point) {
  Ground* ground = worldGround(*this);
  if (!ground) return false;
  if (!freeWater(*ground, *point)) {
    const std::optional<myPoint> free =
        ground->FirstEmptyBox(saturatingInt(point->x), saturatingInt(point->y), true);
    // The box found is tested again and must lie within kFarthestWater of the request, so a click
    // far inland does not send the ship to some distant shore.
    if (!free || !freeWater(*ground, *free) || Length2P(*free, *point) > kFarthestWater) {
      return false;
    }
    point = free;
  }
  ClearMoveAroundPoints();
  if (!planPath(*point)) return false;
  FireDistance(false);
  return true;
}

// Reads the ground without a null test; queueMove has made sure of it before planPath gets here.
std::optional<myPoint> Ship::openWater(const myPoint& point) const {
  Ground* ground = worldGround(*this);
  if (freeWater(*ground, point)) return point;
  return ground->FirstEmptyBox(saturatingInt(point.x), saturatingInt(point.y), true);
}

bool Ship::planPath(const myPoint& destination) {
  std::optional<myPoint> start = openWater(GetCenterPoint());
  if (!start) return false;
  myPoint end = destination;
  std::optional<std::vector<Node>> path;
  try {
    // A search that throws is logged and then treated like one that found no path.
    path = worldGround(*this)->GetPath(*start, end, true);
  } catch (const std::exception& error) {
    platform::Log::error("ship " + std::to_string(ItemIndex()) +
                         ": water path search failed: " + error.what());
  }
  if (!path || path->empty()) {
    // Without a path the ship also drops the orders it already had, and the false returned keeps
    // the new one out.
    RemoveAllOrders();
    return false;
  }
  moveArroundPoints = std::move(path);
  // The path is stored goal first, so its back is the waypoint to sail to now.
  lastMoveAround = myPoint(moveArroundPoints->back().x, moveArroundPoints->back().y);
  InsertOrder(this, Order::MOVEAROUND, lastMoveAround);
  return true;
}

// The angle runs 0.5, 1, 1.5 and 2 degrees; 2 is beyond the limit of 1.5, so the step changes sign
// and the swing goes back through 1.5 down to -2. The first step back is within the limit again,
// so the sign does not flip twice.
void Ship::RotateLoop() {
  rockAngle_ += rockStep_;
  if (std::abs(rockAngle_) > rockLimit_ + kRockSlack) rockStep_ = -rockStep_;
  setRotation(rockAngle_);
}

void Ship::Idle() {
  WARUnit::Idle();
  if (everyNTicks(EventTime, kRockPeriod)) RotateLoop();
}

int32_t Ship::RestingTicks() const {
  if (WARUnit::RestingTicks() == 0) return 0;
  // The ticks before the next one that rocks.
  const int32_t phase = (EventTime % kRockPeriod + kRockPeriod) % kRockPeriod;
  return kRockPeriod - phase - 1;
}

// Lowering the scroll version makes every unit test again whether it is on screen.
bool Ship::TurnFactory(double angle) {
  scrollVersion -= 2;
  if (body) body->ShowAngle(angle);
  if (circle) circle->setVisible(false);
  return true;
}

void Ship::TryFire(const myPoint& source, const myPoint& target, myUnit* targetUnit, double angle,
                   double distance) {
  // The gap must exceed AttackSpeed: with 50 and a shot at tick 100, the next one comes at 151 at
  // the earliest.
  if (EventTime - lastShot_ <= AttackSpeed) return;
  tellCell();
  // Death is tested after the cell has been told, so a ship found dead by then fires nothing,
  // though the time of the shot is still recorded.
  if (!Dead()) Fire(source, target, targetUnit, angle, distance);
  lastShot_ = EventTime;
}

void Ship::Fire(const myPoint&, const myPoint&, myUnit* targetUnit, double, double) {
  // A negative sFire means the ship has no firing sound.
  if (sFire >= 0 && OnScreen()) PlaySound(sFire);
  tellCell();
  // Only a shot by another side at a unit of the local side updates the fog.
  if (IdCommand != kLocalSide && targetUnit && targetUnit->IdCommand == kLocalSide) {
    if (WARWorld* world = this->world()) world->UpdateFog(this, IdCommand);
  }
}

void Ship::tellCell() {
  // The cast gives null for a missing tile or one that is no Cell, and then nobody is told.
  if (auto* cell = dynamic_cast<Cell*>(currentTile())) cell->fire(*this);
}

bool Ship::Do(Order& order) {
  switch (order._type) {
    case Order::MOVE:
    case Order::MOVEAROUND:
    case Order::FIREMOVE:
      return sail(order);
    case Order::FIRE:
      return attack(order);
    case Order::DEAD:
      return sink();
    case Order::FROZEN:
      // The length of the freeze depends on when it starts: a ship frozen at tick 100 thaws at
      // 180, one frozen at 179 a single tick later.
      return !everyNTicks(EventTime, kFrozenPeriod);
    default:
      return WARUnit::Do(order);
  }
}

// The hull turns one frame per step and the ship moves on while it turns.
bool Ship::sail(Order& order) {
  if (!everyNTicks(EventTime, Speed)) return true;
  std::optional<myPoint> point = order._point;
  // The waypoint order ended while the hull was still turning: go on along the path.
  if (order._type != Order::MOVEAROUND && moveArroundPoints && moveArroundPoints->size() > 1) {
    nextWaypoint();
    point = lastMoveAround;
  }
  if (!point) return false;
  const double heading = angleFrom(*point, GetCenterPoint());
  const bool turning = body && body->Turn(heading, !OnScreen());
  if (!turning) return MoveAngle(collisionLayer, heading, *point, order._type);
  // Within one step of the point a turning ship ends the order here without popping the path. The
  // MOVE or FIREMOVE still queued then takes the next waypoint through the branch above.
  if (Length2P(GetCenterPoint(), *point) <= SpeedStep) return false;
  return MoveAngle(collisionLayer, heading, *point, order._type);
}

bool Ship::attack(Order& order) {
  if (!everyNTicks(EventTime, Speed)) return true;
  myUnit* target = order._atom.get();
  if (!target && !order._point) return false;
  // A unit's present centre goes before the point stored in the order, so a moving target is
  // followed.
  const myPoint point = target ? target->GetCenterPoint() : *order._point;
  const myPoint centre = GetCenterPoint();
  const double distance = saturatingInt(Length2P(centre, point));
  const double angle = angleFrom(point, centre);
  // While such a ship is still turning, it neither tests the range nor shoots.
  if (turnOnFire && body && body->Turn(angle, !OnScreen())) return true;
  if (distance > AttackDistance) {
    // FIRE stays queued while the ship closes in, and the test keeps a new path from being planned
    // on each step of the approach.
    if (!OrderExist(Order::FIREMOVE)) AddOrder(this, Order::FIREMOVE, point);
    return true;
  }
  // In range the ship gives up its approach together with the path, which sail would otherwise go
  // on following.
  for (int32_t code : {Order::MOVE, Order::MOVEAROUND, Order::FIREMOVE}) OrderRemove(code);
  ClearMoveAroundPoints();
  FireDistance(true);
  if (target && target->Dead()) {
    FireDone(target);
    return false;
  }
  TryFire(centre, point, target, angle, distance);
  return true;
}

void Ship::FireDone(myUnit* target) {
  EchoON();
  WARUnit::FireDone(target);
}

// The wreck sequence steps every 20 ticks; the tick that finds its last frame shown removes the
// ship.
bool Ship::sink() {
  if (!deadImage) {
    setDead(true);
    return false;
  }
  if (!everyNTicks(EventTime, kSinkPeriod)) return true;
  // The first period only swaps the hull for the wreck; stepping through the frames starts with
  // the next one.
  if (!sinking_) {
    sinking_ = true;
    if (body) body->setVisible(false);
    addChild(deadImage);
    deadImage->setVisible(true);
    return true;
  }
  if (deadImage->Next(!OnScreen())) return true;
  setDead(true);
  return false;
}

void Ship::Dispose() {
  body.reset();
  deadImage.reset();
  WARUnit::Dispose();
}

std::string Ship::SaveAdditionalData() {
  using SaveFields::Field;
  std::string text = WARUnit::SaveAdditionalData() +
                     Field("rock", SaveFields::Point(myPoint(rockAngle_, rockStep_)));
  if (body) text += Field("hull", body->currentFrame());
  if (lastShot_ != 0) text += Field("lastShot", lastShot_);
  if (moveArroundPoints) text += Field("path", SaveFields::Path(*moveArroundPoints));
  if (sinking_ && deadImage) text += Field("sinking", deadImage->currentFrame());
  return text;
}

void Ship::RestoreAdditionalData(const pugi::xml_node& element) {
  WARUnit::RestoreAdditionalData(element);
  // The fields below are read only from an exact save; otherwise the ship keeps what the base
  // restored and its own starting values.
  if (!ExactSave(element)) return;
  if (const std::optional<myPoint> rock = SaveFields::ReadPoint(element, "rock")) {
    rockAngle_ = rock->x;
    rockStep_ = rock->y;
    // Applied at once, as the ship would otherwise show the old angle until its next rocking step.
    setRotation(rockAngle_);
  }
  int32_t frame = 0;
  if (body && SaveFields::Read(element, "hull", frame)) body->ShowIndex(frame);
  SaveFields::Read(element, "lastShot", lastShot_);
  if (auto path = SaveFields::ReadPath(element, "path")) moveArroundPoints = std::move(*path);
  if (deadImage && SaveFields::Read(element, "sinking", frame)) {
    sinking_ = true;
    if (body) body->setVisible(false);
    deadImage->setVisible(true);
    deadImage->ShowIndex(frame);
  }
}
