/*
 * Checks how the production queue takes the price of an item in eleven shares, one per period, and
 * how it completes, cancels, stalls or forgets items. Most tests prepare a building, grant
 * resources with money, add items and run exact numbers of frames, then compare the resources, the
 * head's Step and the queue count. Others drive a ProductionQueueItem directly, where each Update
 * stands for one due share. Together they fix two rules: only the head of a queue pays, and a
 * cancelled item gives back exactly what it had paid.
 */
#include "Engine/ProductionQueue.h"

#include <gtest/gtest.h>

#include "Engine/QueueWorld.h"

namespace {

using M = MemoryManager;

// Siege engines and airships the factory does not make yet: they are paid but not made.
bool madeLater(int32_t code) {
  return code == M::cBallista || code == M::cCatapult || code == M::cAirship ||
         code == M::cNAirship;
}

class ProductionQueueTest : public QueueWorld {};

TEST_F(ProductionQueueTest, AWorkerIsPaidInElevenSharesAndLeavesTheCastle) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  money(1, 500, 500);
  ProductionQueue::Add(&castle, M::cPeasant, kUnitPeriod);
  // Each round looks at both sides of the period's boundary: one frame early the previous sum
  // still stands, and on the frame itself another 4 gold go. A worker costs 50 gold and 5 wood, so
  // a share is 50 / 11 = 4 and 5 / 11 = 0, and wood does not move during the first ten.
  for (int share = 1; share <= 10; ++share) {
    tick(kUnitPeriod - 1);
    EXPECT_EQ(gold(), 500 - 4 * (share - 1)) << "share " << share;
    tick();
    EXPECT_EQ(gold(), 500 - 4 * share) << "share " << share;
    EXPECT_EQ(wood(), 500);
    EXPECT_EQ(head(castle)->Step, share);
  }
  tick(kUnitPeriod - 1);
  EXPECT_EQ(castle.product.get(), nullptr);
  tick();  // frame 165: the eleventh share and the remainders
  // Ten shares took 40, the eleventh takes 4 and the remainder 6, together 50. All 5 wood are
  // remainder and go on this frame.
  EXPECT_EQ(gold(), 450);
  EXPECT_EQ(wood(), 495);
  EXPECT_NE(castle.product.get(), nullptr);
  // Completing the last item drops the queue on the same frame, while a queue emptied by a cancel
  // lasts until the next one.
  EXPECT_EQ(ProductionQueue::GetArrayFor(&castle), nullptr);
  EXPECT_EQ(ProductionQueue::QueueCount(), 0u);
  // Time for the worker to leave the castle: the product slot empties, one worker is counted, and
  // nothing more is paid.
  tick(100);
  EXPECT_EQ(castle.product.get(), nullptr);
  EXPECT_EQ(count(M::cPeasant), 1);
  EXPECT_EQ(gold(), 450);
  EXPECT_EQ(wood(), 495);
}

TEST_F(ProductionQueueTest, ACancelGivesBackExactlyWhatWasPaid) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  money(1, 1000, 1000);
  castle.StartPanelMessage(0, M::cCastl, 0);
  ProductionQueue::Add(&castle, M::cCastl, kUpgradePeriod);
  tick(3 * kUpgradePeriod);
  ProductionQueueItem* item = head(castle);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Step, 3);
  // Three shares of 200 / 11 = 18 gold and 300 / 11 = 27 wood.
  EXPECT_EQ(item->paidGold(), 54);
  EXPECT_EQ(item->paidWood(), 81);
  EXPECT_EQ(gold(), 946);
  EXPECT_EQ(wood(), 919);
  ProductionQueue::RemoveFirstFor(&castle);
  EXPECT_EQ(gold(), 1000);
  EXPECT_EQ(wood(), 1000);
  EXPECT_EQ(oil(), 0);
  // The cancel also reaches the castle, which ends its upgrade; Clear, tested further down, leaves
  // this flag set.
  EXPECT_FALSE(castle.m_upgradeProgress);
  // The emptied queue stays until the next frame drops it.
  ASSERT_NE(ProductionQueue::GetArrayFor(&castle), nullptr);
  EXPECT_TRUE(ProductionQueue::GetArrayFor(&castle)->empty());
  tick();
  EXPECT_EQ(ProductionQueue::QueueCount(), 0u);
}

