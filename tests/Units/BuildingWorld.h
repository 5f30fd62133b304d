#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Ground.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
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
#include "support/KindWorld.h"

// A headless world of 40 x 40 open cells (the edge is rock) with the building kinds, the foot
// soldiers, the economy and the markers registered, and fake art: ten frames for every building
// sequence, the packaged frame counts for the Warrior and the trees. Construction sequences play on
// the main animation clock, which `play` steps by hand.
class BuildingWorld : public KindWorld {
 protected:
  static constexpr int kFrames = FrameCounts::kConstructionStages;

  BuildingWorld() : KindWorld("buildings") {}

  void registerKinds() override {
    FootSoldierKinds::RegisterKinds();
    MapMarkerKinds::RegisterKinds();
    EconomyKinds::RegisterKinds();
    BuildingKinds::RegisterKinds();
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

 private:
  void addArt() override {
    addPicture("grass1", 32);
    // Every building sequence, the dust and the flag.
    for (int key = 100; key <= 320; ++key) addFrames(std::to_string(key) + "a", kFrames);
    addFrames("771a", FrameCounts::kDust);
    for (const char* tree : {"42a", "43a", "44a", "45a", "46a", "47a", "48a", "49a"})
      addFrames(tree, FrameCounts::kTreeStages);
    for (const BuildingData& row : BuildingKinds::All()) {
      addPicture(row.damage);
      for (const char* colour : row.colours) addPicture(colour);
    }
    // The Warrior, the unit the tests produce.
    addFootSoldier("78a", "77a", "75a", "74a");
  }
};
