// The computer opponents on shipped maps: the main menu's demo, where two of them play each
// other to the end, and a campaign mission against a passive player.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/AI/EnemyAI.h"
#include "Engine/AI/ShippedMapWorld.h"
#include "Engine/Game.h"
#include "Engine/MissionRecord.h"
#include "Menu/DynamicMenu.h"
#include "framework/MissionXML.h"
#include "support/GameRun.h"

namespace {

using M = MemoryManager;

constexpr int32_t kHumans = 5;
constexpr int32_t kNecromants = 2;
// The map's camps start with five soldiers each.
constexpr int kStartArmy = 5;
constexpr int kFirstWave = 3600;
// A whole demo game takes about 36000 ticks; every draw of the world's generator changes the play,
// and the bound leaves room for such changes.
constexpr int kDemoGameBound = 400000;
constexpr int kMissionBound = 60000;

class EnemyAIDemoGameTest : public ShippedMapWorld {
 protected:
  void SetUp() override {
    WARWorld::demoMode = true;
    start(MissionXML::menuMissions.front());
  }
};

TEST_F(EnemyAIDemoGameTest, TheTwoOpponentsBuildTrainAndFightUntilOneIsWipedOut) {
  ASSERT_EQ(world->enemies().size(), 2u);
  for (int t = 0; t < 1201; ++t) tick();
  EXPECT_EQ(count(M::cFarm, kHumans), 1) << "the Human opponent starts its first farm";
  EXPECT_EQ(count(M::cNfarm, kNecromants), 1) << "so does the Necromant one";
  while (world->EventTime < kFirstWave) tick();
  for (int32_t side : {kHumans, kNecromants}) {
    SCOPED_TRACE(side);
    EXPECT_GT(census(side).soldiers, kStartArmy) << "its barracks trains soldiers";
  }
  tick();
  for (const auto& enemy : world->enemies())
    EXPECT_GT(enemy->attackWaveCount, 2) << "the first wave has left";

  while (world->EventTime < kDemoGameBound && !wipedOut(kHumans) && !wipedOut(kNecromants)) tick();
  ASSERT_NE(wipedOut(kHumans), wipedOut(kNecromants))
      << "one side is left after " << world->EventTime << " ticks";
  const int32_t winner = wipedOut(kHumans) ? kNecromants : kHumans;
  EXPECT_GT(census(winner).buildings, 0);
  EXPECT_GT(fallen(winner), 0) << "the winner lost units in the fight too";
}

using EnemyAIMissionTest = ShippedMapWorld;

// The second Human mission with its opponent started at once: it pays off the debt the mission
// starts it with, trains an army and sends growing waves that wipe out the player, who does
// nothing, in about 26000 ticks.
TEST_F(EnemyAIMissionTest, AComputerSideWipesOutAPassivePlayer) {
  auto record = std::make_shared<MissionRecord>(*MissionXML::missions[1]);
  record->set("aistart", 0);
  start(record);
  ASSERT_EQ(world->enemies().size(), 1u);
  const EnemyAI& enemy = *world->enemies().front();
  const auto playerFights = [this] { return census(1).soldiers + census(1).workers > 0; };
  ASSERT_TRUE(playerFights());
  while (world->EventTime < kMissionBound && playerFights()) tick();
  EXPECT_FALSE(playerFights()) << "after " << world->EventTime << " ticks";
  EXPECT_GT(enemy.attackWaveCount, 3);
  EXPECT_GT(census(enemy.IdCommand).soldiers, 0);
}

// The real menu: behind its buttons the demo's opponents start their farms and train soldiers.
TEST(EnemyAIMenuDemoTest, TheMenusDemoPlaysItselfBehindTheMenu) {
  GameRun run;
  ASSERT_TRUE(run.reachMenu());
  WARWorld* world = run.game().menu()->world();
  ASSERT_NE(world, nullptr);
  ASSERT_EQ(world->enemies().size(), 2u);
  const auto soldiers = [world](int32_t side) {
    int n = 0;
    for (const myUnit* unit : world->unitList)
      n += unit->IdCommand == side && unit->isWarUnit() && !unit->Dead() &&
           !dynamic_cast<const WorkerUnit*>(unit);
    return n;
  };
  const auto sites = [world](int32_t code, int32_t side) {
    int n = 0;
    for (const myUnit* unit : world->unitList)
      n += unit->toString() == code && unit->IdCommand == side;
    return n;
  };
  ASSERT_TRUE(run.runUntil(
      [&] { return sites(M::cFarm, kHumans) > 0 && sites(M::cNfarm, kNecromants) > 0; }, 1300));
  EXPECT_GT(soldiers(kHumans), kStartArmy);
  EXPECT_GT(soldiers(kNecromants), kStartArmy);
}

}  // namespace
