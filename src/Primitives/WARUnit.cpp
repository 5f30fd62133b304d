/*
 * Turns sightings, hits and calls for help into FIRE orders, and keeps the watch on the cells
 * around a fighting unit. An idle tick arms the watch, and an enemy reported from a watched cell
 * reaches `tile_handler`, which orders the attack. The FINDANDATTACK orders search the world for a
 * target instead, and the short form also calls neighbours with HELP. MOVE, MOVE2 and FIREMOVE
 * orders end the watch, because it covers the place where it was armed. The list of fighting units
 * is shared by all of them and follows their entering and leaving the scene.
 */
#include "Primitives/WARUnit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <pugixml.hpp>

#include "Engine/Ground.h"
#include "Engine/Numbers.h"
#include "Engine/SaveFields.h"
#include "Engine/WARWorld.h"
#include "Engine/myCircle.h"
#include "Engine/myGameType.h"
#include "Units/UnitKinds.h"
#include "pathfinding/Cell.h"
#include "platform/Log.h"

namespace {

constexpr int32_t kLocalSide = 1;
constexpr int32_t kNeutralSide = -1;
constexpr int32_t kAllSides = -1;
// The hunting order searches the whole map.
constexpr double kHuntRadius = 100000;
// A helper in the plain stance joins only a target this much inside its guard reach.
constexpr double kHelpSlack = 10;

bool networkGame() {
  return WARWorld::GameType() == myGameType::GAME_MULTIPLEER;
}

}  // namespace

WARUnit::WARUnit(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy,
                 int32_t side, std::string guid, Health health)
    : myUnit(x, y, dx, dy, ddx, ddy, side, std::move(guid), health) {
  needCircle = true;
  mouseEnabled = true;
  needTile = true;
  serverNeeded = true;
  VisibleForRadar = true;
  RadarWarning = true;
}

// The arena frees units only at the world's teardown, but a unit made outside a world (a test,
// a tool) may go earlier: it must not stay listed nor watched.
WARUnit::~WARUnit() {
  EchoOFF();
  std::erase(all_warUnits, this);
}

// With the default factors an `AttackDistance` of 100 gives 150 in the attack stance and 100 in
// any other, the unset stance -1 included.
double WARUnit::SightReach() const {
  return AttackDistance * (unitWarStatus == STATUS_ATTACK ? attackMult : attackMultStop);
}

void WARUnit::Reset() {
  // Takes back the growth that flights to a castle have added.
  minimalRadiusForHelp = kHelpRadiusStart;
  unitWarStatus = -1;
  myUnit::Reset();
}

void WARUnit::ReadyFactory() {
  if (circle) circle->setVisible(true);
}

void WARUnit::InsertIntoScene() {
  myUnit::InsertIntoScene();
  setM_ready(true);
  // The test keeps a second insertion from listing the unit twice.
  if (!listed()) all_warUnits.push_back(this);
}

bool WARUnit::listed() const {
  return std::find(all_warUnits.begin(), all_warUnits.end(), this) != all_warUnits.end();
}

void WARUnit::RemoveFromScene() {
  EchoOFF();
  std::erase(all_warUnits, this);
  myUnit::RemoveFromScene();
}

bool WARUnit::DamageDistance(int32_t code, double distance) {
  const bool destroyed = myUnit::DamageDistance(code, distance);
  // A unit that already fires or moves is not pulled away from it by a hit.
  if (!OrderExist(Order::FIRE) && !OrderExist(Order::MOVE)) hitReaction();
  return destroyed;
}

// With an enemy fighter near, the own fighters found around the unit are called against it; with
// none near, the unit leaves for a castle.
void WARUnit::hitReaction() {
  WARWorld* world = this->world();
  if (!world) return;
  std::vector<myUnit*> calledUp;
  const auto around =
      world->GetUnitAround(damageDestination, this, minimalRadiusForHelp, kAllSides);
  if (myUnit* enemy = nearestEnemyFighter(around, calledUp)) {
    for (myUnit* unit : calledUp) unit->AddOrder(enemy, Order::HELP);
    return;
  }
  fleeToCastle();
}

// One pass does both jobs: own fighters are collected in `calledUp` and the nearest enemy fighter
// is returned. The comparison is strict, so an enemy exactly at the radius does not count. On null
// `calledUp` may still be filled.
myUnit* WARUnit::nearestEnemyFighter(const std::vector<myUnit*>& around,
                                     std::vector<myUnit*>& calledUp) const {
  myUnit* nearest = nullptr;
  double best = minimalRadiusForHelp;
  for (myUnit* unit : around) {
    if (!unit->isWarUnit()) continue;
    if (unit->IdCommand == IdCommand) {
      calledUp.push_back(unit);
    } else if (isEnemy(*unit)) {
      const double length = LengtTo(*unit);
      if (length < best) {
        best = length;
        nearest = unit;
      }
    }
  }
  return nearest;
}

