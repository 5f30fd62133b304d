#include <gtest/gtest.h>

#include <vector>

#include "Engine/AI/OpponentWorld.h"
#include "Primitives/ProductionBuildings.h"
#include "Units/UnitMask.h"
#include "Units/UnitSettings.h"

namespace {

class EnemyAIBuildingTest : public OpponentWorld {
 protected:
  // A finished building, before the opponent's first tick.
  template <class Kind = Building>
  Kind& finished(int32_t code, int32_t x, int32_t y) {
    Kind& made = place<Kind>(code, x, y, kSide);
    made.OnBuild();
    return made;
  }
  // A Human camp: castle, barracks and `peasants` workers, rich, with three places; then the
  // first tick, which makes the plan.
  void camp(int peasants, bool farm = false) {
    castle = &finished<ProductionBuildings>(M::cCastl, 100, 100);
    barracks = &finished<ProductionBuildings>(M::cBarrack, 400, 100);
    if (farm) this->farm = &finished(M::cFarm, 700, 300);
    crew = workers(M::cPeasant, peasants);
    setMoney(kSide, 5000, 5000);
    for (int column : {10, 20, 30}) enemy->AddFreePlace(column, 20);
    tick();
  }
  // The opponent's building of the code made last, or null.
  myUnit* newest(int32_t code) const {
    myUnit* found = nullptr;
    for (myUnit* unit : world->unitList)
      if (unit->toString() == code && unit->IdCommand == kSide) found = unit;
    return found;
  }

  void enemyNearThePlace(bool wounded);

