#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "Engine/Global.h"
#include "Engine/Ground.h"
#include "Engine/MissionRecord.h"
#include "Engine/UnitHandle.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Units/MemoryManager.h"
#include "Units/UnitKinds.h"
#include "Units/WorkerUnit.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Juggler.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"

// A headless world playing a shipped map with the packaged art, so that buildings finish their
// construction and soldiers strike as in the game, without drawing a frame. It keeps a tally of
// the fighting units each side ever had, so a test can tell how many fell.
class ShippedMapWorld : public FreshStatics {
 protected:
  void TearDown() override {
    if (world) world->Dispose();
    platform::Juggler::main().purge();
  }

  void start(std::shared_ptr<MissionRecord> record) {
    loadArt();
    UnitKinds::RegisterAll();
    Global::Scale = 1;
    WARWorld::setOptionsMap(std::move(record));
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    container->addChild(world);
    stage.addChild(container);
    world->ground()->LoadMap();
  }

  // One frame of the game: a tick, then the animation clock.
  void tick() {
    world->UpdateGame();
    platform::Juggler::main().advanceTime(1.0 / 30);
    if (world->EventTime % kTallyTicks == 0) tally();
  }

  struct Side {
    int soldiers = 0;
    int workers = 0;
    int buildings = 0;
  };
  Side census(int32_t side) const {
    Side count;
    for (const myUnit* unit : world->unitList) {
      if (unit->IdCommand != side || unit->Dead()) continue;
      if (dynamic_cast<const WorkerUnit*>(unit))
        ++count.workers;
      else if (unit->isWarUnit())
        ++count.soldiers;
      else if (unit->isBuilding() && unit->m_ready())
        ++count.buildings;
    }
    return count;
  }
  bool wipedOut(int32_t side) const {
    const Side count = census(side);
    return count.soldiers + count.workers + count.buildings == 0;
  }
  // The side's fighting units seen so far that are no more.
  int fallen(int32_t side) {
    tally();
    const auto& seen = seen_[side];
    return static_cast<int>(std::count_if(seen.begin(), seen.end(), [](const UnitHandle& unit) {
      return !unit.get() || unit.get()->Dead();
    }));
  }
  // The side's buildings of the code, finished or not.
  int count(int32_t code, int32_t side) const {
    return static_cast<int>(
        std::count_if(world->unitList.begin(), world->unitList.end(), [&](const myUnit* unit) {
          return unit->toString() == code && unit->IdCommand == side && !unit->Dead();
        }));
  }

  platform::Stage stage{1280, 720};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1280, 720);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;

 private:
  static constexpr int kTallyTicks = 30;
  static constexpr int kArtFiles = 100;

  static void loadArt() {
    platform::Juggler loading;
    myAtlases store(loading);
    for (int file = 0; file < kArtFiles; ++file) loading.advanceTime(0.1);
  }
  void tally() {
    for (myUnit* unit : world->unitList) {
      if (!unit->isWarUnit() || unit->Dead()) continue;
      auto& seen = seen_[unit->IdCommand];
      if (std::find(seen.begin(), seen.end(), UnitHandle(unit)) == seen.end()) seen.push_back(unit);
    }
  }

  std::map<int32_t, std::vector<UnitHandle>> seen_;
};
