#pragma once

#include <string>

#include "Samples.h"

// The music tracks: a few bars of chords, bass, a seeded tune and drums, made to loop without a
// seam (what rings past the end is laid over the start).
class MusicComposer {
 public:
  static bool Knows(const std::string& name);
  // Throws std::invalid_argument for a name that has no track.
  static Samples Compose(const std::string& name);
};
