/*
 * A gold mine is checked from creation to its service as a workplace. Completion, whether through
 * OnBuild or by reading a finished mine from a save, gives it the work image that later strokes
 * set playing. The remaining tests cover the castle a side unloads at: GetBestCastl keeps its
 * answer per side until ClearCastl or a change to that castle makes it search again.
 */
#include "Units/Nature/Miner.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/mySeparateImage.h"
#include "Units/Nature/EconomyWorld.h"
#include "support/ReadBackFinished.h"

namespace {

using M = MemoryManager;

class MinerTest : public EconomyWorld {
 protected:
  void SetUp() override {
    // The base creates the world whose ground loadMap fills, so it has to run first.
    EconomyWorld::SetUp();
    loadMap();
  }
};

TEST_F(MinerTest, AMineIsANeutralBuildingThatWorksOnceFinished) {
  auto made = M::CreateUnit(M::cMiner, 100, 100, 2);
  world->AddObject(made);
  auto& goldMine = dynamic_cast<Miner&>(*made);
  EXPECT_EQ(goldMine.toString(), M::cMiner);
  // Side 2 was requested, but a mine takes its own fixed side whatever the caller passes.
  EXPECT_EQ(goldMine.IdCommand, Miner::kSide);
  EXPECT_EQ(goldMine.GetCenterPoint(), myPoint(150, 150));
  EXPECT_EQ(goldMine.Speed, 3);
  EXPECT_EQ(goldMine.workImage, nullptr);
  // A stroke before it is finished plays nothing and costs nothing.
  EXPECT_FALSE(goldMine.DamageDistance(M::cPeasant, 0));

  goldMine.OnBuild();
  tick();
  ASSERT_NE(goldMine.workImage, nullptr);
  // The last child index means the work image is drawn above the mine's other pictures.
  EXPECT_EQ(goldMine.getChildIndex(goldMine.workImage.get()), goldMine.numChildren() - 1);
  EXPECT_FALSE(goldMine.workImage->isPlaying());
  const double health = goldMine.myHealth.CurrentHealth;
  // The stroke starts the animation, but the mine loses no health and does not report itself
  // destroyed.
  EXPECT_FALSE(goldMine.DamageDistance(M::cWorker, 0));
  EXPECT_TRUE(goldMine.workImage->isPlaying());
  EXPECT_EQ(goldMine.myHealth.CurrentHealth, health);
}

// A finished mine read back from a save skips its completion, so it starts its work there.
TEST_F(MinerTest, AFinishedMineReadBackFromASaveWorksAsABuiltOne) {
  auto made = M::CreateUnit(M::cMiner, 100, 100, 2);
  world->AddObject(made);
  auto& goldMine = dynamic_cast<Miner&>(*made);
  readBackFinished(goldMine);
  ASSERT_NE(goldMine.workImage, nullptr);
  EXPECT_EQ(goldMine.getChildIndex(goldMine.workImage.get()), goldMine.numChildren() - 1);
  EXPECT_FALSE(goldMine.DamageDistance(M::cWorker, 0));
  EXPECT_TRUE(goldMine.workImage->isPlaying());
}

TEST_F(MinerTest, EachSideUnloadsAtItsFinishedCastleNearestTheMine) {
  Miner& goldMine = mine(300, 300);
  TestCastle& far = castle(M::cCastl, 96, 96);
  TestCastle& near = castle(M::cNcastle, 400, 300);
  TestCastle& other = castle(M::cCastl, 300, 400, 2);
  // Its centre is (332, 232), about 75 from the mine and so closer than the winner at 100. It is
  // passed over because OnBuild was never called on it.
  auto unfinished = std::make_shared<TestCastle>(M::cCastl, 300, 200, 1);
  world->AddObject(unfinished);
  EXPECT_EQ(Miner::FindBestCastl(goldMine, 1), &near);
  EXPECT_EQ(goldMine.GetBestCastl(1), &near);
  EXPECT_EQ(goldMine.GetBestCastl(2), &other);
  EXPECT_EQ(goldMine.GetBestCastl(3), nullptr);
  (void)far;
}

TEST_F(MinerTest, ClearingOneSidesCastleLeavesTheOthers) {
  Miner& goldMine = mine(300, 300);
  castle(M::cCastl, 96, 96);
  TestCastle& other = castle(M::cCastl, 500, 500, 2);
  // These two calls fill the cache of each side before nearer castles appear.
  goldMine.GetBestCastl(1);
  goldMine.GetBestCastl(2);
  // A nearer castle of side 1 counts only once the cache of side 1 is cleared.
  TestCastle& nearer = castle(M::cCastl, 350, 300);
  // This castle is 50 from the mine against about 283 for the cached one, so side 2 keeping the
  // old answer shows that its cache was left alone.
  TestCastle& nearer2 = castle(M::cCastl, 300, 350, 2);
  EXPECT_NE(goldMine.GetBestCastl(1), &nearer);
  Miner::ClearCastl(1);
  EXPECT_EQ(goldMine.GetBestCastl(1), &nearer);
  EXPECT_EQ(goldMine.GetBestCastl(2), &other);
  (void)nearer2;
}

TEST_F(MinerTest, ACapturedOrDestroyedCastleIsNoLongerTheCachedHome) {
  Miner& goldMine = mine(300, 300);
  TestCastle& captured = castle(M::cCastl, 400, 300);
  TestCastle& spare = castle(M::cCastl, 96, 96);
  ASSERT_EQ(goldMine.GetBestCastl(1), &captured);
  // The test does not call ClearCastl: a change of side alone must stop the cached castle from
  // being returned to side 1.
  captured.ChangeCmd(2, nullptr);
  EXPECT_EQ(goldMine.GetBestCastl(1), &spare);
  EXPECT_EQ(goldMine.GetBestCastl(2), &captured);
  spare.setDead(true);
  // With its last castle dead, the side gets null and not a stale pointer.
  EXPECT_EQ(goldMine.GetBestCastl(1), nullptr);
}

}  // namespace
