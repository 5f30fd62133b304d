#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "BenchWorld.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Units/MemoryManager.h"
#include "Units/UnitKinds.h"
#include "platform/Log.h"

namespace {

constexpr int32_t kCells = 128;
constexpr int32_t kCell = 32;

// A saved game of `count` warriors of side 1, all in one cell or one to a cell, each element as
// the game writes it.
std::string warriorSave(int count, bool stacked) {
  BenchWorld bench(mapText(kCells));
  UnitKinds::RegisterAll();
  bench.world->AddObject(MemoryManager::CreateUnit(MemoryManager::cWarrior, 400, 400, 1));
  pugi::xml_document document;
  document.load_string(bench.world->SaveText().c_str());
  pugi::xml_node layer = document.child("save").child("layer1");
  const pugi::xml_node warrior = layer.child("i");
  for (int i = 1; i < count; ++i) {
    const int32_t column = stacked ? 12 : 2 + i % (kCells - 4);
    const int32_t row = stacked ? 12 : 2 + (i / (kCells - 4)) % (kCells - 4);
    pugi::xml_node copy = layer.append_copy(warrior);
    for (const char* name : {"x", "px"}) copy.attribute(name).set_value(column * kCell);
    for (const char* name : {"y", "py"}) copy.attribute(name).set_value(row * kCell);
    copy.attribute("ind").set_value(1000 + i);
  }
  std::ostringstream text;
  document.child("save").print(text, "", pugi::format_raw);
  return text.str();
}

// Applying a save of N warriors to a world whose map has loaded, as a restore does: stacked in
// one cell and spread over the map. Beyond what a save may hold the rest is skipped.
void BM_LoadSave(benchmark::State& state, bool stacked) {
  const int count = static_cast<int>(state.range(0));
  const std::string text = warriorSave(count, stacked);
  std::size_t made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<BenchWorld> bench;
    bench.emplace(mapText(kCells));
    UnitKinds::RegisterAll();
    platform::Log::startCapture();
    state.ResumeTiming();
    bench->world->ApplyXmlSettings(text);
    state.PauseTiming();
    platform::Log::stopCapture();
    made = bench->world->unitList.size();
    bench.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
  state.counters["objects"] = static_cast<double>(made);
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK_CAPTURE(BM_LoadSave, stacked, true)
    ->RangeMultiplier(2)
    ->Range(625, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadSave, spread, false)
    ->RangeMultiplier(2)
    ->Range(625, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
// Four times what a save holds: the rest is skipped and costs next to nothing.
BENCHMARK_CAPTURE(BM_LoadSave, stacked_beyond_the_cap, true)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadSave, spread_beyond_the_cap, false)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
