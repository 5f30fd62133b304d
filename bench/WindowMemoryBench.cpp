// The whole game in a window, as a player runs it: the main menu, then a 600-unit game on the
// stress world shown through the game screen while the view sweeps over the map. Reports the
// peak resident size of each part. It needs no display: the window is the offscreen video
// driver's, drawn by the software renderer as in the screenshot tests.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Ground.h"
#include "Engine/Main.h"
#include "Engine/MissionRecord.h"
#include "Engine/Order.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "StressMap.h"
#include "platform/Downloader.h"
#include "platform/Runtime.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUnits = 600;
constexpr int kMenuLimit = 300;
constexpr int kMenuFrames = 150;
constexpr int kMapLimit = 120;
constexpr int kSettleFrames = 30;
constexpr int kGameFrames = 400;
constexpr double kFrameSeconds = 1.0 / 30;
constexpr const char* kMapName = "stress";

// No request leaves the machine: every download stays open without an answer.
class SilentNetwork : public platform::Downloader {
 public:
  Id start(const std::string&, const fs::path&, Callbacks) override { return ++last_; }
  void cancel(Id) override {}

 private:
  Id last_ = 0;
};

// Storage folders of the run's own and an application folder of the built data with the stress
// map among its maps; gone when the run ends, so no player's files are touched.
class ScratchFolders {
 public:
  ScratchFolders() {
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
    std::ofstream(app / "maps" / (std::string(kMapName) + ".tmx"), std::ios::binary)
        << stressMap(kUnits / 2, true);
    setenv("BREVORN_APP_DIR", app.c_str(), 1);
  }
  ~ScratchFolders() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }
  ScratchFolders(const ScratchFolders&) = delete;
  ScratchFolders& operator=(const ScratchFolders&) = delete;

  bool ready() const { return !root_.empty(); }

 private:
  static std::string upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
  }

  fs::path root_;
};

// A real window with no display: the offscreen video driver, drawn by the software renderer into
// the window's own pixels rather than through an emulated GL framebuffer.
void useHeadlessWindow() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

bool runUntil(platform::Runtime& runtime, const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit && !done(); ++i) runtime.step(kFrameSeconds);
  return done();
}

// One frame with the view a step further along a loop over the whole map.
void sweepFrame(platform::Runtime& runtime, WARWorld& world, int frame) {
  const double turn = 2 * 3.14159265358979 * frame / kGameFrames;
  const double width = kCells * Ground::CellSize, height = width;
  world.scrollToPosition((0.5 + 0.45 * std::cos(turn)) * (width - world.viewWidth()),
                         (0.5 + 0.45 * std::sin(2 * turn)) * (height - world.viewHeight()));
  runtime.step(kFrameSeconds);
}

void BM_WindowMemory(benchmark::State& state) {
  useHeadlessWindow();
  ScratchFolders folders;
  SilentNetwork network;
  platform::Downloader* before = platform::Downloader::install(&network);
  for (auto _ : state) {
    if (!folders.ready()) {
      state.SkipWithError("no scratch folder");
      break;
    }
    platform::Runtime runtime({platform::Runtime::WindowMode::Window, 1280, 720});
    state.counters["window"] = runtime.headless() ? 0 : 1;
    Main entry(runtime, true);
    Game& game = *entry.game();
    if (!runUntil(
            runtime, [&] { return game.menu() != nullptr; }, kMenuLimit)) {
      state.SkipWithError("the main menu never opened");
      break;
    }
    for (int i = 0; i < kMenuFrames; ++i) runtime.step(kFrameSeconds);
    state.counters["menu_peak_MB"] = peakMegabytes();

    auto record = std::make_shared<MissionRecord>();
    record->set("Name", kMapName);
    record->set("GameType", myGameType::GAME_SKIRMISH1_IDC2);
    WARWorld::setOptionsMap(record);
    game.StartGame(kMapName, "", kMapName, false);
    if (!runUntil(
            runtime,
            [&] {
              return game.world() && game.world()->ground() && game.world()->ground()->mapRead();
            },
            kMapLimit)) {
      state.SkipWithError("the stress map never loaded");
      break;
    }
    WARWorld& world = *game.world();
    const std::vector<myUnit*> fighters = readyStressWorld(world);
    for (int i = 0; i < kSettleFrames; ++i) sweepFrame(runtime, world, i);
    for (myUnit* fighter : fighters) fighter->AddOrder(nullptr, Order::FINDANDATTACK);
    for (int i = kSettleFrames; i < kGameFrames; ++i) sweepFrame(runtime, world, i);
    state.counters["fighters"] = static_cast<double>(fighters.size());
    state.counters["objects"] = static_cast<double>(world.unitList.size() + world.rudaList.size());
    state.counters["game_peak_MB"] = peakMegabytes();
  }
  platform::Downloader::install(before);
}
BENCHMARK(BM_WindowMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
