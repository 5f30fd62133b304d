#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Painter.h"
#include "platform/Quad.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

using namespace platform;

namespace {

// Counts quads and nothing else, so the walk itself is measured.
class NullPainter : public Painter {
 public:
  void drawQuad(const QuadVertex (&)[4], const Bitmap*) override { countDraw(); }
  void clear(std::uint32_t, double) override {}
};

// A world-like tree: groups of moving quads, some rotated, some hidden.
std::unique_ptr<Stage> makeStage(int groups, int perGroup) {
  auto stage = std::make_unique<Stage>(1280, 720);
  for (int g = 0; g < groups; ++g) {
    auto group = std::make_shared<Sprite>();
    group->setPosition(g * 7 % 1280, g * 13 % 720);
    for (int i = 0; i < perGroup; ++i) {
      auto quad = std::make_shared<Quad>(16, 16);
      quad->setPosition(i * 3, i * 2);
      quad->setRotation(i * 0.1);
      quad->setVisible(i % 10 != 0);
      group->addChild(quad);
    }
    stage->addChild(group);
  }
  return stage;
}

void BM_RenderTree(benchmark::State& state) {
  auto stage = makeStage(int(state.range(0)) / 50, 50);
  NullPainter painter;
  for (auto _ : state) {
    // Moving every group dirties its matrix each frame, as units do.
    for (int i = 0; i < stage->numChildren(); ++i) stage->getChildAt(i)->setX(i % 1280);
    stage->render(painter);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenderTree)->Arg(1000)->Arg(10000);

void BM_HitTestTree(benchmark::State& state) {
  auto stage = makeStage(int(state.range(0)) / 50, 50);
  double x = 0;
  for (auto _ : state) {
    x = x > 1279 ? 0 : x + 1;
    benchmark::DoNotOptimize(stage->hitTest({x, 360}));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HitTestTree)->Arg(1000)->Arg(10000);

void BM_EnterFrameFewListenersAmongMany(benchmark::State& state) {
  auto stage = makeStage(int(state.range(0)) / 50, 50);
  int heard = 0;
  for (int i = 0; i < stage->numChildren(); i += 10)
    stage->getChildAt(i)->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++heard; });
  for (auto _ : state) stage->advanceTime(1.0 / 30);
  benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_EnterFrameFewListenersAmongMany)->Arg(10000);

}  // namespace
