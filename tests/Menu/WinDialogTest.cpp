/*
 * Tests the window that ends a mission. The rules tests only construct the dialog, because the
 * constructor already raises the grade and submits the score; mission, sign-in and level in use
 * must therefore be set before it. The page tests put the dialog on the stage over the main menu,
 * read its board and press OK, which leads to the menu or to the waiting room named by
 * myOptions::idTournament.
 */
#include "Menu/WinDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/MissionRecord.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Menu/MainMenuKit.h"
#include "Menu/ProfileDlg.h"
#include "Menu/TournamentRoom.h"
#include "Menu/myMessages.h"
#include "Menu/myOptions.h"
#include "framework/AdMob/myAdMob.h"
#include "framework/GooglePlay/FakeGameService.h"
#include "framework/GooglePlay/LocalGameService.h"
#include "framework/GooglePlay/Social.h"
#include "platform/FileStore.h"
#include "platform/Log.h"
#include "support/FreshStatics.h"
#include "support/ResetStatics.h"

namespace {

using G = myGameType;

// Replaces the current mission record. The custom key is written only when true, so an ordinary
// mission has no such key at all.
void setMission(int32_t type, bool custom) {
  auto record = std::make_shared<MissionRecord>();
  record->set("Name", "hummission2");
  record->set("GameType", type);
  if (custom) record->set("custom", true);
  WARWorld::setOptionsMap(record);
}

class WinDialogRulesTest : public FreshStatics {};

// The grade rises by one and stops at six. It stays when the game was restored or played over the
// network, when a custom map brought fewer than 3000 points, or when the level in use differs from
// the earned one, as with 1 earned and 7 in use. The score is submitted in all these cases,
// whether or not the grade moves.
TEST_F(WinDialogRulesTest, TheEarnedGradeRisesOnlyForAFairlyWonGame) {
  struct Case {
    const char* name;
    int32_t type;
    bool custom;
    bool restore;
    int32_t points;
    int32_t earned;
    int32_t inUse;
    int32_t after;
  };
  const Case cases[] = {
      {"a campaign win", G::GAME_SIMPLEAI_IDC2, false, false, 100, 0, 0, 1},
      {"a custom map under 3000 points", G::GAME_SIMPLEAI_IDC2, true, false, 2999, 2, 2, 2},
      {"a custom map of 3000 points", G::GAME_SIMPLEAI_IDC2, true, false, 3000, 2, 2, 3},
      {"a restored game", G::GAME_SIMPLEAI_IDC2, false, true, 5000, 1, 1, 1},
      {"a network game", G::GAME_MULTIPLEER, false, false, 5000, 1, 1, 1},
      {"a map's own level in use", G::GAME_SIMPLEAI_IDC2, false, false, 5000, 1, 7, 1},
      {"grade five", G::GAME_SIMPLEAI_IDC2, false, false, 5000, 5, 5, 6},
      {"grade six", G::GAME_SIMPLEAI_IDC2, false, false, 5000, 6, 6, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The grade and the sign-in live in statics, so each case has to start afresh or it would
    // inherit the previous result.
    resetStatics();
    const auto [calls, setup] = FakeGameService::install();
    // The earned grade comes from the service's achievements, which are therefore in place before
    // init. With grade 0 the list is left as it is.
    if (c.earned > 0) setup->achievements = {{Social::GetAchievementId(c.earned)}};
    Social::getInstance()->init();
    Social::SetVirtualLevel(c.inUse);
    setMission(c.type, c.custom);
    WinDialog dialog(c.restore, c.points, "grp.map");
    EXPECT_EQ(Social::GetLevel(), c.after);
    ASSERT_EQ(calls->scores.size(), 1u);
    EXPECT_EQ(calls->scores[0], (std::pair<std::string, double>{"grp.map", c.points}));
  }
}

// Each case fails on one condition only, with the others met, and 4000 points would be enough even
// for a custom map.
TEST_F(WinDialogRulesTest, WatchingAReplayOrWithoutABoardOrSignInSubmitsNothing) {
  const struct {
    int32_t type;
    const char* board;
    bool signIn;
  } cases[] = {{G::GAME_REPLAY, "grp.map", true},
               {G::GAME_MULTIPLEERVIEW, "grp.map", true},
               {G::GAME_SIMPLEAI_IDC2, "", true},
               {G::GAME_SIMPLEAI_IDC2, "grp.map", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " '" + c.board + "'");
    resetStatics();
    const auto [calls, setup] = FakeGameService::install();
    if (c.signIn) Social::getInstance()->init();
    setMission(c.type, false);
    WinDialog dialog(false, 4000, c.board);
    EXPECT_TRUE(calls->scores.empty());
  }
}

// Result 0 pays 250 to player 1, in gold or wood as DownPanel::IsGoldReward says. The results -1
// and 3 pay neither.
TEST_F(WinDialogRulesTest, OnlyAWatchedVideoPaysTheMarketsBonus) {
  const struct {
    bool gold;
    int32_t result;
    double gold_, wood;
  } cases[] = {{true, 0, 250, 0}, {false, 0, 0, 250}, {true, -1, 0, 0}, {false, 3, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.result) + (c.gold ? " gold" : " wood"));
    resetStatics();
    DownPanel::IsGoldReward = c.gold;
    WinDialog::RewardComplete(c.result);
    EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PGold), c.gold_);
    EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PWood), c.wood);
  }
}

