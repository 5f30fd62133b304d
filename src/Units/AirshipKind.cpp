/*
 * Carries out an airship's orders: it lifts off, flies straight to a point, hovers over a target,
 * lands to let soldiers out and falls when destroyed. `altitude` links these steps: it is the
 * distance in pixels between the body and its shadow, and lifting or sinking changes it together
 * with y, so the point on the ground stays the same. `deploy` marks a finished landing and blocks
 * MOVE orders until the climb is over. The TIMER order keeps the sprite turned to `angle`.
 * Passengers are held in `array`, outside the world's lists, and leave from its end.
 */
#include "Units/AirshipKind.h"

#include <cmath>
#include <numbers>

#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Engine/myCircle.h"
#include "Engine/myLife.h"
#include "Engine/mySeparateImage.h"
#include "Primitives/BoardedSoldiers.h"
#include "Primitives/Shadow.h"
#include "Primitives/Soldier.h"
#include "Units/UnitSettings.h"
#include "framework/Sound/SoundIds.h"
#include "pathfinding/Cell.h"

namespace {

constexpr double kPi = std::numbers::pi;
// One step is one of the 16 sprite headings, 22.5 degrees.
constexpr double kTurnStep = kPi / 8;
// Two headings per step, so a falling airship spins once round in eight steps.
constexpr double kCrashTurn = -kPi / 4;
constexpr int32_t kLocalSide = 1;
constexpr int32_t kHeadings = 16;
// The body box in the unit, and where passengers leave it.
constexpr int32_t kBodyX = 50;
constexpr int32_t kBodyY = 31;
constexpr int32_t kBodySize = 40;
constexpr double kExitOffset = 20;
// Land units and finished buildings.
constexpr int32_t kAirTargets = WARWorld::LAYER1 | WARWorld::LAYER2;
// A passenger aboard sees farther.
constexpr int32_t kPassengerReach = 30;
// The free places for passengers lie on this circle round the centre.
constexpr double kUnloadRadius = 70;
constexpr double kUnloadStart = 30;
constexpr double kUnloadClearance = 60;
constexpr int32_t kStripX = 12;
constexpr int32_t kStripY = 10;

}  // namespace

AirshipKind::AirshipKind(const AirshipData& data, int32_t x, int32_t y, int32_t side,
                         std::string guid)
    : WARUnit(x, y, kBodyX, kBodyY, kBodySize, kBodySize, side, std::move(guid),
              UnitSettings::GetHealth(side, data.code)),
      data_(data),
      mImage(data.body()) {
  // `Speed` is the tick interval handed to `everyNTicks`, so a larger value makes the airship
  // slower; `SpeedStep` is the pixels flown in one step.
  Speed = 2;
  SpeedStep = 3;
  AttackSpeed = 6;
  Points = 350;
  Weight = 0;
  ObjectCache = true;
  serverNeeded = true;
  myTransparent = true;
  mySortDown = true;
  damageDestination = kAirTargets;
  frozenProof = true;
  soundMoveOut = data.soundMoveOut;
  soundAttack = data.soundAttack;
  sReady = data.soundReady;
}

void AirshipKind::Select(int32_t group) {
  WARUnit::Select(group);
  if (OnScreen()) PlaySound(data_.soundSelect);
}

int32_t AirshipKind::GetFreePlaces() const {
  return kPlaces - static_cast<int32_t>(array.size());
}

bool AirshipKind::AddSoldier(Soldier& soldier) {
  // A soldier already sheltered is refused, or it would be held twice and gain the passenger reach
  // twice.
  if (GetFreePlaces() <= 0 || soldier.bunkered()) return false;
  board(soldier);
  PlaySound(SoundIds::S_units_to_bunker);
  return true;
}

// Shared by boarding in play and by loading; the place check and the sound are left to the
// callers.
void AirshipKind::board(Soldier& soldier) {
  soldier.setVisible(false);
  soldier.setTouchable(false);
  // Old orders must not resume when the soldier gets out.
  soldier.RemoveAllOrders();
  // `release` takes the same amount off again, so the two must stay paired.
  soldier.AttackDistance += kPassengerReach;
  soldier.setBunkered(true);
  soldier.ownerUnit = this;
  // The airship takes its share of the ownership before the world removes the soldier. The soldier
  // must already be held by a `shared_ptr`, or `shared_from_this` throws.
  array.push_back(std::static_pointer_cast<Soldier>(soldier.shared_from_this()));
  if (WARWorld* world = this->world()) world->RemoveObject(&soldier);
  showPassengers();
}