TEST_F(ProductionQueueTest, CancellingAnUnpaidHeadRefundsNothingButTellsTheBuilding) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  money(1, 1000, 1000);
  castle.StartPanelMessage(0, M::cCastl, 0);
  ProductionQueue::Add(&castle, M::cCastl, kUpgradePeriod);
  ProductionQueue::Add(&castle, M::cPeasant, kUnitPeriod);
  // One frame short of the first share, so there is nothing to refund, but the castle must still
  // be told.
  tick(kUpgradePeriod - 1);
  ProductionQueue::RemoveFirstFor(&castle);
  EXPECT_FALSE(castle.m_upgradeProgress);
  EXPECT_EQ(gold(), 1000);
  // The worker behind it is the head now and counts its own frames from the next one.
  ASSERT_NE(head(castle), nullptr);
  EXPECT_EQ(head(castle)->TypeCode, M::cPeasant);
  // The frames spent waiting behind the upgrade do not count: the worker needs a full period of
  // its own before its first 4 gold are taken.
  tick(kUnitPeriod);
  EXPECT_EQ(head(castle)->Step, 1);
  EXPECT_EQ(gold(), 996);
}

TEST_F(ProductionQueueTest, TheQueueOfADestroyedBuildingRefundsItsHeadAndEmpties) {
  Building& barrack = ready(M::cBarrack, 300, 300);
  ready<Castle>(M::cCastl, 900, 900);
  money(1, 1000, 1000);
  for (int i = 0; i < 3; ++i) ProductionQueue::Add(&barrack, M::cWarrior, kUnitPeriod);
  tick(2 * kUnitPeriod);
  // Three warriors are queued but only the head has paid, two shares of 9 gold.
  ASSERT_EQ(gold(), 1000 - 2 * 9);
  barrack.AddOrder(nullptr, Order::DEAD);
  // The refund comes with the order itself, before another frame runs.
  EXPECT_EQ(gold(), 1000);
  EXPECT_EQ(wood(), 1000);
  EXPECT_EQ(ProductionQueue::GetArrayFor(&barrack), nullptr);
  EXPECT_EQ(ProductionQueue::QueueCount(), 0u);
  // More frames than the 165 a whole unit takes, so an item left behind would have paid or
  // produced by now.
  tick(200);
  EXPECT_EQ(gold(), 1000);
  EXPECT_EQ(count(M::cWarrior), 0);
}

TEST_F(ProductionQueueTest, ABuildingFoundDeadOnAFrameIsCancelledWithItsRefund) {
  Building& barrack = ready(M::cBarrack, 300, 300);
  ready<Castle>(M::cCastl, 900, 900);
  money(1, 1000, 1000);
  ProductionQueue::Add(&barrack, M::cWarrior, kUnitPeriod);
  ProductionQueue::Add(&barrack, M::cWarrior, kUnitPeriod);
  tick(3 * kUnitPeriod);
  ASSERT_EQ(gold(), 1000 - 3 * 9);
  // Sets only the flag, without the DEAD order that cancels the queue at once. The update has to
  // notice the death itself and give back the 27 gold.
  barrack.setDead(true);
  ProductionQueue::UpdateQueue();
  EXPECT_EQ(gold(), 1000);
  EXPECT_EQ(ProductionQueue::QueueCount(), 0u);
}

TEST_F(ProductionQueueTest, WithTheArmyFullNoHeadPaysUntilThereIsRoomAgain) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  money(1, 1000, 1000);
  InformPanel::Increase(20, InformPanel::PUnits, 1);
  ProductionQueue::Add(&castle, M::cPeasant, kUnitPeriod);
  ProductionQueue::Add(&castle, M::cCastl, kUpgradePeriod);
  // The worker at the head is held by the full army, and the upgrade behind it does not overtake,
  // so gold stays at 1000.
  tick(4 * kUpgradePeriod);
  EXPECT_EQ(gold(), 1000);
  EXPECT_EQ(head(castle)->Step, 0);
  InformPanel::Increase(-1, InformPanel::PUnits, 1);
  tick(kUnitPeriod);
  EXPECT_EQ(head(castle)->Step, 1);
  EXPECT_EQ(gold(), 996);
}

TEST_F(ProductionQueueTest, AShortageHoldsTheHeadAndItRetriesAPeriodLater) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  // One gold short of the worker's share of 4.
  money(1, 3, 500);
  ProductionQueue::Add(&castle, M::cPeasant, kUnitPeriod);
  tick(kUnitPeriod);
  EXPECT_EQ(head(castle)->Step, 0);
  // This brings gold to exactly 4, which is enough, but the head tries again only when a whole
  // further period has passed.
  money(1, 1, 0);
  tick(kUnitPeriod - 1);
  EXPECT_EQ(head(castle)->Step, 0);
  tick();
  EXPECT_EQ(head(castle)->Step, 1);
  EXPECT_EQ(gold(), 0);
}

