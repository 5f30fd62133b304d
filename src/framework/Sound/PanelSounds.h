#pragma once

#include <cstdint>
#include <map>

// The advisor: turns the reports of shortages and attacks into at most one line of each kind
// per DIF_SOUND counted frames. Its clock and memory belong to the run, not to one game.
class PanelSounds {
 public:
  // Fifteen seconds of play at thirty frames a second.
  static constexpr int32_t DIF_SOUND = 30 * 15;

  // `idCmd` is the side concerned; every caller passes the local side, so it is not consulted.
  static void ResourceNeeded(int32_t idCmd, int32_t TypeResource);
  // One counted frame; the top bar calls it once per frame of running play.
  static void Update();
  // Back to the start of a run (the statics' reset).
  static void ResetStatics();

  static inline int32_t EventTime = 0;
  // When each line last played, by sound id.
  static inline std::map<int32_t, int32_t> play_sounds;

 private:
  static void Speak(int32_t soundId);
};
