/*
 * Checks which sound each kind of panel report plays and how long the same report then stays
 * silent. Time is counted in calls of PanelSounds::Update and kept per kind in static state, apart
 * from the sound manager's own repeat limit.
 */
#include "framework/Sound/PanelSounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Sound/SoundFixture.h"

namespace {

constexpr int32_t kGold = 2;
constexpr int32_t kFarms = 4;
constexpr int32_t kUnitAttacked = 10;
constexpr int32_t kTownAttacked = 11;

class PanelSoundsTest : public SoundFixture {
 protected:
  void SetUp() override { loadAll(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) PanelSounds::Update();
  }
  // What was heard; the repeat rule of the effects is put aside between lines.
  std::vector<std::string> heard() const {
    std::vector<std::string> names;
    for (const auto& play : audio.plays) names.push_back(play.name);
    return names;
  }
  // IUpdate clears the manager's repeat count first, so a silent report can only be due to the
  // waiting time.
  void report(int32_t kind) {
    SoundManager::IUpdate();
    PanelSounds::ResourceNeeded(1, kind);
  }
};

TEST_F(PanelSoundsTest, ALinePlaysAtOnceThenNotAgainWithin450Frames) {
  frames(3);
  report(kGold);
  EXPECT_EQ(heard(), std::vector<std::string>{"2"});
  frames(450);
  report(kGold);
  EXPECT_EQ(heard().size(), 1u) << "450 frames are not enough";
  // The refused report at 450 did not restart the wait: one more update makes 451 since the sound
  // played, and it is heard again.
  frames(1);
  report(kGold);
  EXPECT_EQ(heard(), (std::vector<std::string>{"2", "2"}));
  report(kGold);
  EXPECT_EQ(heard().size(), 2u) << "counted from the last time it played";
}

TEST_F(PanelSoundsTest, EachLineKeepsItsOwnTime) {
  report(kGold);
  report(kTownAttacked);
  report(kUnitAttacked);
  report(kFarms);
  report(3);
  report(5);
  EXPECT_EQ(heard(), (std::vector<std::string>{"2", "6", "5", "1", "3", "4"}));
  frames(200);
  report(kGold);
  report(kTownAttacked);
  EXPECT_EQ(heard().size(), 6u);
}

TEST_F(PanelSoundsTest, OtherKindsPlayNothingAndLeaveNoTrace) {
  for (int32_t kind : {1, 6, 7, 0, 12, -1}) report(kind);
  EXPECT_TRUE(heard().empty());
  EXPECT_TRUE(PanelSounds::play_sounds.empty());
}

TEST_F(PanelSoundsTest, ALineAskedForWithoutAManagerCountsAsHeard) {
  SoundManager::ResetStatics();
  // The time is noted even with no manager to play the sound, and the call does not create one.
  PanelSounds::ResourceNeeded(1, kGold);
  EXPECT_FALSE(SoundManager::_instance);
  loadAll();
  report(kGold);
  EXPECT_TRUE(heard().empty()) << "its time started when it was asked for";
  frames(451);
  report(kGold);
  EXPECT_EQ(heard(), std::vector<std::string>{"2"});
}

}  // namespace
