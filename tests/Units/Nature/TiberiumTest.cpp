/*
 * Trees are taken through growth, strokes, reservation and removal in a world with a loaded map. A
 * growing tree carries a BUILD order and gains a stage whenever its counter reaches the current
 * period, short at first and long after a stroke. Strokes take stages away and shake the tree, and
 * low ones swap its image for the look of the striker's faction. Tick counts matter throughout,
 * because the counter keeps its value between growth and regrowth.
 */
#include "Units/Nature/Tiberium.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/WorldTestKinds.h"
#include "Engine/mySeparateImage.h"
#include "Units/Nature/EconomyWorld.h"
#include "img/atlas/code/otherWoods.h"
#include "img/atlas/code/otherWoods2.h"
#include "img/atlas/code/otherWoods3.h"
#include "img/atlas/code/otherWoods4.h"
#include "img/atlas/code/otherWoodsnecr.h"
#include "img/atlas/code/otherWoodsnecr2.h"
#include "img/atlas/code/otherWoodsnecr3.h"
#include "img/atlas/code/otherWoodsnecr4.h"

namespace {

using M = MemoryManager;

// A tree may wear one of four image classes per faction, so the test accepts each of them. A null
// image matches none and gives false.
bool necroLook(const mySeparateImage* image) {
  return dynamic_cast<const otherWoodsnecr*>(image) ||
         dynamic_cast<const otherWoodsnecr2*>(image) ||
         dynamic_cast<const otherWoodsnecr3*>(image) || dynamic_cast<const otherWoodsnecr4*>(image);
}

bool normalLook(const mySeparateImage* image) {
  return dynamic_cast<const otherWoods*>(image) || dynamic_cast<const otherWoods2*>(image) ||
         dynamic_cast<const otherWoods3*>(image) || dynamic_cast<const otherWoods4*>(image);
}

class TiberiumTest : public EconomyWorld {
 protected:
  void SetUp() override {
    EconomyWorld::SetUp();
    loadMap();
  }
};

TEST_F(TiberiumTest, ANewTreeIsANeutralTransparentObjectOfTheLandLayer) {
  Tiberium& made = tree(64, 64);
  EXPECT_EQ(made.toString(), M::cTiberium);
  EXPECT_EQ(made.GetLayer(), WARWorld::LAYER1);
  EXPECT_EQ(made.IdCommand, 10);
  EXPECT_TRUE(made.myTransparent);
  EXPECT_FALSE(made.needTile);
  EXPECT_FALSE(made.serverNeeded);
  EXPECT_TRUE(made.frozenProof);
  // The tree was placed at (64, 64), so its centre lies 25 further on both axes.
  EXPECT_EQ(made.GetCenterPoint(), myPoint(89, 89));
  EXPECT_EQ(made.tiberiumHealth, 1);
  EXPECT_EQ(made.maxIndex(), kStages);
  EXPECT_EQ(Tiberium::MaxHealthTiberium, kStages);
  EXPECT_TRUE(normalLook(made.image()));
  EXPECT_EQ(made.image()->currentFrame(), 0);
  EXPECT_EQ(made.Speed, Tiberium::kFirstGrowthPeriod);
  EXPECT_EQ(world->rudaList, std::vector<myUnit*>{&made});
  EXPECT_GE(made.ItemIndex(), myUnit::TreeIndexFirst);
}

TEST_F(TiberiumTest, ANewTreeGrowsOneStageEverySecondTickUntilFull) {
  Tiberium& made = tree(64, 64);
  std::vector<int32_t> stages;
  for (int i = 0; i < 2 * kStages; ++i) {
    tick();
    stages.push_back(made.tiberiumHealth);
  }
  // Growth falls on the even ticks: stage 2 at tick 2 and stage 8 at tick 14. The two remaining
  // ticks change nothing.
  EXPECT_EQ(stages, (std::vector<int32_t>{1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8}));
  EXPECT_TRUE(made.full());
  EXPECT_EQ(made.image()->currentFrame(), kStages - 1);
  EXPECT_FALSE(made.OrderExist(Order::BUILD));
}

TEST_F(TiberiumTest, AStrokeTakesOneStageAndRegrowthTakesAThousandAndFiftyTicks) {
  Tiberium& made = fullTree(64, 64);
  // Seven steps of two ticks bring the tree from stage 1 to stage 8, so the counter stands at 14.
  const int32_t grown = 2 * (kStages - 1);

  // The full tree shows the frame of its new stage already: the picture does not change.
  EXPECT_FALSE(made.DamageDistance(M::cPeasant, 0));
  EXPECT_EQ(made.tiberiumHealth, kStages - 1);
  EXPECT_EQ(made.image()->currentFrame(), kStages - 1);
  EXPECT_EQ(made.Speed, Tiberium::kRegrowthPeriod);
  EXPECT_TRUE(made.OrderExist(Order::BUILD));

  // The growth counter ran only while the tree grew: the next step comes at its 1050th count.
  const int wait = Tiberium::kRegrowthPeriod - grown;
  tick(wait - 1);
  EXPECT_EQ(made.tiberiumHealth, kStages - 1);
  tick();
  EXPECT_EQ(made.tiberiumHealth, kStages);
  EXPECT_EQ(made.image()->currentFrame(), kStages - 1);
  EXPECT_FALSE(made.OrderExist(Order::BUILD));
}

TEST_F(TiberiumTest, AStrokeShakesTheTreeForAtMostTenTicks) {
  Tiberium& made = fullTree(64, 64);
  const myPoint before(made.x(), made.y());
  made.DamageDistance(M::cPeasant, 0);
  ASSERT_TRUE(made.shaking());
  // The sideways push may go either way, so its size alone is checked; the downward one is fixed.
  EXPECT_EQ(std::abs(made.x() - before.x), 1);
  EXPECT_EQ(made.y(), before.y + 1);
  // A second stroke while it shakes does not move it further.
  made.DamageDistance(M::cPeasant, 0);
  EXPECT_EQ(made.y(), before.y + 1);
  int ticks = 0;
  // The bound of 20 ends the loop even if the shaking never stops, and the check below then fails.
  while (made.shaking() && ticks < 20) {
    tick();
    ++ticks;
  }
  EXPECT_LE(ticks, 10);
  // The tree must return to its exact place, or repeated strokes would make it drift.
  EXPECT_EQ(myPoint(made.x(), made.y()), before);
}

TEST_F(TiberiumTest, LowStrokesTakeTheStrikersLookAndAnEmptyTreeAnswersFelled) {
  Tiberium& made = fullTree(64, 64);
  // Five strokes take the tree from stage 8 to 3, and the worker's strokes leave its normal look
  // alone down to there.
  for (int stage = kStages - 1; stage > 2; --stage) {
    EXPECT_FALSE(made.DamageDistance(M::cWorker, 0));
    EXPECT_FALSE(made.IsNecro()) << "stage " << stage;
  }
  const mySeparateImage* before = made.image();
  EXPECT_FALSE(made.DamageDistance(M::cWorker, 0));
  EXPECT_EQ(made.tiberiumHealth, 2);
  EXPECT_TRUE(made.IsNecro());
  // The look changes by replacing the image object, so a pointer to the old image must not be
  // kept. The new one has to be a child of the tree.
  EXPECT_NE(made.image(), before);
  EXPECT_TRUE(necroLook(made.image()));
  // After a stroke the frame equals the stage, here 2, whereas a grown tree shows its stage less
  // one: stage 8 has frame 7.
  EXPECT_EQ(made.image()->currentFrame(), 2);
  EXPECT_EQ(made.image()->parent(), &made);

  EXPECT_FALSE(made.DamageDistance(M::cPeasant, 0));
  EXPECT_FALSE(made.IsNecro());
  EXPECT_TRUE(normalLook(made.image()));
  EXPECT_EQ(made.image()->currentFrame(), 1);
  // Taking the last stage still answers false. True comes from the next stroke, which finds
  // nothing left to take.
  EXPECT_FALSE(made.DamageDistance(M::cWorker, 0));
  EXPECT_EQ(made.tiberiumHealth, 0);
  // Felled: only the look changes.
  EXPECT_TRUE(made.DamageDistance(M::cPeasant, 0));
  EXPECT_EQ(made.tiberiumHealth, 0);
  EXPECT_FALSE(made.IsNecro());
  EXPECT_TRUE(made.DamageDistance(M::cWorker, 0));
  EXPECT_TRUE(made.IsNecro());
  EXPECT_EQ(made.image()->currentFrame(), 0);
}

TEST_F(TiberiumTest, AReservationEndsOnTheFifthGrowthStepOrWhenTheTreeIsFull) {
  Tiberium& made = fullTree(64, 64);
  myUnit& worker = tree(300, 300);  // any object will do as the holder
  // Six strokes bring the tree from stage 8 to 2, which leaves room for five growth steps before
  // it is full.
  for (int i = 0; i < 6; ++i) made.DamageDistance(M::cPeasant, 0);
  made.busy = &worker;
  const int32_t grown = 2 * (kStages - 1);
  // The counter already stands at 14, so the fourth step comes 14 ticks early. Four steps give
  // stage 6 and keep the holder; the fifth gives 7 and frees the tree.
  tick(4 * Tiberium::kRegrowthPeriod - grown);
  EXPECT_EQ(made.tiberiumHealth, 6);
  EXPECT_EQ(made.busy.get(), &worker);
  tick(Tiberium::kRegrowthPeriod);
  EXPECT_EQ(made.tiberiumHealth, 7);
  EXPECT_EQ(made.busy.get(), nullptr);

  // This reservation sees a single growth step, from 7 to 8, and ends because the tree is full.
  made.busy = &worker;
  tick(Tiberium::kRegrowthPeriod);
  EXPECT_TRUE(made.full());
  EXPECT_EQ(made.busy.get(), nullptr);
}

TEST_F(TiberiumTest, OnlyWorkersMayBeSentAgainstATree) {
  Tiberium& made = tree(64, 64);
  // Simple test units take the three codes, so the answer rests on the code and not on the real
  // worker classes.
  ScopedKind peasant{M::cPeasant, WARWorld::LAYER1, false};
  ScopedKind worker{M::cWorker, WARWorld::LAYER1, false};
  ScopedKind warrior{M::cWarrior, WARWorld::LAYER1, false};
  for (auto [code, may] :
       {std::pair{M::cPeasant, true}, {M::cWorker, true}, {M::cWarrior, false}}) {
    auto unit = M::CreateUnit(code, 0, 0, 1);
    EXPECT_EQ(made.CanUserAttack(unit.get()), may) << code;
  }
  EXPECT_FALSE(made.CanUserAttack(nullptr));
}

TEST_F(TiberiumTest, ADeadOrderTakesTheTreeOffTheMapButHitsNeverDo) {
  Tiberium& kept = fullTree(64, 64);
  Tiberium& removed = fullTree(200, 64);
  // Twenty strokes are far more than the eight stages, so most of them land on an empty tree,
  // which must stay on the map.
  for (int i = 0; i < 20; ++i) kept.DamageDistance(M::cCatapultCore, 0);
  // The order works as soon as it is added: the checks below run without a tick.
  removed.AddOrder(nullptr, Order::DEAD);
  EXPECT_TRUE(removed.Dead());
  EXPECT_EQ(removed.parent(), nullptr);
  EXPECT_EQ(world->rudaList, std::vector<myUnit*>{&kept});
  EXPECT_NE(kept.parent(), nullptr);
}

TEST_F(TiberiumTest, OtherOrdersEndAtOnce) {
  // A growing tree would still hold its BUILD order, so a full one is needed for the list to end
  // up empty.
  Tiberium& made = fullTree(64, 64);
  made.AddOrder(nullptr, Order::FIRE, myPoint(0, 0));
  made.AddOrder(nullptr, Order::FROZEN);
  tick();
  EXPECT_EQ(made.orderList.RealOrderLength(), 0);
}

}  // namespace
