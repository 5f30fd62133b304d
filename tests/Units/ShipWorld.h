#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Ground.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/mySeparateImage.h"
#include "Primitives/Ship.h"
#include "Primitives/Soldier.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Oil.h"
#include "Units/ShipKinds.h"
#include "Units/ShipyardKind.h"
#include "Units/TankerUnit.h"
#include "Units/Warship.h"
#include "assetgen/FrameCounts.h"
#include "img/atlas/code/myAtlases.h"
#include "pathfinding/AStarMapVO.h"
#include "support/KindWorld.h"

// A headless world of 40 x 40 cells whose edge is rock: land on the columns left of
// `kShoreColumn`, water from there on. Every kind is registered, with fake art of the packaged
// frame counts for the ships, the shipyards, the oil patch, the stone core and the Warrior.
// Sounds are recorded.
class ShipWorld : public KindWorld {
 protected:
  static constexpr int kShoreColumn = 20;
  static constexpr double kShoreX = kShoreColumn * Ground::CellSize;

  ShipWorld() : KindWorld("ships") {}

  void layField() override { loadMap(kShoreColumn); }

  // Land left of `shore`, water from it on; a shore beyond the map gives land only.
  void loadMap(int shore) {
    std::vector<std::string> box(kCells, std::string(kCells, '.'));
    for (int row = 0; row < kCells; ++row) {
      for (int column = 0; column < kCells; ++column) {
        const bool edge = row == 0 || column == 0 || row == kCells - 1 || column == kCells - 1;
        box[row][column] = edge ? 'b' : column >= shore ? 'c' : '.';
      }
    }
    world->ground()->LoadMapText(
        TmxText({"grass1.png", "system/buildings_rect.png", "system/water_rect.png"},
                {{"g", std::vector<std::string>(kCells, std::string(kCells, 'a'))}, {"box", box}}),
        "ships");
    myUnit::m_Left = myUnit::m_Top = 0;
    myUnit::m_Rigt = myUnit::m_Bottom = kCells * Ground::CellSize;
    ++myUnit::scrollVersion;
  }
  // Opens the water cell under a map point.
  void openWater(const myPoint& point) {
    world->ground()->waterGrid()->Occupied(point.tX(), point.tY(), false);
  }

  // A ship whose body centre is (cx, cy).
  template <class Kind = Ship>
  Kind& ship(int32_t code, double cx, double cy, int32_t side = 1) {
    const ShipData& row = ShipKinds::Row(code);
    auto unit = MemoryManager::CreateUnit(code, static_cast<int32_t>(cx - row.width / 2.0),
                                          static_cast<int32_t>(cy - row.height / 2.0), side);
    world->AddObject(unit);
    return dynamic_cast<Kind&>(*unit);
  }
  // A shipyard whose corner is at (x, y), finished and its BUILDDONE run unless asked otherwise.
  ShipyardKind& yard(int32_t code, int32_t x, int32_t y, int32_t side = 1, bool finished = true) {
    auto unit = MemoryManager::CreateUnit(code, x, y, side);
    world->AddObject(unit);
    auto& made = dynamic_cast<ShipyardKind&>(*unit);
    if (finished) {
      made.OnBuild();
      tick(2);
    }
    return made;
  }
  Oil& oil(int32_t x, int32_t y) {
    auto unit = MemoryManager::CreateUnit(M::cOil, x, y, 10);
    world->AddObject(unit);
    return dynamic_cast<Oil&>(*unit);
  }
  // A Warrior that neither fights back nor watches, and does not die of a few hits.
  Soldier& target(double cx, double cy, int32_t side = 2) {
    auto unit = MemoryManager::CreateUnit(M::cWarrior, 0, 0, side);
    moveCentre(*unit, cx, cy);
    world->AddObject(unit);
    auto& soldier = dynamic_cast<Soldier&>(*unit);
    soldier.damageDestination = 0;
    soldier.EchoOFF();
    soldier.SetCurrentHealth(1e9);
    return soldier;
  }
  // Ticks until `done` holds, at most `limit`; the ticks taken, or -1.
  template <class Done>
  int tickUntil(Done done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      tick();
      if (done()) return i;
    }
    return -1;
  }
  static double resource(int32_t side, int32_t kind) {
    return InformPanel::GetResource(side, kind);
  }
  int count(int32_t code) const {
    int n = 0;
    for (const myUnit* unit : world->unitList) n += unit->toString() == code && !unit->Dead();
    return n;
  }

 private:
  using C = FrameCounts;

  void addArt() override {
    addPicture("grass1");
    // The hulls, the wake, the wrecks and the oil patch.
    for (const char* hull : {"241a", "247a", "249a", "251a"}) addFrames(hull, C::kVehicleHeadings);
    addFrames("240a", C::kVehicleHeadings * C::kWakePerHeading);
    for (const char* wreck : {"242a", "244a", "245a"}) addFrames(wreck, C::kSinking);
    addFrames("237a", C::kOilStages);
    // The shipyards, the dust and the flag.
    for (const char* make : {"274a", "183a"}) addFrames(make, C::kConstructionStages);
    for (const char* work : {"268a", "177a"}) addFrames(work, C::kWorkLoop);
    addFrames("771a", C::kDust);
    for (const ShipyardData& row : ShipKinds::Shipyards()) {
      addPicture(row.building.damage);
      for (const char* colour : row.building.colours) addPicture(colour);
    }
    for (const char* bullet : {"bulletcore2", "explosionbul00"}) addPicture(bullet);
    // The Warrior.
    addFootSoldier("78a", "77a", "75a", "74a");
  }
};
