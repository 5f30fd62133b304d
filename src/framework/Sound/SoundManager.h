#pragma once

// The sound service; for now only the volumes the settings store applies.
class SoundManager {
 public:
  // Volumes from 0 (silent) to 1 (full).
  static void SetMusicVolume(double volume);
  static void SetSoundVolume(double volume);
  static double GetMusicVolume();
  static double GetSoundVolume();

 private:
  static inline double musicVolume_ = 1;
  static inline double soundVolume_ = 1;
};
