// Every map of the catalogue started through the display root the way the game starts it, with
// the factory of today, and played for two seconds of frames.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Engine/AI/EnemyAI.h"
#include "Engine/Game.h"
#include "Engine/Ground.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Menu/HelpWindow.h"
#include "Menu/MinimapItem.h"
#include "Menu/StandartMisions.h"
#include "Units/MapObjectNames.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Miner.h"
#include "Units/Nature/Oil.h"
#include "Units/UnitKinds.h"
#include "Units/UnitMask.h"
#include "framework/Files/myFile.h"
#include "framework/MissionXML.h"
#include "pathfinding/AStarMapVO.h"
#include "platform/Event.h"
#include "platform/Stage.h"
#include "support/CatalogueMaps.h"
#include "support/GameRun.h"
#include "tiled/TiledReader.h"

namespace {

using Level = platform::Log::Level;

// Unit folders of the map tiles and the side each gives.
constexpr std::pair<const char*, int32_t> kFolders[] = {
    {"units2/", 5}, {"units3/", 3}, {"units1/", 2}, {"units/", 1}};

// What the map file holds: its size in cells and what it asks to place, per side: the objects of
// the kinds the factory makes today, from every layer that places objects, and the trigger zones
// of the marker layer, which belong to no side.
struct MapFacts {
  int32_t columns = 0;
  int32_t rows = 0;
  std::map<int32_t, int> placed;
  // Trees go to the world's tree list, not its unit list.
  int trees = 0;
};

MapFacts readMap(const std::string& mapName, bool network, bool necromants,
                 const std::set<int32_t>& made) {
  static const std::set<std::string> kNoObjects = {"terrain", "anim",    "anim1",    "multiplayer",
                                                   "wood",    "veh_dam", "skirmish", "surprise"};
  MapFacts facts;
  std::map<int32_t, int>& placed = facts.placed;
  const auto file = Ground::MapFile(mapName, false);
  const TiledReader::Result read =
      TiledReader::loadFromText(myFile::ReadXML(file->string()).value_or(""), file->string());
  if (!read.ok()) return facts;
  facts.columns = static_cast<int32_t>(read.map->width);
  facts.rows = static_cast<int32_t>(read.map->height);
  for (const auto& layer : read.map->layers.getAllLayers()) {
    const auto* tiles = dynamic_cast<const TiledTileLayer*>(layer.get());
    if (!tiles || !tiles->visible || kNoObjects.count(tiles->name) ||
        (network && tiles->name == "buildings"))
      continue;
    for (const auto& row : tiles->data)
      for (const auto gid : row) {
        const TiledImage* image =
            gid ? read.map->tilesets.imageForGid(static_cast<uint32_t>(gid)) : nullptr;
        if (!image) continue;
        if (tiles->name == "box") {
          if (image->source == "system/zone1.png") ++placed[-1];
          continue;
        }
        for (const auto& [folder, side] : kFolders) {
          const std::size_t at = image->source.find(folder);
          if (at == std::string::npos) continue;
          std::string name = image->source.substr(at + std::string(folder).size());
          name = name.substr(0, name.find(".png"));
          const int32_t code = MemoryManager::GetUnitTypeCode(name);
          if (!made.count(code)) break;
          if (code == MemoryManager::cTiberium) {
            ++facts.trees;
          } else if (code == MemoryManager::cMiner) {
            ++placed[Miner::kSide];
          } else if (code == MemoryManager::cOil) {
            ++placed[Oil::kSide];
          } else {
            ++placed[necromants ? (side == 5 ? 1 : 2) : side];
          }
          break;
        }
      }
  }
  return facts;
}

class MissionsStartTest : public testing::TestWithParam<CatalogueMap> {
 protected:
  static constexpr int kFrames = 60;

  // The map object codes the factory makes, asked while no world exists to adopt what it makes.
  static void SetUpTestSuite() {
    ASSERT_EQ(WARWorld::getInstance(), nullptr);
    UnitKinds::RegisterAll();
    for (const MapObjectNames::Row& row : MapObjectNames::table) {
      if (std::shared_ptr<myUnit> unit = MemoryManager::CreateUnit(row.code, 0, 0, 1)) {
        made().insert(row.code);
        unit->Dispose();
      }
    }
  }
  static std::set<int32_t>& made() {
    static std::set<int32_t> codes;
    return codes;
  }

