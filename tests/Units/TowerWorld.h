#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Ground.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Menu/myOptions.h"
#include "Primitives/Soldier.h"
#include "Units/FootSoldierKinds.h"
#include "Units/MemoryManager.h"
#include "Units/TowerKind.h"
#include "Units/TowerKinds.h"
#include "assetgen/FrameCounts.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "support/KindWorld.h"
#include "support/QueuedOrders.h"

// A headless world of 40 x 40 open cells (the edge is rock) with every kind registered and fake
// art of the packaged frame counts for the towers, the garrison bar, the projectiles and the foot
// soldiers. Sounds are recorded.
class TowerWorld : public KindWorld {
 protected:
  TowerWorld() : KindWorld("towers") {}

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
  // A soldier at the tower, boarded through its order.
  Soldier& boarded(Defence& holder, int32_t code) {
    const myPoint centre = holder.GetCenterPoint();
    Soldier& unit = soldier(code, centre.x, centre.y + 40, holder.IdCommand);
    unit.AddOrder(&holder, Order::BUNKER);
    for (int i = 0; i < 4 && !unit.bunkered(); ++i) tick();
    EXPECT_TRUE(unit.bunkered());
    return unit;
  }

 private:
  using T = myTranslator;
  using C = FrameCounts;

  void addArt() override {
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
    addFootSoldiers();
  }
};