// The passengers fly on in a saved game: they are written inside the airship's element.
std::string AirshipKind::SaveAdditionalData() {
  return WARUnit::SaveAdditionalData() + BoardedSoldiers::SaveText(array);
}

void AirshipKind::RestoreAdditionalData(const pugi::xml_node& element) {
  // Boards directly rather than through `AddSoldier`, so loading plays no boarding sound.
  BoardedSoldiers::Restore(world(), element, "saved airship " + std::to_string(ItemIndex()),
                           GetFreePlaces(), [this](Soldier& soldier) { board(soldier); });
  WARUnit::RestoreAdditionalData(element);
}

void AirshipKind::eMOUSE_DOUBLECLICK() {
  // While a landing or a climb is under way a double click does not reverse it.
  if (IdCommand == kLocalSide && !OrderExist(Order::DEPLOY) && !OrderExist(Order::REDEPLOY)) {
    AddOrder(this, deploy ? Order::REDEPLOY : Order::DEPLOY);
  }
  WARUnit::eMOUSE_DOUBLECLICK();
}

void AirshipKind::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point,
                           bool net) {
  switch (code) {
    case Order::DEPLOY:
    case Order::REDEPLOY:
      // The airship comes down where it is, so its flight and the attack that steers it end first.
      for (int32_t ended :
           {Order::MOVE, Order::MOVE2, Order::MOVEAROUND, Order::FIRE, Order::FIREMOVE}) {
        OrderRemove(ended);
      }
      break;
    // A falling airship neither flies on nor climbs.
    case Order::DEAD:
      for (int32_t ended : {Order::MOVE, Order::MOVE2, Order::MOVEAROUND, Order::FIRE,
                            Order::FIREMOVE, Order::DEPLOY, Order::REDEPLOY}) {
        OrderRemove(ended);
      }
      break;
    case Order::MOVE:
    case Order::FIREMOVE:
      // A landed airship has to finish a REDEPLOY before it can fly. FIRE is not refused here, but
      // the MOVE that `hover` asks for comes through this same test.
      if (deploy || OrderExist(Order::DEPLOY) || OrderExist(Order::REDEPLOY) ||
          OrderExist(Order::DEAD)) {
        return;
      }
      break;
    default:
      break;
  }
  WARUnit::AddOrder(target, code, point, net);
}

bool AirshipKind::Do(Order& order) {
  switch (order._type) {
    case Order::TIMER:
      return timer();
    case Order::MOVE:
      return fly(order);
    case Order::FIRE:
      return hover(order);
    case Order::DEPLOY:
      return descend();
    case Order::REDEPLOY:
      return climb();
    case Order::BUNKER:
      return unload();
    case Order::DEAD:
      return crash();
    default:
      return WARUnit::Do(order);
  }
}

// Never ends, so the airship is never idle. The arrival report only moves its cell: every
// client runs it on its own, so it is not sent.
bool AirshipKind::timer() {
  if (!everyNTicks(EventTime, Speed)) return true;
  showHeading();
  InsertOrder(this, Order::DONE, GetCenterPoint());
  return true;
}

void AirshipKind::turnTowards(const myPoint& point) {
  const myPoint centre = GetCenterPoint();
  // The angle grows clockwise from straight up and lies between pi/2 and 5*pi/2. A point straight
  // above gives pi/2 + 3*pi/2 = 2*pi, one straight below gives -pi/2 + 3*pi/2 = pi.
  const double heading = std::atan2(centre.y - point.y, centre.x - point.x) + 3 * kPi / 2;
  // Within one step the heading counts as reached and `angle` is left alone. `canAttack` holds
  // back only the fire notice in `hover`; `fly` moves on while the body still turns.
  if (std::abs(heading - angle) > kTurnStep) {
    angle += heading < angle ? -kTurnStep : kTurnStep;
    canAttack = false;
  } else {
    canAttack = true;
  }
}

void AirshipKind::showHeading() {
  if (!mImage) return;
  mImage->ShowIndex(mySeparateImage::Angle2IndexFrames(angle, kHeadings));
  if (shadow && shadow->visible()) shadow->ShowIndex(mImage->currentFrame());
}

