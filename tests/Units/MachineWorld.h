#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Global.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Primitives/Soldier.h"
#include "Units/FootSoldierKinds.h"
#include "Units/MemoryManager.h"
#include "Units/UnitKinds.h"
#include "assetgen/FrameCounts.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Juggler.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"
#include "support/QueuedOrders.h"
#include "support/WalledField.h"

// A headless world of 40 x 40 open cells (the edge is rock) with every kind registered, fake art
// of the packaged frame counts for the siege engines, the airships and four foot soldiers, and
// the sounds recorded.
class MachineWorld : public FreshStatics {
 protected:
  using M = MemoryManager;
  using C = FrameCounts;
  static constexpr int kCells = 40;

  void SetUp() override {
    Global::Scale = 1;
    setGameType(myGameType::GAME_TANK);
    addArt();
    UnitKinds::RegisterAll();
    myUnit::soundPlayer = [this](int32_t id) { sounds.push_back(id); };
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    container->addChild(world);
    stage.addChild(container);
    LoadWalledField(*world, kCells, "machines");
  }
  void TearDown() override {
    if (world) world->Dispose();
    platform::Juggler::main().purge();
  }

  static void setGameType(int32_t type) {
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "machines");
    record->set("GameType", type);
    WARWorld::setOptionsMap(record);
  }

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
  static void moveCentre(myUnit& unit, double cx, double cy) {
    const myPoint centre = unit.GetCenterPoint();
    unit.setPosition(unit.x() + cx - centre.x, unit.y() + cy - centre.y);
  }

  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) world->UpdateGame();
  }

  bool listed(const myUnit& unit) const {
    return std::find(world->unitList.begin(), world->unitList.end(), &unit) !=
           world->unitList.end();
  }
  std::size_t countOf(int32_t code) const {
    return static_cast<std::size_t>(
        std::count_if(world->unitList.begin(), world->unitList.end(),
                      [code](const myUnit* unit) { return unit->toString() == code; }));
  }

  platform::Stage stage{1024, 768};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;
  std::vector<int32_t> sounds;

 private:
  using T = myTranslator;

  static void addFrames(const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%03d", prefix.c_str(), i);
      myAtlases::AddTexture(name, platform::Texture::fromSize(8, 8));
    }
  }
  static void addArt() {
    myAtlases::AddTexture("grass1", platform::Texture::fromSize(8, 8));
    for (const char* track : {T::unitsHumBallistaBase_, T::unitsHumBallistaBase2_,
                              T::unitsNecrCatapultBase_, T::unitsNecrCatapultBase2_})
      addFrames(track, C::kVehicleHeadings);
    addFrames(T::unitsHumBallistaFire_, C::kVehicleHeadings * C::kBallistaFirePerHeading);
    addFrames(T::unitsNecrCatapultFire_, C::kVehicleHeadings * C::kCatapultFirePerHeading);
    for (const char* body : {T::unitsHumAirshipBase_, T::unitsHumAirshipShadow_,
                             T::unitsNecrNairshipBase_, T::unitsNecrNairshipShadow_})
      addFrames(body, C::kAirshipHeadings);
    for (const char* bullet : {T::bullettwrarrow, T::bulletcore2, T::explosionbul00})
      myAtlases::AddTexture(bullet, platform::Texture::fromSize(8, 8));
    // The stop, run, fire and death sequences of the Warrior, the Knight, the Archer and the
    // Skeleton.
    for (const auto& [stop, run, fire, death] :
         {std::array<const char*, 4>{"78a", "77a", "75a", "74a"},
          std::array<const char*, 4>{"66a", "65a", "63a", "62a"},
          std::array<const char*, 4>{"57a", "56a", "54a", "53a"},
          std::array<const char*, 4>{"100a", "99a", "97a", "96a"}}) {
      addFrames(stop, C::kFootHeadings);
      addFrames(run, C::kFootHeadings * C::kRunPerHeading);
      addFrames(fire, C::kFootHeadings * C::kFirePerHeading);
      addFrames(death, C::kFootHeadings * C::kDeathPerHeading);
    }
  }
};
