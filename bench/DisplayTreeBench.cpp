/*
 * Times rendering, hit testing and frame-event dispatch over synthetic display trees of group
 * sprites holding small quads. Each benchmark builds its tree before the timed loop, so
 * construction stays out of the result. Rendering is measured both with a painter that only counts
 * and with a real render target, which separates the cost of the walk from that of drawing.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/BlurFilter.h"
#include "platform/Painter.h"
#include "platform/Quad.h"
#include "platform/RenderTarget.h"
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

// World-like groups of moving quads, some rotated, some hidden.
void addGroups(DisplayObjectContainer& parent, int groups, int perGroup) {
  for (int g = 0; g < groups; ++g) {
    auto group = std::make_shared<Sprite>();
    // The remainders keep group origins on the 1280 x 720 stage: group 200 lands at 1400 % 1280 =
    // 120 and 2600 % 720 = 440.
    group->setPosition(g * 7 % 1280, g * 13 % 720);
    for (int i = 0; i < perGroup; ++i) {
      auto quad = std::make_shared<Quad>(16, 16);
      quad->setPosition(i * 3, i * 2);
      quad->setRotation(i * 0.1);
      // Hides indices 0, 10, 20 and so on, five in a group of 50.
      quad->setVisible(i % 10 != 0);
      group->addChild(quad);
    }
    parent.addChild(group);
  }
}

std::unique_ptr<Stage> makeStage(int groups, int perGroup) {
  auto stage = std::make_unique<Stage>(1280, 720);
  addGroups(*stage, groups, perGroup);
  return stage;
}

void BM_RenderTree(benchmark::State& state) {
  // Integer division: 1000 gives 20 groups of 50. The argument must be a multiple of 50, or the
  // items reported below would exceed the quads built.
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

// The world behind a dialog: a full-screen ground and a thousand quads, drawn at 1280 x 720 by
// the software renderer, sharp (0) or with the dialog's blur (1).
void BM_RenderBlurredScreen(benchmark::State& state) {
  RenderTarget target(1280, 720);
  auto stage = std::make_unique<Stage>(1280, 720);
  auto world = std::make_shared<Sprite>();
  world->addChild(std::make_shared<Quad>(1280, 720, 0x406030));
  addGroups(*world, 20, 50);
  if (state.range(0)) world->setFilter(std::make_shared<BlurFilter>(0.2, 1));
  stage->addChild(world);
  SdlPainter& painter = *target.painter();
  for (auto _ : state) {
    painter.beginFrame();
    stage->render(painter);
    target.finish();
    painter.endFrame();
  }
}
BENCHMARK(BM_RenderBlurredScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HitTestTree(benchmark::State& state) {
  auto stage = makeStage(int(state.range(0)) / 50, 50);
  double x = 0;
  for (auto _ : state) {
    // Sweeps the probe along the middle row, from 1 up to 1280 and then back to 0, so successive
    // tests meet different groups.
    x = x > 1279 ? 0 : x + 1;
    benchmark::DoNotOptimize(stage->hitTest({x, 360}));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HitTestTree)->Arg(1000)->Arg(10000);

void BM_EnterFrameFewListenersAmongMany(benchmark::State& state) {
  auto stage = makeStage(int(state.range(0)) / 50, 50);
  int heard = 0;
  // Every tenth group listens: 10000 quads make 200 groups, of which 20 have a listener.
  for (int i = 0; i < stage->numChildren(); i += 10)
    stage->getChildAt(i)->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++heard; });
  for (auto _ : state) stage->advanceTime(1.0 / 30);
  benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_EnterFrameFewListenersAmongMany)->Arg(10000);

}  // namespace
