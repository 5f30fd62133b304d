#pragma once

#include <string>
#include <vector>

#include "framework/Files/AtlasEvent.h"
#include "framework/Files/FileManager.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Juggler.h"
#include "platform/Log.h"
#include "support/ScopedEnv.h"

// The art the build generated into its application folder, loaded into the texture store the way
// the game loads it: the store steps through the folder on a clock until it sends its completion.
class GeneratedArt {
 public:
  struct Load {
    int completions = 0;
    std::vector<std::string> progress;
    // What the store logged while loading.
    std::string log;
  };

  static Load load() {
    const ScopedEnv app("BREVORN_APP_DIR", std::string(BREVORN_DEFAULT_APP_DIR));
    Load result;
    FileManager::ProgressMessage = [&result](const std::string& text) {
      result.progress.push_back(text);
    };
    platform::Log::startCapture();
    {
      platform::Juggler juggler;
      myAtlases store(juggler);
      store.addEventListener(AtlasEvent::COMPLETE,
                             [&result](platform::Event&) { ++result.completions; });
      // One file per step; the bound only stops a store that never completes.
      for (int step = 0; step < kMaxSteps && result.completions == 0; ++step) {
        juggler.advanceTime(1.0 / 30);
      }
    }
    result.log = platform::Log::stopCapture();
    FileManager::ProgressMessage = nullptr;
    return result;
  }

 private:
  static constexpr int kMaxSteps = 10000;
};
