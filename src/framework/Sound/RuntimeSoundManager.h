#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "framework/Sound/SoundManager.h"
#include "platform/Audio.h"
#include "platform/FramePolls.h"

class FileManager;

// Loads every effect once and plays effects by id on at most eight channels, cutting a long run
// of the same id; plays one looping music track at a time, packaged or downloaded.
class RuntimeSoundManager : public SoundManager {
 public:
  static constexpr int32_t MAX_SOUND_CHANNELS = platform::Audio::Channels;
  // Effects loaded per frame, so that start-up does not stall.
  static constexpr int32_t kLoadsPerFrame = 8;
  // The music starts over this many times before its channel ends.
  static constexpr int32_t kMusicRepeats = 999;

  explicit RuntimeSoundManager(platform::Audio& audio);
  ~RuntimeSoundManager() override;

  void Update() override;
  void init() override;
  void playSound(int32_t code) override;
  void StopMusic() override;
  void NextMusic(bool rnd = false) override;
  void ResumeMusic() override;
  void SetMusicVolume(double volume = 1) override;
  void SetSoundVolume(double volume = 1) override;
  void playMusic(const std::string& name) override;
  double GetMusicVolume() const override { return mMusicVolume; }
  double GetSoundVolume() const override { return mSoundVolume; }

  // Requests the music file at `name`; "Already played" when it is the file asked for last.
  std::string playMusicFile(const std::string& name);
  // Where a listed track is downloaded from.
  static std::string MusicUrl(const std::string& track);

  bool loadedSounds = false;
  int32_t oldCode = -1;
  int32_t oldSoundIdCount = 0;
  std::string mp3;
  int32_t currentMusic = 0;
  std::string downloadName;
  // The live effect plays, oldest first; 0 stands for a play the output gave no channel.
  std::deque<platform::Audio::Tag> mSoundChannels;

 private:
  void loadSome();
  void takeFinished();
  bool startMusic(const std::string& address);

  platform::Audio& audio_;
  double mSoundVolume = 1;
  double mMusicVolume = 0.5;
  bool musicPlaying_ = false;
  // The file of the music now playing; a failed load goes back to it.
  std::string playingAddress_;
  int32_t nextToLoad_ = 1;
  std::vector<bool> loaded_;
  std::vector<int32_t> missing_;
  std::set<std::string> failedMusic_;
  std::vector<std::unique_ptr<FileManager>> downloads_;
  std::mt19937 random_{std::random_device{}()};
  platform::FramePolls::Id loadPoll_ = 0;
  platform::FramePolls::Id finishPoll_ = 0;
};
