#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myLayer.h"
#include "Engine/myUnit.h"
#include "Menu/myOptions.h"
#include "Units/MemoryManager.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"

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
  MemoryManager::NewGame();
}
BENCHMARK(BM_LayerOrderWalk)->Arg(5000);

// A whole world tick over the objects the world core can hold so far: walking units in two
// clusters, standing buildings and trees. Without a map there are no paths, cells or fights.
void BM_WorldTick(benchmark::State& state) {
  const int walkers = static_cast<int>(state.range(0));
  const int buildings = walkers / 4;
  const int trees = walkers * 5;
  myOptions::ResetDefaults();
  auto record = std::make_shared<MissionRecord>();
  record->set("GameType", myGameType::GAME_SIMPLEAI_IDC5);
  WARWorld::setOptionsMap(record);
  platform::Stage stage(1280, 720);
  auto container = std::make_shared<platform::ScrollContainer>(1280, 720);
  auto world = std::make_shared<WARWorld>(0, 0, container);
  container->addChild(world);
  stage.addChild(container);

  for (int i = 0; i < walkers; ++i) {
    double cluster = i % 2 ? 5000 : 1000;
    world->AddObject(walker(MemoryManager::cWarrior, WARWorld::LAYER1, cluster + (i * 17) % 600,
                            cluster + (i * 29) % 600, true));
  }
  for (int i = 0; i < buildings; ++i)
    world->AddObject(
        walker(MemoryManager::cFarm, WARWorld::LAYER2, (i * 97) % 8000, (i * 61) % 8000, false));
  for (int i = 0; i < trees; ++i)
    world->AddObject(walker(MemoryManager::cTiberium, WARWorld::LAYER1, (i * 41) % 8192,
                            (i * 67) % 8192, false));

  for (auto _ : state) world->UpdateGame();
  reportPerObject(state, walkers + buildings + trees);
  world->Dispose();
}
BENCHMARK(BM_WorldTick)->Arg(600);

}  // namespace
