#pragma once

#include <string>

#include "framework/Sound/RuntimeSoundManager.h"
#include "platform/FakeAudio.h"
#include "platform/FramePolls.h"
#include "support/FreshStatics.h"

// A sound manager over a recording output, its effects loaded.
class SoundFixture : public FreshStatics {
 protected:
  RuntimeSoundManager& manager() {
    return static_cast<RuntimeSoundManager&>(SoundManager::getInstance());
  }
  // Frames until every effect file has been handled.
  void loadAll() {
    for (int frame = 0; frame < 100 && !manager().loadedSounds; ++frame)
      platform::FramePolls::runAll();
    ASSERT_TRUE(manager().loadedSounds);
  }
  // Ends a play by itself and lets a frame pass it on.
  void finish(platform::Audio::Tag tag) {
    audio.finish(tag);
    platform::FramePolls::runAll();
  }
  static std::string name(int32_t id) { return std::to_string(id); }

  platform::FakeAudio audio;
};