// Needs a world, which `hitReaction` has checked before the call. Without an own castle the unit
// stays and its help radius does not grow.
void WARUnit::fleeToCastle() {
  WARWorld* world = this->world();
  const myUnit* castle = nullptr;
  double best = std::numeric_limits<int32_t>::max();
  for (const myUnit* unit : world->unitList) {
    if (!unit->isBuilding() || unit->IdCommand != IdCommand ||
        !UnitKinds::Facts(unit->toString()).isCastle)
      continue;
    const double length = LengtTo(*unit);
    if (length < best) {
      best = length;
      castle = unit;
    }
  }
  if (!castle) return;
  AddOrder(this, Order::MOVE, castle->GetCenterPoint());
  // The next hit searches wider: 300 becomes 330, then 360.
  minimalRadiusForHelp += kHelpRadiusGrowth;
}

std::string WARUnit::SaveAdditionalData() {
  std::string text =
      myUnit::SaveAdditionalData() + " warStatus = '" + std::to_string(unitWarStatus) + "'";
  if (watchCentre_) text += SaveFields::Field("watch", SaveFields::Point(*watchCentre_));
  // A radius that has not grown is left out, as a new unit starts with it anyway.
  if (minimalRadiusForHelp != kHelpRadiusStart)
    text += SaveFields::Field("helpRadius", minimalRadiusForHelp);
  return text;
}

void WARUnit::RestoreAdditionalData(const pugi::xml_node& element) {
  // The stance must be set before the watch is armed below, because `SightReach` depends on it.
  if (const pugi::xml_attribute saved = element.attribute("warStatus")) {
    const std::string_view text = saved.value();
    int32_t status = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), status);
    // The whole text must be a number: "2x" yields 2, but `end` stops at the x, so the value is
    // refused and the stance stays as it was.
    if (error != std::errc() || end != text.data() + text.size()) {
      platform::Log::warning("unit " + std::to_string(ItemIndex()) + ": bad warStatus '" +
                             std::string(text) + "' ignored");
    } else if (status != unitWarStatus) {
      SetWarStatus(status);
    }
  }
  myUnit::RestoreAdditionalData(element);
  if (!ExactSave(element)) return;
  SaveFields::Read(element, "helpRadius", minimalRadiusForHelp);
  // The watch covers the cells around the point where it was armed, not where the unit is.
  if (const std::optional<myPoint> centre = SaveFields::ReadPoint(element, "watch"))
    watchAround(*centre);
}

bool WARUnit::MoveDone(int32_t code, const myPoint& end) {
  // The unit has reached a new place, so the watch is armed around it at once instead of at the
  // next idle tick.
  if (code == Order::MOVE || code == Order::MOVEAROUND) EchoON();
  return myUnit::MoveDone(code, end);
}

void WARUnit::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point, bool net) {
  // Also an order refused may end the watch, which the next idle tick arms again.
  wake();
  switch (code) {
    case Order::FINDANDATTACK:
    case Order::FINDANDATTACKMIN:
      // In a network game only units of side 1 accept a hunting order.
      if (networkGame() && IdCommand != kLocalSide) return;
      break;
    case Order::MOVE:
    case Order::MOVE2:
    case Order::FIREMOVE:
      EchoOFF();
      if (!point) return;
      break;
    // The new target replaces the old one, and no earlier walk may carry the unit away from it.
    case Order::FIRE:
      for (int32_t replaced :
           {Order::FIRE, Order::MOVE, Order::MOVE2, Order::MOVEAROUND, Order::FIREMOVE}) {
        OrderRemove(replaced);
      }
      break;
    case Order::HELP: {
      myUnit* helped = target.get();
      if (helped && !helped->Dead() && !OrderExist(Order::MOVE) && !OrderExist(Order::FIRE)) {
        // A free helper gets its FIRE order right here, whatever its stance. The HELP order is
        // still passed on below, and `help` does nothing while a FIRE order stands.
        AddOrder(helped, Order::FIRE, helped->GetCenterPoint());
      }
      break;
    }
    default:
      break;
  }
  myUnit::AddOrder(target, code, point, net);
}

// A running watch keeps the cells of the old reach until it is armed again.
void WARUnit::SetWarStatus(int32_t status) {
  if (status != unitWarStatus) unitWarStatus = status;
}

