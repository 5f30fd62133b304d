#include "framework/Sound/SoundManager.h"

void SoundManager::SetMusicVolume(double volume) {
  musicVolume_ = volume;
}

void SoundManager::SetSoundVolume(double volume) {
  soundVolume_ = volume;
}

double SoundManager::GetMusicVolume() {
  return musicVolume_;
}

double SoundManager::GetSoundVolume() {
  return soundVolume_;
}
