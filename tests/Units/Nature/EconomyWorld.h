#pragma once

#include <gtest/gtest.h>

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
#include "Menu/myOptions.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/EconomyKinds.h"
#include "Units/Nature/Tiberium.h"
#include "assetgen/FrameCounts.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Stage.h"

// A headless world of 20 x 20 open cells with the economy's kinds registered and fake art of the
// packaged frame counts: eight-stage trees, the workers' sequences, the footprint's cell pictures.
// The "box" layer marks rock ('b') and water ('c').
class EconomyWorld : public ::testing::Test {
 protected:
  static constexpr int kStages = FrameCounts::kTreeStages;

  void SetUp() override {
    myOptions::ResetDefaults();
    Global::Scale = 1;
    WARWorld::demoMode = false;
    setGameType(myGameType::GAME_SKIRMISH1_IDC2);
    myAtlases::AddTexture("grass1", platform::Texture::fromSize(32, 32));
    for (const char* tree : {"42a", "43a", "44a", "45a", "46a", "47a", "48a", "49a"})
      addFrames(tree, kStages, 50);
    for (const char* cell : {"712a000", "713a000", "714a002"})
      myAtlases::AddTexture(cell, platform::Texture::fromSize(32, 32));
    EconomyKinds::RegisterKinds();
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    container->addChild(world);
    stage.addChild(container);
  }
  void TearDown() override {
    world->Dispose();
    MemoryManager::RegisterKind(MemoryManager::cTiberium, nullptr);
    Tiberium::ResetStatics();
    myAtlases::Reset();
  }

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
