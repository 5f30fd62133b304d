#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Global.h"
#include "Engine/Ground.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Menu/myOptions.h"
#include "Primitives/Soldier.h"
#include "Units/FootSoldierKinds.h"
#include "Units/MemoryManager.h"
#include "assetgen/FrameCounts.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"
#include "support/QueuedOrders.h"

// A headless world of 20 x 20 open cells (the map's edge is rock) with the eight foot soldier
// kinds registered and fake art of the packaged frame counts for each of them.
class SoldierWorld : public FreshStatics {
 protected:
  static constexpr int kHeadings = FrameCounts::kFootHeadings;

  void SetUp() override {
    Global::Scale = 1;
    setGameType(myGameType::GAME_SKIRMISH1_IDC2);
    myAtlases::AddTexture("grass1", platform::Texture::fromSize(32, 32));
    for (const Art& art : kArt) addArt(art);
    FootSoldierKinds::RegisterKinds();
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    container->addChild(world);
    stage.addChild(container);
    world->ground()->LoadMapText(
        TmxText({"grass1.png", "system/buildings_rect.png"},
                {{"g", std::vector<std::string>(20, std::string(20, 'a'))}, {"box", rocks}}),
        "soldiers");
  }
  void TearDown() override { world->Dispose(); }

  void setGameType(int32_t type) {
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "soldiers");
    record->set("GameType", type);
    WARWorld::setOptionsMap(record);
  }

  // A soldier of the kind whose body centre is (cx, cy), in the world.
  Soldier& place(int32_t code, double cx, double cy, int32_t side) {
    const FootSoldierData& row = FootSoldierKinds::Row(code);
    auto unit = MemoryManager::CreateUnit(code, static_cast<int32_t>(cx - 10 - row.width / 2.0),
                                          static_cast<int32_t>(cy - 10 - row.height / 2.0), side);
    world->AddObject(unit);
    return dynamic_cast<Soldier&>(*unit);
  }
  // A soldier that neither watches nor answers a hit nor helps: a target that stands still.
  Soldier& passive(int32_t code, double cx, double cy, int32_t side = 2) {
    Soldier& unit = place(code, cx, cy, side);
    unit.damageDestination = 0;
    return unit;
  }

  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) world->UpdateGame();
  }

  // Rows of the "box" layer: 'b' is rock.
  std::vector<std::string> rocks = std::vector<std::string>(20, std::string(20, '.'));

  platform::Stage stage{1024, 768};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;

 private:
  static void addFrames(const char* prefix, int count) {
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%03d", prefix, i);
      myAtlases::AddTexture(name, platform::Texture::fromSize(4, 4));
    }
  }

 protected:
  // The texture prefixes of each kind's fire, stop, run and death sequences.
  struct Art {
    int32_t code;
    const char* fire;
    const char* stop;
    const char* run;
    const char* death;
  };
  static constexpr Art kArt[] = {
      {MemoryManager::cWarrior, "75a", "78a", "77a", "74a"},
      {MemoryManager::cKnight, "63a", "66a", "65a", "62a"},
      {MemoryManager::cArcher, "54a", "57a", "56a", "53a"},
      {MemoryManager::cVarik, "390a", "393a", "392a", "389a"},
      {MemoryManager::cSkeleton, "97a", "100a", "99a", "96a"},
      {MemoryManager::cBrute, "85a", "88a", "87a", "84a"},
      {MemoryManager::cBerserk, "80a", "83a", "82a", "79a"},
      {MemoryManager::cMolral, "395a", "398a", "397a", "394a"},
  };

 private:
  static void addArt(const Art& art) {
    addFrames(art.stop, kHeadings);
    addFrames(art.run, kHeadings * FrameCounts::kRunPerHeading);
    addFrames(art.fire, kHeadings * FrameCounts::kFirePerHeading);
    addFrames(art.death, kHeadings * FrameCounts::kDeathPerHeading);
  }
};
