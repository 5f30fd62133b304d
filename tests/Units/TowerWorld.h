#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
#include "Units/TowerKind.h"
#include "Units/TowerKinds.h"
#include "Units/UnitKinds.h"
#include "assetgen/FrameCounts.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Juggler.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"
#include "support/QueuedOrders.h"
#include "support/WalledField.h"

// A headless world of 40 x 40 open cells (the edge is rock) with every kind registered and fake
// art of the packaged frame counts for the towers, the garrison bar, the projectiles and the foot
// soldiers. Sounds are recorded.
class TowerWorld : public FreshStatics {
 protected:
  using M = MemoryManager;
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
    LoadWalledField(*world, kCells, "towers");
  }
  void TearDown() override {
    if (world) world->Dispose();
    platform::Juggler::main().purge();
  }

  static void setGameType(int32_t type) {
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "towers");
    record->set("GameType", type);
    WARWorld::setOptionsMap(record);
  }

  // A tower whose top-left corner is at (x, y), finished (construction ended, BUILDDONE run)
  // unless asked otherwise.
  TowerKind& tower(int32_t code, int32_t x, int32_t y, int32_t side = 1, bool finished = true) {
    auto unit = MemoryManager::CreateUnit(code, x, y, side);
    world->AddObject(unit);
    auto& made = dynamic_cast<TowerKind&>(*unit);
    if (finished) {
      made.OnBuild();
      tick();
    }
    return made;
  }
  // A foot soldier whose body centre is (cx, cy).
  Soldier& soldier(int32_t code, double cx, double cy, int32_t side) {
    const FootSoldierData& row = FootSoldierKinds::Row(code);
    auto unit = MemoryManager::CreateUnit(code, static_cast<int32_t>(cx - 10 - row.width / 2.0),
                                          static_cast<int32_t>(cy - 10 - row.height / 2.0), side);
    world->AddObject(unit);
    return dynamic_cast<Soldier&>(*unit);
  }
  // A soldier that neither fights back nor watches: a target that stands still.
  Soldier& target(int32_t code, double cx, double cy, int32_t side = 2) {
    Soldier& unit = soldier(code, cx, cy, side);
    unit.damageDestination = 0;
    unit.EchoOFF();
    return unit;
  }
  // Moves a soldier so that its body centre is at (cx, cy).
  static void moveCentre(myUnit& unit, double cx, double cy) {
    const myPoint centre = unit.GetCenterPoint();
    unit.setPosition(unit.x() + cx - centre.x, unit.y() + cy - centre.y);
  }
  // A soldier at the tower, boarded through its order.
  Soldier& boarded(Defence& holder, int32_t code) {
    const myPoint centre = holder.GetCenterPoint();
    Soldier& unit = soldier(code, centre.x, centre.y + 40, holder.IdCommand);
    unit.AddOrder(&holder, Order::BUNKER);
    for (int i = 0; i < 4 && !unit.bunkered(); ++i) tick();
    EXPECT_TRUE(unit.bunkered());
    return unit;
  }

  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) world->UpdateGame();
  }

  bool listed(const myUnit& unit) const {
    return std::find(world->unitList.begin(), world->unitList.end(), &unit) !=
           world->unitList.end();
  }

  platform::Stage stage{1024, 768};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;
  std::vector<int32_t> sounds;

 private:
  using T = myTranslator;
  using C = FrameCounts;

  static void addFrames(const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%03d", prefix.c_str(), i);
      myAtlases::AddTexture(name, platform::Texture::fromSize(8, 8));
    }
  }
  static void addPicture(const char* key) {
    myAtlases::AddTexture(key, platform::Texture::fromSize(8, 8));
  }
  static void addArt() {
    addPicture("grass1");
    for (const char* make :
         {T::buildingsHumTowerMake_, T::buildingsHumTower2Make_, T::buildingsHumTower3Make_,
          T::buildingsNecrNtowerMake_, T::buildingsNecrNtower2Make_, T::buildingsNecrNtower3Make_})
      addFrames(make, C::kConstructionStages);
    for (const char* work :
         {T::buildingsHumTowerAnim_, T::buildingsNecrNtowerAnim_, T::buildingsNecrNtower3Anim_})
      addFrames(work, C::kWorkLoop);
    for (const char* turret : {T::buildingsHumTower2Anim_, T::buildingsHumTower3Anim_})
      addFrames(turret, C::kTurretHeadings);
    for (const char* fire : {T::buildingsHumTower2Fire_, T::buildingsHumTower3Fire_})
      addFrames(fire, C::kTurretHeadings / 2 * C::kTurretFirePerPair);
    addFrames(T::buildingsNecrNtower2Fire_, C::kGunTowerFire);
    for (const TowerData& row : TowerKinds::All()) {
      addPicture(row.damage);
      for (const char* colour : row.colours) addPicture(colour);
    }
    for (const char* bar :
         {T::otheratlas2lifepassind10, T::otheratlas2lifepassind11, T::otheratlas2lifepassind12,
          T::otheratlas2lifepassind13, T::otheratlas2lifepassind14, T::otheratlas2lifepassind15,
          T::otheratlas2lifepassind16})
      addPicture(bar);
    for (const char* bullet : {T::bullettwrarrow, T::bulletcore2, T::bulletdsk, T::explosionbul00})
      addPicture(bullet);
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
