/*
 * Sends tankers through their work cycle in a headless ship world: reserve a patch, pump it, carry
 * the load to a shipyard and return. Orders go in through AddOrder, and some effects, such as the
 * reservation or the choice of a home, are checked straight after the call, while sailing and
 * pumping need ticks. The tests follow three pieces of state: the tanker's wood, its home and the
 * patch's busy tanker.
 */
#include <gtest/gtest.h>

#include "Units/ShipWorld.h"
#include "support/QueuedOrders.h"

namespace {

class TankerTest : public ShipWorld {
 protected:
  // A full patch out on the water.
  Oil& fullPatch(int32_t x = 900, int32_t y = 500) {
    Oil& patch = oil(x, y);
    // These ticks run the whole world, so a unit placed before this call lives through them too.
    // The check below is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value.
    tick(2 * Oil::MaxHealthOil);
    EXPECT_TRUE(patch.full());
    return patch;
  }
};

// The shipyard stands on the shore, its middle 40 pixels from the water.
TEST_F(TankerTest, ATankerPumpsCarriesItsLoadHomeUnloadsIntoTheLedgerAndGoesBackToWork) {
  ShipyardKind& home = yard(M::cShipyard, 504, 480);
  const double start = resource(1, InformPanel::POil);
  Oil& patch = fullPatch();
  TankerUnit& tanker = ship<TankerUnit>(M::cTanker, 960, 600);
  tanker.AddOrder(&patch, Order::FIRE);
  EXPECT_EQ(patch.busy.get(), &tanker);

  // The division drops the remainder and one is added, giving the first count whose load exceeds
  // woodMax. For instance, a maximum of 100 at 10 a stroke would give 11 strokes and a load of
  // 110.
  const int strokes = TankerUnit::woodMax / TankerUnit::woodPerFire + 1;
  ASSERT_GT(tickUntil([&] { return tanker.OrderExist(Order::HOMETIBERIUM); }, 91 * strokes + 200),
            0);
  EXPECT_EQ(tanker.wood, strokes * TankerUnit::woodPerFire);
  EXPECT_EQ(patch.tiberiumHealth, patch.maxIndex() - strokes);
  EXPECT_EQ(patch.busy.get(), nullptr);
  EXPECT_EQ(tanker.home.get(), &home);

  // The ledger must gain the whole load, including what lies above woodMax. The distance is read
  // before ticking on, because the tanker then leaves for the patch.
  ASSERT_GT(tickUntil([&] { return tanker.wood == 0; }, 3000), 0);
  EXPECT_DOUBLE_EQ(resource(1, InformPanel::POil), start + strokes * TankerUnit::woodPerFire);
  EXPECT_LT(tanker.LengtTo(home), tanker.MinDistanceToLoad);
  ASSERT_GT(tickUntil([&] { return targetOf(tanker) == &patch; }, 50), 0);
  EXPECT_EQ(patch.busy.get(), &tanker);
}

TEST_F(TankerTest, OnlyOilThatLeavesAPatchLoadsTheTanker) {
  TankerUnit& tanker = ship<TankerUnit>(M::cTanker, 960, 600);
  Oil& patch = fullPatch(920, 560);
  patch.tiberiumHealth = 0;
  patch.Speed = Oil::kRegrowthPeriod;
  tanker.AddOrder(&patch, Order::FIRE);
  ASSERT_GT(tickUntil([&] { return !tanker.OrderExist(Order::FIRE); }, 200), 0);
  EXPECT_EQ(tanker.wood, 0);
  EXPECT_EQ(patch.busy.get(), nullptr);

  Soldier& enemy = target(kShoreX - 10, 600);
  TankerUnit& raider = ship<TankerUnit>(M::cTanker, kShoreX + 20, 600);
  const double health = enemy.myHealth.CurrentHealth;
  raider.AddOrder(&enemy, Order::FIRE, enemy.GetCenterPoint());
  tick(400);
  EXPECT_LT(enemy.myHealth.CurrentHealth, health);
  EXPECT_EQ(raider.wood, 0);
  EXPECT_FALSE(raider.OrderExist(Order::HOMETIBERIUM));
}

TEST_F(TankerTest, APatchReservedByAnotherTankerTurnsTheOrderIntoASearch) {
  Oil& patch = fullPatch();
  TankerUnit& first = ship<TankerUnit>(M::cTanker, 960, 600);
  TankerUnit& second = ship<TankerUnit>(M::cTanker, 1000, 700);
  first.AddOrder(&patch, Order::FIRE);
  // No tick passes between the two orders, so the reservation and the switch to a search both
  // happen inside AddOrder, and the first caller wins.
  second.AddOrder(&patch, Order::FIRE);
  EXPECT_EQ(patch.busy.get(), &first);
  EXPECT_FALSE(second.OrderExist(Order::FIRE));
  EXPECT_TRUE(second.OrderExist(Order::FINDTIBERIUM));
}

TEST_F(TankerTest, OnlyTheTankersOfOtherSidesSetThemselvesToWorkAfterStandingIdle) {
  Oil& patch = fullPatch(1100, 300);
  TankerUnit& own = ship<TankerUnit>(M::cTanker, 900, 600, 1);
  TankerUnit& other = ship<TankerUnit>(M::cNTanker, 900, 800, 2);
  // The patch was filled before the tankers were placed, so its growing time does not count as
  // their idling. This stops five ticks short of the threshold, and the next 20 pass it.
  tick(TankerUnit::kIdleBeforeWork - 5);
  EXPECT_EQ(targetOf(other), nullptr);
  tick(20);
  EXPECT_EQ(targetOf(other), &patch);
  EXPECT_EQ(patch.busy.get(), &other);
  tick(300);
  EXPECT_GT(own.idleFlag, TankerUnit::kIdleBeforeWork);
  EXPECT_EQ(targetOf(own), nullptr);
}

TEST_F(TankerTest, WithoutAShipyardOfItsFactionTheTankerKeepsItsLoadWhereItIs) {
  // The yard shares the tanker's side but is of the other faction's kind, so a matching side alone
  // must not make it a home.
  yard(M::cShipyard, 504, 480, 2);
  TankerUnit& tanker = ship<TankerUnit>(M::cNTanker, 960, 600, 2);
  Oil& patch = fullPatch();
  tanker.AddOrder(&patch, Order::FIRE);
  tanker.wood = 30;
  tanker.AddOrder(&tanker, Order::HOMETIBERIUM);
  EXPECT_FALSE(tanker.OrderExist(Order::HOMETIBERIUM));
  EXPECT_FALSE(tanker.OrderExist(Order::FIRE));
  EXPECT_FALSE(tanker.OrderExist(Order::MOVE));
  EXPECT_EQ(tanker.home.get(), nullptr);
  EXPECT_EQ(tanker.wood, 30);
}

TEST_F(TankerTest, ClearingTheOrdersKeepsTheLoadAndTheHome) {
  ShipyardKind& home = yard(M::cNshipyard, 504, 480, 1);
  TankerUnit& tanker = ship<TankerUnit>(M::cNTanker, 960, 600);
  tanker.wood = 30;
  tanker.AddOrder(&tanker, Order::HOMETIBERIUM);
  EXPECT_EQ(tanker.home.get(), &home);
  tanker.RemoveAllOrders();
  EXPECT_EQ(tanker.wood, 30);
  EXPECT_EQ(tanker.home.get(), &home);
}

}  // namespace
