#pragma once

#include <cstdint>
#include <random>

// Plays a sound id, first replacing a group id by one of its members drawn at random.
class MultiSound {
 public:
  // Draws from the generator it is given.
  static void PlaySound(int32_t soundId, std::mt19937& random);
  // Draws from the sounds' own generator, which is no part of any game's state.
  static void PlaySound(int32_t soundId);
  // The id that plays for `soundId`, with `fraction` in [0, 1) choosing the member of a group.
  static int32_t Resolve(int32_t soundId, double fraction);
};
