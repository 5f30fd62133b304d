#pragma once

// The sound service; for now the volumes the settings store applies and whether music plays.
class SoundManager {
 public:
  // The one sound manager, made on first use.
  static SoundManager& getInstance();

  // Volumes from 0 (silent) to 1 (full).
  static void SetMusicVolume(double volume);
  static void SetSoundVolume(double volume);
  static double GetMusicVolume();
  static double GetSoundVolume();

  // Moves on to another track of the music list (a random one when asked) and plays it.
  void NextMusic(bool rnd = false);
  // Stops the music that is playing, if any.
  void StopMusic();
  // Plays the last track asked for again; nothing before the first.
  void ResumeMusic();
  bool musicPlaying() const { return musicPlaying_; }

 private:
  bool musicRequested_ = false;
  bool musicPlaying_ = false;

  static inline double musicVolume_ = 1;
  static inline double soundVolume_ = 1;
};