TEST_F(ProductionQueueTest, TwoQueuesCompletingOnOneFrameAreBothStepped) {
  Castle& first = ready<Castle>(M::cCastl, 300, 300);
  Castle& second = ready<Castle>(M::cCastl, 900, 900);
  money(1, 500, 500);
  ProductionQueue::Add(&first, M::cPeasant, kUnitPeriod);
  ProductionQueue::Add(&second, M::cPeasant, kUnitPeriod);
  // Both queues finish and are removed within the same update. Removing the first must not make
  // the loop pass over the second, which would then lack its product; two workers at 50 leave 400
  // of the 500 gold.
  tick(11 * kUnitPeriod);
  EXPECT_NE(first.product.get(), nullptr);
  EXPECT_NE(second.product.get(), nullptr);
  EXPECT_EQ(gold(), 400);
  EXPECT_EQ(ProductionQueue::QueueCount(), 0u);
}

TEST_F(ProductionQueueTest, ClearForgetsEveryQueueWithoutRefundOrMessage) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  money(1, 1000, 1000);
  castle.StartPanelMessage(0, M::cCastl, 0);
  ProductionQueue::Add(&castle, M::cCastl, kUpgradePeriod);
  tick(kUpgradePeriod);
  ProductionQueue::Clear();
  EXPECT_EQ(ProductionQueue::QueueCount(), 0u);
  // One share of 18 was paid and stays paid.
  EXPECT_EQ(gold(), 1000 - 18);
  EXPECT_TRUE(castle.m_upgradeProgress);
}

TEST_F(ProductionQueueTest, TheEndOfTheMissionAndTheWorldsTeardownForgetTheQueues) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  ProductionQueue::Add(&castle, M::cPeasant, kUnitPeriod);
  world->EndGame();
  EXPECT_EQ(ProductionQueue::QueueCount(), 0u);
  // EndGame has already emptied the queues, so a new item is needed to show that Dispose clears
  // them too.
  ProductionQueue::Add(&castle, M::cPeasant, kUnitPeriod);
  world->Dispose();
  EXPECT_EQ(ProductionQueue::QueueCount(), 0u);
}

TEST_F(ProductionQueueTest, AUnitThatIsNoProductionBuildingGetsAQueueDroppedUnpaid) {
  Building& farm = ready(M::cFarm, 300, 300);
  money(1, 500, 500);
  ProductionQueue::Add(&farm, M::cPeasant, kUnitPeriod);
  // Add accepts the farm and a queue exists, but looking it up by building finds nothing; the next
  // frame drops it before any share is due.
  EXPECT_EQ(ProductionQueue::QueueCount(), 1u);
  EXPECT_EQ(ProductionQueue::GetArrayFor(&farm), nullptr);
  tick();
  EXPECT_EQ(ProductionQueue::QueueCount(), 0u);
  EXPECT_EQ(gold(), 500);
}

TEST_F(ProductionQueueTest, AReusedBuildingIsNotTheOneTheQueueWasFor) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  money(1, 500, 500);
  ProductionQueue::Add(&castle, M::cPeasant, kUnitPeriod);
  tick(kUnitPeriod);
  // Reset turns the castle into a different unit for any handle to it. The lookup fails at once,
  // and the next frame drops the queue and returns the 4 gold already paid.
  castle.Reset();
  EXPECT_EQ(ProductionQueue::GetArrayFor(&castle), nullptr);
  tick();
  EXPECT_EQ(ProductionQueue::QueueCount(), 0u);
  EXPECT_EQ(gold(), 500);
}

// The item alone, without a building: the shares of the table's costs.
struct ShareCase {
  int32_t code;
  int32_t goldShare, woodShare, oilShare;
  int32_t gold, wood, oil;
};

