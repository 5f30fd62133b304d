#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Engine/myLayer.h"
#include "Engine/myUnit.h"

// The world's queries as a walk of every child, as they were before the layers kept a place
// index: the reference the index is held against.
namespace fullscan {

// The layers of the circle queries by mask, in the order their results are joined.
inline std::vector<int32_t> aroundLayers(int32_t mask) {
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

inline bool inCircle(const myUnit& unit, const myPoint& centre, double radius) {
  const myPoint c = unit.GetCenterPoint(false);
  const double dx = centre.x - c.x, dy = centre.y - c.y;
  if (std::abs(dx) >= radius || std::abs(dy) >= radius) return false;
  return std::sqrt(dx * dx + dy * dy) < radius;
}

// The reference: every child of the named layers in child order.
template <class Keep>
std::vector<myUnit*> scan(const WARWorld& world, const std::vector<int32_t>& layers, Keep keep) {
  std::vector<myUnit*> found;
  for (int32_t code : layers)
    if (const myLayer* layer = world.layerOf(code))
      layer->forEachUnit([&](myUnit& unit) {
        if (keep(unit)) found.push_back(&unit);
      });
  return found;
}

inline myUnit* scannedNearest(const WARWorld& world, const myUnit& hunter, int32_t mask,
                              double radius) {
  const myPoint centre = hunter.GetCenterPoint();
  myUnit* nearest = nullptr;
  double best = radius;
  for (myUnit* unit : scan(world, aroundLayers(mask), [&](const myUnit& unit) {
         return hunter.isEnemy(unit) && unit.testArround && inCircle(unit, centre, radius);
       })) {
    const myPoint other = unit->GetCenterPoint();
    const double dx = saturatingInt(centre.x - other.x);
    const double dy = saturatingInt(centre.y - other.y);
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length < best) {
      best = length;
      nearest = unit;
    }
  }
  return nearest;
}

// The order walk as it was before the layers passed resting objects over: every child by index.
inline void walkEveryChild(myLayer& layer) {
  for (int i = 0; i < layer.numChildren(); ++i) {
    myUnit* unit = layer.unitAt(i);
    if (!unit) continue;
    const std::shared_ptr<platform::DisplayObject> held = layer.getChildPtrAt(i);
    unit->DoOrders();
  }
}

inline std::string names(const std::vector<myUnit*>& units) {
  std::string text;
  for (const myUnit* unit : units) text += (text.empty() ? "" : " ") + unit->name();
  return text;
}

}  // namespace fullscan
