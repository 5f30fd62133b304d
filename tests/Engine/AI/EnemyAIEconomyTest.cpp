/*
 * Checks how the computer opponent runs its economy: which worker changes jobs, when the castle
 * trains another, and what the barracks and shipyard are told to make. The tests set up buildings,
 * units and money, call NeedResources or MakeSoldiers directly or run the opponent's clock, and
 * read the orders back from the building. The state shared between calls is enemyUnitsPlan: the
 * player's new units add to it, and MakeSoldiers takes units off as it answers them.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Engine/AI/OpponentWorld.h"
#include "Primitives/ProductionBuildings.h"
#include "Units/ShipKinds.h"
#include "Units/UnitSettings.h"

namespace {

using W = WorkerUnit;

class EnemyAIEconomyTest : public OpponentWorld {
 protected:
  // The type codes the building was asked to make, in the order asked.
  static std::vector<int32_t> made(const ProductionBuildings& building) {
    std::vector<int32_t> codes;
    // The unit in work was asked for first, so it goes before the queue; a building with no orders
    // gives an empty list.
    if (const myUnit* product = building.product.get()) codes.push_back(product->toString());
    for (const ConveerItem& item : building.conveer) codes.push_back(item.message);
    return codes;
  }
};

TEST_F(EnemyAIEconomyTest, TheBalanceMovesOneWorkerAtATimeToWhatIsShort) {
  struct Case {
    double gold, wood;
    int32_t wanted;
  };
  // The smaller stock gets the worker, and a tie goes to wood. In debt, -100 gold against 250 wood
  // is a lead of 350 and still means wood; against 350 wood the lead is 450 and means gold.
  const Case cases[] = {{300, 100, W::cWOOD},
                        {100, 300, W::cGOLD},
                        {250, 250, W::cWOOD},
                        // In debt, gold is wanted only once wood is 400 ahead.
                        {-100, 250, W::cWOOD},
                        {-100, 350, W::cGOLD},
                        // Too poor for any change.
                        {150, 190, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gold << " gold, " << c.wood << " wood");
    // Workers of the case before would otherwise still be candidates and could be moved in place
    // of this case's.
    enemy->unitArray.clear();
    const int32_t other = c.wanted == W::cGOLD ? W::cWOOD : W::cGOLD;
    WorkerUnit& builder = worker(M::cPeasant, 100, 900, kSide, other);
    WorkerUnit& idle = worker(M::cPeasant, 140, 900, kSide, W::cNOTHING);
    WorkerUnit& first = worker(M::cPeasant, 180, 900, kSide, other);
    WorkerUnit& second = worker(M::cPeasant, 220, 900, kSide, other);
    enemy->buildPeasant = &builder;
    setMoney(kSide, c.gold, c.wood);
    enemy->NeedResources();
    EXPECT_EQ(builder.workTarget, other) << "the builder is left alone";
    EXPECT_EQ(idle.workTarget, W::cNOTHING) << "an idle worker is left alone";
    EXPECT_EQ(first.workTarget, c.wanted == -1 ? other : c.wanted);
    EXPECT_EQ(second.workTarget, other) << "one worker per call";
  }
}

TEST_F(EnemyAIEconomyTest, ItTrainsWorkersAtItsCastleWhileThePlayerHasMore) {
  auto& castle = ready<ProductionBuildings>(M::cCastl, 100, 100, kSide);
  worker(M::cPeasant, 600, 900, 1);
  worker(M::cPeasant, 640, 900, 1);
  worker(M::cPeasant, 680, 900, kSide);
  ASSERT_EQ(enemy->UserWorker, 2);
  ASSERT_EQ(enemy->AiWorker, 1);
  const double cost = UnitSettings::GetCost(M::cPeasant, 0);

  setMoney(kSide, 100, 500);
  enemy->NeedResources();
  EXPECT_TRUE(made(castle).empty()) << "100 gold is not enough to think of workers";

  // The price is taken when the order is given, so 101 must be left, one more than the 100 refused
  // above.
  setMoney(kSide, cost + 101, 500);
  enemy->NeedResources();
  EXPECT_EQ(made(castle), std::vector<int32_t>{M::cPeasant});
  EXPECT_EQ(resource(kSide, InformPanel::PGold), 101);
}

// A Necromant opponent answers the player's Humans, largest code first.
TEST_F(EnemyAIEconomyTest, ItAnswersThePlayersSoldiersWithTheirCounterparts) {
  ready(M::cNcastle, 100, 100, kSide);
  auto& barracks = ready<ProductionBuildings>(M::cNbarracks, 400, 100, kSide);
  ASSERT_EQ(enemy->barrack.get(), &barracks);
  army(M::cKnight, 2, 1, 600);
  army(M::cArcher, 1, 1, 700);
  EXPECT_EQ(enemy->enemyUnitsPlan, (std::map<int32_t, int32_t>{{M::cKnight, 2}, {M::cArcher, 1}}));

  setMoney(kSide, 0, 0);
  enemy->MakeSoldiers();
  EXPECT_EQ(enemy->enemyUnitsPlan.size(), 2u) << "what it cannot pay stays planned";
  EXPECT_EQ(enemy->enemyUnitsPlan[M::cArcher], 1);
  EXPECT_TRUE(made(barracks).empty());

  setMoney(kSide, 5000, 5000);
  for (int i = 0; i < 4; ++i) enemy->MakeSoldiers();
  // No time passes between the calls, so one unit is in work and three wait. The archer has the
  // larger code and is answered first, by a Berserk; the two knights get a Brute each; the fourth
  // call finds the plan empty and falls back to a Skeleton.
  EXPECT_EQ(made(barracks),
            (std::vector<int32_t>{M::cBerserk, M::cBrute, M::cBrute, M::cSkeleton}));
  EXPECT_TRUE(enemy->enemyUnitsPlan.empty());
  const double spent = UnitSettings::GetCost(M::cBerserk, 0) +
                       2 * UnitSettings::GetCost(M::cBrute, 0) +
                       UnitSettings::GetCost(M::cSkeleton, 0);
  EXPECT_EQ(resource(kSide, InformPanel::PGold), 5000 - spent);
}

TEST_F(EnemyAIEconomyTest, TheFirstSoldierComesOnTick305AndOnlyFromAFinishedBarracks) {
  ready(M::cCastl, 100, 100, kSide);
  auto& barracks = place<ProductionBuildings>(M::cBarrack, 400, 100, kSide);
  setMoney(kSide, 5000, 5000);
  updateAt(305);
  EXPECT_TRUE(made(barracks).empty()) << "still being built";
  barracks.OnBuild();
  // The clock stands at 305, so these 304 updates take it to 609 without an order, although the
  // barracks is finished. The next update reaches 610, the second multiple of 305.
  for (int32_t tick = enemy->MyTime + 1; tick < 2 * 305; ++tick) enemy->Update();
  EXPECT_TRUE(made(barracks).empty());
  enemy->Update();
  EXPECT_EQ(made(barracks), std::vector<int32_t>{M::cWarrior});
}

// A soldier the factory cannot make leaves the barracks free and the copy plan goes on.
TEST_F(EnemyAIEconomyTest, ASoldierTheFactoryCannotMakeDoesNotStopTheBarracks) {
  ready(M::cNcastle, 100, 100, kSide);
  auto& barracks = ready<ProductionBuildings>(M::cNbarracks, 400, 100, kSide);
  army(M::cKnight, 1, 1, 600);
  army(M::cArcher, 1, 1, 700);
  // Without a maker the archer's answer cannot be built. The first call must still use up the
  // archer's entry, or later calls would try the Berserk again and the knight would go unanswered.
  MemoryManager::RegisterKind(M::cBerserk, nullptr);
  setMoney(kSide, 5000, 5000);
  enemy->MakeSoldiers();
  EXPECT_TRUE(made(barracks).empty());
  EXPECT_EQ(enemy->enemyUnitsPlan, (std::map<int32_t, int32_t>{{M::cKnight, 1}}));
  enemy->MakeSoldiers();
  EXPECT_EQ(made(barracks), std::vector<int32_t>{M::cBrute});
}

// The player's ships and tankers: answered only from a finished shipyard of the opponent's own
// faction, by its own faction's kinds, and otherwise left out, so that no ship of the opponent's
// gold stands on land for good.
class EnemyAIShipTest : public EnemyAIEconomyTest {
 protected:
  void registerKinds() override {
    EnemyAIEconomyTest::registerKinds();
    ShipKinds::RegisterKinds();
  }
};

TEST_F(EnemyAIShipTest, ItAnswersShipsOnlyFromAFinishedShipyardOfItsOwnFaction) {
  ready(M::cNcastle, 100, 100, kSide);
  auto& barracks = ready<ProductionBuildings>(M::cNbarracks, 400, 100, kSide);
  auto& building = place<ProductionBuildings>(M::cNshipyard, 400, 500, kSide);
  // Captured, or left by the map: of the other faction.
  auto& human = ready<ProductionBuildings>(M::cShipyard, 700, 500, kSide);
  setMoney(kSide, 5000, 5000);
  // setMoney covers only gold and wood, so oil is paid in separately.
  InformPanel::Increase(5000, InformPanel::POil, kSide);
  const std::map<int32_t, int32_t> plan{{M::cTanker, 1}, {M::cSimpleShip, 1}, {M::cKnight, 1}};

  enemy->enemyUnitsPlan = plan;
  // Two calls give the knight's Brute and then the fallback Skeleton, so leaving out the ships
  // costs the barracks no call.
  for (int i = 0; i < 2; ++i) enemy->MakeSoldiers();
  EXPECT_EQ(made(barracks), (std::vector<int32_t>{M::cBrute, M::cSkeleton}))
      << "without a shipyard of its own the ships are left out and the barracks goes on";
  EXPECT_TRUE(enemy->enemyUnitsPlan.empty());
  EXPECT_TRUE(made(building).empty()) << "a shipyard still being built makes nothing";
  EXPECT_TRUE(made(human).empty());

  building.OnBuild();
  tick();
  enemy->enemyUnitsPlan = plan;
  // One call for each planned unit: the shipyard takes the two ships, and the barracks adds one
  // Brute behind the two orders it still holds.
  for (int i = 0; i < 3; ++i) enemy->MakeSoldiers();
  EXPECT_EQ(made(barracks), (std::vector<int32_t>{M::cBrute, M::cSkeleton, M::cBrute}));
  EXPECT_EQ(made(building), (std::vector<int32_t>{M::cNShip, M::cNTanker}));
  EXPECT_TRUE(made(human).empty());
}

}  // namespace
