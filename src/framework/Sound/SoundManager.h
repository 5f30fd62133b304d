#pragma once

#include <cstdint>
#include <string>

#include "framework/Sound/SoundIds.h"

// The game's one sound service: the sound ids, the single manager and the entries that do
// nothing until it exists. RuntimeSoundManager does the work.
class SoundManager : public SoundIds {
 public:
  virtual ~SoundManager() = default;

  // The manager, made (and set loading its effects) on the first call.
  static SoundManager& getInstance();
  // Empty until the first getInstance; kept to the end of the process, past every static that
  // it uses.
  static inline SoundManager* _instance = nullptr;

  static void PlaySound(int32_t soundId);
  static void PlayMusic(const std::string& name);
  // Restarts the count of repeated effects; the world calls it after each player command.
  static void IUpdate();
  // Drops the manager so that the next getInstance makes a fresh one (the statics' reset).
  static void ResetStatics();

  virtual void Update() {}
  virtual void log(const std::string& mes);
  virtual void init() {}
  virtual void playSound(int32_t) {}
  virtual void StopMusic() {}
  virtual void NextMusic(bool = false) {}
  virtual void ResumeMusic() {}
  // Volumes run from 0 to 1; larger values are kept as given and heard as full.
  virtual void SetMusicVolume(double = 1) {}
  virtual void SetSoundVolume(double = 1) {}
  virtual void playMusic(const std::string&) {}
  virtual double GetMusicVolume() const { return 1; }
  virtual double GetSoundVolume() const { return 1; }
};
