#include "Units/ShipyardKind.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include <pugixml.hpp>

#include "Engine/Ground.h"
#include "Engine/Ledger.h"
#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Primitives/WARUnit.h"
#include "pathfinding/Cell.h"

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kRayStep = kTurn / ShipyardKind::kRays;
// A ship leaves at this many pixels per step along the water direction.
constexpr double kExitStride = ShipyardKind::kRayLength / 15;

}  // namespace

ShipyardKind::ShipyardKind(const ShipyardData& data, int32_t x, int32_t y, int32_t side,
                           std::string guid)
    : Factory(data.building, x, y, side, std::move(guid)),
      waterX(data.exitX),
      waterY(data.exitY),
      yard_(data) {
  setExitStep(myPoint(waterX, waterY));
}

bool ShipyardKind::Do(Order& order) {
  switch (order._type) {
    case Order::BUILDDONE:
      if (yard_.seeksWater) TestWater();
      if (Ledger* book = ledger(); book && !restored_)
        book->Increase(kOilGrant, Ledger::POil, IdCommand);
      return Factory::Do(order);
    case Order::WARFACTORY_CREATEUNIT: {
      const bool kept = Factory::Do(order);
      if (myUnit* ship = product.get(); ship && yard_.seeksWater) ship->setVisible(false);
      return kept;
    }
    case Order::WARFACTORY_MAKE:
      return launchStep(order);
    case Order::WARFACTORY_CLOSEDOR:
      return release(order);
    default:
      return Factory::Do(order);
  }
}

// Steps wait while the ship still turns to the water.
bool ShipyardKind::launchStep(Order& order) {
  auto* ship = dynamic_cast<WARUnit*>(product.get());
  if (!yard_.seeksWater || !ship) return Factory::Do(order);
  if (everyNTicks(EventTime, Speed) && !ship->TurnFactory(exitHeading())) return true;
  const bool kept = Factory::Do(order);
  if (!kept && OrderExist(Order::WARFACTORY_CLOSEDOR)) ship->setVisible(true);
  return kept;
}

// A ship that finds no free place by the flag still sails to the flag itself. The order is given
// once the ship is in the world, where its position is a map position.
bool ShipyardKind::release(Order& order) {
  const UnitHandle ship = product;
  const bool kept = Factory::Do(order);
  myUnit* released = ship.get();
  if (yard_.seeksWater && released && !product.get() && flag() &&
      !released->OrderExist(Order::MOVE)) {
    released->AddOrder(nullptr, Order::MOVE, flag()->GetCenterPoint());
  }
  return kept;
}

double ShipyardKind::exitHeading() const {
  return waterAngle.value_or(std::atan2(waterY, waterX)) - std::numbers::pi;
}

// A ray ending off the map counts as land, so that no ship is sent off the map.
bool ShipyardKind::landRay(const myPoint& centre, double angle) const {
  const WARWorld* world = this->world();
  const Ground* ground = world ? world->ground() : nullptr;
  if (!ground) return true;
  const myPoint end(centre.x + kRayLength * std::cos(angle),
                    centre.y + kRayLength * std::sin(angle));
  const Cell* cell = ground->getTyle(saturatingInt(end.x) / Ground::CellSize,
                                     saturatingInt(end.y) / Ground::CellSize, true);
  return !cell || cell->isWall;
}

bool ShipyardKind::anyWater(const myPoint& centre) const {
  double angle = 0;
  for (int ray = 0; ray < kRays; ++ray, angle += kRayStep) {
    if (!landRay(centre, angle)) return true;
  }
  return false;
}

// The direction lies in the middle of the first run of water rays that follows a land ray; with
// no land at all it comes out as a fixed direction. Without any water the shipyard keeps its
// start values and its flag stays on land.
bool ShipyardKind::TestWater() {
  if (findWater()) AddOrder(this, Order::MOVE, waterPoint);
  return true;
}

bool ShipyardKind::findWater() {
  const myPoint centre = GetCenterPoint();
  if (!anyWater(centre)) return false;
  double angle = 0;
  double end = kTurn;
  for (; angle < kTurn; angle += kRayStep) {
    if (landRay(centre, angle)) {
      end = angle + kTurn;
      break;
    }
  }
  double runStart = -1;
  double runEnd = -1;
  for (; angle < end; angle += kRayStep) {
    if (!landRay(centre, angle)) {
      if (runStart == -1) runStart = angle;
    } else if (runStart != -1) {
      runEnd = angle;
      break;
    }
  }
  if (runEnd == -1) runEnd = angle;
  if (runEnd - runStart <= kRayStep) return false;
  const double water = runStart + (runEnd - runStart) / 2;
  waterAngle = water;
  waterPoint =
      myPoint(centre.x + kRayLength * std::cos(water), centre.y + kRayLength * std::sin(water));
  waterX = kExitStride * std::cos(water);
  waterY = kExitStride * std::sin(water);
  setExitStep(myPoint(waterX, waterY));
  return true;
}

void ShipyardKind::RestoreAdditionalData(const pugi::xml_node& element) {
  Factory::RestoreAdditionalData(element);
  // A site saved unfinished has not had its grant yet.
  const pugi::xml_attribute ready = element.attribute("ready");
  restored_ = !ready || std::string_view(ready.value()) != "false";
}