void WARUnit::EchoON() {
  watchAround(GetCenterPoint());
}

void WARUnit::watchAround(const myPoint& centre) {
  // The old watch ends first, so each early return below leaves the unit without one.
  EchoOFF();
  const int32_t type = WARWorld::GameType();
  if (type == myGameType::GAME_REPLAY) return;
  if (type == myGameType::GAME_MULTIPLEER && IdCommand != kLocalSide && IsTeams()) return;
  WARWorld* world = this->world();
  Ground* ground = world ? world->ground() : nullptr;
  if (!ground) return;
  std::optional<std::vector<Cell*>> cells = ground->getTylesIndex(centre, SightReach(), waterMove);
  if (!cells) return;
  std::erase(*cells, nullptr);
  watch_.watch(std::move(*cells));
  watchCentre_ = centre;
}

// The centre goes with the watch, since a save writes it whenever it is set.
void WARUnit::EchoOFF() {
  watch_.stop();
  watchCentre_.reset();
}

void WARUnit::tile_handler(myUnit& unit, UnitCell&) {
  if (!isEnemy(unit) || !layerInMask(unit) || OrderExist(Order::FIRE)) return;
  // A watch armed in the attack stance may reach farther than the present stance allows: with
  // `AttackDistance` 100 and the default factors it covers 150, but after a change of stance only
  // enemies up to 100 are taken.
  if (unitWarStatus != STATUS_ATTACK && LengtTo(unit) > AttackDistance * attackMultStop) return;
  AddOrder(&unit, Order::FIRE, unit.GetCenterPoint());
}

// True keeps the order for a later tick and false ends it, so FINDANDATTACKMIN and HELP act once
// while FINDANDATTACK goes on.
bool WARUnit::Do(Order& order) {
  switch (order._type) {
    case Order::FINDANDATTACKMIN:
      findAndAttackMin();
      return false;
    case Order::FINDANDATTACK:
      return findAndAttack();
    case Order::HELP:
      help(order);
      return false;
    default:
      return myUnit::Do(order);
  }
}

void WARUnit::findAndAttackMin() {
  if (IdCommand == kNeutralSide || OrderExist(Order::MOVE) || OrderExist(Order::FIRE)) return;
  WARWorld* world = this->world();
  if (!world) return;
  myUnit* enemy = world->GetFirstEnemy(this, SightReach(), damageDestination);
  if (!enemy) return;
  AddOrder(enemy, Order::FIRE, enemy->GetCenterPoint());
  for (myUnit* unit : world->GetUnitAround(damageDestination, this, SightReach(), IdCommand)) {
    if (unit->isWarUnit()) unit->AddOrder(enemy, Order::HELP);
  }
  parkingPlace = GetCenterPoint();
}

// The order outlasts each fight: while a FIRE order stands it merely waits, then looks for the
// next target. Only a neutral unit drops it.
bool WARUnit::findAndAttack() {
  if (!everyNTicks(EventTime, Speed)) return true;
  if (IdCommand == kNeutralSide) return false;
  WARWorld* world = this->world();
  if (!world || OrderExist(Order::FIRE)) return true;
  myUnit* nearest = world->GetNearestEnemy(*this, damageDestination, kHuntRadius);
  if (nearest) AddOrder(nearest, Order::FIRE, nearest->GetCenterPoint());
  return true;
}

void WARUnit::help(const Order& order) {
  if (OrderExist(Order::FIRE) || OrderExist(Order::MOVE)) return;
  myUnit* target = order._atom.get();
  if (!target) return;
  // Set before the layer and distance tests, so a helper that does not join has its waiting place
  // renewed too.
  parkingPlace = GetCenterPoint();
  if (!layerInMask(*target)) return;
  // In the attack stance distance does not matter. Otherwise an `AttackDistance` of 200 with
  // factor 1 lets the unit join below 190.
  if (unitWarStatus == STATUS_ATTACK ||
      LengtTo(*target) < AttackDistance * attackMultStop - kHelpSlack) {
    AddOrder(target, Order::FIRE, target->GetCenterPoint());
  }
}

void WARUnit::Idle() {
  myUnit::Idle();
  if (!Watching()) EchoON();
}

// A watching unit may sleep, because `AddOrder` wakes it, also when the order comes from a
// sighting. Without a watch the idle ticks must go on, so that `Idle` can arm one.
int32_t WARUnit::RestingTicks() const {
  return Watching() ? PassedTicks::kUntilWoken : 0;
}
