/*
 * Answers where units are and who is near, and uses those answers to place new ones. Circle
 * queries turn a mask into a list of layers, ask each existing layer in turn and join the results,
 * so layer order decides which unit comes first. The choice of a first enemy and the search for
 * free ground are built on these queries. Panel messages for new buildings run through
 * InsertBuilding, which adds the unit to the world and then looks for a free spot in widening
 * circles.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/AI/EnemyAI.h"
#include "Engine/Ground.h"
#include "Engine/Numbers.h"
#include "Engine/Order.h"
#include "Engine/WARWorld.h"
#include "Engine/myLayer.h"
#include "Engine/myUnit.h"
#include "Primitives/ProductionBuildings.h"
#include "Units/MemoryManager.h"
#include "Units/UnitMask.h"

namespace {

void append(std::vector<myUnit*>& into, const std::vector<myUnit*>& found) {
  into.insert(into.end(), found.begin(), found.end());
}

// The layers of one family of circle queries, in the order their results are joined.
std::vector<int32_t> aroundLayers(int32_t mask) {
  std::vector<int32_t> codes;
  if (mask & WARWorld::LAYER0) codes.push_back(WARWorld::LAYER0);
  if (mask & 1) codes.insert(codes.end(), {WARWorld::LAYER1, WARWorld::LAYER3});
  if (mask & 2) {
    codes.push_back(WARWorld::LAYER2);
    if (!(mask & 1)) codes.push_back(WARWorld::LAYER3);
  }
  if (mask & 4) codes.push_back(WARWorld::LAYER4);
  return codes;
}

// Unlike aroundLayers, each layer needs its own bit, and LAYER4 is never searched whatever the
// mask says.
std::vector<int32_t> commandLayers(int32_t mask) {
  std::vector<int32_t> codes;
  for (int32_t code : {WARWorld::LAYER0, WARWorld::LAYER1, WARWorld::LAYER2, WARWorld::LAYER3})
    if (mask & code) codes.push_back(code);
  return codes;
}

// Same class first, else the last of a lower class, else the first found.
myUnit* preferredEnemy(const std::vector<myUnit*>& candidates, int32_t armour) {
  // For armour 3, candidates of class 5, 2 and 1 yield the one of class 1, as a later lower class
  // replaces an earlier one; classes 5 and 4 yield the 5.
  myUnit* lower = nullptr;
  for (myUnit* candidate : candidates) {
    if (candidate->TypeArmor() == armour) return candidate;
    if (candidate->TypeArmor() < armour) lower = candidate;
  }
  if (lower) return lower;
  return candidates.empty() ? nullptr : candidates.front();
}

}  // namespace

bool WARWorld::SwapUnit(myUnit* object, int32_t oldCode, int32_t newCode) {
  if (!object || oldCode == newCode) return true;
  // The layer may hold the last reference, so this one keeps the object alive between its removal
  // and its insertion into the new layer.
  std::shared_ptr<myUnit> kept = std::static_pointer_cast<myUnit>(object->shared_from_this());
  for (const auto& layer : layers_)
    if (layer && object->parent() == layer.get()) layer->removeChild(object);
  // The first layer in this order whose bit is set takes the object and the loop stops, so a code
  // with several bits still gives it one parent.
  for (int32_t code : {LAYER0, LAYER1, LAYER2, LAYER3, LAYER4}) {
    if (!(newCode & code)) continue;
    if (myLayer* layer = layerOf(code)) layer->addChild(kept);
    break;
  }
  return true;
}

// LAYER0 is left out, and LAYER4 is joined before LAYER3, so callers get the units in that order.
std::vector<myUnit*> WARWorld::GetUnits(double x0, double y0, double x1, double y1) const {
  std::vector<myUnit*> found;
  for (int32_t code : {LAYER1, LAYER2, LAYER4, LAYER3})
    if (myLayer* layer = layerOf(code)) append(found, layer->GetUnits(x0, y0, x1, y1));
  return found;
}

std::vector<myUnit*> WARWorld::GetUnitsRadar() const {
  std::vector<myUnit*> found;
  // The result of toString() serves as a set of kind bits here, not as text.
  for (myUnit* unit : unitList)
    if (unit->toString() & (UnitMask::BUILDING | UnitMask::MASK_WARUNITS)) found.push_back(unit);
  return found;
}

std::vector<myUnit*> WARWorld::GetUnitsArountType(int32_t mask, const myUnit* context,
                                                  const std::optional<myPoint>& point,
                                                  double radius, int32_t code) const {
  std::vector<myUnit*> found;
  for (int32_t layerCode : aroundLayers(mask))
    if (myLayer* layer = layerOf(layerCode))
      append(found, layer->GetUnitsArountType(context, point, radius, code));
  return found;
}

std::vector<myUnit*> WARWorld::GetEnemyUnitsArountType(int32_t mask, const myUnit* context,
                                                       double radius) const {
  std::vector<myUnit*> found;
  for (int32_t layerCode : aroundLayers(mask))
    if (myLayer* layer = layerOf(layerCode))
      append(found, layer->GetEnemyUnitsArountType(context, radius));
  return found;
}

std::vector<myUnit*> WARWorld::GetUnitsArountTypeCMD(int32_t mask, const myUnit* context,
                                                     const std::optional<myPoint>& point,
                                                     double radius, int32_t code,
                                                     int32_t side) const {
  std::vector<myUnit*> found;
  for (int32_t layerCode : commandLayers(mask))
    if (myLayer* layer = layerOf(layerCode))
      append(found, layer->GetUnitsArountTypeCMD(context, point, radius, code, side));
  return found;
}

std::vector<myUnit*> WARWorld::GetEnemyUnitsArountTypeP(int32_t side, int32_t mask,
                                                        const myPoint& point, double radius) const {
  std::vector<myUnit*> found;
  for (int32_t layerCode : commandLayers(mask))
    if (myLayer* layer = layerOf(layerCode))
      append(found, layer->GetEnemyUnitsArountP(side, point, radius));
  return found;
}

std::vector<myUnit*> WARWorld::GetUnitAround(int32_t mask, const myUnit* unit, double radius,
                                             int32_t side) const {
  return GetUnitsArountTypeCMD(mask, unit, std::nullopt, radius, MemoryManager::cAnyUnit, side);
}

// The first of the nearest in layer order wins, as in a walk of every child with a strict test.
myUnit* WARWorld::GetNearestEnemy(const myUnit& hunter, int32_t mask, double radius) const {
  const myPoint centre = hunter.GetCenterPoint();
  myUnit* nearest = nullptr;
  // Starting at the radius means a hit must be strictly closer than it, and the value carries over
  // from layer to layer, so a later layer wins only with a strictly shorter length.
  double best = radius;
  for (int32_t layerCode : aroundLayers(mask)) {
    const myLayer* layer = layerOf(layerCode);
    if (!layer) continue;
    myUnit* found = nullptr;
    auto visit = [&](myUnit& unit) {
      if (!hunter.isEnemy(unit) || !unit.testArround) return;
      const myPoint seen = unit.GetCenterPoint(false);
      const double cx = centre.x - seen.x, cy = centre.y - seen.y;
      // The cheap test on each axis discards distant units before the square root is taken.
      if (std::abs(cx) >= radius || std::abs(cy) >= radius) return;
      if (!(std::sqrt(cx * cx + cy * cy) < radius)) return;
      // Range is judged with the centre from GetCenterPoint(false), but closeness is ranked with
      // this one, on whole-pixel differences. The two must not be merged, as equal lengths and
      // their tie rule depend on the whole numbers.
      const myPoint other = unit.GetCenterPoint();
      const double dx = saturatingInt(centre.x - other.x);
      const double dy = saturatingInt(centre.y - other.y);
      const double length = std::sqrt(dx * dx + dy * dy);
      // Units are visited outward from the hunter, not in layer order, so on equal lengths the
      // lower rank has to be preferred explicitly. The tie applies only within a layer, because
      // found starts empty for each one.
      if (length < best ||
          (found && length == best && unit.layerSlot.rank < found->layerSlot.rank)) {
        best = length;
        found = &unit;
      }
    };
    // A whole-pixel length is at most 1.5 below the true distance, so a ring that far beyond
    // the best may still hold an equal one earlier in the layer; a pixel more for rounding.
    // The hunter's own side and its allies are passed over unread.
    layer->forEachOutward(
        centre,
        LayerGrid::choosingSides(visit, [&](int32_t side) { return hunter.isEnemyCMD(side); }),
        [&](double reach) { return reach - 1 < radius && reach - 2.5 <= best; });
    if (found) nearest = found;
  }
  return nearest;
}

myUnit* WARWorld::GetFirstEnemy(const myUnit* unit, double radius, int32_t mask) const {
  if (!unit) return nullptr;
  return preferredEnemy(GetEnemyUnitsArountType(mask, unit, radius), unit->TypeArmor());
}

// This goes through commandLayers, so the same mask can search other layers than in GetFirstEnemy,
// which uses aroundLayers.
myUnit* WARWorld::GetFirstEnemyP(int32_t side, const myPoint& point, double radius, int32_t mask,
                                 int32_t armour) const {
  return preferredEnemy(GetEnemyUnitsArountTypeP(side, mask, point, radius), armour);
}

std::optional<myPoint> WARWorld::GetEmptyPlace(const myUnit* unit, double radius, double start,
                                               double clearance, double step) const {
  Ground* map = ground();
  // A step that never reaches a full turn would never end.
  if (!unit || !map || !(step > 0)) return std::nullopt;
  const myPoint c = unit->GetCenterPoint();
  // Candidates must lie strictly inside these limits, which keep the unit's own _DDX and _DDY away
  // from the map edges.
  const int32_t minX = unit->_DDX, maxX = map->right - unit->_DDX;
  const int32_t minY = unit->_DDY, maxY = map->down - unit->_DDY;
  // The circle is sampled from angle start in increments of step, and the first free point wins. A
  // step of 1 radian tries seven angles, 0 to 6, since 7 exceeds a full turn.
  for (double a = 0; a < 2 * std::numbers::pi; a += step) {
    const double x = c.x + std::cos(a + start) * radius;
    if (!(minX < x && x < maxX)) continue;
    const double y = c.y + std::sin(a + start) * radius;
    if (!(minY < y && y < maxY)) continue;
    std::vector<myUnit*> near =
        GetUnitsArountType(15, unit, myPoint(x, y), clearance, MemoryManager::cAnyUnit);
    // The unit may already stand in a layer, as in InsertBuilding, so finding itself must not
    // count as an obstacle.
    const bool alone = std::all_of(near.begin(), near.end(),
                                   [unit](const myUnit* other) { return other == unit; });
    // The ground is asked by cell, hence the division. The point handed back is 16 less on both
    // axes than the one tested.
    if (alone &&
        map->IsEmptyBox(saturatingInt(x / Ground::CellSize), saturatingInt(y / Ground::CellSize)))
      return myPoint(x - 16, y - 16);
  }
  return std::nullopt;
}

myUnit* WARWorld::GetUnitIndex(int32_t index) const {
  auto listed = std::find_if(unitList.begin(), unitList.end(),
                             [index](const myUnit* unit) { return unit->ItemIndex() == index; });
  // A dead unit is not returned, but the search then goes on among rudaList, where only positive
  // indexes are looked up.
  if (listed != unitList.end() && !(*listed)->Dead()) return *listed;
  if (index <= 0) return nullptr;
  for (myUnit* tree : rudaList) {
    if (tree->ItemIndex() == index) return tree;
  }
  return nullptr;
}

// Returns true only when a production building took the order. Inserting a building still returns
// false.
bool WARWorld::PanelMessage(int32_t id, int32_t code, int32_t side, int32_t value, int32_t index) {
  if (side == IdCommand) {
    for (std::size_t i = 0; i < enemys.size(); ++i) enemys[i]->PanelMessage(id, code, side);
  }
  if (id >= 1 && id <= 99) {
    InsertBuilding(MemoryManager::CreateUnit(this, code, 0, 0, side), value);
    return false;
  }
  // Identifiers -9 to -1 and -200 to -100 address a factory; 0 or -50, for instance, falls through
  // to false.
  const bool unitOrder = (id >= -9 && id <= -1) || (id >= -200 && id <= -100);
  if (!unitOrder || index == -1) return false;
  // The cast gives null both for an unknown index and for a unit that produces nothing.
  auto* factory = dynamic_cast<ProductionBuildings*>(GetUnitIndex(index));
  if (!factory) return false;
  factory->PanelMessage(id, code, value);
  return true;
}

void WARWorld::InsertBuilding(std::shared_ptr<myUnit> building, int32_t price) {
  if (!building) return;
  // The pointer is taken before the move empties building; the steps below reach the unit through
  // it.
  myUnit* placed = building.get();
  AddObject(std::move(building));
  // Integer division rounds down, so a price of 75 gives 37.
  placed->SellCost = price / 2;
  const myPoint centre = GetCenterPoint();
  placed->setPosition(centre.x - 150, centre.y - 150);
  constexpr int kTries = 21;
  // Circles of radius 15, 30 and so on up to 315 are tried around the unit, which moves only once
  // a place is found. If none is free, it keeps its starting position and still receives
  // BUILDPLACE.
  for (int i = 1; i <= kTries; ++i) {
    if (auto free = GetEmptyPlace(placed, 15.0 * i)) {
      placed->setPosition(free->x, free->y);
      break;
    }
  }
  placed->AddOrder(nullptr, Order::BUILDPLACE);
}

std::shared_ptr<myUnit> WARWorld::AddUnitFromGround(const std::string& name, int32_t x, int32_t y,
                                                    int32_t side,
                                                    const std::optional<std::string>& id) {
  const int32_t code = MemoryManager::GetUnitTypeCode(name);
  if (code == MemoryManager::cAnyUnit) return nullptr;
  const int32_t top = code == MemoryManager::cTiberium ? y + Ground::CellSize : y;
  std::shared_ptr<myUnit> unit = MemoryManager::CreateUnit(this, code, x, top, side, id);
  if (!unit) return nullptr;
  unit->restoreFlag = true;
  // Apart from "surprise", a unit is raised by its height, so one at y 200 with height 48 ends at
  // 152. When the height is 0, _DY plus _DDY stands in for it.
  if (name != "surprise") {
    double lift = unit->height();
    if (lift == 0) lift = static_cast<double>(unit->_DY) + unit->_DDY;
    unit->setY(unit->y() - lift);
  }
  unit->AddOrder(nullptr, Order::RESTORE);
  AddObject(unit);
  return unit;
}

void WARWorld::AddUnitFromGroundMultiplayer(int32_t order, const std::string& name, int32_t x,
                                            int32_t y, int32_t side, int32_t code) {
  // The name is looked up only when code is -1. No unit is created here: the request goes to the
  // sink, and a type of 0 or less sends nothing.
  const int32_t type = code == -1 ? MemoryManager::GetUnitTypeCode(name) : code;
  if (type > 0) sink_->SendCustomOrder(order, type, x, y, side);
}
