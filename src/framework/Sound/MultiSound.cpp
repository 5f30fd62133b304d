/*
 * Turns a group id into the id of one member and hands the result to SoundManager; an id that is
 * no group passes through unchanged.
 */
#include "framework/Sound/MultiSound.h"

#include <algorithm>

#include "framework/Sound/SoundManager.h"
#include "framework/Sound/SoundTable.h"

void MultiSound::PlaySound(int32_t soundId, std::mt19937& random) {
  // Only a group draws, so plain sounds leave the generator alone.
  if (SoundTable::FindGroup(soundId))
    soundId = Resolve(soundId, std::uniform_real_distribution<double>(0, 1)(random));
  SoundManager::PlaySound(soundId);
}

void MultiSound::PlaySound(int32_t soundId) {
  static std::mt19937 random{std::random_device{}()};
  PlaySound(soundId, random);
}

int32_t MultiSound::Resolve(int32_t soundId, double fraction) {
  const SoundTable::Group* group = SoundTable::FindGroup(soundId);
  if (!group) return soundId;
  // For a group with first 200 and 3 variants, a fraction of 0.5 gives index 1 and id 201; the
  // clamp keeps a fraction of 1 inside the group.
  const auto index = static_cast<int32_t>(fraction * group->variants);
  return group->first + std::clamp(index, 0, group->variants - 1);
}
