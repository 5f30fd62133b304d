/*
 * Ends missions through MissionComplete and MissionFailed and checks the ending shown, the
 * unlocked achievement, the submitted score and displayed board, the order sent to the server, and
 * the campaign's difficulty and progress. Each test makes a world of one game type, signs in to
 * the fake game service, sets up points and options, ends the mission and then reads the recorded
 * calls. The options, the campaign and demo flags and the player's settings are static, so a test
 * sets what it needs after making the world and before ending the mission.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Order.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/myGameType.h"
#include "Menu/SimpleRedWindow.h"
#include "Menu/WinDialog.h"
#include "Menu/myOptions.h"
#include "Units/EndRulesKit.h"
#include "Units/Other/myMessage.h"
#include "framework/CustomSocket.h"
#include "framework/GooglePlay/FakeGameService.h"
#include "framework/GooglePlay/Social.h"
#include "support/QueuedOrders.h"
#include "support/RunningGame.h"

namespace {

using G = myGameType;

// Points added here come back as the submitted score: 40 given before a win arrive on the board as
// 40.
void givePoints(double points) {
  InformPanel::Increase(points, InformPanel::PPoints, 1);
}

// The first call decides the ending. The later win and second loss find the mission already over,
// so there is one banner, the ending stays lost, and the named achievement remains locked.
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

// The board's name comes from the second argument of the world, the achievement's from the option
// "priz".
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
    // The inner block destroys the first world before the second is made, so the win and the loss
    // of one game type don't share a world.
    SCOPED_TRACE(type);
    {
      EndRulesWorld game(type);
      const auto [calls, setup] = FakeGameService::signedIn();
      WARWorld::optionsMap()->set("priz", "first.win");
      // Far more points than a loss needs elsewhere in these tests, so the silence comes from the
      // game type and not from a low score.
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
  // Submitting and showing are decided separately. For GAME_SIMPLEAI_IDC2, 100 points do neither,
  // 150 are submitted and 1200 are shown too, while GAME_ALLSURPRIZE shows the board at 1200
  // without submitting anything.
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
  // The socket is a single instance that keeps its sent orders between tests, so it is cleared
  // before the loss and again at the end.
  CustomSocket::getInstance().clearSentOrders();
  givePoints(20);
  game.world->MissionFailed();
  const auto& sent = CustomSocket::getInstance().sentOrders();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].order._type, Order::SERV_ENDGAME);
  EXPECT_EQ(sent[0].unitIndex, 0);
  ASSERT_EQ(calls->scores.size(), 1u);
  // A network game submits the rating, 1600 here, and not the 20 points earned.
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
  // The flag is static and would carry over into later tests, so it is reset before the checks.
  // The mission still counts as over, but neither the prize nor the 5000 points reach the service.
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
  // A win moves the level up by one and a loss moves it down by one, within -8 to 0: -3 won gives
  // -2 and -2 lost gives -3, while 0 won and -8 lost stay where they are.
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
  // Going back to mission 1 doesn't lower the furthest mission reached, which stays 3. Winning the
  // earlier mission therefore leaves the progress at 3, while the win on mission 3 in the block
  // above raised it to 4.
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

// A signed-in player's win in a running game: the banner leaves for the menu and the points go
// to the board at once; no end dialog opens.
class MissionEndInGameTest : public RunningGame {};

// The option "guid" names the board this time. The banner and its exit order are read before any
// frames run, because the world they belong to is gone once the game has returned to the menu.
TEST_F(MissionEndInGameTest, ASignedInWinLeavesThroughTheBannerAndSubmitsThePoints) {
  const auto [calls, setup] = FakeGameService::signedIn();
  ASSERT_TRUE(Social::IsLogin());
  WARWorld* world = game->world();
  ASSERT_NE(world, nullptr);
  WARWorld::optionsMap()->set("guid", "grp.won");
  givePoints(640);
  world->MissionComplete();
  EXPECT_EQ(WinDialog::GetInstance(), nullptr);
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
  ASSERT_EQ(calls->scores.size(), 1u);
  EXPECT_EQ(calls->scores[0], (std::pair<std::string, double>("grp.won", 640)));
  const myUnit* banner = nullptr;
  for (const myUnit* unit : world->unitList)
    if (unit->ID == myMessage::kComplete) banner = unit;
  ASSERT_NE(banner, nullptr);
  const std::optional<Order> exit = orderOf(*banner, Order::APP_EXIT);
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->_point, myPoint(45, 0));
  // Gives the exit order time to be carried out; afterwards the game has a menu and no world.
  frames(60);
  EXPECT_EQ(game->world(), nullptr);
  EXPECT_NE(game->menu(), nullptr);
}

}  // namespace
