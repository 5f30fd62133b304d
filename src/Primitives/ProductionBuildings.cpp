#include "Primitives/ProductionBuildings.h"

#include <algorithm>

#include "Engine/Numbers.h"
#include "Engine/ProductionQueues.h"
#include "Engine/WARWorld.h"
#include "Primitives/WARUnit.h"
#include "Units/MemoryManager.h"
#include "platform/Log.h"

namespace {

// The flag's ring, the clearance around a free place and the scatter around it.
constexpr double kFlagRing = 50;
constexpr double kFlagClearance = 10;
constexpr double kScatter = 20;
constexpr double kTwoTo32 = 4294967296.0;
constexpr int32_t kLocalSide = 1;

}  // namespace

ProductionBuildings::ProductionBuildings(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx,
                                         int32_t ddy, int32_t side, std::string guid, Health health,
                                         myPoint exitStep)
    : Building(x, y, dx, dy, ddx, ddy, side, std::move(guid), health), exitStep_(exitStep) {}

// A product made but not yet slid out counts too: a second request on the same tick would
// otherwise replace its order and leave it made for nothing.
bool ProductionBuildings::ExitBusy() const {
  return product.get() || OrderExist(Order::WARFACTORY_OPENDOR) ||
         OrderExist(Order::WARFACTORY_MAKE) || OrderExist(Order::WARFACTORY_CLOSEDOR);
}

bool ProductionBuildings::PanelMessage(int32_t, int32_t message, int32_t cmd) {
  if (PlayOnline) {
    // Every client numbers the unit alike only with the server's index, busy or not.
    asked_.push_back(message);
    AddOrder(nullptr, Order::SERV_GETNEWID, myPoint(message, message));
  } else if (ExitBusy()) {
    conveer.push_back({.id = cmd < 0 ? cmd : 0, .message = message, .cmd = cmd});
  } else {
    make(message, cmd);
  }
  _busy = true;
  return false;
}

void ProductionBuildings::make(int32_t code, int32_t index) {
  auto made = MemoryManager::CreateUnit(world(), code, 0, 0, IdCommand);
  if (!made) {
    platform::Log::warning("production: no kind makes type " + std::to_string(code));
    return;
  }
  if (index < 0) made->setItemIndex(index);
  product = made.get();
  AddOrder(made.get(), Order::WARFACTORY_CREATEUNIT, myPoint(-1, -1));
}

void ProductionBuildings::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point,
                                   bool net) {
  if (WARWorld* world = WARWorld::getInstance(); world && code == Order::DEAD)
    world->productionQueues().RemoveBuilding(this);
  if (code == Order::SERV_SETNEWID && point && !acceptAnswer(*point)) return;
  Building::AddOrder(target, code, point, net);
}

// An own building takes an index answer only for a type it asked for; another player's building
// asked on that player's client, so its answers are taken as they come.
bool ProductionBuildings::acceptAnswer(const myPoint& point) {
  const int32_t code = saturatingInt(point.y);
  if (IdCommand == kLocalSide) {
    auto asked = std::find(asked_.begin(), asked_.end(), code);
    if (asked == asked_.end()) {
      platform::Log::warning("production: building " + std::to_string(ItemIndex()) +
                             " asked for no unit of type " + std::to_string(code));
      return false;
    }
    asked_.erase(asked);
  }
  conveer.push_back({.id = saturatingInt(point.x), .message = code, .cmd = IdCommand});
  return true;
}

bool ProductionBuildings::Do(Order& order) {
  switch (order._type) {
    case Order::SERV_SETNEWID:
      return serveRequest();
    case Order::UPGRADE:
      return true;
    case Order::WARFACTORY_CREATEUNIT:
      return createUnit(order);
    case Order::WARFACTORY_MAKE:
    case Order::WARFACTORY_CLOSEDOR:
      return exitOrder(order._type);
    default:
      return Building::Do(order);
  }
}

bool ProductionBuildings::serveRequest() {
  if (ExitBusy() || conveer.empty()) return false;
  const ConveerItem item = conveer.back();
  conveer.pop_back();
  make(item.message, item.id);
  return false;
}

bool ProductionBuildings::exitTick() const {
  return everyNTicks(EventTime, Speed) && EventTime != lastExitTick_;
}

// A restored exit order finds no product: it ends and leaves the building free.
bool ProductionBuildings::createUnit(const Order& order) {
  myUnit* unit = order._atom.get();
  if (!unit || unit != product.get()) {
    if (!product.get()) _busy = false;
    return false;
  }
  indexMake = 0;
  lastExitTick_ = EventTime;
  unit->setPosition(0, ExitStartY);
  unit->setVisible(true);
  addChild(unit->shared_from_this());
  AddOrder(this, Order::WARFACTORY_MAKE);
  return false;
}

// An exit order that finds no product (a restored one) ends and leaves the building free.
bool ProductionBuildings::exitOrder(int32_t code) {
  myUnit* unit = product.get();
  if (!unit) {
    _busy = false;
    return false;
  }
  if (!exitTick()) return true;
  lastExitTick_ = EventTime;
  return code == Order::WARFACTORY_MAKE ? slideOut(*unit) : closeDoor(*unit);
}

bool ProductionBuildings::slideOut(myUnit& unit) {
  ++indexMake;
  if (auto* fighter = dynamic_cast<WARUnit*>(&unit)) fighter->RunFromFactory(indexMake);
  unit.setPosition(unit.x() + exitStep_.x, unit.y() + exitStep_.y);
  if (indexMake < ExitSteps) return true;
  indexMake = 0;
  AddOrder(this, Order::WARFACTORY_CLOSEDOR);
  return false;
}

bool ProductionBuildings::closeDoor(myUnit& unit) {
  indexMake = 0;
  auto kept = std::static_pointer_cast<myUnit>(unit.shared_from_this());
  const double dx = unit.x(), dy = unit.y();
  if (unit.parent() == this) removeChild(&unit);
  product = nullptr;
  AddObjectToScene(kept, saturatingInt(dx), saturatingInt(dy));
  if (WARWorld* world = WARWorld::getInstance())
    world->events().CreateUnit(unit.toString(), IdCommand);
  sendToFlag(unit);
  _busy = false;
  if (!conveer.empty()) {
    const ConveerItem item = conveer.back();
    conveer.pop_back();
    asked_.push_back(item.message);
    AddOrder(nullptr, Order::SERV_SETNEWID, myPoint(item.id, item.message), true);
  }
  return false;
}

void ProductionBuildings::sendToFlag(myUnit& unit) {
  WARWorld* world = this->world();
  const myUnit* rally = flag();
  if (!world || !rally) return;
  const std::optional<myPoint> place = world->GetEmptyPlace(rally, kFlagRing, 0, kFlagClearance);
  if (!place) return;
  auto scatter = [world] { return world->Random()() / kTwoTo32 * 2 * kScatter - kScatter; };
  const double sx = scatter();
  const double sy = scatter();
  unit.AddOrder(nullptr, Order::MOVE, myPoint(place->x + sx, place->y + sy));
}

void ProductionBuildings::RemoveFromScene() {
  dropProduct();
  Building::RemoveFromScene();
}

// A unit still inside was never in the world; it dies through the same bookkeeping as any
// other, so its side gets its army room back and a pooled kind returns to the pool.
void ProductionBuildings::dropProduct() {
  myUnit* unit = product.get();
  product = nullptr;
  if (!unit) return;
  if (unit->parent() == this) removeChild(unit);
  unit->setDead(true);
  MemoryManager::DeleteAndAdd2Cache(unit);
}