TEST_F(ProductionQueueTest, EachShareIsAnEleventhWithTheRestTakenAtTheLastStep) {
  const ShareCase cases[] = {
      {M::cPeasant, 4, 0, 0, 50, 5, 0},
      {M::cCastl, 18, 27, 0, 200, 300, 0},
      // A code without a row costs 100 of each, oil too.
      {0x7777, 9, 9, 9, 100, 100, 100},
  };
  InformPanel::Increase(10, InformPanel::PArmy, 1);
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.code);
    // The call adds to what is there, so passing the difference brings each pile back to 1000 for
    // every case. Oil has no place in money and is topped up separately.
    money(1, 1000 - gold(), 1000 - wood());
    InformPanel::Increase(1000 - oil(), InformPanel::POil, 1);
    int completions = 0;
    // No building and no queue: the item pays into the world's ledger, and each Update is one
    // share without waiting for frames.
    ProductionQueueItem item(
        nullptr, c.code, 1, [&completions] { ++completions; }, world->ledger());
    for (int step = 1; step <= 10; ++step) {
      EXPECT_FALSE(item.Update());
      EXPECT_EQ(gold(), 1000 - step * c.goldShare);
      EXPECT_EQ(wood(), 1000 - step * c.woodShare);
      EXPECT_EQ(oil(), 1000 - step * c.oilShare);
    }
    // Only the eleventh step returns true and runs the callback, once.
    EXPECT_TRUE(item.Update());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(gold(), 1000 - c.gold);
    EXPECT_EQ(wood(), 1000 - c.wood);
    EXPECT_EQ(oil(), 1000 - c.oil);
    // A completed item refunds nothing.
    item.Cancel();
    EXPECT_EQ(gold(), 1000 - c.gold);
  }
}

TEST_F(ProductionQueueTest, TheRemaindersAreTakenUncheckedBelowZero) {
  ready<Castle>(M::cCastl, 300, 300);
  // Just enough for eleven shares of 4 gold. The shares are checked against the stock, but the
  // remainders of 6 gold and 5 wood are taken regardless, which leaves -6 and -5.
  money(1, 44, 0);
  ProductionQueueItem item(nullptr, M::cPeasant, 1, {}, world->ledger());
  for (int step = 0; step < 10; ++step) item.Update();
  EXPECT_TRUE(item.Update());
  EXPECT_EQ(gold(), -6);
  EXPECT_EQ(wood(), -5);
}

// What the barracks and magic buildings of both factions offer, each trained through the queue.
struct TrainCase {
  int32_t building;
  int32_t unit;
};

TEST_F(ProductionQueueTest, BarracksAndMagicBuildingsTrainTheirUnitsThroughTheQueue) {
  const TrainCase cases[] = {
      {M::cBarrack, M::cWarrior},    {M::cBarrack, M::cKnight},   {M::cBarrack, M::cArcher},
      {M::cBarrack, M::cBallista},   {M::cBarrack, M::cAirship},  {M::cNbarracks, M::cSkeleton},
      {M::cNbarracks, M::cBerserk},  {M::cNbarracks, M::cBrute},  {M::cNbarracks, M::cCatapult},
      {M::cNbarracks, M::cNAirship}, {M::cNbarracks, M::cMolral}, {M::cMagic, M::cVarik},
      {M::cNmagic, M::cMolral},
  };
  ready<Castle>(M::cCastl, 1000, 1000);
  ready<Castle>(M::cCastl, 1000, 200);
  InformPanel::Increase(1000, InformPanel::PArmy, 1);
  for (const TrainCase& c : cases) {
    SCOPED_TRACE(MemoryManager::GetUnitName(c.unit));
    money(1, 5000 - gold(), 5000 - wood());
    InformPanel::Increase(5000 - oil(), InformPanel::POil, 1);
    // Each case builds on the same spot, which is why the building is killed and given 60 frames
    // at the end of the loop.
    auto& building = ready<ProductionBuildings>(c.building, 300, 300);
    // Units of earlier cases may still be counted: cMolral is trained twice, so only the growth by
    // one is meaningful.
    const int before = count(c.unit);
    ProductionQueue::Add(&building, c.unit, kUnitPeriod);
    tick(11 * kUnitPeriod);
    // The price is checked for every kind, also for those that are paid but not made.
    EXPECT_EQ(gold(), 5000 - UnitSettings::GetCost(c.unit, 0));
    EXPECT_EQ(wood(), 5000 - UnitSettings::GetCost(c.unit, 1));
    EXPECT_EQ(oil(), 5000 - UnitSettings::GetCost(c.unit, 2));
    // The unit is counted only after it has had time to leave the building.
    tick(100);
    if (!madeLater(c.unit)) EXPECT_EQ(count(c.unit), before + 1);
    building.AddOrder(nullptr, Order::DEAD);
    tick(60);
  }
}

}  // namespace