// Straight to the point, over everything; the first steps only lift the airship off.
bool AirshipKind::fly(const Order& order) {
  if (!everyNTicks(EventTime, Speed)) return true;
  if (!order._point) return false;
  const myPoint point = *order._point;
  turnTowards(point);
  // A lifting step does not move the airship forward. Height and y change by the same amount, so
  // `y() + altitude`, where the shadow belongs, does not shift.
  if (altitude < minAltitude) {
    altitude += kTakeOffStep;
    rise(kTakeOffStep);
    return true;
  }
  placeShadow();
  myPoint centre = GetCenterPoint();
  const double length = Length2P(centre, point);
  // Arrival is tested before `length` is used as a divisor.
  if (length <= kArrival) return false;
  // The step is `SpeedStep` long in the direction of the point: 30 to the right and 40 down make a
  // length of 50, so a step of 3 moves 1.8 and 2.4.
  MoveUnit(SpeedStep * (point.x - centre.x) / length, SpeedStep * (point.y - centre.y) / length,
           centre);
  if (shadow) shadow->setPosition(x(), y() + altitude);
  // A flight that serves an attack ends as soon as the target point is within reach, and `hover`
  // does the rest.
  return !(OrderExist(Order::FIRE) && length < AttackDistance);
}

void AirshipKind::rise(double pixels) {
  setPosition(x(), y() - pixels);
}

// The first flight makes the shadow and later ones reuse it. `Reset` only hides it, which is why
// it is shown again on each call.
void AirshipKind::placeShadow() {
  if (!shadow) {
    auto made = std::make_shared<Shadow>(0, 0, data_.shadow());
    AddObjectToScene(made, 0, saturatingInt(altitude));
    shadow = made;
  } else {
    shadow->setPosition(x(), y() + altitude);
    if (mImage) shadow->ShowIndex(mImage->currentFrame());
  }
  shadow->setVisible(true);
}

// Comes over the target so that the ground below the airship is the target, then draws the
// fire of the enemies that watch its cell.
bool AirshipKind::hover(const Order& order) {
  if (!everyNTicks(EventTime, AttackSpeed)) return true;
  myUnit* target = order._atom.get();
  if (!target || target->Dead()) return false;
  myPoint aim = target->GetCenterPoint();
  // At altitude 60 a target at y 400 gives an aim at y 340, which puts the ground point 60 below
  // the airship on the target.
  aim.y -= altitude;
  turnTowards(aim);
  showHeading();
  if (canAttack && LengtToP(aim) <= kAimReach) {
    OrderRemove(Order::MOVE);
    if (EventTime - lastFire > kFireNoticeGap) sendFireNotice();
  } else if (!OrderExist(Order::MOVE)) {
    // This MOVE keeps the aim of the moment. A target that walks off is followed by a new MOVE
    // once this one has ended.
    AddOrder(this, Order::MOVE, aim);
  }
  return true;
}

void AirshipKind::sendFireNotice() {
  // Set before the cast, so the gap starts anew even when the airship is over no `Cell` and no
  // notice goes out.
  lastFire = EventTime;
  if (auto* cell = dynamic_cast<Cell*>(currentTile())) cell->fire(*this);
}

// The unloading is the airship's own step: every client runs it from the landing, so it is
// not sent.
bool AirshipKind::descend() {
  if (!everyNTicks(EventTime, Speed)) return true;
  // The landing ends at `minAltitude`, not at 0.
  if (altitude > minAltitude) {
    altitude -= dx_altitude;
    rise(-dx_altitude);
    showHeading();
    return true;
  }
  InsertOrder(this, Order::BUNKER);
  // Up to here the DEPLOY order itself blocked MOVE; from now on this flag does.
  deploy = true;
  return false;
}

bool AirshipKind::climb() {
  if (!everyNTicks(EventTime, Speed)) return true;
  if (altitude < maxAltitude) {
    altitude += dx_altitude;
    rise(dx_altitude);
    return true;
  }
  // Cleared only at full height, so no flight starts during the climb.
  deploy = false;
  return false;
}

