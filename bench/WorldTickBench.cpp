#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>

#include "BenchWorld.h"
#include "Engine/Statics.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myLayer.h"
#include "Engine/myUnit.h"
#include "Units/MemoryManager.h"

namespace {

// A map object that walks between two points for ever, so that it keeps moving and re-sorting
// in its layer.
class Walker : public myUnit {
 public:
  Walker(int32_t code, int32_t layer, double x, double y, myPoint there)
      : myUnit(static_cast<int32_t>(x), static_cast<int32_t>(y), 0, 0, 16, 16, 2),
        code_(code),
        layer_(layer),
        here_(x + 8, y + 8),
        there_(there) {
    VisibleForRadar = true;
  }

  int32_t toString() const override { return code_; }
  int32_t GetLayer() const override { return layer_; }
  void Idle() override {
    if (!walks_) return;
    std::swap(here_, there_);
    AddOrder(nullptr, Order::MOVE, here_);
  }
  bool Do(Order& order) override {
    if (order._type != Order::MOVE || !order._point) return myUnit::Do(order);
    myPoint centre = GetCenterPoint();
    double angle = std::atan2(centre.y - order._point->y, centre.x - order._point->x);
    return MoveAngle(collisionLayer, angle, *order._point, Order::MOVE);
  }

  bool walks_ = false;

 private:
  int32_t code_;
  int32_t layer_;
  myPoint here_;
  myPoint there_;
};

std::shared_ptr<Walker> walker(int32_t code, int32_t layer, double x, double y, bool walks) {
  auto unit = std::make_shared<Walker>(code, layer, x, y, myPoint(x + 200, y + 120));
  unit->walks_ = walks;
  return unit;
}

void reportPerObject(benchmark::State& state, int objects) {
  state.counters["per_object"] = benchmark::Counter(
      objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The order walk of one sorted layer alone: idle objects, one order tick each.
void BM_LayerOrderWalk(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  myLayer layer("LAYER1", true);
  for (int i = 0; i < count; ++i)
    layer.addChild(walker(MemoryManager::cWarrior, 1, (i * 37) % 8000, (i * 53) % 8000, false));
  for (auto _ : state) layer.DoOrders();
  reportPerObject(state, count);
  layer.Dispose();
  // What a world's teardown resets, so the next benchmark starts clean.
  Statics::ResetGame();
}
BENCHMARK(BM_LayerOrderWalk)->Arg(5000);

// The first ticks sort the layers and hand out the first orders; a second of game time
// settles the walks, so that a short run times the same kind of tick as a long one.
constexpr int kSettleTicks = 30;

// The objects the world core can hold so far: walking units in two clusters, standing
// buildings and trees. The clusters and the field grow with the count, so that every size is
// as crowded as 600 walkers in 600-pixel clusters on a field of 8192 pixels.
void populate(WARWorld& world, int walkers, int buildings, int trees) {
  const double scale = std::sqrt(walkers / 600.0);
  const auto scaled = [scale](int length) { return static_cast<int>(length * scale); };
  const int cluster = scaled(600);
  for (int i = 0; i < walkers; ++i) {
    const double corner = i % 2 ? scaled(5000) : scaled(1000);
    world.AddObject(walker(MemoryManager::cWarrior, WARWorld::LAYER1, corner + (i * 17) % cluster,
                           corner + (i * 29) % cluster, true));
  }
  for (int i = 0; i < buildings; ++i)
    world.AddObject(walker(MemoryManager::cFarm, WARWorld::LAYER2, (i * 97) % scaled(8000),
                           (i * 61) % scaled(8000), false));
  for (int i = 0; i < trees; ++i)
    world.AddObject(walker(MemoryManager::cTiberium, WARWorld::LAYER1, (i * 41) % scaled(8192),
                           (i * 67) % scaled(8192), false));
}

// A whole world tick, without a map. Every run of every size builds its own world, so no run
// ticks on what an earlier one left.
void BM_WorldTick(benchmark::State& state) {
  const int walkers = static_cast<int>(state.range(0));
  const int buildings = walkers / 4;
  const int trees = walkers * 5;
  BenchWorld bench(std::nullopt, myGameType::GAME_SIMPLEAI_IDC5);
  populate(*bench.world, walkers, buildings, trees);
  for (int i = 0; i < kSettleTicks; ++i) bench.world->UpdateGame();
  for (auto _ : state) bench.world->UpdateGame();
  reportPerObject(state, walkers + buildings + trees);
}
BENCHMARK(BM_WorldTick)->Arg(150)->Arg(600)->Arg(2400);

}  // namespace
