/*
 * Exercises the effect side of the sound manager: loading, repeat limit, channel limit and volume,
 * plus the choice of a group member. Effects load over polled frames, so loadAll has to run before
 * a play can be heard. The manager compares each id with the previous one and counts repeats,
 * while a separate list of live channels holds at most eight. IUpdate clears the repeat state, and
 * the end of a live channel takes one off the count.
 */
#include "framework/Sound/RuntimeSoundManager.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "framework/Sound/MultiSound.h"
#include "framework/Sound/SoundFixture.h"
#include "framework/Sound/SoundTable.h"
#include "platform/Log.h"

namespace {

using Tag = platform::Audio::Tag;
constexpr int32_t A = SoundIds::S_weapons_GUN_TURRET_FIRE;
constexpr int32_t B = SoundIds::S_menu_cancel;

class RuntimeSoundManagerTest : public SoundFixture {
 protected:
  void SetUp() override {
    loadAll();
    // Starts each test with no previous id and a repeat count of zero.
    SoundManager::IUpdate();
  }
  std::vector<std::string> played() const {
    std::vector<std::string> names;
    for (const auto& play : audio.plays) names.push_back(play.name);
    return names;
  }
};

TEST_F(RuntimeSoundManagerTest, EveryEffectIsLoadedOnceUnderItsIdFromTheSoundsFolder) {
  ASSERT_EQ(audio.loaded.size(), 183u);
  EXPECT_EQ(audio.loaded.front(), "1");
  EXPECT_EQ(audio.loaded.back(), "183");
}

TEST_F(RuntimeSoundManagerTest, ABurstOfTenOfOneIdPlaysNineAndTheNinthCutsTheFirst) {
  // The first call is no repeat. Calls two to nine raise the count to 8 and play; the tenth raises
  // it to 9 and is refused.
  for (int i = 0; i < 10; ++i) SoundManager::PlaySound(A);
  ASSERT_EQ(audio.plays.size(), 9u) << "the tenth is one repeat too many";
  EXPECT_TRUE(audio.plays[0].stopped) << "eight channels at most";
  EXPECT_EQ(audio.sounding().size(), 8u);
  EXPECT_EQ(manager().oldSoundIdCount, 9);
  EXPECT_EQ(manager().mSoundChannels.size(), 8u);
}

TEST_F(RuntimeSoundManagerTest, TheRepeatCountOutlivesAChangeOfIdAndFallsWithEndsAndCommands) {
  for (int i = 0; i < 10; ++i) SoundManager::PlaySound(A);
  SoundManager::PlaySound(B);
  // The count stays at 9 when the id changes to B, which plays as a new id. This second B is a
  // repeat, makes it 10 and is refused.
  SoundManager::PlaySound(B);
  EXPECT_EQ(audio.plays.size(), 10u) << "one B plays, the second is a repeat past the limit";
  EXPECT_EQ(audio.plays.back().name, name(B));

  // A channel cut by the limit never lowers the count; one that ends by itself does.
  EXPECT_EQ(manager().oldSoundIdCount, 10);
  finish(audio.plays[5].tag);
  EXPECT_EQ(manager().oldSoundIdCount, 9);
  EXPECT_EQ(manager().mSoundChannels.size(), 7u);
  // This channel has already left the live list, so its end must not be subtracted again.
  finish(audio.plays[0].tag);
  EXPECT_EQ(manager().oldSoundIdCount, 9) << "the first was cut, its end is not ours";

  SoundManager::IUpdate();
  EXPECT_EQ(manager().oldSoundIdCount, 0);
  EXPECT_EQ(manager().oldCode, -1);
  SoundManager::PlaySound(B);
  EXPECT_EQ(audio.plays.size(), 11u);
}

TEST_F(RuntimeSoundManagerTest, AlternatingIdsAreNeverCut) {
  // No id follows itself here, so the count never rises; only the channel limit acts, and it
  // leaves the last eight sounding.
  for (int i = 0; i < 20; ++i) SoundManager::PlaySound(i % 2 ? A : B);
  EXPECT_EQ(audio.plays.size(), 20u);
  EXPECT_EQ(audio.sounding().size(), 8u);
}

TEST_F(RuntimeSoundManagerTest, AnIdWithoutASoundPlaysNothingButStillCountsAndCuts) {
  for (int i = 0; i < 8; ++i) SoundManager::PlaySound(i % 2 ? A : B);
  // 184 is one past the last effect. Room for a new channel is made before the sound turns out to
  // be absent, so one of the eight stops for nothing.
  SoundManager::PlaySound(184);
  EXPECT_EQ(manager().oldCode, 184);
  EXPECT_EQ(audio.sounding().size(), 7u) << "eight alive: the oldest is stopped all the same";
  // A group id given straight to the manager is not resolved.
  SoundManager::PlaySound(SoundIds::S_necr_AIRSHIP_what);
  SoundManager::PlaySound(SoundIds::S_necr_AIRSHIP_what);
  // The first of the two calls changed the id and the second was its only repeat. With seven
  // channels alive neither had to stop another.
  EXPECT_EQ(manager().oldSoundIdCount, 1);
  EXPECT_EQ(audio.sounding().size(), 7u);
  EXPECT_EQ(audio.plays.size(), 8u);
  SoundManager::PlaySound(-1);
  EXPECT_EQ(manager().oldCode, SoundIds::S_necr_AIRSHIP_what) << "a negative id changes nothing";
}

TEST_F(RuntimeSoundManagerTest, TheEffectVolumeReachesLiveChannelsAndIsKeptAboveFull) {
  SoundManager::PlaySound(A);
  manager().SetSoundVolume(0.25);
  EXPECT_DOUBLE_EQ(audio.plays[0].volume, 0.25);
  manager().SetSoundVolume(1.5);
  SoundManager::PlaySound(B);
  EXPECT_DOUBLE_EQ(audio.plays[1].volume, 1.5);
  EXPECT_DOUBLE_EQ(manager().GetSoundVolume(), 1.5);
  EXPECT_FALSE(audio.musicPlaying) << "effects leave the music alone";
}

TEST(AudioLevelTest, VolumesBecomeLevelsThatStopAtTheEnds) {
  const struct {
    double volume;
    // The product is cut to a whole level and held within 0 and 128: 0.5 gives 64, 0.001 gives
    // 0.128 and so 0, and 1.5 stays at 128.
    int level;
  } cases[] = {{0, 0}, {0.5, 64}, {1, 128}, {1.5, 128}, {-0.2, 0}, {0.001, 0}};
  for (const auto& c : cases) EXPECT_EQ(platform::Audio::level(c.volume, 128), c.level) << c.volume;
}

class SoundLoadingTest : public SoundFixture {};

TEST_F(SoundLoadingTest, EffectsAskedForWhileLoadingAreLostAndMissingFilesLogOnce) {
  audio.missing = {"crash1", "TOWER_SELECT"};
  manager();
  // The manager exists but has loaded nothing yet, so this request is dropped and not queued.
  SoundManager::PlaySound(A);
  platform::Log::startCapture();
  loadAll();
  const std::string logged = platform::Log::stopCapture();
  EXPECT_TRUE(audio.plays.empty()) << "not played later";
  EXPECT_EQ(audio.loaded.size(), 181u);
  EXPECT_NE(logged.find("2 of 183"), std::string::npos) << logged;
  EXPECT_NE(logged.find("boom/crash1.mp3"), std::string::npos) << logged;

  SoundManager::IUpdate();
  SoundManager::PlaySound(SoundIds::S_boom_crash1);
  SoundManager::PlaySound(A);
  ASSERT_EQ(audio.plays.size(), 1u) << "a missing file is silent, the rest play";
  EXPECT_EQ(audio.plays[0].name, name(A));
}

// This fixture does not create the manager by itself, so the static entries really run without
// one.
TEST_F(SoundLoadingTest, TheEntriesDoNothingAndMakeNothingBeforeTheManagerExists) {
  SoundManager::PlaySound(A);
  SoundManager::PlayMusic("fight_track");
  SoundManager::IUpdate();
  MultiSound::PlaySound(SoundIds::S_units_death);
  EXPECT_FALSE(SoundManager::_instance);
  EXPECT_TRUE(audio.plays.empty());
  EXPECT_TRUE(audio.music.empty());
}

TEST_F(RuntimeSoundManagerTest, AGroupPicksItsMemberWithOneDrawOfTheGeneratorItIsGiven) {
  std::mt19937 world(7);
  // Both generators have the same seed. One feeds PlaySound and the other repeats the expected
  // draw, so they stay in step only if each group play takes exactly one.
  std::mt19937 same(7);
  std::set<std::string> heard;
  for (int i = 0; i < 60; ++i) {
    // Without this, drawing the same member many times could reach the repeat limit and leave an
    // older play at the back.
    SoundManager::IUpdate();
    MultiSound::PlaySound(SoundIds::S_units_death, world);
    const int32_t expected = MultiSound::Resolve(
        SoundIds::S_units_death, std::uniform_real_distribution<double>(0, 1)(same));
    ASSERT_EQ(audio.plays.back().name, name(expected));
    heard.insert(audio.plays.back().name);
  }
  EXPECT_EQ(heard.size(), 6u) << "every death sound comes up";
  MultiSound::PlaySound(A, world);
  EXPECT_EQ(world(), same()) << "a plain id draws nothing";
}

}  // namespace
