#include "framework/Sound/SoundManager.h"

SoundManager& SoundManager::getInstance() {
  static SoundManager instance;
  return instance;
}

void SoundManager::NextMusic(bool) {
  musicRequested_ = true;
  musicPlaying_ = true;
}

void SoundManager::StopMusic() {
  musicPlaying_ = false;
}

void SoundManager::ResumeMusic() {
  if (musicRequested_) musicPlaying_ = true;
}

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