// The list must not be empty; both callers check that. The soldier is taken off the list before
// `release`, so that the passenger strip shows the new number, and the returned pointer keeps it
// alive meanwhile.
std::shared_ptr<Soldier> AirshipKind::takeLast() {
  std::shared_ptr<Soldier> soldier = array.back();
  array.pop_back();
  release(*soldier);
  return soldier;
}

// Back into the world beside the airship, seeing as far as before it boarded.
void AirshipKind::release(Soldier& soldier) {
  soldier.setTouchable(true);
  soldier.AttackDistance -= kPassengerReach;
  soldier.setPosition(x() + kExitOffset, y() + kExitOffset);
  soldier.setBunkered(false);
  if (WARWorld* world = this->world()) world->Add2UnitList(&soldier);
  soldier.setVisible(true);
  showPassengers();
}

// Lets out one soldier per step. When no free place is found the order ends and the others stay
// aboard until the next BUNKER order.
bool AirshipKind::unload() {
  if (!everyNTicks(EventTime, Speed)) return true;
  if (array.empty()) return false;
  WARWorld* world = this->world();
  const std::optional<myPoint> place =
      world ? world->GetEmptyPlace(this, kUnloadRadius, kUnloadStart, kUnloadClearance)
            : std::nullopt;
  if (!place) return false;
  takeLast()->AddOrder(nullptr, Order::MOVE, place);
  return true;
}

// Passengers share the airship's fate: before the fall goes on, each is put back into the world
// with a DEAD order. The list is then empty, so later calls pass straight to the fall.
bool AirshipKind::crash() {
  while (!array.empty()) takeLast()->AddOrder(nullptr, Order::DEAD);
  if (!everyNTicks(EventTime, Speed)) return true;
  angle += kCrashTurn;
  if (altitude <= 0) {
    if (shadow) shadow->setVisible(false);
    setDead(true);
    return false;
  }
  WARWorld* world = this->world();
  // A 32-bit draw is scaled to a sideways drift between -3 and 3 pixels: 0 gives 3, and half the
  // range gives 0.
  const double drift = world ? 3 - 6 * (static_cast<double>(world->Random()()) / 4294967296.0) : 0;
  setPosition(x() - drift, y() + kCrashDrop);
  altitude -= kCrashDrop;
  // Only the drift is applied, because the body drops by as much as `altitude` shrinks and the
  // shadow's y stays right.
  if (shadow) shadow->setPosition(shadow->x() - drift, shadow->y());
  showHeading();
  return true;
}

void AirshipKind::showPassengers() {
  if (insbunker) insbunker->ShowIndex(static_cast<int32_t>(array.size()));
}

void AirshipKind::OnCreate() {
  WARUnit::OnCreate();
  if (mImage) {
    mImage->ShowIndex(0);
    addChild(mImage);
  }
  if (circle) {
    circle->setPosition(data_.ringX, data_.ringY);
    circle->setVisible(true);
  }
  // Ties the reach at which `fly` breaks off to the one `hover` tests. Dropping the fraction can
  // only shorten it, so the airship does not stop too far away.
  AttackDistance = static_cast<int32_t>(kAimReach);
  AddOrder(this, Order::TIMER);
  // Keeps a repeated call from adding a second strip.
  if (!insbunker) {
    insbunker = std::make_shared<myLife>(*this, kPlaces, myLife::TypePassengers);
    insbunker->setPosition(kStripX, kStripY);
    addChild(insbunker);
  }
}

void AirshipKind::Reset() {
  WARUnit::Reset();
  setVisible(true);
  if (shadow) {
    shadow->ShowIndex(0);
    shadow->setPosition(x(), y());
    shadow->setVisible(false);
  }
  altitude = 0;
  angle = 0;
  deploy = false;
  canAttack = false;
  if (circle) circle->ShowHealth(*this);
  AddOrder(this, Order::TIMER_HIDELIFE);
  AddOrder(this, Order::TIMER);
}

void AirshipKind::Appeared() {
  WARUnit::Appeared();
  showHeading();
}

void AirshipKind::RunFromFactory(int32_t) {
  showHeading();
}

void AirshipKind::Dispose() {
  // The shadow is a scene object of its own, not a child of the airship, so it has to be marked
  // dead here; for the sprite and the strip it is enough to drop the references.
  if (shadow) {
    shadow->setDead(true);
    shadow.reset();
  }
  mImage.reset();
  insbunker.reset();
  WARUnit::Dispose();
}
