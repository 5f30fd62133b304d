#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Global.h"
#include "Engine/Ground.h"
#include "Engine/MissionRecord.h"
#include "Engine/WARWorld.h"
#include "Engine/WorldTestKinds.h"
#include "Engine/myGameType.h"
#include "FuzzCheck.h"
#include "FuzzWorld.h"
#include "Menu/myOptions.h"
#include "Units/MapObjectNames.h"
#include "Units/MemoryManager.h"
#include "Units/UnitKinds.h"
#include "framework/MissionXML.h"

namespace {

// Game types whose map walks differ: markers, network layers, the menu's demo, defence.
constexpr std::array<int32_t, 5> kGameTypes = {
    myGameType::GAME_SKIRMISH1_IDC2, myGameType::GAME_MULTIPLEER, myGameType::GAME_MENUAI,
    myGameType::GAME_DEFENCE, myGameType::GAME_SIMPLEAI_IDC2};

constexpr int kTicks = 3;

// The real kinds, and stand-ins for every map name whose kind the factory does not make yet,
// so that each object of a map is placed. Probed without a world so nothing adopts the probes.
void registerKinds() {
  static std::vector<std::unique_ptr<ScopedKind>> standIns;
  UnitKinds::RegisterAll();
  std::set<int32_t> codes;
  for (const MapObjectNames::Row& row : MapObjectNames::table) codes.insert(row.code);
  for (const int32_t code : codes) {
    if (std::shared_ptr<myUnit> made = MemoryManager::CreateUnit(code, 0, 0, 1)) {
      made->Dispose();
      continue;
    }
    const bool building = (code & 0x00F00000) == 0x00100000;
    const int32_t layer = code == MemoryManager::cTiberium ? WARWorld::LAYER3
                          : building                       ? WARWorld::LAYER2
                                                           : WARWorld::LAYER1;
    standIns.push_back(std::make_unique<ScopedKind>(code, layer, false));
  }
  MemoryManager::NewGame();
}

void prepareGame(int32_t gameType) {
  myOptions::ResetDefaults();
  Global::Scale = 1;
  WARWorld::demoMode = false;
  WARWorld::campaingGame = false;
  MissionXML::ID = 1;
  auto record = std::make_shared<MissionRecord>();
  record->set("Name", "fuzz");
  record->set("GameType", gameType);
  WARWorld::setOptionsMap(record);
}

}  // namespace

// Any bytes as the map of a headless world, which then plays a few ticks. The game type comes
// from the input's length, so a seed map stays a map. A map either starts the world or fails
// through the ground's handler; the world always comes down whole.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (registerKinds(), true);
  (void)registered;
  prepareGame(kGameTypes[size % kGameTypes.size()]);
  PlayFuzzWorld([data, size](WARWorld& world) {
    Ground& ground = *world.ground();
    int failures = 0;
    ground.setFailureHandler([&failures](const std::string&) { ++failures; });
    ground.LoadMapText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
    FuzzCheck(ground.mapRead() != (failures > 0), "a map is read or refused, never both");
    if (ground.mapRead())
      for (int tick = 0; tick < kTicks; ++tick) world.UpdateGame();
  });
  return 0;
}
