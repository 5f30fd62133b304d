#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Order.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/myGameType.h"
#include "Menu/myOptions.h"
#include "Units/EndRulesKit.h"
#include "framework/CustomSocket.h"
#include "framework/GooglePlay/FakeGameService.h"
#include "framework/GooglePlay/Social.h"

namespace {

using G = myGameType;

void givePoints(double points) {
  InformPanel::Increase(points, InformPanel::PPoints, 1);
}

TEST(WARWorldMissionEndTest, OnlyTheFirstEndCounts) {
  EndRulesWorld game(G::GAME_SIMPLEAI_IDC5);
  const auto [calls, setup] = FakeGameService::signedIn();
  WARWorld::optionsMap()->set("priz", "first.win");
  game.world->MissionFailed();
  game.world->MissionComplete();
  game.world->MissionFailed();
  EXPECT_TRUE(game.world->CompleteFailedFlag);
  EXPECT_EQ(game.ending(), "lost");
  EXPECT_EQ(game.banners(), 1);
  EXPECT_TRUE(calls->unlocked.empty());
}

TEST(WARWorldMissionEndTest, AWinUnlocksTheAchievementAndSubmitsThePoints) {
  EndRulesWorld game(G::GAME_SIMPLEAI_IDC5, "grp.board");
  const auto [calls, setup] = FakeGameService::signedIn();
  WARWorld::optionsMap()->set("priz", "first.win");
  givePoints(40);
  game.world->MissionComplete();
  EXPECT_EQ(game.ending(), "won");
  EXPECT_EQ(calls->unlocked, std::vector<std::string>{"first.win"});
  ASSERT_EQ(calls->scores.size(), 1u);
  EXPECT_EQ(calls->scores[0].first, "grp.board");
  EXPECT_EQ(calls->scores[0].second, 40);
}

TEST(WARWorldMissionEndTest, WatchingAndReplaysSubmitAndUnlockNothing) {
  for (int32_t type : {G::GAME_MULTIPLEERVIEW, G::GAME_REPLAY}) {
    SCOPED_TRACE(type);
    {
      EndRulesWorld game(type);
      const auto [calls, setup] = FakeGameService::signedIn();
      WARWorld::optionsMap()->set("priz", "first.win");
      givePoints(5000);
      game.world->MissionComplete();
      EXPECT_EQ(game.ending(), "won");
      EXPECT_TRUE(calls->unlocked.empty());
      EXPECT_TRUE(calls->scores.empty());
    }
    EndRulesWorld game(type);
    const auto [calls, setup] = FakeGameService::signedIn();
    givePoints(5000);
    game.world->MissionFailed();
    EXPECT_TRUE(calls->scores.empty());
    EXPECT_TRUE(calls->boards.empty());
  }
}

TEST(WARWorldMissionEndTest, ALossSubmitsAndShowsByGameTypeAndPoints) {
  struct Case {
    int32_t type;
    double points;
    bool submitted;
    bool shown;
  };
  for (const Case& c :
       {Case{G::GAME_DEFENCE1, 900, false, false}, Case{G::GAME_DEFENCE, 1001, true, true},
        Case{G::GAME_SIMPLEAI_IDC2, 100, false, false},
        Case{G::GAME_SIMPLEAI_IDC2, 150, true, false},
        Case{G::GAME_SIMPLEAI_IDC2, 1200, true, true},
        Case{G::GAME_ALLSURPRIZE, 1200, false, true}}) {
    SCOPED_TRACE(std::to_string(c.type) + " with " + std::to_string(c.points));
    EndRulesWorld game(c.type);
    const auto [calls, setup] = FakeGameService::signedIn();
    givePoints(c.points);
    game.world->MissionFailed();
    EXPECT_EQ(game.ending(), "lost");
    EXPECT_EQ(calls->scores.size(), c.submitted ? 1u : 0u);
    EXPECT_EQ(calls->boards.size(), c.shown ? 1u : 0u);
  }
}

TEST(WARWorldMissionEndTest, ALostNetworkGameReportsToTheServerWithTheRating) {
  EndRulesWorld game(G::GAME_MULTIPLEER);
  const auto [calls, setup] = FakeGameService::signedIn();
  CustomSocket::getInstance().clearSentOrders();
  givePoints(20);
  game.world->MissionFailed();
  const auto& sent = CustomSocket::getInstance().sentOrders();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].order._type, Order::SERV_ENDGAME);
  EXPECT_EQ(sent[0].unitIndex, 0);
  ASSERT_EQ(calls->scores.size(), 1u);
  EXPECT_EQ(calls->scores[0].second, 1600);
  EXPECT_EQ(calls->boards, std::vector<std::string>{"board"});
  CustomSocket::getInstance().clearSentOrders();
}

TEST(WARWorldMissionEndTest, TheDemoWorldEndsWithoutABannerOrChanges) {
  EndRulesWorld game(G::GAME_MENUAI);
  const auto [calls, setup] = FakeGameService::signedIn();
  WARWorld::demoMode = true;
  WARWorld::optionsMap()->set("priz", "first.win");
  givePoints(5000);
  game.world->MissionComplete();
  game.world->MissionFailed();
  WARWorld::demoMode = false;
  EXPECT_TRUE(game.world->CompleteFailedFlag);
  EXPECT_EQ(game.ending(), "none");
  EXPECT_TRUE(calls->unlocked.empty());
  EXPECT_TRUE(calls->scores.empty());
}

TEST(WARWorldMissionEndTest, CampaignDifficultyFollowsWinsAndLossesWithinItsLimits) {
  struct Case {
    int start;
    bool won;
    int expected;
  };
  for (const Case& c :
       {Case{0, true, 0}, Case{-3, true, -2}, Case{-8, false, -8}, Case{-2, false, -3}}) {
    SCOPED_TRACE(std::to_string(c.start) + (c.won ? " won" : " lost"));
    EndRulesWorld game(G::GAME_SIMPLEAI_IDC2);
    WARWorld::campaingGame = true;
    myOptions::setUserLevel(c.start);
    if (c.won)
      game.world->MissionComplete();
    else
      game.world->MissionFailed();
    EXPECT_EQ(myOptions::userLevel(), c.expected);
  }
}

TEST(WARWorldMissionEndTest, AWonCampaignMissionAdvancesOnlyFromTheFurthestReached) {
  {
    EndRulesWorld game(G::GAME_SIMPLEAI_IDC2);
    WARWorld::campaingGame = true;
    myOptions::SetcurrentMission(3);
    game.world->MissionComplete();
    EXPECT_EQ(myOptions::currentMissionProgress(), 4);
  }
  EndRulesWorld game(G::GAME_SIMPLEAI_IDC2);
  WARWorld::campaingGame = true;
  myOptions::SetcurrentMission(3);
  myOptions::SetcurrentMission(1);
  game.world->MissionComplete();
  EXPECT_EQ(myOptions::currentMissionProgress(), 3);
}

TEST(WARWorldMissionEndTest, ALostCampaignMissionKeepsTheProgress) {
  EndRulesWorld game(G::GAME_SIMPLEAI_IDC2);
  WARWorld::campaingGame = true;
  myOptions::SetcurrentMission(3);
  game.world->MissionFailed();
  EXPECT_EQ(myOptions::currentMissionProgress(), 3);
}

}  // namespace
