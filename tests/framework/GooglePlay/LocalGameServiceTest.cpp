/*
 * Runs the account on LocalGameService, which keeps the player, achievements and scores in a file.
 * A new run of the program is imitated by resetting all statics and calling init() again, so
 * whatever the second run knows must have come from that file. The file is removed before and
 * after each test, which keeps one test's player out of the next.
 */
#include "framework/GooglePlay/LocalGameService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Statics.h"
#include "framework/GooglePlay/GooglePlayGameServices.h"
#include "framework/GooglePlay/Research.h"
#include "framework/GooglePlay/Social.h"
#include "platform/FileStore.h"
#include "support/FreshStatics.h"
#include "support/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;

// The account of one run of the program, on the desktop's own service.
class LocalGameServiceTest : public FreshStatics {
 protected:
  LocalGameServiceTest() { platform::FileStore::remove(LocalGameService::AccountPath()); }
  // Removes the copy set aside by the broken file test too. The error code form of remove does not
  // throw, and a missing file is no error.
  ~LocalGameServiceTest() override {
    platform::FileStore::remove(LocalGameService::AccountPath());
    std::error_code ignored;
    fs::remove(LocalGameService::AccountPath().string() + ".broken", ignored);
  }
  static Social* startRun() {
    Statics::ResetAll();
    Social* account = Social::getInstance();
    account->init();
    return account;
  }
  // The profile takes its alias from this variable, so the expected name does not depend on who
  // runs the tests.
  ScopedEnv user{"USER", "ann"};
};

TEST_F(LocalGameServiceTest, SigningInMakesAProfileWithTheSystemUserAndAKeptId) {
  startRun();
  ASSERT_TRUE(Social::IsLogin());
  EXPECT_EQ(Social::userName, "ann");
  const std::string id = Social::userId;
  EXPECT_EQ(id.size(), 21u);
  EXPECT_NE(id, Social::NoUserId);
  startRun();
  EXPECT_EQ(Social::userId, id) << "the next run signs in as the same player";
  for (const fs::path& entry :
       platform::FileStore::list(LocalGameService::AccountPath().parent_path()))
    if (entry.filename().string().find("account") != std::string::npos)
      EXPECT_EQ(entry, LocalGameService::AccountPath()) << "no temporary file is left beside it";
}

TEST_F(LocalGameServiceTest, AnUnlockedResearchAchievementRaisesTheBitsInThisAndTheNextRun) {
  startRun()->unlockAchievement("ACH_SNIPER");
  EXPECT_EQ(Research::level(), 8);
  startRun()->unlockAchievement("ACH_BOMBS");
  // The 8 was earned in the run before and read back from the file; this run added 2048.
  EXPECT_EQ(Research::level(), 8 + 2048);
  startRun();
  EXPECT_EQ(Research::level(), 8 + 2048);
  EXPECT_EQ(LocalGameService::UnlockedAchievements().size(), 2u);
}

TEST_F(LocalGameServiceTest, AGradeEarnedInOneRunIsTheEarnedLevelOfTheNext) {
  startRun();
  Social::IncreaseLevel();
  Social::IncreaseLevel();
  EXPECT_EQ(Social::GetLevel(), 2);
  startRun();
  EXPECT_EQ(Social::GetLevel(), 2);
  // The unlocked grades are kept and give the earned level, while the level in use starts again
  // from 0.
  EXPECT_EQ(Social::GetLevel(false), 0) << "the level in use is the run's own";
}

TEST_F(LocalGameServiceTest, ALeaderboardKeepsItsBestScoresBestFirst) {
  Social* account = startRun();
  for (double points : {300.0, 1200.0, 40.0}) account->submitScore("grp.map", points);
  account->submitScore("grp.other", 7);
  EXPECT_EQ(LocalGameService::Scores("grp.map"), (std::vector<int64_t>{1200, 300, 40}));
  // With the three earlier scores this makes 23, more than a board keeps. The lowest go first, so
  // 300 and 40 drop out and 500 becomes the last.
  for (int i = 0; i < 20; ++i) account->submitScore("grp.map", 500);
  const std::vector<int64_t> scores = LocalGameService::Scores("grp.map");
  ASSERT_EQ(scores.size(), LocalGameService::ScoresPerBoard);
  EXPECT_EQ(scores.front(), 1200);
  EXPECT_EQ(scores.back(), 500);
  EXPECT_EQ(LocalGameService::Scores("grp.other"), std::vector<int64_t>{7});
  EXPECT_TRUE(LocalGameService::Scores("grp.none").empty());
}

TEST_F(LocalGameServiceTest, ABrokenAccountFileIsKeptAsideAndANewAccountStarts) {
  // The text breaks off inside a tag, so it cannot be parsed. It must survive unchanged under the
  // .broken name while a new account takes its place.
  platform::FileStore::write(LocalGameService::AccountPath(), "<account id='1'><achievement");
  startRun();
  EXPECT_TRUE(Social::IsLogin());
  const auto aside =
      platform::FileStore::read(LocalGameService::AccountPath().string() + ".broken");
  ASSERT_TRUE(aside);
  EXPECT_EQ(*aside, "<account id='1'><achievement");
}

}  // namespace
