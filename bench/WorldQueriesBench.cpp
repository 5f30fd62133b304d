#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "BenchWorld.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Units/MemoryManager.h"

namespace {

// A still map object of any code and layer with a square body.
class Thing : public myUnit {
 public:
  Thing(int32_t code, int32_t layer, double x, double y, int32_t size)
      : myUnit(static_cast<int32_t>(x), static_cast<int32_t>(y), 0, 0, size, size, 2),
        code_(code),
        layer_(layer) {
    VisibleForRadar = true;
  }

  int32_t toString() const override { return code_; }
  int32_t GetLayer() const override { return layer_; }

 private:
  int32_t code_;
  int32_t layer_;
};

// A still map object in the world, ready.
void add(WARWorld& world, int32_t code, int32_t layer, double x, double y, int32_t size = 16) {
  auto thing = std::make_shared<Thing>(code, layer, x, y, size);
  thing->setM_ready(true);
  world.AddObject(thing);
}

// 5000 objects over a 128 x 128 map, 3000 of them trees (layer 4); the query circle of a
// soldier's sight takes both layers that bit 1 reads.
void BM_CircleQueryAmongTrees(benchmark::State& state) {
  BenchWorld bench(mapText(128));
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(64, 128 * 32 - 64);
  for (int i = 0; i < 3000; ++i)
    add(*bench.world, MemoryManager::cTiberium, WARWorld::LAYER3, place(random), place(random), 32);
  for (int i = 0; i < 2000; ++i)
    add(*bench.world, MemoryManager::cWarrior, i % 2 ? WARWorld::LAYER1 : WARWorld::LAYER2,
        place(random), place(random));
  const myPoint centre(2048, 2048);
  for (auto _ : state) {
    auto found = bench.world->GetUnitsArountType(3, nullptr, centre, 300, MemoryManager::cAnyUnit);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_CircleQueryAmongTrees)->Unit(benchmark::kMicrosecond);

// A base packed with 300 units in a 20-cell square around a castle, as a new building looks
// for room: growing circles until one has a free point.
void BM_FreePlaceInACrowdedBase(benchmark::State& state) {
  BenchWorld bench(mapText(128));
  for (int row = 0; row < 15; ++row)
    for (int column = 0; column < 20; ++column)
      add(*bench.world, MemoryManager::cWarrior, WARWorld::LAYER1, 1700 + column * 32.0,
          1700 + row * 40.0);
  add(*bench.world, MemoryManager::cCastl, WARWorld::LAYER2, 1980, 1980, 96);
  Thing building(MemoryManager::cFarm, WARWorld::LAYER2, 2000, 2000, 64);
  for (auto _ : state) {
    std::optional<myPoint> found;
    for (int i = 1; i <= 21 && !found; ++i) found = bench.world->GetEmptyPlace(&building, 15.0 * i);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FreePlaceInACrowdedBase)->Unit(benchmark::kMicrosecond);

}  // namespace