// The desktop answers a rewarded video with result -1 straight away, so the caller still gets its
// completion. Gold is chosen as the reward so that a wrong payment would show in the last check.
TEST_F(WinDialogRulesTest, TheDesktopShowsNoAdvertisingAndARewardedVideoEarnsNothing) {
  EXPECT_FALSE(myAdMob::RewardIsSupported());
  platform::Log::startCapture();
  myAdMob::getInstance().ShowBanner(0, -1);
  DownPanel::IsGoldReward = true;
  myAdMob::getInstance().ShowReward();
  const std::string log = platform::Log::stopCapture();
  EXPECT_NE(log.find("ad NOT SUPPORTED"), std::string::npos) << log;
  EXPECT_NE(log.find("RewardComplete -1"), std::string::npos) << log;
  EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PGold), 0);
}

// The dialog over the main menu, for a player signed in to the desktop's own service.
class WinDialogPageTest : public FreshStatics, protected MainMenuKit {
 protected:
  WinDialogPageTest() {
    // The desktop service keeps its account in a file. It is removed before the sign-in and again
    // in the destructor, so no scores or grades pass from one test to another.
    platform::FileStore::remove(LocalGameService::AccountPath());
    openMenu();
    Social::getInstance()->init();
    settle();
    // Signing in may bring up the profile window, which would otherwise lie on the stage next to
    // the dialog under test.
    if (ProfileDlg* profile = ProfileDlg::GetInstance()) profile->Close();
    setMission(G::GAME_SIMPLEAI_IDC2, false);
  }
  ~WinDialogPageTest() override { platform::FileStore::remove(LocalGameService::AccountPath()); }
};

TEST_F(WinDialogPageTest, ThePageShowsTheBoardWithTheNewScoreAndOnlyAnExitButton) {
  ASSERT_TRUE(Social::IsLogin());
  EXPECT_EQ(Social::GetLevel(false), 7) << "the menu's demo sets the level in use";
  // Makes the level in use equal to the earned one. With 7 in use the dialog would leave the grade
  // alone, and the last check expects it to rise to 1.
  Social::SetVirtualLevel(Social::GetLevel());
  // A score from before the dialog, so the board must hold two lines and place the dialog's 900
  // below 1200.
  Social::getInstance()->submitScore("grp.map", 1200);
  auto dialog = std::make_shared<WinDialog>(false, 900, "grp.map");
  stage->addChild(dialog);
  settle();
  ASSERT_TRUE(dialog->isCreated());
  EXPECT_EQ(dialog->boardLines(), (std::vector<std::string>{"1. 1200", "2. 900"}));
  EXPECT_FALSE(dialog->buttonCancel->visible());
  EXPECT_EQ(dialog->buttonOk->text(), myMessages::GetString(myMessages::MES_Exit));
  EXPECT_EQ(WinDialog::GetInstance(), dialog.get());
  dialog->OnBack();
  EXPECT_TRUE(SimpleRedWindow::WindowExists()) << "the back key leaves the dialog open";
  EXPECT_EQ(Social::GetLevel(), 1);
}

// OK removes the dialog and returns to the menu, then opens the room on top of it. The stored id
// is not used up by this, so the next end of a game can find its way back as well.
TEST_F(WinDialogPageTest, OkReturnsToTheWaitingRoomOfAWaitingTournament) {
  const std::string id = "3d2c1b0a-9f8e-4d7c-a6b5-4c3b2a1f0e9d";
  // Keeps the room's connection on the local machine.
  myOptions::MultipleerURL = "127.0.0.1";
  myOptions::idTournament = id;
  auto dialog = std::make_shared<WinDialog>(false, 900, "grp.map");
  stage->addChild(dialog);
  settle();
  dialog->OnOK();
  settle();
  EXPECT_EQ(WinDialog::GetInstance(), nullptr);
  ASSERT_TRUE(TournamentRoom::isPresent());
  TournamentRoom* room = TournamentRoom::instance();
  EXPECT_EQ(room->id(), id);
  EXPECT_TRUE(room->isCreated());
  EXPECT_EQ(room->stage(), stage.get());
  ASSERT_NE(game->menu(), nullptr);
  EXPECT_FALSE(game->menu()->touchable()) << "the room stays over the menu";
  EXPECT_EQ(myOptions::idTournament, id);

  // With the room still open the next end opens no second one.
  dialog = std::make_shared<WinDialog>(false, 900, "grp.map");
  stage->addChild(dialog);
  settle();
  dialog->OnOK();
  settle();
  EXPECT_EQ(TournamentRoom::instance(), room);
  room->Dispose();
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
}

// The third id ends in a well-formed one but has a path in front, so it has to be refused as a
// whole. OK still leads to the menu in every case, with no window left over it.
TEST_F(WinDialogPageTest, OkWithoutAWellFormedTournamentIdLeavesForTheMenuOnly) {
  for (const char* id : {"", "77", "../../3d2c1b0a-9f8e-4d7c-a6b5-4c3b2a1f0e9d"}) {
    SCOPED_TRACE(id);
    myOptions::idTournament = id;
    auto dialog = std::make_shared<WinDialog>(false, 900, "grp.map");
    stage->addChild(dialog);
    settle();
    platform::Log::startCapture();
    dialog->OnOK();
    const std::string log = platform::Log::stopCapture();
    settle();
    EXPECT_FALSE(TournamentRoom::isPresent());
    EXPECT_FALSE(SimpleRedWindow::WindowExists());
    // An empty id only means that no tournament is waiting, so a complaint in the log is expected
    // just for the other two.
    if (*id) {
      EXPECT_NE(log.find("malformed"), std::string::npos) << log;
    }
  }
}

}  // namespace
