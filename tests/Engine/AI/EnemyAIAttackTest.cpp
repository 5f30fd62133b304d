#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Engine/AI/OpponentWorld.h"
#include "Engine/myGameType.h"
#include "Primitives/ProductionBuildings.h"

namespace {

class EnemyAIAttackTest : public OpponentWorld {
 protected:
  static int holding(const std::vector<myUnit*>& units, int32_t code) {
    return static_cast<int>(std::count_if(
        units.begin(), units.end(), [code](const myUnit* unit) { return unit->OrderExist(code); }));
  }
};

TEST_F(EnemyAIAttackTest, AWaveTakesAtMostItsSizeAndGrowsByOneOrToHalfTheIdleArmy) {
  struct Case {
    int idle;
    int sent;
    int32_t sizeAfter;
  };
  for (const Case& c : {Case{5, 2, 3}, Case{12, 6, 7}, Case{2, 2, 2}}) {
    SCOPED_TRACE(c.idle);
    enemy->unitArray.clear();
    enemy->attackWaveCount = 2;
    const std::vector<myUnit*> soldiers = army(M::cSkeleton, c.idle, kSide, 200 + 60 * c.idle);
    enemy->AttackWave();
    EXPECT_EQ(holding(soldiers, Order::FINDANDATTACK), c.sent);
    EXPECT_TRUE(std::all_of(soldiers.begin(), soldiers.begin() + c.sent, [](myUnit* unit) {
      return unit->OrderExist(Order::FINDANDATTACK);
    })) << "in the order the units came";
    EXPECT_EQ(enemy->attackWaveCount, c.sizeAfter);
  }
}

// Every 3600 ticks: three soldiers give a wave of two; with four more the next wave takes three.
TEST_F(EnemyAIAttackTest, WavesLeaveOnTheirPeriodAndGrow) {
  std::vector<myUnit*> soldiers = army(M::cSkeleton, 3);
  for (int32_t tick = enemy->MyTime + 1; tick < 3600; ++tick) enemy->Update();
  EXPECT_EQ(holding(soldiers, Order::FINDANDATTACK), 0);
  enemy->Update();
  EXPECT_EQ(holding(soldiers, Order::FINDANDATTACK), 2);
  EXPECT_EQ(enemy->attackWaveCount, 3);
  const std::vector<myUnit*> more = army(M::cSkeleton, 4, kSide, 1100);
  soldiers.insert(soldiers.end(), more.begin(), more.end());
  for (int32_t tick = enemy->MyTime + 1; tick < 7200; ++tick) enemy->Update();
  EXPECT_EQ(holding(soldiers, Order::FINDANDATTACK), 2);
  enemy->Update();
  EXPECT_EQ(holding(soldiers, Order::FINDANDATTACK), 5);
  EXPECT_EQ(enemy->attackWaveCount, 4);
}

// Workers and units already attacking stay out of a wave.
TEST_F(EnemyAIAttackTest, OnlyIdleFootSoldiersLeave) {
  std::vector<myUnit*> soldiers = army(M::cSkeleton, 3);
  myUnit& target = soldier(M::cWarrior, 900, 300, 1);
  soldiers[0]->AddOrder(&target, Order::FIRE, target.GetCenterPoint());
  WorkerUnit& peasant = worker(M::cWorker, 600, 600);
  enemy->AttackWave();
  EXPECT_EQ(targetOf(*soldiers[0]), &target);
  EXPECT_FALSE(soldiers[0]->OrderExist(Order::FINDANDATTACK));
  EXPECT_EQ(holding({soldiers[1], soldiers[2]}, Order::FINDANDATTACK), 2);
  EXPECT_FALSE(peasant.OrderExist(Order::FINDANDATTACK));
}

// After a loss the wave goes for the enemies that stand around the spot.
TEST_F(EnemyAIAttackTest, AWaveAfterALossAttacksTheEnemiesAroundIt) {
  const std::vector<myUnit*> soldiers = army(M::cSkeleton, 2);
  const std::vector<myUnit*> near = army(M::cWarrior, 2, 1, 600);
  const myUnit& far = soldier(M::cWarrior, 1100, 100, 1);
  enemy->pointIncident = near.front()->GetCenterPoint();
  enemy->AttackWave();
  for (const myUnit* unit : soldiers) {
    const myUnit* target = targetOf(*unit);
    EXPECT_TRUE(target == near[0] || target == near[1]);
    EXPECT_NE(target, &far);
  }
  EXPECT_FALSE(enemy->pointIncident);
}

// A gold mine and a tree by the spot are no one's enemies: with nothing else there the wave hunts
// as after no loss, rather than hitting a mine of 900000 points for the rest of the game.
TEST_F(EnemyAIAttackTest, AWaveAfterALossLeavesTheGoldMineAndTheTreesAroundIt) {
  const std::vector<myUnit*> soldiers = army(M::cSkeleton, 2);
  myUnit& mine = soldier(M::cMiner, 550, 550, -1);
  dynamic_cast<Building&>(mine).OnBuild();
  soldier(M::cTiberium, 700, 600, 10);
  enemy->pointIncident = mine.GetCenterPoint();
  enemy->AttackWave();
  for (const myUnit* unit : soldiers) {
    EXPECT_EQ(targetOf(*unit), nullptr);
    EXPECT_TRUE(unit->OrderExist(Order::FINDANDATTACK));
  }
}

TEST_F(EnemyAIAttackTest, ABigWavePlaysTheFightMusicAndLossesBringTheGameMusicBack) {
  SoundManager::PlayMusic("gameplay_track");
  const std::vector<myUnit*> soldiers = army(M::cSkeleton, 5);
  enemy->AttackWave();
  EXPECT_EQ(music(), "fight_track");
  EXPECT_EQ(enemy->attackUnitsCountForMusic, 3) << "the unit that stopped the wave counts";
  enemy->DeleteAIUnit(soldiers[0]);
  EXPECT_EQ(music(), "fight_track");
  EXPECT_EQ(enemy->pointIncident, soldiers[0]->GetCenterPoint());
  enemy->DeleteAIUnit(soldiers[1]);
  EXPECT_EQ(music(), "gameplay_track");
}

// A wave of the menu's demo keeps the menu music, but its losses switch to the game's music as
// in every other game type.
TEST_F(EnemyAIAttackTest, TheMenusDemoKeepsItsMusicWhenAWaveLeavesButNotWhenItLosesUnits) {
  setGameType(myGameType::GAME_MENUAI);
  SoundManager::PlayMusic("menu_track");
  const std::vector<myUnit*> soldiers = army(M::cSkeleton, 5);
  enemy->AttackWave();
  EXPECT_EQ(music(), "menu_track");
  EXPECT_EQ(enemy->attackUnitsCountForMusic, 0);
  enemy->DeleteAIUnit(soldiers[0]);
  EXPECT_EQ(music(), "gameplay_track");
  EXPECT_EQ(enemy->attackUnitsCountForMusic, -1);
}

// A hit on one of its buildings calls its idle fighters, not its workers nor those already busy,
// and moves the barracks' rally flag there.
TEST_F(EnemyAIAttackTest, AHitOnItsBuildingCallsItsIdleFighters) {
  auto& barracks = ready<ProductionBuildings>(M::cNbarracks, 400, 100, kSide);
  Building& farm = ready(M::cNfarm, 800, 500, kSide);
  const std::vector<myUnit*> soldiers = army(M::cSkeleton, 3);
  myUnit& target = soldier(M::cWarrior, 1100, 1100, 1);
  soldiers[1]->AddOrder(&target, Order::FIRE, target.GetCenterPoint());
  soldiers[2]->AddOrder(nullptr, Order::MOVE, myPoint(300, 300));
  WorkerUnit& peasant = worker(M::cWorker, 600, 600);
  myUnit& stranger = soldier(M::cSkeleton, 200, 700, 3);

  world->DamageEnemysBuilding(&farm, M::cWarrior, 0);
  const myPoint centre = farm.GetCenterPoint();
  EXPECT_EQ(orderOf(*soldiers[0], Order::MOVE)->_point, centre);
  EXPECT_EQ(targetOf(*soldiers[1]), &target);
  EXPECT_EQ(orderOf(*soldiers[2], Order::MOVE)->_point, myPoint(300, 300));
  EXPECT_FALSE(peasant.OrderExist(Order::MOVE));
  EXPECT_FALSE(stranger.OrderExist(Order::MOVE));
  ASSERT_TRUE(orderOf(barracks, Order::MOVE));
  EXPECT_EQ(orderOf(barracks, Order::MOVE)->_point, centre);
}

// A taken castle or barracks is no longer the opponent's to train at.
TEST_F(EnemyAIAttackTest, ACapturedCastleAndBarracksAreDropped) {
  auto& castle = ready<ProductionBuildings>(M::cCastl, 100, 100, kSide);
  auto& barracks = ready<ProductionBuildings>(M::cBarrack, 400, 100, kSide);
  ready(M::cFarm, 800, 800, kSide);
  ASSERT_EQ(enemy->castle.get(), &castle);
  for (Building* taken : {static_cast<Building*>(&castle), static_cast<Building*>(&barracks)})
    taken->ChangeCmd(3, nullptr);
  EXPECT_EQ(enemy->castle.get(), nullptr);
  EXPECT_EQ(enemy->barrack.get(), nullptr);
  EXPECT_EQ(enemy->unitArray.size(), 1u);
  enemy->UserWorker = 5;
  setMoney(kSide, 5000, 5000);
  enemy->NeedResources();
  enemy->GetPeasantForBuild();
  EXPECT_EQ(castle.product.get(), nullptr);
  EXPECT_EQ(resource(kSide, InformPanel::PGold), 5000);
}

}  // namespace
