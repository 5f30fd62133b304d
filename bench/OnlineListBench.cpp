// A page of rooms or running games as large as the connection takes, added to a list of the
// lobby or the watching window: its rows are read, made and laid out once, and the list is drawn
// for the first time. Each must fit well within one frame (33 ms); before, a 64 KB page of
// 16,000 rows froze the window for more than a minute. Each page logs the rows it leaves out.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Menu/NetGameItem.h"
#include "Menu/OnlineWindows.h"
#include "framework/ServerFrameReader.h"
#include "platform/RenderTarget.h"
#include "platform/ScrollContainer.h"
#include "platform/VerticalLayout.h"

namespace {

using platform::ScrollContainer;

// Titles and ids as the server writes them, cut to `bytes`.
std::string page(std::size_t bytes) {
  std::string text;
  for (int i = 0; text.size() < bytes; ++i)
    text += "Player" + std::to_string(i) + " vs Bot|" + std::to_string(i) + "|";
  text.resize(bytes);
  return text;
}

// As OnlineWindows::AddList makes it.
std::shared_ptr<ScrollContainer> list() {
  auto made = std::make_shared<ScrollContainer>(600, 590);
  made->setLayout(std::make_shared<platform::VerticalLayout>());
  return made;
}

void add(ScrollContainer& to, const std::string& text, bool first) {
  OnlineWindows::AddPage(to, text, first, [](NetGameItem&) {});
}

// The first page of an empty list.
void BM_AddOnePage(benchmark::State& state) {
  const std::string text = page(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto rows = list();
    state.ResumeTiming();
    add(*rows, text, true);
    benchmark::DoNotOptimize(rows->numChildren());
    state.PauseTiming();
    rows.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddOnePage)
    ->Arg(64 << 10)
    ->Arg(ServerFrameReader::kMaxHeldText)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// A new first page over a full list: every row goes and the new ones come, in one layout.
void BM_ReplaceAFullList(benchmark::State& state) {
  const std::string text = page(ServerFrameReader::kMaxHeldText);
  for (auto _ : state) {
    state.PauseTiming();
    auto rows = list();
    add(*rows, text, true);
    state.ResumeTiming();
    add(*rows, text, true);
    benchmark::DoNotOptimize(rows->numChildren());
    state.PauseTiming();
    rows.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReplaceAFullList)->Iterations(10)->Unit(benchmark::kMillisecond);

// The frame after a full page: every row's title is drawn for the first time.
void BM_FirstDrawOfAFullList(benchmark::State& state) {
  const std::string text = page(ServerFrameReader::kMaxHeldText);
  platform::RenderTarget target(1280, 720);
  for (auto _ : state) {
    state.PauseTiming();
    auto rows = list();
    add(*rows, text, true);
    state.ResumeTiming();
    target.draw(*rows);
    state.PauseTiming();
    rows.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstDrawOfAFullList)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
