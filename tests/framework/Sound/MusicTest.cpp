/*
 * Drives the music side of the sound manager against a fake audio output and a fake downloader.
 * NextMusic requests a download and the track starts when the test lets that download succeed,
 * while PlayMusic starts the packaged file at once. Both ways share the manager's record of the
 * current file, which decides whether a request is a repeat. Tests tell the two sources apart by
 * path, since a track has the same file name in both folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"
#include "framework/Sound/SoundFixture.h"
#include "platform/Log.h"
#include "support/FakeDownloader.h"

namespace {

class MusicTest : public SoundFixture {
 protected:
  void SetUp() override {
    // Downloads of earlier tests would be found present instead of fetched.
    for (const auto& track : myOptions::muzlo) std::filesystem::remove(cached(track.name));
    // The static PlayMusic does nothing until a manager exists, so it is created before each test
    // body.
    manager();
  }
  static std::string packaged(const std::string& track) {
    return (FileManager::GetSoundMusic() / (track + ".mp3")).string();
  }
  static std::string cached(const std::string& track) {
    return (FileManager::GetKalmora2Dir() / (track + ".mp3")).string();
  }
  std::string lastPlayed() const {
    return audio.music.empty() ? "" : audio.music.back().file.string();
  }
  // Ends the newest download and lets its report through.
  void arrive() { downloads.succeed(downloads.requests.size() - 1, "mp3"); }

  FakeDownloader downloads;
};

TEST_F(MusicTest, TheListIsWalkedInOrderFromTheGameplayTrack) {
  myOptions::KalmoraURL = "https://music.brevorn.invalid";
  for (const char* track : {"gameplay_track", "menu_track", "fight_track"}) {
    manager().NextMusic();
    ASSERT_FALSE(downloads.requests.empty());
    EXPECT_EQ(downloads.requests.back().url,
              std::string("https://music.brevorn.invalid/Brevorn//music/") + track + ".mp3");
    arrive();
    EXPECT_EQ(lastPlayed(), cached(track));
  }
  EXPECT_EQ(audio.music.back().repeats, RuntimeSoundManager::kMusicRepeats);
}

TEST_F(MusicTest, TheMusicBaseJoinsThePathWithOneSlash) {
  for (const char* base :
       {"https://m.brevorn.invalid", "https://m.brevorn.invalid/", "https://m.brevorn.invalid//"}) {
    // None, one or two slashes at the end of the base give the same result; the double slash
    // inside the fixed path is kept.
    myOptions::KalmoraURL = base;
    EXPECT_EQ(RuntimeSoundManager::MusicUrl("fight_track"),
              "https://m.brevorn.invalid/Brevorn//music/fight_track.mp3")
        << base;
  }
}

TEST_F(MusicTest, TheFileAskedForLastIsRefusedAndGoesOn) {
  SoundManager::PlayMusic("fight_track");
  EXPECT_EQ(manager().playMusicFile(packaged("fight_track")), "Already played");
  ASSERT_EQ(audio.music.size(), 1u) << "not restarted";
  EXPECT_EQ(lastPlayed(), packaged("fight_track"));
  // The downloaded copy is another file and replaces it.
  manager().currentMusic = -1;
  // From position -1 the next track is fight_track. Its cached path differs from the packaged one
  // now playing, so it does not count as a repeat.
  manager().NextMusic();
  arrive();
  EXPECT_EQ(lastPlayed(), cached("fight_track"));
}

TEST_F(MusicTest, AFileThatFailedIsForgottenAndPlaysOnceItIsThere) {
  SoundManager::PlayMusic("menu_track");
  audio.missingMusic = {packaged("fight_track")};
  platform::Log::startCapture();
  SoundManager::PlayMusic("fight_track");
  SoundManager::PlayMusic("fight_track");
  const std::string logged = platform::Log::stopCapture();
  EXPECT_EQ(lastPlayed(), packaged("menu_track")) << "the music heard goes on";
  EXPECT_TRUE(audio.musicPlaying);
  EXPECT_EQ(manager().mp3, packaged("menu_track"));
  // The first and last occurrence coincide when the name is logged no more than once, although the
  // file was asked for twice.
  EXPECT_EQ(logged.find("fight_track"), logged.rfind("fight_track")) << "logged once: " << logged;
  EXPECT_EQ(manager().playMusicFile(packaged("menu_track")), "Already played");

  audio.missingMusic.clear();
  // The failed file was not kept as the current one; otherwise this request would be refused as
  // already played.
  SoundManager::PlayMusic("fight_track");
  EXPECT_EQ(lastPlayed(), packaged("fight_track"));
}

TEST_F(MusicTest, TwoRequestsBeforeTheFirstDownloadBothPlayTheSecondFile) {
  manager().NextMusic();
  manager().NextMusic();
  ASSERT_EQ(downloads.requests.size(), 2u);
  // The first arrives while the second file is not there yet.
  audio.missingMusic = {cached("menu_track")};
  // An arriving download plays the track chosen last, not its own. Here gameplay_track arrives
  // while menu_track is chosen but missing, so nothing starts.
  downloads.succeed(0, "mp3");
  EXPECT_TRUE(audio.music.empty());
  audio.missingMusic.clear();
  downloads.succeed(1, "mp3");
  EXPECT_EQ(lastPlayed(), cached("menu_track"));
}

TEST_F(MusicTest, StoppingAndResumingStartsTheLastFileAgainFromItsStart) {
  manager().ResumeMusic();
  manager().StopMusic();
  EXPECT_TRUE(audio.music.empty()) << "nothing asked for yet";
  SoundManager::PlayMusic("gameplay_track");
  manager().StopMusic();
  EXPECT_FALSE(audio.musicPlaying);
  // Resuming shows up as a second play of the same file, so the refusal of repeats must not apply
  // after a stop.
  manager().ResumeMusic();
  ASSERT_EQ(audio.music.size(), 2u);
  EXPECT_EQ(lastPlayed(), packaged("gameplay_track"));
  EXPECT_TRUE(audio.musicPlaying);
}

TEST_F(MusicTest, TheMusicVolumeReachesThePlayingTrackAndLaterOnes) {
  // Without a playing track the output is not touched, but the value is kept and goes along with
  // the next play.
  manager().SetMusicVolume(0.3);
  EXPECT_DOUBLE_EQ(audio.musicVolume, 0) << "nothing plays yet";
  SoundManager::PlayMusic("menu_track");
  EXPECT_DOUBLE_EQ(audio.music.back().volume, 0.3);
  manager().SetMusicVolume(1.2);
  EXPECT_DOUBLE_EQ(audio.musicVolume, 1.2);
  EXPECT_DOUBLE_EQ(manager().GetMusicVolume(), 1.2);
  EXPECT_TRUE(audio.plays.empty());
}

}  // namespace
