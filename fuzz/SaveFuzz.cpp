#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Global.h"
#include "Engine/Ground.h"
#include "Engine/MissionRecord.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "FuzzCheck.h"
#include "FuzzWorld.h"
#include "Menu/myOptions.h"
#include "Units/UnitKinds.h"
#include "framework/MissionXML.h"

namespace {

constexpr int kCells = 24;
constexpr int kTicks = 3;

std::string fieldMap() {
  std::vector<std::string> rocks(kCells, std::string(kCells, '.'));
  rocks.front() = rocks.back() = std::string(kCells, 'b');
  for (std::string& row : rocks) row.front() = row.back() = 'b';
  return TmxText(
      {"grass1.png", "system/buildings_rect.png"},
      {{"g", std::vector<std::string>(kCells, std::string(kCells, 'a'))}, {"box", rocks}});
}

void prepareGame() {
  myOptions::ResetDefaults();
  Global::Scale = 1;
  WARWorld::demoMode = false;
  WARWorld::campaingGame = false;
  MissionXML::ID = 1;
  WARWorld::setOptionsMap(MissionXML::ForRestore("fuzz", myGameType::GAME_SIMPLEAI_IDC2, false));
}

}  // namespace

// Any bytes as a pending saved game, applied when the map of a headless world in restore mode
// has loaded; the world then plays a few ticks and always comes down whole. The pending save is
// gone afterwards, applied or not.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (UnitKinds::RegisterAll(), true);
  static const std::string map = fieldMap();
  (void)registered;
  prepareGame();
  PlayFuzzWorld([data, size](WARWorld& world) {
    world.setPendingSave({std::string(reinterpret_cast<const char*>(data), size), nullptr});
    world.ground()->LoadMapText(map, "fuzz map");
    FuzzCheck(!world.hasPendingSave(), "the pending save is gone");
    for (int tick = 0; tick < kTicks; ++tick) world.UpdateGame();
    world.SaveText();
  });
  return 0;
}
