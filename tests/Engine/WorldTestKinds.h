#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/myUnit.h"
#include "Units/MemoryManager.h"

// A map object for world tests: any code and layer, a square body, and a hook run after each of
// its order ticks. It walks straight to the point of a MOVE order.
class TestUnit : public myUnit {
 public:
  TestUnit(int32_t code, int32_t layer, double x, double y, int32_t side = 2, int32_t size = 10)
      : myUnit(static_cast<int32_t>(x), static_cast<int32_t>(y), 0, 0, size, size, side),
        code_(code),
        layer_(layer) {
    VisibleForRadar = true;
  }

  int32_t toString() const override { return code_; }
  int32_t GetLayer() const override { return layer_; }
  void Update() override {
    if (log) log->push_back(name());
    if (onTick) onTick(*this);
  }
  bool Do(Order& order) override {
    if (order._type != Order::MOVE || !order._point) return myUnit::Do(order);
    myPoint centre = GetCenterPoint();
    double angle = std::atan2(centre.y - order._point->y, centre.x - order._point->x);
    return MoveAngle(collisionLayer, angle, *order._point, Order::MOVE);
  }
  void Dispose() override {
    ++disposals;
    myUnit::Dispose();
  }

  std::vector<std::string>* log = nullptr;
  std::function<void(TestUnit&)> onTick;
  int disposals = 0;

 private:
  int32_t code_;
  int32_t layer_;
};

inline std::shared_ptr<TestUnit> makeTestUnit(const std::string& name, int32_t code, int32_t layer,
                                              double x, double y, int32_t side = 2) {
  auto unit = std::make_shared<TestUnit>(code, layer, x, y, side);
  unit->setName(name);
  return unit;
}

// Puts a factory row for a test kind in place for the lifetime of the object.
class ScopedKind {
 public:
  ScopedKind(int32_t code, int32_t layer, bool pooled) : code_(code) {
    MemoryManager::RegisterKind(code, [code, layer, pooled](int32_t x, int32_t y, int32_t side,
                                                            const std::optional<std::string>& id) {
      auto unit = std::make_shared<TestUnit>(code, layer, x, y, side);
      unit->ObjectCache = pooled;
      if (id) unit->ID = *id;
      return unit;
    });
  }
  ~ScopedKind() { MemoryManager::RegisterKind(code_, nullptr); }
  ScopedKind(const ScopedKind&) = delete;
  ScopedKind& operator=(const ScopedKind&) = delete;

 private:
  int32_t code_;
};
