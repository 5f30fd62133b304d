#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/WARWorld.h"
#include "Primitives/Soldier.h"
#include "Units/FootSoldierKinds.h"
#include "Units/MemoryManager.h"
#include "assetgen/FrameCounts.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "support/KindWorld.h"
#include "support/QueuedOrders.h"

// A headless world of 40 x 40 open cells (the edge is rock) with every kind registered, fake art
// of the packaged frame counts for the siege engines, the airships and four foot soldiers, and
// the sounds recorded.
class MachineWorld : public KindWorld {
 protected:
  using C = FrameCounts;

  MachineWorld() : KindWorld("machines") {}

  // A unit of the code whose body centre is (cx, cy), in the world.
  template <class Kind>
  Kind& place(int32_t code, double cx, double cy, int32_t side) {
    auto unit = MemoryManager::CreateUnit(code, 0, 0, side);
    moveCentre(*unit, cx, cy);
    world->AddObject(unit);
    return dynamic_cast<Kind&>(*unit);
  }
  Soldier& soldier(int32_t code, double cx, double cy, int32_t side) {
    return place<Soldier>(code, cx, cy, side);
  }
  // A soldier that neither fights back nor watches, and that many hits do not kill.
  Soldier& target(int32_t code, double cx, double cy, int32_t side = 2) {
    Soldier& unit = soldier(code, cx, cy, side);
    unit.damageDestination = 0;
    unit.EchoOFF();
    unit.myHealth.MaxHealth = unit.myHealth.CurrentHealth = 1e6;
    return unit;
  }
  std::size_t countOf(int32_t code) const {
    return static_cast<std::size_t>(
        std::count_if(world->unitList.begin(), world->unitList.end(),
                      [code](const myUnit* unit) { return unit->toString() == code; }));
  }

 private:
  using T = myTranslator;

  void addArt() override {
    addPicture("grass1");
    for (const char* track : {T::unitsHumBallistaBase_, T::unitsHumBallistaBase2_,
                              T::unitsNecrCatapultBase_, T::unitsNecrCatapultBase2_})
      addFrames(track, C::kVehicleHeadings);
    addFrames(T::unitsHumBallistaFire_, C::kVehicleHeadings * C::kBallistaFirePerHeading);
    addFrames(T::unitsNecrCatapultFire_, C::kVehicleHeadings * C::kCatapultFirePerHeading);
    for (const char* body : {T::unitsHumAirshipBase_, T::unitsHumAirshipShadow_,
                             T::unitsNecrNairshipBase_, T::unitsNecrNairshipShadow_})
      addFrames(body, C::kAirshipHeadings);
    for (const char* bullet : {T::bullettwrarrow, T::bulletcore2, T::explosionbul00})
      addPicture(bullet);
    addFootSoldiers();
  }
};
