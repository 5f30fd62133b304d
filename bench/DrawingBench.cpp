// What a player feels: the frames of the real scenes in a 1280 x 720 window, drawn by the renderer
// SDL picks for it, each plain and under an open dialog. A frame is one whole step of the
// runtime: events, the world's tick, the animations and the render with its present. Reports the
// median and the 99th percentile of the frame, also in dependent loads of the yardstick, and the
// quads drawn per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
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
#include "Menu/DynamicMenu.h"
#include "Menu/GamePause.h"
#include "Menu/OptionDlg.h"
#include "Menu/SimpleRedWindow.h"
#include "StressMap.h"
#include "WindowedGame.h"
#include "framework/MissionXML.h"
#include "pathfinding/AStarMapVO.h"
#include "platform/Stage.h"
#include "support/Yardstick.h"

namespace {

constexpr int kStressUnits = 600;
constexpr int kMenuLimit = 300;
constexpr int kMapLimit = 120;
constexpr int kWarmFrames = 30;
// Long enough for a dialog to pop in and blur what lies under it.
constexpr int kDialogLimit = 120;
constexpr int kDialogSettleFrames = 30;
constexpr int kMeasuredFrames = 300;
constexpr std::size_t kMissionIndex = 13;
constexpr int kUnitsInMissionView = 100;

// The game up to its main menu, as a player starts it, without the welcome window.
class WindowedRun {
 public:
  WindowedRun() : folders_(kStressUnits) {
    useGameWindow();
    freshStatics();
    DynamicMenu::helpFlag = 1;
    started_ = std::chrono::steady_clock::now();
    runtime_ = std::make_unique<platform::Runtime>(
        platform::Runtime::Options{platform::Runtime::WindowMode::Window, 1280, 720});
    entry_ = std::make_unique<Main>(*runtime_, true);
  }
  ~WindowedRun() {
    while (SimpleRedWindow* window = SimpleRedWindow::GetSimpleRedWindowInstance())
      window->Dispose();
    entry_.reset();
    runtime_.reset();
    freshStatics();
  }
  WindowedRun(const WindowedRun&) = delete;
  WindowedRun& operator=(const WindowedRun&) = delete;

  bool ready() const { return folders_.ready(); }
  double secondsSinceStart() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  }
  platform::Runtime& runtime() { return *runtime_; }
  Game& game() { return *entry_->game(); }

  bool reachMenu() {
    return runUntil(
        *runtime_, [&] { return game().menu() != nullptr; }, kMenuLimit);
  }
  bool startMission(std::shared_ptr<MissionRecord> record) {
    const std::string name = record->getText("Name").value_or("");
    WARWorld::setOptionsMap(std::move(record));
    game().StartGame(name, "", name, false);
    return runUntil(
        *runtime_,
        [&] {
          return game().world() && game().world()->ground() && game().world()->ground()->mapRead();
        },
        kMapLimit);
  }
  // Opens `window` as the game does (over a running game through the pause) and waits until it
  // has popped in and blurred what lies under it.
  bool openDialog(const std::shared_ptr<SimpleRedWindow>& window) {
    if (game().world())
      game().GamePause(window);
    else
      runtime_->stage().addChild(window);
    if (!runUntil(
            *runtime_, [&] { return window->isCreated(); }, kDialogLimit))
      return false;
    for (int i = 0; i < kDialogSettleFrames; ++i) runtime_->step(kFrameSeconds);
    return true;
  }

 private:
  ScratchFolders folders_;
  SilentNetwork network_;
  std::chrono::steady_clock::time_point started_;
  std::unique_ptr<platform::Runtime> runtime_;
  std::unique_ptr<Main> entry_;
};

bool inView(const WARWorld& world, const myUnit& unit) {
  const platform::Point at = world.MapToStage(unit.GetCenterPoint());
  return at.x >= 0 && at.y >= 0 && at.x < world.viewWidth() && at.y < world.viewHeight();
}

int unitsInView(const WARWorld& world) {
  int count = 0;
  for (const myUnit* unit : world.unitList)
    if (!unit->isBuilding() && inView(world, *unit)) ++count;
  return count;
}

// Fills the view with warriors of the player's on free cells until `wanted` units stand in it.
void fillView(WARWorld& world, int wanted) {
  AStarMapVO& grid = *world.ground()->landGrid();
  const myPoint corner = world.StageToMap({0, 0});
  const int32_t first = static_cast<int32_t>(corner.x / Ground::CellSize) + 1;
  const int32_t top = static_cast<int32_t>(corner.y / Ground::CellSize) + 1;
  const int32_t columns = static_cast<int32_t>(world.viewWidth() / Ground::CellSize) - 2;
  const int32_t rows = static_cast<int32_t>(world.viewHeight() / Ground::CellSize) - 2;
  int count = unitsInView(world);
  for (int32_t row = top; row < top + rows && count < wanted; row += 2)
    for (int32_t column = first; column < first + columns && count < wanted; column += 2) {
      if (!grid.getCell(column, row) || grid.IsOccupied(column, row)) continue;
      if (world.AddUnitFromGround("warrior", column * Ground::CellSize,
                                  (row + 1) * Ground::CellSize, 1))
        ++count;
    }
}

double threadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Frames of the scene as it stands, each timed whole.
void measureFrames(benchmark::State& state, platform::Runtime& runtime) {
  for (int i = 0; i < kWarmFrames; ++i) runtime.step(kFrameSeconds);
  std::vector<double> times, draws, work;
  times.reserve(kMeasuredFrames);
  double total = 0;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const double startWork = threadMilliseconds();
    runtime.step(kFrameSeconds);
    work.push_back(threadMilliseconds() - startWork);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    times.push_back(ms);
    draws.push_back(runtime.lastFrameDraws());
    total += ms;
  }
  state.SetIterationTime(total / 1000.0);
  std::sort(times.begin(), times.end());
  std::sort(draws.begin(), draws.end());
  std::sort(work.begin(), work.end());
  const auto at = [](const std::vector<double>& sorted, double share) {
    return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
  };
  const double median = at(times, 0.5), p99 = at(times, 0.99);
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["median_loads"] = yardstick::loads(median);
  state.counters["p99_loads"] = yardstick::loads(p99);
  state.counters["worst_ms"] = times.back();
  // The game's own work on its thread, without the waits for the rasteriser's threads and the
  // display, which a busy machine stretches.
  state.counters["median_own_ms"] = at(work, 0.5);
  state.counters["quads"] = at(draws, 0.5);
  state.SetLabel(runtime.rendererName() + (runtime.headless() ? " offscreen" : " window"));
}

// Made only when asked for: a dialog hides the menu and the panels as soon as it exists.
bool openDialogIfAsked(benchmark::State& state, WindowedRun& run,
                       const std::function<std::shared_ptr<SimpleRedWindow>()>& make) {
  if (!state.range(0)) return true;
  if (run.openDialog(make())) return true;
  state.SkipWithError("the dialog never opened");
  return false;
}

// A running game's frames, under the pause dialog when the benchmark asks for one.
bool measureGameFrames(benchmark::State& state, WindowedRun& run, WARWorld& world) {
  state.counters["units_in_view"] = unitsInView(world);
  if (!openDialogIfAsked(state, run, [] { return std::make_shared<GamePause>(); })) return false;
  measureFrames(state, run.runtime());
  return true;
}

// The main menu with its demo game behind it; under a dialog both are blurred.
void BM_DrawMenu(benchmark::State& state) {
  for (auto _ : state) {
    WindowedRun run;
    if (!run.ready() || !run.reachMenu()) {
      state.SkipWithError("the main menu never opened");
      break;
    }
    if (!openDialogIfAsked(state, run, [] { return std::make_shared<OptionDlg>(); })) break;
    measureFrames(state, run.runtime());
  }
}

// The last Human mission with the view on the player's base and 100 units in it.
void BM_DrawMission(benchmark::State& state) {
  for (auto _ : state) {
    WindowedRun run;
    MissionXML::ID = 1;
    if (!run.ready() || !run.reachMenu() ||
        !run.startMission(MissionXML::missions.at(kMissionIndex))) {
      state.SkipWithError("the mission never started");
      break;
    }
    WARWorld& world = *run.game().world();
    fillView(world, kUnitsInMissionView);
    if (!measureGameFrames(state, run, world)) break;
  }
}

// The 600-unit stress world, the view on the battle line down the map's middle while every
// fighter hunts.
void BM_DrawStress(benchmark::State& state) {
  for (auto _ : state) {
    WindowedRun run;
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", kStressMapName);
    record->set("GameType", myGameType::GAME_SKIRMISH1_IDC2);
    if (!run.ready() || !run.reachMenu() || !run.startMission(record)) {
      state.SkipWithError("the stress map never loaded");
      break;
    }
    WARWorld& world = *run.game().world();
    const std::vector<myUnit*> fighters = readyStressWorld(world);
    const double middle = kCells / 2 * Ground::CellSize;
    world.scrollToPosition(middle - world.viewWidth() / 2, middle - world.viewHeight() / 2);
    for (myUnit* fighter : fighters) fighter->AddOrder(nullptr, Order::FINDANDATTACK);
    if (!measureGameFrames(state, run, world)) break;
  }
}

// From the start of SDL to the first frame of the main menu on the screen, in real time with the
// game's own frame clock, as a player waits for it.
void BM_StartToMenu(benchmark::State& state) {
  for (auto _ : state) {
    WindowedRun run;
    if (!run.ready()) {
      state.SkipWithError("no scratch folder");
      break;
    }
    int frames = 0;
    while (frames < kMenuLimit && !run.game().menu()) {
      run.runtime().runFrames(1);
      ++frames;
    }
    const double seconds = run.secondsSinceStart();
    state.SetIterationTime(seconds);
    state.counters["first_menu_frame_s"] = seconds;
    state.counters["frames"] = frames;
    state.counters["loads"] = yardstick::loads(seconds * 1000);
  }
}

BENCHMARK(BM_StartToMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// Each scene bare and under an open dialog, measured once on the wall clock.
void bareAndUnderADialog(benchmark::internal::Benchmark* scene) {
  scene->ArgName("dialog")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(
      benchmark::kMillisecond);
}
BENCHMARK(BM_DrawMenu)->Apply(bareAndUnderADialog);
BENCHMARK(BM_DrawMission)->Apply(bareAndUnderADialog);
BENCHMARK(BM_DrawStress)->Apply(bareAndUnderADialog);

}  // namespace
