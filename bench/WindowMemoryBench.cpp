// The whole game in a window, as a player runs it: the main menu, then a 600-unit game on the
// stress world shown through the game screen while the view sweeps over the map. Reports the
// peak resident size of each part. The window is drawn by the renderer SDL picks for it, on the
// offscreen video driver when there is no display.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Ground.h"
#include "Engine/Main.h"
#include "Engine/MissionRecord.h"
#include "Engine/Order.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Menu/DynamicMenu.h"
#include "StressMap.h"
#include "WindowedGame.h"
#include "platform/Runtime.h"

namespace {

constexpr int kUnits = 600;
constexpr int kMenuLimit = 300;
constexpr int kMenuFrames = 150;
constexpr int kMapLimit = 120;
constexpr int kSettleFrames = 30;
constexpr int kGameFrames = 400;

// One frame with the view a step further along a loop over the whole map.
void sweepFrame(platform::Runtime& runtime, WARWorld& world, int frame) {
  const double turn = 2 * 3.14159265358979 * frame / kGameFrames;
  const double width = kCells * Ground::CellSize, height = width;
  world.scrollToPosition((0.5 + 0.45 * std::cos(turn)) * (width - world.viewWidth()),
                         (0.5 + 0.45 * std::sin(2 * turn)) * (height - world.viewHeight()));
  runtime.step(kFrameSeconds);
}

void BM_WindowMemory(benchmark::State& state) {
  useGameWindow();
  ScratchFolders folders(kUnits);
  SilentNetwork network;
  for (auto _ : state) {
    if (!folders.ready()) {
      state.SkipWithError("no scratch folder");
      break;
    }
    // The welcome window greets only a first start; a game played under it would keep the
    // blurred panels it covers, which no player's game does.
    DynamicMenu::helpFlag = 1;
    platform::Runtime runtime({platform::Runtime::WindowMode::Window, 1280, 720});
    state.counters["window"] = runtime.headless() ? 0 : 1;
    state.SetLabel(runtime.rendererName());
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
    record->set("Name", kStressMapName);
    record->set("GameType", myGameType::GAME_SKIRMISH1_IDC2);
    WARWorld::setOptionsMap(record);
    game.StartGame(kStressMapName, "", kStressMapName, false);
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
}
BENCHMARK(BM_WindowMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
