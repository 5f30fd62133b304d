#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Global.h"
#include "Engine/Ground.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Primitives/Building.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/EconomyKinds.h"
#include "Units/Nature/Miner.h"
#include "Units/Nature/Tiberium.h"
#include "Units/WorkerKinds.h"
#include "Units/WorkerUnit.h"
#include "assetgen/FrameCounts.h"
#include "framework/SocketCommandSink.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"

// A finished castle of two by two cells for the workers to unload at.
class TestCastle : public Building {
 public:
  static constexpr int32_t Size = 64;

  TestCastle(int32_t code, int32_t x, int32_t y, int32_t side)
      : Building(x, y, 0, 0, Size, Size, side), code_(code) {
    needCircle = false;
  }
  int32_t toString() const override { return code_; }

 private:
  int32_t code_;
};

// A headless world of 20 x 20 open cells with the economy's kinds registered and fake art of the
// packaged frame counts: eight-stage trees, the workers' sequences, the mine's, the footprint's
// cell pictures. The "box" layer marks rock ('b') and water ('c').
class EconomyWorld : public FreshStatics {
 protected:
  static constexpr int kStages = FrameCounts::kTreeStages;
  static constexpr int kHeadings = FrameCounts::kFootHeadings;

  void SetUp() override {
    Global::Scale = 1;
    setGameType(myGameType::GAME_SKIRMISH1_IDC2);
    myAtlases::AddTexture("grass1", platform::Texture::fromSize(32, 32));
    for (const char* tree : {"42a", "43a", "44a", "45a", "46a", "47a", "48a", "49a"})
      addFrames(tree, kStages, 50);
    for (const char* cell : {"712a000", "713a000", "714a002"})
      myAtlases::AddTexture(cell, platform::Texture::fromSize(32, 32));
    // Each faction's walk, walk with gold, walk with wood, stand, strokes and death.
    for (const auto& art : {std::array{"70a", "71a", "72a", "73a", "68a", "67a"},
                            std::array{"104a", "105a", "106a", "107a", "102a", "101a"}}) {
      for (int i = 0; i < 3; ++i) addFrames(art[i], kHeadings * FrameCounts::kRunPerHeading);
      addFrames(art[3], kHeadings);
      addFrames(art[4], kHeadings * FrameCounts::kWorkPerHeading);
      addFrames(art[5], kHeadings * FrameCounts::kDeathPerHeading);
    }
    addFrames("235a", FrameCounts::kWorkLoop, 100);
    addFrames("236a", FrameCounts::kConstructionStages, 100);
    EconomyKinds::RegisterKinds();
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    // Orders leave through the socket, as in the game, so that a test can read what it got.
    world->setCommandSink(&SocketCommandSink::shared());
    container->addChild(world);
    stage.addChild(container);
  }
  void TearDown() override { world->Dispose(); }

  // Loads the map with the current `box` rows.
  void loadMap() {
    world->ground()->LoadMapText(
        TmxText({"grass1.png", "system/buildings_rect.png", "system/water_rect.png"},
                {{"g", std::vector<std::string>(20, std::string(20, 'a'))}, {"box", box}}),
        "economy");
  }

  void setGameType(int32_t type) {
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "economy");
    record->set("GameType", type);
    WARWorld::setOptionsMap(record);
  }

  Tiberium& tree(double x, double y) {
    auto unit = MemoryManager::CreateUnit(MemoryManager::cTiberium, static_cast<int32_t>(x),
                                          static_cast<int32_t>(y), 10);
    world->AddObject(unit);
    return dynamic_cast<Tiberium&>(*unit);
  }
  // A tree that has grown to its full stage.
  Tiberium& fullTree(double x, double y) {
    Tiberium& made = tree(x, y);
    tick(2 * (made.maxIndex() - 1));
    return made;
  }

  // A worker of the kind whose body centre is (cx, cy), in the world.
  WorkerUnit& worker(int32_t code, double cx, double cy, int32_t side = 1) {
    auto unit = MemoryManager::CreateUnit(code, static_cast<int32_t>(cx - 20),
                                          static_cast<int32_t>(cy - 20), side);
    world->AddObject(unit);
    return dynamic_cast<WorkerUnit&>(*unit);
  }
  // A finished gold mine whose body centre is (cx, cy).
  Miner& mine(double cx, double cy) {
    auto unit = MemoryManager::CreateUnit(MemoryManager::cMiner, static_cast<int32_t>(cx - 50),
                                          static_cast<int32_t>(cy - 50), -1);
    world->AddObject(unit);
    auto& made = dynamic_cast<Miner&>(*unit);
    made.OnBuild();
    return made;
  }
  // A finished castle of the code whose body centre is (cx, cy).
  TestCastle& castle(int32_t code, double cx, double cy, int32_t side = 1) {
    auto unit = std::make_shared<TestCastle>(code, static_cast<int32_t>(cx - 32),
                                             static_cast<int32_t>(cy - 32), side);
    world->AddObject(unit);
    unit->OnBuild();
    return *unit;
  }
  // Ticks until `done` holds, at most `limit`; the ticks taken.
  template <class Done>
  int tickUntil(Done&& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      tick();
    }
    return -1;
  }

  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) world->UpdateGame();
  }

  // Rows of the "box" layer: 'b' is rock, 'c' water.
  std::vector<std::string> box = std::vector<std::string>(20, std::string(20, '.'));

  platform::Stage stage{1024, 768};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;

  static void addFrames(const char* prefix, int count, int size = 4) {
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%03d", prefix, i);
      myAtlases::AddTexture(name, platform::Texture::fromSize(size, size));
    }
  }
};
