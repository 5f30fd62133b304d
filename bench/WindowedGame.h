#pragma once

// The whole game in a window, as a player runs it, for the benchmarks: scratch folders, a network
// that never answers, the window the game opens with the renderer SDL picks for it, and frames
// stepped by hand at 30 per second.

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Engine/Statics.h"
#include "StressMap.h"
#include "platform/DeferredQueue.h"
#include "platform/Downloader.h"
#include "platform/Juggler.h"
#include "platform/Runtime.h"

constexpr double kFrameSeconds = 1.0 / 30;
constexpr const char* kStressMapName = "stress";

// No request leaves the machine: every download stays open without an answer.
class SilentNetwork : public platform::Downloader {
 public:
  SilentNetwork() : before_(platform::Downloader::install(this)) {}
  ~SilentNetwork() override { platform::Downloader::install(before_); }
  SilentNetwork(const SilentNetwork&) = delete;
  SilentNetwork& operator=(const SilentNetwork&) = delete;

  Id start(const std::string&, const std::filesystem::path&, Callbacks) override { return ++last_; }
  void cancel(Id) override {}

 private:
  platform::Downloader* before_;
  Id last_ = 0;
};

// Storage folders of the run's own and an application folder of the built data with the stress
// map of `stressUnits` units among its maps; gone when the run ends, so no player's files are
// touched.
class ScratchFolders {
 public:
  explicit ScratchFolders(int stressUnits) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "brevorn-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    root_ = pattern;
    for (const char* name : {"cache", "documents", "storage"}) {
      fs::create_directories(root_ / name);
      setenv(("BREVORN_" + upper(name) + "_DIR").c_str(), (root_ / name).c_str(), 1);
    }
    const fs::path app = root_ / "app", built(BREVORN_DEFAULT_APP_DIR);
    fs::create_directories(app);
    for (const fs::directory_entry& entry : fs::directory_iterator(built))
      if (entry.path().filename() != "maps")
        fs::create_directory_symlink(entry.path(), app / entry.path().filename());
    // Copied: the map loader refuses a map that leads outside its folder.
    fs::copy(built / "maps", app / "maps", fs::copy_options::recursive);
    std::ofstream(app / "maps" / (std::string(kStressMapName) + ".tmx"), std::ios::binary)
        << stressMap(stressUnits / 2, true);
    setenv("BREVORN_APP_DIR", app.c_str(), 1);
  }
  ~ScratchFolders() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  ScratchFolders(const ScratchFolders&) = delete;
  ScratchFolders& operator=(const ScratchFolders&) = delete;

  bool ready() const { return !root_.empty(); }

 private:
  static std::string upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
  }

  std::filesystem::path root_;
};

// A real window with the renderer SDL picks for it, as the game gets it: on a display when there
// is one, else on the offscreen video driver. Naming a render driver would turn SDL's batching
// off and measure a slower game than players get.
inline void useGameWindow() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// Every static as at the program's start, as before a second game in one process.
inline void freshStatics() {
  Statics::ResetAll();
  platform::DeferredQueue::run();
  platform::Juggler::main().purge();
}

inline bool runUntil(platform::Runtime& runtime, const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit && !done(); ++i) runtime.step(kFrameSeconds);
  return done();
}
