#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchWorld.h"
#include "Engine/Order.h"
#include "Engine/UnitHandle.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myLayer.h"
#include "Engine/myUnit.h"
#include "StressMap.h"
#include "Units/UnitKinds.h"
#include "framework/Files/AtlasEvent.h"
#include "img/atlas/code/myAtlases.h"
#include "pathfinding/AStarMapVO.h"
#include "platform/Juggler.h"
#include "support/Yardstick.h"

namespace {

constexpr int kSettleTicks = 30;
// The ticks right after the mass order, where the first hunt of every unit falls.
constexpr int kOrderTicks = 60;
constexpr int kDefaultTicks = 3000;

// Ticks per run; a quick look may ask for fewer.
int tickCount() {
  const char* ticks = std::getenv("BREVORN_STRESS_TICKS");
  return ticks ? std::max(kOrderTicks + 1, std::atoi(ticks)) : kDefaultTicks;
}

double percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  return values[at];
}

// The game's pictures, loaded as the game loads them: the store steps through the art folder on
// its own clock until it is complete, so no unit draws a missing picture inside the timed ticks.
void loadAtlases() {
  platform::Juggler juggler;
  myAtlases store(juggler);
  bool complete = false;
  store.addEventListener(AtlasEvent::COMPLETE, [&complete](platform::Event&) { complete = true; });
  while (!complete) juggler.advanceTime(1.0 / 30);
}

// The deaths of each side among the units a world started with.
class Deaths {
 public:
  explicit Deaths(const WARWorld& world) {
    for (myUnit* unit : world.unitList)
      if (!unit->isBuilding() && (unit->IdCommand == 1 || unit->IdCommand == 2))
        units_.push_back({unit, unit->IdCommand});
  }
  int of(int32_t side) const {
    int count = 0;
    for (const auto& [handle, unitSide] : units_) {
      const myUnit* unit = handle.get();
      count += unitSide == side && (!unit || unit->Dead());
    }
    return count;
  }

 private:
  std::vector<std::pair<UnitHandle, int32_t>> units_;
};

// The stress world at a unit count: both bases with their buildings finished and their workers
// gathering, two computer opponents, the fighters listed for the mass order.
class StressWorld {
 public:
  explicit StressWorld(int units) : bench(std::nullopt, myGameType::GAME_SKIRMISH1_IDC2) {
    UnitKinds::RegisterAll();
    loadAtlases();
    bench.world->ground()->LoadMapText(stressMap(units / 2), "stress");
    platform::DeferredQueue::run();
    fighters = readyStressWorld(*bench.world);
    objects = static_cast<int>(bench.world->unitList.size() + bench.world->rudaList.size());
  }

  BenchWorld bench;
  std::vector<myUnit*> fighters;
  int objects = 0;
};

// The map objects the layers' walks ran in the world's last tick; the resting ones are not run.
int walkRuns(const WARWorld& world) {
  int runs = 0;
  for (const auto& layer : world.layers())
    if (layer) runs += layer->lastWalkRuns();
  return runs;
}

// Every fighter told to find and attack after the settling ticks; one run ticks the world
// through and reports the spread.
void BM_StressWorld(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    resetPeak();
    StressWorld stress(units);
    BenchWorld& bench = stress.bench;
    const std::vector<myUnit*>& fighters = stress.fighters;
    const int objects = stress.objects;
    const Deaths deaths(*bench.world);
    for (int i = 0; i < kSettleTicks; ++i) bench.world->UpdateGame();
    for (myUnit* fighter : fighters) fighter->AddOrder(nullptr, Order::FINDANDATTACK);

    const int ticks = tickCount();
    std::vector<double> times;
    times.reserve(ticks);
    double total = 0;
    double runs = 0;
    int firstDeath = -1;
    for (int i = 0; i < ticks; ++i) {
      const auto start = std::chrono::steady_clock::now();
      bench.world->UpdateGame();
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      times.push_back(ms);
      total += ms;
      runs += walkRuns(*bench.world);
      // Counted every 30 ticks, outside the timed tick: the walk over the units is not the game's.
      if (firstDeath < 0 && i % 30 == 29 && deaths.of(1) + deaths.of(2) > 0) firstDeath = i + 1;
    }
    const uint64_t hash = bench.world->StateHash();
    std::printf("stress %d: deaths %d and %d, first by tick %d, state hash %016llx\n", units,
                deaths.of(1), deaths.of(2), firstDeath, static_cast<unsigned long long>(hash));
    std::fflush(stdout);
    state.SetIterationTime(total / 1000.0);
    const std::vector<double> afterOrder(times.begin(), times.begin() + kOrderTicks);
    state.counters["fighters"] = static_cast<double>(fighters.size());
    state.counters["objects"] = objects;
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["p99_ms"] = percentile(times, 0.99);
    state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["worst_after_order_ms"] =
        *std::max_element(afterOrder.begin(), afterOrder.end());
    state.counters["runs_per_tick"] = runs / ticks;
    state.counters["ns_per_object"] = total * 1e6 / ticks / objects;
    state.counters["loads_per_object"] = yardstick::loads(total / ticks) / objects;
    state.counters["worst_after_order_loads"] =
        yardstick::loads(*std::max_element(afterOrder.begin(), afterOrder.end()));
    state.counters["deaths_1"] = deaths.of(1);
    state.counters["deaths_2"] = deaths.of(2);
    state.counters["first_death_tick"] = firstDeath;
    state.counters["peak_MB"] = peakMegabytes();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StressWorld)
    ->Arg(300)
    ->Arg(600)
    ->Arg(1200)
    ->Arg(2400)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The paths of a mass hunt on the stress map, as one tick plans them: from a fighter of the
// far side to each fighter of the near side, the far side's fighters taken in turn.
void BM_StressHuntPaths(benchmark::State& state) {
  StressWorld stress(static_cast<int>(state.range(0)));
  std::vector<myPoint> near, far;
  for (const myUnit* fighter : stress.fighters)
    (fighter->IdCommand == 1 ? near : far).push_back(fighter->GetCenterPoint());
  AStarMapVO& grid = *stress.bench.world->ground()->landGrid();
  const uint64_t before = grid.expandedCells();
  std::size_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (std::size_t i = 0; i < near.size(); ++i) {
      auto path = grid.GetPath(far[i % far.size()], near[i]);
      found += path && !path->empty();
      benchmark::DoNotOptimize(path);
    }
  }
  const double searches = static_cast<double>(near.size());
  const double expanded =
      static_cast<double>(grid.expandedCells() - before) / static_cast<double>(state.iterations());
  state.counters["searches"] = searches;
  state.counters["found"] = static_cast<double>(found);
  state.counters["expanded"] = expanded;
  state.counters["per_expanded"] = benchmark::Counter(
      expanded, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StressHuntPaths)
    ->Arg(300)
    ->Arg(600)
    ->Arg(1200)
    ->Arg(2400)
    ->Unit(benchmark::kMillisecond);

}  // namespace
