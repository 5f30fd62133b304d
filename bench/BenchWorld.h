#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Ground.h"
#include "Engine/MissionRecord.h"
#include "Engine/Statics.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "platform/DeferredQueue.h"
#include "platform/Juggler.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"

// The map text of `cells` x `cells` with no ground tiles, and rock in the box layer where
// `rock` says so, as a map walls its cells.
inline std::string mapText(int32_t cells,
                           const std::function<bool(int32_t column, int32_t row)>& rock = {}) {
  const std::string side = std::to_string(cells);
  std::string data;
  for (int32_t row = 0; row < cells; ++row) {
    for (int32_t column = 0; column < cells; ++column) {
      if (row != 0 || column != 0) data += ',';
      data += rock && rock(column, row) ? '1' : '0';
    }
  }
  return "<map version=\"1.0\" orientation=\"orthogonal\" width=\"" + side + "\" height=\"" + side +
         "\" tilewidth=\"32\" tileheight=\"32\"><tileset firstgid=\"1\" name=\"objects\" "
         "tilewidth=\"32\" tileheight=\"32\" tilecount=\"1\"><tile id=\"0\"><image "
         "source=\"system/buildings_rect.png\" width=\"32\" height=\"32\"/></tile></tileset>"
         "<layer name=\"box\" width=\"" +
         side + "\" height=\"" + side + "\"><data encoding=\"csv\">" + data +
         "</data></layer></map>";
}

// A world on a stage, with every static as at the program's start, as a test fixture has it.
// Without a map the world has no ground grids: no paths, cells or fights.
class BenchWorld {
 public:
  explicit BenchWorld(const std::optional<std::string>& map,
                      int32_t gameType = myGameType::GAME_SKIRMISH1_IDC2) {
    Statics::ResetAll();
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "bench");
    record->set("GameType", gameType);
    WARWorld::setOptionsMap(record);
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    container->addChild(world);
    stage.addChild(container);
    if (!map) return;
    world->ground()->LoadMapText(*map, "bench");
    // The ground's own load, posted when it joined the world, finds the map read.
    platform::DeferredQueue::run();
  }
  ~BenchWorld() { world->Dispose(); }
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  platform::Stage stage{1280, 720};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1280, 720);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;
};
