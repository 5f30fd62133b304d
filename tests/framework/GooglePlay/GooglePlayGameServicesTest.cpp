/*
 * Drives the account from Social::getInstance() against FakeGameService and checks what it leaves
 * in the static state of Social and Research. A test picks the fake's answers through the shared
 * setup and reads the shared calls to see what reached it. The fake reports inside the call
 * itself, so results can be checked right after init(); only the retries for an empty player id
 * need the test timer moved. The fake must be installed before the account is made, because it
 * serves only accounts made afterwards.
 */
#include "framework/GooglePlay/GooglePlayGameServices.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/GooglePlay/FakeGameService.h"
#include "framework/GooglePlay/Research.h"
#include "framework/GooglePlay/Social.h"
#include "platform/Log.h"
#include "platform/Timer.h"
#include "support/FreshStatics.h"
#include "support/ResetStatics.h"

namespace {

using Achievement = GameService::Achievement;

class GooglePlayGameServicesTest : public FreshStatics {
 protected:
  // Gives access to the retry state, which is reached through the derived type. The test of the
  // inert account keeps to the Social pointer instead.
  GooglePlayGameServices& account() {
    return *dynamic_cast<GooglePlayGameServices*>(Social::getInstance());
  }
};

TEST_F(GooglePlayGameServicesTest, StartingTheServicesSignsInAndTheAliasAndIdArrive) {
  const auto [calls, setup] = FakeGameService::signedIn();
  EXPECT_TRUE(Social::IsLogin());
  EXPECT_TRUE(Social::initialized);
  EXPECT_FALSE(Social::needSiginAfterInit);
  EXPECT_EQ(Social::userName, "ann");
  EXPECT_EQ(Social::userId, "123456789012345678901");
  // Only interactive requests count here; the fake counts silent ones in silentSignIns.
  EXPECT_EQ(calls->signIns, 1);
  EXPECT_EQ(calls->achievementLoads, 1);
}

TEST_F(GooglePlayGameServicesTest, AnEmptyIdIsRetriedFourTimesASecondApartThenSignedOutAndIn) {
  const auto [calls, setup] = FakeGameService::install();
  // The service is signed in before init(), so the account meets the empty id without having asked
  // for a sign-in.
  setup->signedIn = true;
  setup->playerId = "";
  GooglePlayGameServices& services = account();
  services.init();
  for (int retry = 1; retry <= GooglePlayGameServices::MaxRetries; ++retry) {
    SCOPED_TRACE(retry);
    EXPECT_EQ(services.tryCount(), retry);
    ASSERT_TRUE(services.retryPending());
    // Stopping one millisecond short and then adding the last one pins the retry to exactly
    // RetryMs.
    platform::Timer::advance(GooglePlayGameServices::RetryMs - 1);
    EXPECT_EQ(services.tryCount(), retry) << "not before a second has passed";
    platform::Timer::advance(1);
  }
  // The last pass of the loop used up the final retry, so that same timer step signed out, cleared
  // the count and signed in again.
  EXPECT_FALSE(services.retryPending());
  EXPECT_EQ(calls->signOuts, 1);
  EXPECT_EQ(services.tryCount(), 0);
  EXPECT_EQ(calls->signIns, 1) << "the sign-out is followed by one interactive sign-in";
  EXPECT_EQ(Social::userId, Social::NoUserId);
}

TEST_F(GooglePlayGameServicesTest, ASignInWithAnEmptyIdKeepsTheOldAliasAndIdButIsReady) {
  const auto [calls, setup] = FakeGameService::install();
  setup->playerId = "";
  Social::getInstance()->init();
  EXPECT_TRUE(Social::IsLogin());
  // The alias "ann" was on offer, but without an id the account takes neither.
  EXPECT_EQ(Social::userName, "non");
  EXPECT_EQ(Social::userId, Social::NoUserId);
  EXPECT_EQ(calls->achievementLoads, 1);
}

// The second value of an achievement, when not zero, marks it as still locked. In the third row
// grade 8 comes before grade 1, so taking the last grade instead of the highest would give 1.
TEST_F(GooglePlayGameServicesTest, TheEarnedLevelIsTheHighestUnlockedGrade) {
  struct Case {
    std::vector<Achievement> achievements;
    int32_t level;
  };
  const Case cases[] = {
      {{{"ACH_SGT_SERGEANT"}, {"ACH_SSG", 2}, {"ACH_SFC_SERGEANT_FIRST_CLASS"}}, 5},
      {{{"ACH_SNIPER"}}, 0},
      {{{"ACH_SGM_SERGEANT_MAJOR"}, {"ACH_PV2_PRIVATE_2"}}, 8},
      {{}, 0}};
  for (const Case& c : cases) {
    // Each case needs a new account, as the fake installed next does not serve one that already
    // exists.
    resetStatics();
    const auto [calls, setup] = FakeGameService::install();
    setup->achievements = c.achievements;
    Social::getInstance()->init();
    EXPECT_EQ(Social::GetLevel(), c.level) << c.achievements.size();
  }
}

TEST_F(GooglePlayGameServicesTest, AReloadWithoutGradesDropsAnEarlierLevel) {
  const auto [calls, setup] = FakeGameService::install();
  setup->achievements = {{"ACH_SSG"}};
  Social::getInstance()->init();
  ASSERT_EQ(Social::GetLevel(), 4);
  // The fake shares this setup, so the next load reports an empty list. The level is worked out
  // afresh from it and falls from 4 to 0 instead of keeping the highest value seen.
  setup->achievements.clear();
  account().signIn();
  EXPECT_EQ(Social::GetLevel(), 0);
}

TEST_F(GooglePlayGameServicesTest, UnlockedResearchAchievementsBecomeBitsAndLockedOnesDoNot) {
  const auto [calls, setup] = FakeGameService::install();
  // ACH_SNIPER twice still gives 8, not 16. The locked ACH_BOMBS would have added 2048, and the
  // unknown id has no bit.
  setup->achievements = {{"ACH_SNIPER"}, {"ACH_BOMBS", 1}, {"ACH_SNIPER"}, {"ACH_WHATEVER"}};
  Research::AddResaerch("ACH_STRIKER");
  Social::getInstance()->init();
  EXPECT_EQ(Research::level(), 8) << "creating the account clears the bits first";
}

TEST_F(GooglePlayGameServicesTest, StartingAgainAfterASignInSignsOut) {
  const auto [calls, setup] = FakeGameService::signedIn();
  // init() works as a toggle: it signs out an account that is signed in, and the call after that
  // signs in again.
  Social::getInstance()->init();
  EXPECT_EQ(calls->signOuts, 1);
  EXPECT_FALSE(Social::IsLogin());
  Social::getInstance()->init();
  EXPECT_EQ(calls->signIns, 2);
  EXPECT_TRUE(Social::IsLogin());
}

TEST_F(GooglePlayGameServicesTest, WhileSignedOutNothingReachesTheService) {
  const auto [calls, setup] = FakeGameService::install();
  Social* social = Social::getInstance();
  social->unlockAchievement("ACH_SNIPER");
  social->submitScore("grp.map", 500);
  social->ShowLeaderBoard("grp.map");
  EXPECT_TRUE(calls->unlocked.empty());
  EXPECT_TRUE(calls->scores.empty());
  EXPECT_TRUE(calls->boards.empty());
  // The same three calls are repeated once signed in, which shows that the sign-in state alone
  // held them back.
  social->init();
  social->unlockAchievement("ACH_SNIPER");
  social->submitScore("grp.map", 500);
  social->ShowLeaderBoard("grp.map");
  EXPECT_EQ(calls->unlocked, std::vector<std::string>{"ACH_SNIPER"});
  ASSERT_EQ(calls->scores.size(), 1u);
  EXPECT_EQ(calls->scores[0].second, 500);
  EXPECT_EQ(calls->boards, std::vector<std::string>{"grp.map"});
}

TEST_F(GooglePlayGameServicesTest, TheInertAccountNeverSignsInAndItsToggleClearsTheBits) {
  // Has to be set before getInstance(), which picks the kind of account from it.
  Social::TypeSocial = Social::Facebook;
  const auto [calls, setup] = FakeGameService::install();
  Social* social = Social::getInstance();
  social->init();
  // Set after the account is made and started, so only signInOut() can be what clears it.
  Research::AddResaerch("ACH_SNIPER");
  social->signInOut();
  EXPECT_EQ(Research::level(), 0);
  EXPECT_FALSE(Social::IsLogin());
  EXPECT_EQ(Social::userName, "non");
  EXPECT_EQ(calls->signIns, 0);
}

TEST_F(GooglePlayGameServicesTest, TheLogShowsOnlyTheEndOfThePlayerId) {
  platform::Log::startCapture();
  FakeGameService::signedIn();
  const std::string log = platform::Log::stopCapture();
  EXPECT_EQ(log.find("123456789012345678901"), std::string::npos) << log;
  // All but the last four characters become stars. An id of three characters, as below, is hidden
  // whole.
  EXPECT_NE(log.find("*****************8901"), std::string::npos) << log;
  EXPECT_EQ(Social::MaskedId("abc"), "***");
  EXPECT_EQ(Social::MaskedId(""), "");
}

TEST_F(GooglePlayGameServicesTest, RaisingTheLevelUnlocksTheNewGradeBelowTheTop) {
  const auto [calls, setup] = FakeGameService::signedIn();
  Social::IncreaseLevel();
  EXPECT_EQ(Social::GetLevel(), 1);
  EXPECT_EQ(Social::GetLevel(false), 1);
  EXPECT_EQ(calls->unlocked, std::vector<std::string>{"ACH_PV2_PRIVATE_2"});
  // With a limit of 2 the level still rises to 2, but that grade is the top one, so no second
  // unlock is sent.
  Social::IncreaseLevel(2);
  EXPECT_EQ(Social::GetLevel(), 2);
  EXPECT_EQ(calls->unlocked.size(), 1u) << "the top grade of the limit is not unlocked";
  // Grades with an achievement run from 1 to 8; a number on either side gives an empty id.
  EXPECT_EQ(Social::GetAchievementId(0), "");
  EXPECT_EQ(Social::GetAchievementId(9), "");
  EXPECT_EQ(Social::GetAchievementId(8), "ACH_SGM_SERGEANT_MAJOR");
}

}  // namespace
