#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchWorld.h"
#include "Engine/AI/EnemyAI.h"
#include "Engine/Order.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Primitives/Building.h"
#include "Units/MemoryManager.h"
#include "Units/UnitKinds.h"

namespace {

using M = MemoryManager;

constexpr int kOwnUnits = 150;
constexpr int kWorkers = 6;
constexpr int32_t kSide = 2;
// A tick on which the production, the attack wave and the building step all fall.
constexpr int32_t kEveryStepTick = 219600;
constexpr int32_t kWaveTicks = 3600;

// A computer side of 150 units on an open map: castle, barracks, workers and foot soldiers.
class OpponentBench {
 public:
  OpponentBench() : bench(mapText(64)) {
    UnitKinds::RegisterAll();
    enemy = std::make_shared<EnemyAI>(kSide);
    bench.world->AddEnemy(enemy);
    for (myUnit* building : {add(M::cNcastle, 100, 100), add(M::cNbarracks, 400, 100)})
      dynamic_cast<Building&>(*building).OnBuild();
    for (int i = 0; i < kWorkers; ++i) add(M::cWorker, 100 + 40 * i, 400);
    for (int i = 0; i < kOwnUnits - kWorkers - 2; ++i)
      soldiers.push_back(add(M::cSkeleton, 100 + 30 * (i % 40), 600 + 40 * (i / 40)));
    InformPanel::Increase(1e6, InformPanel::PGold, kSide);
    InformPanel::Increase(1e6, InformPanel::PWood, kSide);
    enemy->AddFreePlace(40, 40);
  }

  myUnit* add(int32_t code, int32_t x, int32_t y) {
    auto unit = M::CreateUnit(code, x, y, kSide);
    bench.world->AddObject(unit);
    return unit.get();
  }
  // Every soldier idle again, so that each wave finds the whole army.
  void recall() {
    for (myUnit* soldier : soldiers) soldier->RemoveAllOrders();
    enemy->attackWaveCount = 2;
  }

  BenchWorld bench;
  std::shared_ptr<EnemyAI> enemy;
  std::vector<myUnit*> soldiers;
};

// The tick on which every step runs: a production, an attack wave over the idle army and a
// building step.
void BM_OpponentBusyTick(benchmark::State& state) {
  OpponentBench opponent;
  for (auto _ : state) {
    state.PauseTiming();
    opponent.recall();
    opponent.enemy->MyTime = kEveryStepTick - 1;
    state.ResumeTiming();
    opponent.enemy->Update();
  }
}
BENCHMARK(BM_OpponentBusyTick);

// The ticks of one attack period, averaged per tick: most do nothing but count.
void BM_OpponentTicksOfAWavePeriod(benchmark::State& state) {
  OpponentBench opponent;
  for (auto _ : state) {
    state.PauseTiming();
    opponent.recall();
    state.ResumeTiming();
    for (int tick = 0; tick < kWaveTicks; ++tick) opponent.enemy->Update();
  }
  state.counters["per_tick"] = benchmark::Counter(
      kWaveTicks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpponentTicksOfAWavePeriod);

}  // namespace
