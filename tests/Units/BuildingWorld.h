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
#include "Engine/myLayer.h"
#include "Engine/mySeparateImage.h"
#include "Primitives/Building.h"
#include "Primitives/WARUnit.h"
#include "Units/BuildingKinds.h"
#include "Units/FootSoldierKinds.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/EconomyKinds.h"
#include "Units/Other/MapMarkerKinds.h"
#include "assetgen/FrameCounts.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Juggler.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"
#include "support/WalledField.h"

// A headless world of 40 x 40 open cells (the edge is rock) with the building kinds, the foot
// soldiers, the economy and the markers registered, and fake art: ten frames for every building
// sequence, the packaged frame counts for the Warrior and the trees. Construction sequences play on
// the main animation clock, which `play` steps by hand.
class BuildingWorld : public FreshStatics {
 protected:
  static constexpr int kCells = 40;
  static constexpr int kFrames = FrameCounts::kConstructionStages;

  void SetUp() override {
    Global::Scale = 1;
    setGameType(myGameType::GAME_TANK);
    addArt();
    FootSoldierKinds::RegisterKinds();
    MapMarkerKinds::RegisterKinds();
    EconomyKinds::RegisterKinds();
    BuildingKinds::RegisterKinds();
    myUnit::soundPlayer = [this](int32_t id) { sounds.push_back(id); };
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    container->addChild(world);
    stage.addChild(container);
    LoadWalledField(*world, kCells, "buildings");
  }
  void TearDown() override {
    world->Dispose();
    platform::Juggler::main().purge();
  }

  void setGameType(int32_t type) {
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "buildings");
    record->set("GameType", type);
    WARWorld::setOptionsMap(record);
  }

  template <class Kind = Building>
  Kind& place(int32_t code, int32_t x, int32_t y, int32_t side = 1) {
    auto unit = MemoryManager::CreateUnit(code, x, y, side);
    world->AddObject(unit);
    return dynamic_cast<Kind&>(*unit);
  }
  // A building whose construction has ended and whose BUILDDONE has run.
  template <class Kind = Building>
  Kind& ready(int32_t code, int32_t x, int32_t y, int32_t side = 1) {
    Kind& building = place<Kind>(code, x, y, side);
    building.OnBuild();
    tick();
    return building;
  }
  myUnit& soldier(int32_t code, double x, double y, int32_t side) {
    auto unit =
        MemoryManager::CreateUnit(code, static_cast<int32_t>(x), static_cast<int32_t>(y), side);
    world->AddObject(unit);
    return *unit;
  }

  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) world->UpdateGame();
  }
  // Seconds on the animation clock that the construction sequences run on.
  static void play(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) platform::Juggler::main().advanceTime(0.05);
  }

  static void money(int32_t side, double gold, double wood) {
    InformPanel::Increase(gold, InformPanel::PGold, side);
    InformPanel::Increase(wood, InformPanel::PWood, side);
  }
  static double resource(int32_t side, int32_t kind) {
    return InformPanel::GetResource(side, kind);
  }
  static bool hasTech(int32_t side, int32_t bit) {
    return (static_cast<int64_t>(resource(side, InformPanel::PTech)) & bit) != 0;
  }

  static bool listed(const Building& building) {
    const auto& all = Building::GetAllBuildings();
    return std::find(all.begin(), all.end(), &building) != all.end();
  }
  int count(int32_t code) const {
    int n = 0;
    for (const myUnit* unit : world->unitList) n += unit->toString() == code && !unit->Dead();
    return n;
  }
  // "won", "lost" or "none", by the banner the world put up.
  std::string ending() const {
    for (const myUnit* unit : world->unitList) {
      if (unit->ID == "Mission complete") return "won";
      if (unit->ID == "Mission failed") return "lost";
    }
    return "none";
  }

  platform::Stage stage{1024, 768};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;
  std::vector<int32_t> sounds;

 private:
  static void addFrames(const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%03d", prefix.c_str(), i);
      myAtlases::AddTexture(name, platform::Texture::fromSize(8, 8));
    }
  }
  static void addArt() {
    myAtlases::AddTexture("grass1", platform::Texture::fromSize(32, 32));
    // Every building sequence, the dust and the flag.
    for (int key = 100; key <= 320; ++key) addFrames(std::to_string(key) + "a", kFrames);
    addFrames("771a", FrameCounts::kDust);
    for (const char* tree : {"42a", "43a", "44a", "45a", "46a", "47a", "48a", "49a"})
      addFrames(tree, FrameCounts::kTreeStages);
    for (const BuildingData& row : BuildingKinds::All()) {
      myAtlases::AddTexture(row.damage, platform::Texture::fromSize(8, 8));
      for (const char* colour : row.colours)
        myAtlases::AddTexture(colour, platform::Texture::fromSize(8, 8));
    }
    // The Warrior, the unit the tests produce.
    constexpr int kHeadings = FrameCounts::kFootHeadings;
    addFrames("78a", kHeadings);
    addFrames("77a", kHeadings * FrameCounts::kRunPerHeading);
    addFrames("75a", kHeadings * FrameCounts::kFirePerHeading);
    addFrames("74a", kHeadings * FrameCounts::kDeathPerHeading);
  }
};
