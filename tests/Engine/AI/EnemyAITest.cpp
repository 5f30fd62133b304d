#include "Engine/AI/EnemyAI.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/MissionRecord.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Statics.h"
#include "Engine/WARWorld.h"
#include "Menu/myOptions.h"
#include "Units/MemoryManager.h"
#include "support/FreshStatics.h"

namespace {

// The opponent pays into the ledger of the current world.
class EnemyAITest : public FreshStatics {
 protected:
  std::shared_ptr<WARWorld> world = std::make_shared<WARWorld>(0, 0, nullptr);
};

TEST_F(EnemyAITest, TheDelayAddsTheMissionWindowsStartAndTheRecordGivesMoney) {
  EnemyAI::aistart = 3;
  auto record = std::make_shared<MissionRecord>();
  record->set("G", 500);
  record->set("W", -40);
  EnemyAI enemy(2, nullptr, 4, record);
  EXPECT_EQ(enemy.IdCommand, 2);
  EXPECT_EQ(enemy._aitime, 7);
  EXPECT_EQ(enemy.waitTime, 210);
  EXPECT_EQ(InformPanel::GetResource(2, InformPanel::PGold), 500);
  EXPECT_EQ(InformPanel::GetResource(2, InformPanel::PWood), -40);
  EXPECT_EQ(InformPanel::GetResource(2, InformPanel::POil), 0);
}

TEST_F(EnemyAITest, ANegativeLevelHandicapsOnlyInACampaign) {
  myOptions::setUserLevel(-2);
  for (bool campaign : {false, true}) {
    SCOPED_TRACE(campaign);
    WARWorld::campaingGame = campaign;
    EnemyAI enemy(5, nullptr, 1, std::make_shared<MissionRecord>());
    EXPECT_EQ(enemy.waitTime, campaign ? 30 + 1800 : 30);
    // A side nothing was paid to reads 100 of everything.
    EXPECT_EQ(InformPanel::GetResource(5, InformPanel::PGold), campaign ? -200 : 100);
    EXPECT_EQ(InformPanel::GetResource(5, InformPanel::PWood), campaign ? -200 : 100);
    InformPanel::EndGame();
  }
}

// The wait, as the campaign window starts a mission: the record's delay and the static one both
// count, and each campaign level below 0 adds 30 seconds.
TEST_F(EnemyAITest, TheClockStartsAgainWhenTheWaitEndsAndThePlanComesOnTheNextTick) {
  struct Case {
    int32_t aistart;
    int32_t level;
    int32_t wait;
  };
  for (const Case& c : {Case{180, 0, 10800}, Case{180, -2, 12600}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.wait);
    Statics::ResetAll();
    myOptions::setUserLevel(c.level);
    WARWorld::campaingGame = true;
    EnemyAI::aistart = c.aistart;
    EnemyAI enemy(2, nullptr, c.aistart);
    ASSERT_EQ(enemy.waitTime, c.wait);
    for (int32_t tick = 1; tick < c.wait; ++tick) enemy.Update();
    if (c.wait > 0) {
      EXPECT_EQ(enemy.MyTime, c.wait - 1);
      enemy.Update();
      EXPECT_EQ(enemy.MyTime, 0);
      EXPECT_EQ(enemy.waitTime, -1);
      EXPECT_FALSE(enemy.buildArray) << "still waiting on the tick the wait ends";
    }
    enemy.Update();
    EXPECT_EQ(enemy.MyTime, 1);
    ASSERT_TRUE(enemy.buildArray);
    // Without a castle it plans Human buildings.
    EXPECT_EQ(enemy.buildArray->size(), 5u);
    EXPECT_EQ(enemy.buildArray->front(), MemoryManager::cCastl);
  }
}

}  // namespace
