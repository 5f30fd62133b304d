/*
 * The static entries test one shared pointer and pass their call to the virtual methods of the
 * object behind it. getInstance fills that pointer and ResetStatics empties it.
 */
#include "framework/Sound/SoundManager.h"

#include <utility>

#include "framework/Sound/RuntimeSoundManager.h"
#include "platform/Audio.h"
#include "platform/Log.h"

SoundManager& SoundManager::getInstance() {
  if (!_instance) {
    _instance = new RuntimeSoundManager(platform::Audio::instance());
    _instance->init();
  }
  return *_instance;
}

void SoundManager::PlaySound(int32_t soundId) {
  if (_instance) _instance->playSound(soundId);
}

void SoundManager::PlayMusic(const std::string& name) {
  if (_instance) _instance->playMusic(name);
}

void SoundManager::IUpdate() {
  if (_instance) _instance->Update();
}

void SoundManager::ResetStatics() {
  // The pointer is null before the destructor runs, so a static entry called during destruction
  // does nothing.
  delete std::exchange(_instance, nullptr);
}

void SoundManager::log(const std::string& mes) {
  platform::Log::info(mes);
}
