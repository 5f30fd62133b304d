/*
 * Oil patches are grown, pumped, reserved and removed by running world ticks. A patch grows on a
 * BUILD order, which ends when it is full and returns with the next stroke, now at the slower
 * regrowth period.
 */
#include <gtest/gtest.h>

#include "Units/ShipWorld.h"

namespace {

class OilTest : public ShipWorld {};

TEST_F(OilTest, ANewPatchStartsAtStageOneAndIsFullAfterItsStepsOfTwoTicks) {
  Oil& patch = oil(900, 500);
  EXPECT_EQ(patch.tiberiumHealth, 1);
  EXPECT_EQ(patch.maxIndex(), FrameCounts::kOilStages);
  EXPECT_EQ(Oil::MaxHealthOil, FrameCounts::kOilStages);
  EXPECT_EQ(patch.IdCommand, 10);
  EXPECT_EQ(patch.GetLayer(), 2);
  EXPECT_TRUE(patch.myTransparent);
  // A patch starts at stage 1, so it needs one step fewer than it has stages, each taking two
  // ticks. One tick short of that total it must not be full.
  const int steps = patch.maxIndex() - 1;
  tick(2 * steps - 1);
  EXPECT_FALSE(patch.full());
  tick();
  EXPECT_TRUE(patch.full());
  EXPECT_FALSE(patch.OrderExist(Order::BUILD));
  EXPECT_EQ(patch.image()->currentFrame(), patch.maxIndex() - 1);
}

TEST_F(OilTest, AStrokeTakesOneStageAndOnlyAnEmptyPatchAnswersDestroyed) {
  Oil& patch = oil(900, 500);
  tick(20);
  const int frame = patch.image()->currentFrame();
  EXPECT_FALSE(patch.DamageDistance(M::cTanker, 0));
  EXPECT_EQ(patch.tiberiumHealth, patch.maxIndex() - 1);
  // The full patch already shows the last frame, which is also the frame for one stage less.
  EXPECT_EQ(patch.image()->currentFrame(), frame);
  EXPECT_EQ(patch.Speed, Oil::kRegrowthPeriod);
  EXPECT_TRUE(patch.OrderExist(Order::BUILD));
  while (patch.tiberiumHealth > 0) EXPECT_FALSE(patch.DamageDistance(M::cSimpleShip, 0));
  EXPECT_TRUE(patch.DamageDistance(M::cTanker, 0));
  EXPECT_EQ(patch.tiberiumHealth, 0);
  EXPECT_FALSE(patch.Dead());
}

TEST_F(OilTest, AnUnpumpedPatchLosesItsReservationOnTheFifthGrowthStep) {
  Oil& patch = oil(900, 500);
  tick(20);
  // Low enough that five steps do not fill it again.
  for (int stroke = 0; stroke < 6; ++stroke) patch.DamageDistance(M::cTanker, 0);
  Ship& holder = ship(M::cTanker, 1100, 300);
  patch.busy = &holder;
  // Four growth steps leave the reservation in place, and the fifth releases it.
  tick(4 * Oil::kRegrowthPeriod);
  EXPECT_EQ(patch.busy.get(), &holder);
  tick(Oil::kRegrowthPeriod);
  EXPECT_EQ(patch.busy.get(), nullptr);
}

TEST_F(OilTest, ADeathOrderTakesThePatchOffTheMap) {
  Oil& patch = oil(900, 500);
  tick();
  patch.AddOrder(nullptr, Order::DEAD);
  tick();
  EXPECT_TRUE(patch.Dead());
  EXPECT_EQ(count(M::cOil), 0);
}

}  // namespace
