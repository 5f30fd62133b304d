#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Engine/QuadBatch.h"
#include "Engine/WarFog/TiledFog.h"
#include "Engine/myUnit.h"
#include "Units/MemoryManager.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Texture.h"

namespace {

// 256 x 256 path cells: 64 x 64 fog cells.
constexpr double kMapPixels = 256 * 32;

// A local soldier whose centre stands where it is put.
class Walker : public myUnit {
 public:
  Walker() : myUnit(0, 0, 0, 0, 10, 10, 1) {}
  int32_t toString() const override { return MemoryManager::cWarrior; }
  void moveTo(double x, double y) { setPosition(x - 5, y - 5); }
};

void addEdgePictures() {
  static const char* const keys[] = {
      "455a000", "456a001", "463a002", "464a003", "465a004", "466a005", "467a006", "468a007",
      "469a008", "470a009", "457a010", "458a011", "459a012", "460a013", "461a014", "462a015"};
  for (const char* key : keys) myAtlases::AddTexture(key, platform::Texture::fromSize(32, 32));
}

struct Army {
  explicit Army(int count) : walkers(static_cast<std::size_t>(count)) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(0, kMapPixels);
    for (auto& walker : walkers) walker.moveTo(place(random), place(random));
  }
  std::vector<Walker> walkers;
};

// One frame of a battle: every unit of the army steps once and reveals, and the fog is drawn
// once for all of them. The army marches right across the map, so new ground turns up now and
// then; a fresh fog replaces the old one before it is all revealed.
void BM_FogRevealsThenOneRedrawPerFrame(benchmark::State& state) {
  addEdgePictures();
  Army army(static_cast<int>(state.range(0)));
  auto fog = std::make_unique<TiledFog>(kMapPixels, kMapPixels, "");
  int frame = 0;
  int64_t redraws = 0;
  for (auto _ : state) {
    if (++frame % 600 == 0) {
      state.PauseTiming();
      fog = std::make_unique<TiledFog>(kMapPixels, kMapPixels, "");
      state.ResumeTiming();
    }
    for (Walker& walker : army.walkers) {
      const myPoint centre = walker.GetCenterPoint();
      walker.moveTo(centre.x + 2 > kMapPixels ? 0 : centre.x + 2, centre.y);
      fog->Update(&walker);
    }
    redraws += fog->needsDrawing();
    fog->DrawIfChanged();
    benchmark::DoNotOptimize(fog->batch());
  }
  state.counters["redraws/frame"] =
      benchmark::Counter(static_cast<double>(redraws) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FogRevealsThenOneRedrawPerFrame)->Arg(50)->Arg(400)->Unit(benchmark::kMicrosecond);

// The whole drawing rebuilt over a fog whose left half is revealed.
void BM_FogRedraw(benchmark::State& state) {
  addEdgePictures();
  TiledFog fog(kMapPixels, kMapPixels, "");
  Walker walker;
  for (double y = 0; y < kMapPixels; y += 128)
    for (double x = 0; x < kMapPixels / 2; x += 128) {
      walker.moveTo(x + 64, y + 64);
      fog.Update(&walker);
    }
  for (auto _ : state) {
    fog.UpdateBath();
    benchmark::DoNotOptimize(fog.batch());
  }
  state.counters["pictures"] = static_cast<double>(fog.batch()->size());
}
BENCHMARK(BM_FogRedraw)->Unit(benchmark::kMicrosecond);

// A unit stepping inside ground it has already revealed: a few comparisons and no drawing.
void BM_FogRevealOnRevealedGround(benchmark::State& state) {
  addEdgePictures();
  TiledFog fog(kMapPixels, kMapPixels, "");
  Walker walker;
  walker.moveTo(4000, 4000);
  fog.Update(&walker);
  fog.DrawIfChanged();
  for (auto _ : state) {
    fog.Update(&walker);
    fog.DrawIfChanged();
  }
}
BENCHMARK(BM_FogRevealOnRevealedGround);

}  // namespace