  // The mission window of the map's campaign: its tile chosen, then Start.
  void startFromMissionWindow(const CatalogueMap& map) {
    MissionXML::ID = map.campaign();
    auto list = std::make_shared<StandartMisions>();
    run.runtime().stage().addChild(list);
    ASSERT_TRUE(run.runUntil([&] { return list->isCreated(); }, 60));
    auto* tile = dynamic_cast<MinimapItem*>(list->container->getChildAt(map.index));
    ASSERT_NE(tile, nullptr);
    tile->dispatchEventWith(platform::Event::TRIGGERED, true);
    list->OnOK();
  }
  // The mission window for the campaigns, the server's start message for the network maps, the
  // menu's own record for the menu maps.
  void start(const CatalogueMap& map) {
    if (map.campaign() != 0) {
      startFromMissionWindow(map);
      return;
    }
    const MissionXML::Row row = map.table == CatalogueMap::Table::Network
                                    ? MissionXML::ForNetworkGame(map.index)
                                    : MissionXML::menuMissions[map.index];
    WARWorld::setOptionsMap(row);
    run.game().StartGame(map.name, "", map.name, false);
  }
  // The tutorial opens its first page over the paused game; the player reads it and closes it.
  void closeTutorialPage() {
    auto* page = dynamic_cast<HelpWindow*>(SimpleRedWindow::GetSimpleRedWindowInstance());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(run.game().Active);
    ASSERT_TRUE(run.runUntil([&] { return page->isCreated(); }, 60));
    run.tap(GameRun::centreOf(*page->buttonOk));
    EXPECT_FALSE(SimpleRedWindow::WindowExists());
  }

  GameRun run;
};

TEST_P(MissionsStartTest, StartsWithItsObjectsAndOpponentsAndRunsWithoutErrorsOrEnding) {
  const CatalogueMap& map = GetParam();
  ASSERT_TRUE(run.reachMenu());
  const std::size_t beforeStart = run.log().size();
  start(map);
  ASSERT_TRUE(run.waitForMap());
  if (map.name == Game::TutorialMap) closeTutorialPage();
  WARWorld& world = *run.world();
  const int32_t type = WARWorld::GameType();
  EXPECT_EQ(run.game().menu(), nullptr);
  EXPECT_TRUE(run.game().Active);

  const bool network = type == myGameType::GAME_MULTIPLEER;
  const MapFacts facts = readMap(map.name, network, map.campaign() == 2, made());
  ASSERT_GT(facts.columns, 0) << "the map file reads";
  std::map<int32_t, int> placed;
  for (const myUnit* unit : world.unitList) {
    ++placed[unit->IdCommand];
    EXPECT_NE(unit->parent(), nullptr) << "in a layer: " << unit->toString();
    if (unit->IdCommand == 1) {
      EXPECT_TRUE(unit->toString() &
                  (map.campaign() == 2 ? UnitMask::Necromants : UnitMask::Humans))
          << "the player leads the campaign's faction: " << unit->toString();
    }
  }
  EXPECT_EQ(placed, facts.placed);
  EXPECT_EQ(static_cast<int>(world.rudaList.size()), facts.trees);
  if (map.campaign() != 0) {
    EXPECT_GT(placed[1], 0) << "the player has troops";
  }

  const Ground& ground = *world.ground();
  ASSERT_NE(ground.landGrid(), nullptr);
  ASSERT_NE(ground.waterGrid(), nullptr);
  for (const AStarMapVO* grid : {ground.landGrid(), ground.waterGrid()}) {
    EXPECT_EQ(grid->mapDX, facts.columns);
    EXPECT_EQ(grid->mapDY, facts.rows);
  }
  EXPECT_EQ(ground.right, facts.columns * Ground::CellSize);
  std::vector<int32_t> opponents;
  for (const auto& enemy : world.enemies()) opponents.push_back(enemy->IdCommand);
  EXPECT_EQ(opponents, Ground::OpponentSides(type));

  const int32_t startTick = world.EventTime;
  run.frame(kFrames / 2);
  const std::size_t steady = run.log().size();
  run.frame(kFrames / 2);
  EXPECT_EQ(world.EventTime, startTick + kFrames);
  EXPECT_FALSE(world.CompleteFailedFlag) << "nothing ends the mission while nothing dies";
  EXPECT_EQ(run.linesOf(Level::Error, beforeStart), std::vector<std::string>{});
  EXPECT_EQ(run.log().size(), steady) << "a quiet game writes nothing: " << run.log().back().text;
  // Every kind of the map files is made: a start warns of nothing.
  EXPECT_EQ(run.linesOf(Level::Warning, beforeStart), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ThroughTheGame, MissionsStartTest, testing::ValuesIn(CatalogueMaps()),
                         [](const testing::TestParamInfo<CatalogueMap>& info) {
                           return info.param.name;
                         });

}  // namespace