  ProductionBuildings* castle = nullptr;
  ProductionBuildings* barracks = nullptr;
  Building* farm = nullptr;
  std::vector<WorkerUnit*> crew;
};

// Castle and barracks stand, so the plan holds two farms and a sawmill; each is built on the
// next place once the one before is finished, one building step apart.
TEST_F(EnemyAIBuildingTest, ItBuildsTheMissingPartOfItsPlanInOrderOnItsPlaces) {
  camp(4);
  ASSERT_TRUE(enemy->buildArray);
  EXPECT_EQ(*enemy->buildArray, (std::vector<int32_t>{M::cFarm, M::cFarm, M::cSawmill}));
  std::vector<myUnit*> built;
  int32_t tick = 1200;
  for (int32_t code : {M::cFarm, M::cFarm, M::cSawmill}) {
    SCOPED_TRACE(tick);
    const std::size_t before = world->unitList.size();
    updateAt(tick - 1);
    EXPECT_EQ(world->unitList.size(), before) << "nothing between the building steps";
    updateAt(tick);
    myUnit* site = newest(code);
    ASSERT_NE(site, nullptr);
    const myPoint place((10 + 10 * built.size() + 1) * 32.0, 21 * 32.0);
    EXPECT_EQ(myPoint(site->x(), site->y()), place);
    EXPECT_EQ(enemy->buildBuilding.get(), site);
    EXPECT_EQ(enemy->buildPeasant.get(), crew.back()) << "the last worker builds";
    EXPECT_EQ(targetOf(*crew.back()), site);
    EXPECT_EQ(orderOf(*crew.back(), Order::FIRE)->_point, place);
    built.push_back(site);
    dynamic_cast<Building*>(site)->OnBuild();
    updateAt(tick + 1200);
    if (code != M::cSawmill)
      EXPECT_EQ(enemy->buildPeasant.get(), nullptr) << "a finished job frees the builder";
    tick += 2400;
  }
  EXPECT_TRUE(enemy->buildArray->empty());
  EXPECT_TRUE(enemy->freeplace.empty());
  // With nothing left to plan no building step runs, so the last builder stays kept back.
  EXPECT_EQ(enemy->buildPeasant.get(), crew.back());
}

// The builder really walks to the site and raises it with its strokes.
TEST_F(EnemyAIBuildingTest, TheBuilderRaisesTheSiteItIsSentTo) {
  camp(4);
  enemy->MyTime = 1199;
  tick();
  myUnit* farm = newest(M::cFarm);
  ASSERT_NE(farm, nullptr);
  ASSERT_FALSE(farm->m_ready());
  for (int i = 0; i < 6000 && !farm->m_ready(); ++i) tick();
  EXPECT_TRUE(farm->m_ready());
  EXPECT_LT(resource(kSide, InformPanel::PGold), 5000) << "each stroke is paid";
}

TEST_F(EnemyAIBuildingTest, WithThreeWorkersItBuildsNothingAndBuysAFourthOnCredit) {
  camp(3);
  setMoney(kSide, 0, 0);
  updateAt(1200);
  EXPECT_EQ(newest(M::cFarm), nullptr);
  EXPECT_EQ(enemy->buildArray->front(), M::cFarm) << "the code goes back";
  EXPECT_EQ(enemy->freeplace.size(), 3u) << "and so does the place";
  EXPECT_EQ(enemy->freeplace.front().point, myPoint(11 * 32, 21 * 32));
  ASSERT_NE(castle->product.get(), nullptr);
  EXPECT_EQ(castle->product.get()->toString(), M::cPeasant);
  EXPECT_EQ(resource(kSide, InformPanel::PGold), -UnitSettings::GetCost(M::cPeasant, 0));
}

// An enemy within 100 pixels of the place uses up the code and the place; a damaged barracks
// is mended instead of building. The builder is let go at the next building step.
void EnemyAIBuildingTest::enemyNearThePlace(bool wounded) {
  camp(4);
  if (wounded) barracks->SetCurrentHealth(barracks->MaxHealth() * 0.5);
  soldier(M::cWarrior, 11 * 32 + 20, 21 * 32 - 40, 1);
  tick();
  updateAt(1200);
  EXPECT_EQ(newest(M::cFarm), nullptr);
  EXPECT_EQ(*enemy->buildArray, (std::vector<int32_t>{M::cFarm, M::cSawmill}));
  EXPECT_EQ(enemy->freeplace.size(), 2u);
  EXPECT_EQ(enemy->buildPeasant.get(), crew.back());
  EXPECT_EQ(targetOf(*crew.back()), wounded ? barracks : nullptr);
  EXPECT_EQ(enemy->buildBuilding.get(), wounded ? barracks : nullptr);
  if (wounded) barracks->SetCurrentHealth(barracks->MaxHealth());
  updateAt(2400);
  EXPECT_EQ(enemy->buildPeasant.get(), nullptr);
  EXPECT_EQ(enemy->buildBuilding.get(), nullptr);
}

TEST_F(EnemyAIBuildingTest, AnEnemyNearThePlaceUsesUpThePlaceAndTheCode) {
  enemyNearThePlace(false);
}

TEST_F(EnemyAIBuildingTest, AnEnemyNearThePlaceSendsTheBuilderToMendAWoundedBarracks) {
  enemyNearThePlace(true);
}

TEST_F(EnemyAIBuildingTest, ALostFarmIsRebuiltFirstWhereItStood) {
  camp(4, true);
  EXPECT_EQ(*enemy->buildArray, (std::vector<int32_t>{M::cFarm, M::cSawmill}));
  farm->AddOrder(farm, Order::DEAD);
  for (int i = 0; i < 300 && farm->parent(); ++i) tick();
  ASSERT_TRUE(farm->Dead());
  EXPECT_EQ(*enemy->buildArray, (std::vector<int32_t>{M::cFarm, M::cFarm, M::cSawmill}));
  EXPECT_EQ(enemy->freeplace.front().point, myPoint(700, 300));
  updateAt(1200);
  myUnit* again = newest(M::cFarm);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(myPoint(again->x(), again->y()), myPoint(700, 300));
}

TEST_F(EnemyAIBuildingTest, ABuilderLostOnTheJobIsReplacedAtOnce) {
  camp(5);
  updateAt(1200);
  myUnit* site = newest(M::cFarm);
  ASSERT_NE(site, nullptr);
  WorkerUnit* first = crew.back();
  ASSERT_EQ(enemy->buildPeasant.get(), first);
  first->AddOrder(first, Order::DEAD);
  for (int i = 0; i < 300 && first->parent(); ++i) tick();
  ASSERT_FALSE(first->parent());
  WorkerUnit* next = crew[crew.size() - 2];
  EXPECT_EQ(enemy->buildPeasant.get(), next);
  EXPECT_EQ(targetOf(*next), site);
}

// A building the factory cannot make (yet) uses up its code and its place: the plan goes on with
// the next code at the next building step instead of trying the same one for ever.
TEST_F(EnemyAIBuildingTest, AKindTheFactoryCannotMakeIsPassedOver) {
  camp(4);
  MemoryManager::RegisterKind(M::cFarm, nullptr);
  enemy->buildArray = std::vector<int32_t>{M::cFarm, M::cSawmill};
  updateAt(1200);
  EXPECT_EQ(*enemy->buildArray, std::vector<int32_t>{M::cSawmill});
  EXPECT_EQ(enemy->freeplace.size(), 2u);
  updateAt(2400);
  EXPECT_EQ(enemy->buildPeasant.get(), nullptr) << "the builder without a job is let go";
  updateAt(3600);
  myUnit* sawmill = newest(M::cSawmill);
  ASSERT_NE(sawmill, nullptr);
  EXPECT_EQ(myPoint(sawmill->x(), sawmill->y()), myPoint(21 * 32, 21 * 32));
}

// Without a castle its faction stays unknown: it plans the Human buildings but takes Necromant
// workers to build them and trains Necromant soldiers.
TEST_F(EnemyAIBuildingTest, WithoutACastleItPlansHumanBuildingsWithNecromantHands) {
  auto& barracks = finished<ProductionBuildings>(M::cBarrack, 400, 100);
  // Room for an army.
  finished(M::cFarm, 700, 300);
  const std::vector<WorkerUnit*> necromants = workers(M::cWorker, 4);
  workers(M::cPeasant, 4);
  enemy->AddFreePlace(10, 20);
  setMoney(kSide, 5000, 5000);
  tick();
  EXPECT_EQ(enemy->Rassa, -1);
  EXPECT_EQ(*enemy->buildArray, (std::vector<int32_t>{M::cCastl, M::cFarm, M::cSawmill}));
  enemy->MakeSoldiers();
  ASSERT_NE(barracks.product.get(), nullptr);
  EXPECT_EQ(barracks.product.get()->toString(), M::cSkeleton);
  updateAt(1200);
  EXPECT_NE(newest(M::cCastl), nullptr);
  EXPECT_EQ(enemy->buildPeasant.get(), necromants.back());
  EXPECT_EQ(enemy->Rassa, UnitMask::Humans) << "the castle site gives it its faction";
}

}  // namespace
