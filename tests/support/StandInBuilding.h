#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Order.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Units/MapObjectNames.h"
#include "Units/MemoryManager.h"
#include "Units/UnitKinds.h"
#include "Units/UnitSettings.h"
#include "platform/Quad.h"

// A finished building for the kinds the factory does not make yet: a square of two cells in the
// building layer, blue for the local side and red for the others, with the health the statistics
// table gives its code. It takes hits like any object and leaves the map when it dies, so the
// mission rules see the death of a ready building.
class StandInBuilding : public myUnit {
 public:
  static constexpr int32_t Size = 64;

  StandInBuilding(int32_t code, int32_t x, int32_t y, int32_t side)
      : myUnit(x, y, 0, 0, Size, Size, side, {}, UnitSettings::GetHealth(side, code)), code_(code) {
    mouseEnabled = true;
    needCircle = true;
    VisibleForRadar = true;
    addChild(std::make_shared<platform::Quad>(Size, Size, side == 1 ? 0x3060C0 : 0xC03030));
  }

  int32_t toString() const override { return code_; }
  bool isBuilding() const override { return true; }
  int32_t GetLayer() const override { return WARWorld::LAYER2; }
  void InsertIntoScene() override {
    myUnit::InsertIntoScene();
    setM_ready(true);
  }
  bool Do(Order& order) override {
    if (order._type != Order::DEAD) return myUnit::Do(order);
    setDead(true);
    return false;
  }

 private:
  int32_t code_;
};

// While it lives, every building kind of the map files that the factory does not make is made as
// a stand-in; the gold mine and the oil patch stay unmade. Build it while no world exists: it asks
// the factory which kinds it makes.
class ScopedStandInBuildings {
 public:
  ScopedStandInBuildings() {
    UnitKinds::RegisterAll();
    for (const MapObjectNames::Row& row : MapObjectNames::table) {
      if (!standsIn(row.code)) continue;
      codes_.push_back(row.code);
      MemoryManager::RegisterKind(row.code, [code = row.code](int32_t x, int32_t y, int32_t side,
                                                              const std::optional<std::string>&) {
        return std::make_shared<StandInBuilding>(code, x, y, side);
      });
    }
  }
  ~ScopedStandInBuildings() {
    for (int32_t code : codes_) MemoryManager::RegisterKind(code, nullptr);
  }
  ScopedStandInBuildings(const ScopedStandInBuildings&) = delete;
  ScopedStandInBuildings& operator=(const ScopedStandInBuildings&) = delete;

 private:
  static bool standsIn(int32_t code) {
    constexpr int32_t kCategory = 0x00F00000;
    constexpr int32_t kBuilding = 0x00100000;
    if ((code & kCategory) != kBuilding || code == MemoryManager::cMiner ||
        code == MemoryManager::cOil)
      return false;
    std::shared_ptr<myUnit> made = MemoryManager::CreateUnit(code, 0, 0, 1);
    if (made) made->Dispose();
    return !made;
  }

  std::vector<int32_t> codes_;
};
