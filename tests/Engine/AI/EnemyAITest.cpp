#include "Engine/AI/EnemyAI.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/MissionRecord.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/WARWorld.h"
#include "Menu/myOptions.h"
#include "support/FreshStatics.h"

namespace {

class EnemyAITest : public FreshStatics {};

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

}  // namespace
