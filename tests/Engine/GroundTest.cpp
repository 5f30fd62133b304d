/*
 * Loads small drawn maps into a ground and checks what comes out: path grids, placed objects,
 * terrain, computer opponents, and the answers to later questions about cells and paths. The
 * fixture hands a mission record to the world's static options first, then makes a fresh world and
 * takes its ground, so the record has to be filled in before that. Map text goes in directly
 * through LoadMapText, or from a file once the deferred queue is run. Several settings are static
 * and outlast a world, so tests that loop over cases dispose of the world and drop it before the
 * next round.
 */
#include "Engine/Ground.h"

#include "Engine/AI/EnemyAI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/AI/EnemyAI.h"
#include "Engine/Global.h"
#include "Engine/GroundBatch.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/TmxText.h"
#include "Engine/UnitGrid.h"
#include "Engine/WARWorld.h"
#include "Engine/WorldTestKinds.h"
#include "Engine/myGameType.h"
#include "Engine/myLayer.h"
#include "Menu/myOptions.h"
#include "Units/MemoryManager.h"
#include "framework/Files/FileManager.h"
#include "framework/GooglePlay/Social.h"
#include "framework/MissionXML.h"
#include "img/atlas/code/myAtlases.h"
#include "pathfinding/AStarMapVO.h"
#include "pathfinding/Cell.h"
#include "platform/DeferredQueue.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "support/ScopedEnv.h"
#include "support/StagedWorld.h"

namespace {

namespace fs = std::filesystem;

// Walls as ASCII, one string per row: '#' a wall, '.' open.
std::vector<std::string> walls(const AStarMapVO& grid) {
  std::vector<std::string> rows;
  for (int32_t row = 0; row < grid.mapDY; ++row) {
    std::string line;
    // Cells are asked as column, then row, while the output is one string per row, so it can be
    // held against the drawn layers directly.
    for (int32_t column = 0; column < grid.mapDX; ++column)
      line += grid.IsOccupied(column, row) ? '#' : '.';
    rows.push_back(line);
  }
  return rows;
}

// A letter in a drawn layer picks a picture by its position here: 'a' is the first, 'b' the
// castle, 'n' the cloud. The gid in the map text is that position counted from 1, so the castle is
// 2. New pictures belong at the end, or every drawn map below changes its meaning.
const std::vector<std::string> kPictures = {"grass1.png",
                                            "units/castl.png",
                                            "units/gminer.png",
                                            "units1/tiberium.png",
                                            "system/water_rect.png",
                                            "system/start.png",
                                            "system/zone1.png",
                                            "system/buildings_rect.png",
                                            "units/peas.png",
                                            "system/allenemyaliaced.png",
                                            "system/buildingPlace.png",
                                            "units2/peas.png",
                                            "units/farm.png",
                                            "cloud.png"};

// A 7 x 6 map: grass everywhere, water in the top-left, a rock marker, the trigger zone, a
// castle, a gold mine, two trees and a worker, and one build site.
std::string missionMap(const std::string& unitsLayer = "units") {
  // The name of the third layer is a parameter because the loader decides by layer name what to
  // place. The box layer holds water (e), rock (h), start (f) and zone (g), and the skirmish layer
  // holds one building place (k).
  return TmxText(
      kPictures,
      {{"ground", {"aaaaaaa", "aaaaaaa", "aaaaaaa", "aaaaaaa", "aaaaaaa", "aaaaaaa"}},
       {"box", {".......", ".eeh...", ".ee..g.", ".......", ".f.....", "......."}},
       {unitsLayer, {".......", ".......", ".......", "...b.c.", "..dd.i.", "......."}},
       {"skirmish", {".......", ".....k.", ".......", ".......", ".......", "......."}}});
}

// Each object becomes "kind@x,y/side " with its position cut to whole pixels. The text follows the
// order of unitList, so comparing it checks the order of placement too. Trees are kept in rudaList
// and do not show up here.
std::string objectsOf(const WARWorld& world) {
  std::string text;
  for (const myUnit* unit : world.unitList)
    text += std::to_string(unit->toString()) + "@" + std::to_string(static_cast<int>(unit->x())) +
            "," + std::to_string(static_cast<int>(unit->y())) + "/" +
            std::to_string(unit->IdCommand) + " ";
  return text;
}

// Keeps the record, the registered kinds and the reported failures alive around the world of one
// test.
class GroundTest : public StagedWorld {
 protected:
  // The world's options share this record, so a test may still change its values afterwards, as
  // long as it does so before it makes the world. The cloud is 48 high, taller than a 32-pixel
  // cell, which the drifting test relies on.
  void SetUp() override {
    Global::Scale = 1;
    record->set("Name", "testmap");
    record->set("GameType", myGameType::GAME_SKIRMISH1_IDC2);
    WARWorld::setOptionsMap(record);
    myAtlases::AddTexture("grass1", platform::Texture::fromSize(32, 32));
    myAtlases::AddTexture("cloud", platform::Texture::fromSize(64, 48));
  }
  // The world is a member of the base class and would otherwise be destroyed after this class's
  // members. Dropping it here ends it while the kinds and the failure list its ground reports to
  // still exist.
  void TearDown() override {
    StagedWorld::TearDown();
    world.reset();
  }

  // Gives a ground that has not read a map yet: its own read waits in the deferred queue. Failures
  // are collected in the list instead of leading back to the menu.
  Ground& start() {
    Ground& ground = *freshWorld().ground();
    ground.setFailureHandler([this](const std::string& why) { failures.push_back(why); });
    return ground;
  }
  // Reads the text at once, without running the deferred queue. The reference is good only while
  // the world, or another owner, keeps the ground.
  Ground& load(const std::string& text) {
    Ground& ground = start();
    ground.LoadMapText(text, "test");
    return ground;
  }
  // The world is called back with the map placed: it makes its fog then.
  bool started() const { return world && world->warFog() != nullptr; }

  // No kind is registered for the farm, and the test of an object without its kind depends on
  // that.
  ScopedKind castle{MemoryManager::cCastl, WARWorld::LAYER2, false};
  ScopedKind mine{MemoryManager::cMiner, WARWorld::LAYER2, false};
  ScopedKind tree{MemoryManager::cTiberium, WARWorld::LAYER3, false};
  ScopedKind worker{MemoryManager::cPeasant, WARWorld::LAYER1, false};
  ScopedKind zone{MemoryManager::cZone, WARWorld::LAYER0, false};

  std::shared_ptr<MissionRecord> record = std::make_shared<MissionRecord>();
  std::vector<std::string> failures;
};

TEST_F(GroundTest, LoadsGridsWallsObjectsAndTerrainThenStartsTheWorld) {
  Ground& ground = load(missionMap());

  EXPECT_EQ(ground.right, 7 * 32);
  EXPECT_EQ(ground.down, 6 * 32);
  // The outermost cells are walls in both grids, whatever is drawn there. Inside, water and rock
  // close the land, while only water opens the water grid: row 1, ".eeh...", gives "####..#" on
  // land and "#..####" on water.
  EXPECT_EQ(walls(*ground.landGrid()), (std::vector<std::string>{"#######", "####..#", "###...#",
                                                                 "#.....#", "#.....#", "#######"}));
  EXPECT_EQ(
      walls(*ground.waterGrid()),
      (std::vector<std::string>{"#######", "#..####", "#..####", "#######", "#######", "#######"}));
  EXPECT_EQ(UnitGrid::land(), ground.landGrid());

  // Each object stands with its bottom edge on the top edge of its cell (the test kinds are 10
  // high); the zone of the box layer comes first in walk order. "start" is for network games.
  const std::string zone = std::to_string(MemoryManager::cZone) + "@160,54/3 ";
  // The castle is drawn in column 3 of row 3, so x is 3 * 32 = 96 and y is 3 * 32 - 10 = 86.
  const std::string castl = std::to_string(MemoryManager::cCastl) + "@96,86/1 ";
  const std::string gminer = std::to_string(MemoryManager::cMiner) + "@160,86/1 ";
  const std::string peas = std::to_string(MemoryManager::cPeasant) + "@160,118/1 ";
  EXPECT_EQ(objectsOf(*world), zone + castl + gminer + peas);
  // The zone takes its ID from the picture's file name without folder and extension.
  EXPECT_EQ(world->unitList.front()->ID, "zone1");
  EXPECT_EQ(world->unitList.front()->ItemIndex(), 100);
  for (std::size_t i = 1; i < world->unitList.size(); ++i)
    EXPECT_GT(world->unitList[i]->ItemIndex(), world->unitList[i - 1]->ItemIndex());
  // Trees go to a list of their own, with indexes counted from 100000, far above the other
  // objects. Their side, 2, goes with the folder units1, as side 1 goes with units.
  ASSERT_EQ(world->rudaList.size(), 2u);
  EXPECT_EQ(world->rudaList[0]->ItemIndex(), 100000);
  EXPECT_EQ(world->rudaList[1]->ItemIndex(), 100001);
  EXPECT_EQ(world->rudaList[0]->IdCommand, 2);
  EXPECT_EQ(world->rudaList[0]->y(), 4 * 32 + 32 - 10);  // trees sit one cell lower
  EXPECT_EQ(world->rudaList[0]->orderList.OrderExist(Order::RESTORE), true);

  ASSERT_NE(ground.terrain(), nullptr);
  // One tile for each of the 7 * 6 grass cells. Without an "anim" layer nothing drifts, and the
  // terrain is the ground's only child.
  EXPECT_EQ(ground.terrain()->size(), 42u);
  EXPECT_EQ(ground.drifting(), nullptr);
  ASSERT_EQ(ground.numChildren(), 1);
  EXPECT_EQ(ground.getChildAt(0), ground.terrain());
  EXPECT_TRUE(started());
  EXPECT_TRUE(failures.empty());

  // The world lets go of its ground when it ends; the ground outlives that here.
  auto kept = std::static_pointer_cast<Ground>(ground.shared_from_this());
  world->Dispose();
  // The land grid is reached through a static function, so it must be cleared when the world ends,
  // or later callers would get the grid of a finished game.
  EXPECT_EQ(UnitGrid::land(), nullptr);
  EXPECT_EQ(kept->getTyle(1, 1), nullptr);
  EXPECT_EQ(kept->numChildren(), 0);
}

// Two farm tiles stand in the layer, yet the log names the farm once, and the castle in the next
// row is still placed.
TEST_F(GroundTest, AnObjectWithoutItsKindIsLoggedOnceAndTheMapGoesOn) {
  platform::Log::startCapture();
  load(TmxText(kPictures, {{"units", {"....", ".mm.", ".b..", "...."}}}));
  std::string log = platform::Log::stopCapture();

  EXPECT_EQ(objectsOf(*world), std::to_string(MemoryManager::cCastl) + "@32,54/1 ");
  // The second search starts one character after the first hit, so it finds only a further
  // mention.
  const auto first = log.find("\"farm\"");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find("\"farm\"", first + 1), std::string::npos) << log;
  EXPECT_TRUE(started());
}

TEST_F(GroundTest, BadMapsAreLoggedAndGoBackToTheMenuInsteadOfStarting) {
  const std::string good = TmxText({"grass1.png"}, {{"g", {"aa", "aa"}}});
  // If the text to replace were not in the map, find would give npos and replace would throw, so a
  // case cannot go on unnoticed with the good map.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Its cells past the map's edge would place objects outside the grids.
  std::string wider = replaced(R"(<layer name="g" width="2")", R"(<layer name="g" width="3")");
  // Three columns by two rows need six gids. With all six present the layer is complete in itself,
  // and only its width disagrees with the map.
  wider.replace(wider.find("1,1,1,1"), 7, "1,1,1,1,1,1");
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"malformed XML", good.substr(0, good.size() / 2)},
      {"a short layer", replaced("1,1,1,1", "1,1,1")},
      {"a gid no tileset holds", replaced("1,1,1,1", "1,1,1,9")},
      {"a layer wider than the map", wider},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.what);
    failures.clear();
    platform::Log::startCapture();
    Ground& ground = load(bad.text);
    std::string log = platform::Log::stopCapture();
    // Exactly one report for each bad map: the handler must not be called a second time for the
    // same failure.
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_NE(log.find("back to the menu"), std::string::npos) << log;
    EXPECT_FALSE(ground.mapRead());
    EXPECT_FALSE(started());
    world->Dispose();
    world.reset();
  }
}

TEST_F(GroundTest, AFlippedTileIsSkippedWithAWarningAndTheMapStarts) {
  std::string text = missionMap();
  // The castle (the second picture) flipped in the map editor.
  const std::size_t castle = text.find(",2,", text.find(R"(<layer name="units")"));
  // 0x80000002 is gid 2 with the highest bit set. The search starts at the units layer, so no
  // earlier layer is touched, and the replaced three characters include both commas, which are put
  // back.
  text.replace(castle, 3, "," + std::to_string(0x80000002u) + ",");
  platform::Log::startCapture();
  Ground& ground = load(text);
  const std::string log = platform::Log::stopCapture();

  EXPECT_TRUE(started());
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(ground.terrain()->size(), 42u);
  // Only the castle is missing; the zone before it and the objects after it keep their places.
  EXPECT_EQ(objectsOf(*world), std::to_string(MemoryManager::cZone) + "@160,54/3 " +
                                   std::to_string(MemoryManager::cMiner) + "@160,86/1 " +
                                   std::to_string(MemoryManager::cPeasant) + "@160,118/1 ");
  EXPECT_NE(log.find("Map test: skipped 1 cell whose gid has the flip bits set"), std::string::npos)
      << log;
  EXPECT_NE(log.find(R"(the first in layer "units" at cell 3, 3)"), std::string::npos) << log;
}

TEST_F(GroundTest, WithoutAHandlerTheWayBackToTheMenuWaitsForTheEndOfTheFrame) {
  Ground& ground = start();
  // Takes away the handler that start() installed, so that the ground has to use its own way back.
  ground.setFailureHandler(nullptr);
  platform::DeferredQueue::run();  // the ground's own read, of a map that is not there
  const std::size_t before = platform::DeferredQueue::pending();
  platform::Log::startCapture();
  ground.LoadMapText("<map", "test");
  platform::Log::stopCapture();
  // The failed load only queues the return and does not act inside the call. Emptying the queue
  // beforehand keeps the ground's own read out of this count.
  EXPECT_EQ(platform::DeferredQueue::pending(), before + 1);
  platform::DeferredQueue::run();  // no display root here: nothing to go back to
}

// A refused name gives no path at all, for supplied maps as well as custom ones. Loading with such
// a name counts as a failure, unlike a well-formed name whose file is missing.
TEST_F(GroundTest, ARefusedMapNameNeverBecomesAPath) {
  for (const char* name : {"../evil", "a/b", "", "name with space"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Ground::MapFile(name, false), std::nullopt);
    EXPECT_EQ(Ground::MapFile(name, true), std::nullopt);
  }
  record->set("Name", "../../etc/passwd");
  failures.clear();
  Ground& ground = start();
  ground.LoadMap();
  EXPECT_EQ(failures.size(), 1u);
  EXPECT_FALSE(started());
}

TEST_F(GroundTest, ReadsTheMissionFileAFrameAfterReachingTheTree) {
  const fs::path app = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "ground-app";
  ScopedEnv appDir("BREVORN_APP_DIR", app.string());
  fs::create_directories(app / "maps");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the ground reads it.
  std::ofstream(app / "maps" / "testmap.tmx") << missionMap();

  Ground& ground = start();
  // Making the world only queues the read; the map is there after the queue has run.
  EXPECT_FALSE(ground.mapRead());
  platform::DeferredQueue::run();
  EXPECT_TRUE(ground.mapRead());
  EXPECT_EQ(ground.right, 7 * 32);
  EXPECT_TRUE(started());
}

TEST_F(GroundTest, AMissingFileIsAnEmptyMapAndTheWorldStillStarts) {
  record->set("Name", "nosuchmap");
  Ground& ground = start();
  // 4000 is the width a ground has before any map is read. The missing file then sets both sizes
  // to 0, which shows that the read took place.
  EXPECT_EQ(ground.right, 4000);
  platform::DeferredQueue::run();
  EXPECT_EQ(ground.right, 0);
  EXPECT_EQ(ground.down, 0);
  EXPECT_TRUE(started());
}

TEST_F(GroundTest, CustomMapsComeFromTheGameFolder) {
  // A custom name may get the ending _MULT, as abc does, or be used as it stands, as my_map is.
  EXPECT_EQ(Ground::MapFile("abc", true)->filename(), "abc_MULT.tmx");
  EXPECT_EQ(Ground::MapFile("my_map", true)->filename(), "my_map.tmx");
  EXPECT_EQ(Ground::MapFile("abc", true)->parent_path(), FileManager::GetCustomMapsDir());
  EXPECT_EQ(Ground::MapFile("abc", false)->parent_path(), FileManager::GetMapsDir());

  record->set("Name", "abc");
  record->set("custom", true);
  std::ofstream(FileManager::GetCustomMapsDir() / "abc_MULT.tmx") << missionMap();
  Ground& ground = start();
  platform::DeferredQueue::run();
  EXPECT_EQ(ground.right, 7 * 32);
}

// Each row changes one record value or the layer's name and counts what is left. With everything
// placed, unitList has 4 entries: zone, castle, mine and worker. The zone comes from the box
// layer, so it stays in every row.
TEST_F(GroundTest, WhatTheGameTypeAndTheLayersLeaveOut) {
  const struct {
    const char* what;
    const char* key;
    int32_t value;
    std::string unitsLayer;
    std::size_t objects;  // in unitList, the zone included
    std::size_t trees;
    std::size_t places;  // heard by the computer opponents
  } cases[] = {
      {"a fresh game against the computer", "GameType", myGameType::GAME_SIMPLEAI_IDC2, "units", 4,
       2, 1},
      {"a restored game keeps only the zone", "restore", 1, "units", 1, 0, 0},
      {"a network game skips built layers", "GameType", myGameType::GAME_MULTIPLEER, "buildings", 1,
       0, 0},
      {"a network game places other layers", "GameType", myGameType::GAME_MULTIPLEER, "units", 4, 2,
       0},
      {"a hidden layer", "GameType", myGameType::GAME_SIMPLEAI_IDC2, "-units", 1, 0, 1},
      {"unit tiles of the terrain layer", "GameType", myGameType::GAME_SIMPLEAI_IDC2, "terrain", 1,
       0, 1},
  };
  for (const auto& game : cases) {
    SCOPED_TRACE(game.what);
    record = std::make_shared<MissionRecord>();
    record->set("Name", "testmap");
    record->set("GameType", myGameType::GAME_SIMPLEAI_IDC2);
    // Set after the default game type, so a row with the key GameType replaces it, while the
    // "restore" row keeps the game against the computer.
    record->set(game.key, game.value);
    WARWorld::setOptionsMap(record);
    Ground& ground = load(missionMap(game.unitsLayer));
    EXPECT_EQ(world->unitList.size(), game.objects);
    EXPECT_EQ(world->rudaList.size(), game.trees);
    // Summed over the opponents: the single marker counts once for each of them, and gives 0 in a
    // network game, which has none.
    std::size_t places = 0;
    for (const auto& enemy : world->enemies()) places += enemy->freeplace.size();
    EXPECT_EQ(places, game.places);
    // Walls come from the box layer in every game.
    EXPECT_TRUE(ground.landGrid()->IsOccupied(3, 1));
    EXPECT_FALSE(ground.waterGrid()->IsOccupied(1, 1));
    world->Dispose();
    world.reset();
  }
}

// The sides are compared in order, so the opponents of the menu game must be made as 5, then 2.
// Each of them gets its own copy of the building place, the start gold and the waiting time.
TEST_F(GroundTest, TheGameTypeDecidesTheComputerOpponentsAndTheyGetTheBuildingPlaces) {
  const struct {
    int32_t gameType;
    std::vector<int32_t> sides;
  } cases[] = {
      {myGameType::GAME_MENUAI, {5, 2}},     {myGameType::GAME_SIMPLEAI_IDC5, {5}},
      {myGameType::GAME_SIMPLEAI_IDC2, {2}}, {myGameType::GAME_SKIRMISH1_IDC2, {}},
      {myGameType::GAME_MULTIPLEER, {}},
  };
  for (const auto& game : cases) {
    SCOPED_TRACE(game.gameType);
    record = std::make_shared<MissionRecord>();
    record->set("Name", "testmap");
    record->set("GameType", game.gameType);
    record->set("G", 300);
    record->set("aistart", 2);
    WARWorld::setOptionsMap(record);
    load(missionMap("units"));
    std::vector<int32_t> sides;
    for (const auto& enemy : world->enemies()) {
      sides.push_back(enemy->IdCommand);
      // The marker cell (5, 1) becomes its lower right corner.
      ASSERT_EQ(enemy->freeplace.size(), 1u);
      // Column 5 and row 1 give (5 + 1) * 32 = 192 and (1 + 1) * 32 = 64.
      EXPECT_EQ(enemy->freeplace[0].point, myPoint(192, 64));
      EXPECT_EQ(enemy->waitTime, 60);
      EXPECT_EQ(InformPanel::GetResource(enemy->IdCommand, InformPanel::PGold), 300);
    }
    EXPECT_EQ(sides, game.sides);
    world->Dispose();
    world.reset();
    // Resources are kept by side in the panel's static state, not in the world, so they are ended
    // separately before the next round.
    InformPanel::EndGame();
  }
}

// The level after loading is the larger of the level in use and the mission's: 0 and 4 give 4, 3
// and 2 give 3. A mission without a level changes nothing.
TEST_F(GroundTest, AMissionRaisesTheLevelInUseButNeverLowersIt) {
  const struct {
    int32_t inUse;
    std::optional<int32_t> mission;
    int32_t after;
  } cases[] = {{0, 4, 4}, {3, 2, 3}, {3, std::nullopt, 3}, {2, 2, 2}};
  for (const auto& game : cases) {
    SCOPED_TRACE(game.inUse);
    Social::SetVirtualLevel(game.inUse);
    record = std::make_shared<MissionRecord>();
    record->set("Name", "testmap");
    if (game.mission) record->set("level", *game.mission);
    WARWorld::setOptionsMap(record);
    load(missionMap("units"));
    EXPECT_EQ(Social::GetLevel(false), game.after);
    // Called without an argument, GetLevel leaves out the virtual level, so the mission's level
    // does not show here.
    EXPECT_EQ(Social::GetLevel(), 0);
    world->Dispose();
    world.reset();
  }
  // The virtual level is static and would otherwise carry over into later tests.
  Social::SetVirtualLevel(0);
}

TEST_F(GroundTest, TheNecromantCampaignGivesThePlayerTheThirdFolder) {
  MissionXML::ID = 2;
  WARWorld::campaingGame = true;
  load(TmxText(kPictures, {{"units", {"....", ".bl.", "....", "...."}}}));
  // Sides are swapped against an ordinary game: the castle from the folder units, side 1
  // elsewhere, becomes 2, and the worker from units2 becomes the player's side 1. Both settings
  // must be in place before the map is loaded.
  EXPECT_EQ(objectsOf(*world), std::to_string(MemoryManager::cCastl) + "@32,22/2 " +
                                   std::to_string(MemoryManager::cPeasant) + "@64,22/1 ");
}

TEST_F(GroundTest, TheAllianceMarkerLastsUntilTheNextGround) {
  load(TmxText(kPictures, {{"box", {"...", ".j.", "..."}}}));
  EXPECT_TRUE(myUnit::AllEnemyAlianced);
  // Making another ground is enough to clear the static flag, with no map read. The newest ground
  // also becomes the one getInstance returns.
  Ground next("other");
  EXPECT_FALSE(myUnit::AllEnemyAlianced);
  EXPECT_EQ(Ground::getInstance(), &next);
}

// The layer "anim" becomes a batch of its own, listed before the terrain. Each tick moves the
// whole batch, not its tiles one by one.
TEST_F(GroundTest, TheDriftingLayerSwaysOnePositionChangePerTick) {
  Ground& still = load(missionMap());
  still.UpdateWorld();
  EXPECT_EQ(still.drifting(), nullptr);
  world->Dispose();

  Ground& ground = load(TmxText(kPictures, {{"anim", {"....", ".n..", "....", "n..."}},
                                            {"ground", {"aaaa", "aaaa", "aaaa", "aaaa"}}}));
  ASSERT_NE(ground.drifting(), nullptr);
  EXPECT_EQ(ground.drifting()->size(), 2u);
  ASSERT_EQ(ground.numChildren(), 2);
  EXPECT_EQ(ground.getChildAt(0), ground.drifting());
  ground.UpdateWorld();
  EXPECT_DOUBLE_EQ(ground.drifting()->x(), 0.5);
  EXPECT_DOUBLE_EQ(ground.drifting()->y(), 0.1);
  // Together with the tick above this makes 31 ticks, 31 * 0.5 = 15.5. The next one already goes
  // back by 0.5, so the sway turns there.
  for (int tick = 1; tick < 31; ++tick) ground.UpdateWorld();
  EXPECT_DOUBLE_EQ(ground.drifting()->x(), 15.5);
  ground.UpdateWorld();
  EXPECT_DOUBLE_EQ(ground.drifting()->x(), 15.0);
  // Pictures taller than a cell reach up into the cells above.
  EXPECT_DOUBLE_EQ(ground.drifting()->localBounds().y, 32 + 32 - 48);
}

// Adds a small map with little on it, for questions put to the grids after loading.
class GroundGridTest : public GroundTest {
 protected:
  // 8 x 8: water at (3, 3) and (4, 3), a rock at (5, 3).
  Ground& grid() {
    return load(TmxText(kPictures, {{"box",
                                     {"........", "........", "........", "...eeh..", "........",
                                      "........", "........", "........"}}}));
  }
};

// Without grids the answers differ in kind: cells are null or absent and no box counts as empty,
// but a building is allowed anywhere, since nothing can block it.
TEST_F(GroundGridTest, AnswersNothingBeforeTheMapIsRead) {
  Ground ground("none");
  EXPECT_EQ(ground.getTyle(1, 1), nullptr);
  EXPECT_EQ(ground.getTylesIndex({40, 40}, 64), std::nullopt);
  EXPECT_FALSE(ground.IsEmptyBox(1, 1));
  TestUnit building(MemoryManager::cCastl, 2, 40, 40);
  EXPECT_TRUE(ground.UnitPlace(building));
  EXPECT_EQ(ground.right, 4000);
}

TEST_F(GroundGridTest, CellsAroundAPointRowByRowClippedToTheMap) {
  Ground& ground = grid();
  auto cells = [&](myPoint centre, double radius) {
    std::string text;
    const std::optional<std::vector<Cell*>> found = ground.getTylesIndex(centre, radius);
    for (const Cell* cell : *found)
      text += std::to_string(cell->column()) + "," + std::to_string(cell->row()) + " ";
    return text;
  };
  // The results fit a radius cut to whole cells: 20 gives 0, only the centre cell; 64 gives 2
  // cells each way, of which columns and rows 0 to 2 lie on the map; 40 gives 1 around cell (7,
  // 7), clipped to 6 and 7.
  EXPECT_EQ(cells({100, 100}, 20), "3,3 ");
  EXPECT_EQ(cells({0, 0}, 64), "0,0 1,0 2,0 0,1 1,1 2,1 0,2 1,2 2,2 ");
  EXPECT_EQ(cells({250, 250}, 40), "6,6 7,6 6,7 7,7 ");
  EXPECT_EQ(ground.getTyle(3, 3, true), ground.waterGrid()->getCell(3, 3));
  EXPECT_EQ(ground.getTyle(8, 0), nullptr);
  EXPECT_EQ(ground.getTyle(-1, 0), nullptr);
}

TEST_F(GroundGridTest, FreeCellsOnLandAndWater) {
  Ground& ground = grid();
  // Cell (3, 4) is free on land, so the point comes back unchanged. The water question below
  // returns the corner of its cell instead, 3 * 32 = 96 both ways.
  EXPECT_EQ(ground.FirstEmptyBox(100, 140), myPoint(100, 140));
  EXPECT_EQ(ground.FirstEmptyBox(100, 100, true), myPoint(96, 96));
  // On land this point lies in water, so another cell must be found. Which one is left open; it
  // only has to be free and start on a cell boundary.
  const std::optional<myPoint> nearWater = ground.FirstEmptyBox(100, 100);
  ASSERT_TRUE(nearWater);
  EXPECT_TRUE(ground.IsEmptyBox(nearWater->tX(), nearWater->tY()));
  EXPECT_EQ(static_cast<int>(nearWater->x) % 32, 0);

  EXPECT_FALSE(ground.IsEmptyBox(5, 3));
  EXPECT_TRUE(ground.IsEmptyBox(3, 3, true));
  EXPECT_FALSE(ground.IsEmptyBox(-1, 3));
  EXPECT_FALSE(ground.IsEmptyBox(8, 3));
  EXPECT_FALSE(ground.IsEmptyBox(3, 8));
}

TEST_F(GroundGridTest, PathEndsAreClampedOntoTheMapInPlace) {
  Ground& ground = grid();
  myPoint from(-50, 300), to(100, 9000);
  ground.GetPath(from, to);
  // GetPath changes the caller's points. The limit is the map size itself, 8 * 32 = 256, so both
  // 300 and 9000 end there.
  EXPECT_EQ(from, myPoint(0, 256));
  EXPECT_EQ(to, myPoint(100, 256));
}

TEST_F(GroundGridTest, RemovingABuildingFreesExactlyTheCellsItWalled) {
  Ground& ground = grid();
  const std::vector<std::string> before = walls(*ground.landGrid());
  // A 96-pixel building centred in cell (5, 4): its cells reach the water and the rock.
  TestUnit building(MemoryManager::cCastl, 2, 5 * 32 + 16 - 48, 4 * 32 + 16 - 48, 1, 96);

  // The body spans 128 to 224 across and 96 to 192 down: columns 4 to 6, rows 3 to 5. Water at (4,
  // 3) and rock at (5, 3) were walls before, so removal must not open them.
  ground.AddUnit(building);
  const std::vector<std::string> placed = walls(*ground.landGrid());
  EXPECT_NE(placed, before);
  // Once added, the building's own cells block its place, even for itself.
  EXPECT_FALSE(ground.UnitPlace(building));

  ground.RemoveUnit(building);
  EXPECT_EQ(walls(*ground.landGrid()), before);
  EXPECT_FALSE(ground.IsEmptyBox(3, 3));
  EXPECT_FALSE(ground.IsEmptyBox(5, 3));
  // Once removed, a second removal frees nothing.
  ground.landGrid()->Occupied(4, 4);
  // Cell (4, 4) lies inside the old footprint and was walled by hand just before. It stays a wall
  // because the building no longer holds any cells to give back.
  ground.RemoveUnit(building);
  EXPECT_FALSE(ground.IsEmptyBox(4, 4));
}

// Every answer a path grid gives about its cells, paths, free boxes and building places, as
// text, so that two grids can be held side by side.
std::string answersOf(AStarMapVO& grid, const std::vector<TestUnit*>& bodies) {
  std::string text;
  // Runs from -1 up to and including the map size, so the cells just outside each edge are
  // compared too.
  for (int32_t column = -1; column <= grid.mapDX; ++column) {
    for (int32_t row = -1; row <= grid.mapDY; ++row) {
      const Cell* cell = grid.getCell(column, row);
      text += grid.IsOccupied(column, row) ? '#' : '.';
      if (!cell) {
        text += "- ";
        continue;
      }
      text += std::to_string(cell->isWall) + std::to_string(cell->neighbors) +
              std::to_string(cell->unit_count) + std::to_string(cell->cost) +
              std::to_string(cell->IsEmptyForBuild()) + " ";
      if (const std::optional<myPoint> free = grid.FirstEmptyBox(column, row))
        text += std::to_string(free->tX()) + "," + std::to_string(free->tY()) + " ";
    }
  }
  // Covers an ordinary trip, one that ends where it starts, corner to corner, ends outside the
  // map, and a trip across its middle.
  const std::vector<std::pair<myPoint, myPoint>> trips = {{{40, 40}, {200, 200}},
                                                          {{100, 100}, {100, 100}},
                                                          {{0, 0}, {255, 255}},
                                                          {{-90, 40}, {9000, 60}},
                                                          {{170, 110}, {40, 230}}};
  for (const auto& [from, to] : trips) {
    const std::optional<std::vector<Node>> path = grid.GetPath(from, to);
    // Keeps "none", no path at all, apart from 0, a path without steps.
    text += path ? std::to_string(path->size()) : std::string("none");
    for (const Node& node : path.value_or(std::vector<Node>()))
      text += " " + std::to_string(node.x) + "," + std::to_string(node.y);
    text += "\n";
  }
  for (const TestUnit* body : bodies) text += grid.UnitPlace(*body) ? "fits " : "no ";
  return text;
}

// The water grid of a map without water, beside a grid walled cell by cell as the water grid
// was before it stopped keeping cells of its own: the same answers before and after a building
// is walled and removed, which opens cells in both.
TEST_F(GroundGridTest, AMapWithoutWaterAnswersAsAGridOfWalls) {
  Ground& ground = load(TmxText(kPictures, {{"box",
                                             {"........", "........", "........", ".....h..",
                                              "........", "........", "........", "........"}}}));
  AStarMapVO& water = *ground.waterGrid();
  EXPECT_EQ(water.getCell(1, 1), water.getCell(6, 5)) << "one shared wall, no cells";
  AStarMapVO walled(8, 8);
  for (int32_t column = 0; column < 8; ++column)
    for (int32_t row = 0; row < 8; ++row) walled.Occupied(column, row);

  TestUnit castle(MemoryManager::cCastl, 2, 5 * 32 + 16 - 48, 4 * 32 + 16 - 48, 1, 96);
  TestUnit hut(MemoryManager::cCastl, 2, 2 * 32 + 16 - 5, 2 * 32 + 16 - 5, 1, 10);
  TestUnit edge(MemoryManager::cCastl, 2, -20, 100, 1, 10);
  const std::vector<TestUnit*> bodies = {&castle, &hut, &edge};
  // Taken once before either grid is changed, and used as the reference for both the water grid
  // and the next check.
  const std::string answers = answersOf(walled, bodies);
  EXPECT_EQ(answersOf(water, bodies), answers);
  // A dot stands for an open cell, so this makes sure the reference grid really is walled
  // throughout, its outside included.
  EXPECT_EQ(answers.find('.'), std::string::npos);

  // The ground's own questions on water see walls only.
  const std::optional<std::vector<Cell*>> around = ground.getTylesIndex({100, 100}, 64, true);
  ASSERT_TRUE(around);
  EXPECT_EQ(around->size(), ground.getTylesIndex({100, 100}, 64)->size());
  for (const Cell* cell : *around) EXPECT_TRUE(cell->isWall);
  EXPECT_EQ(ground.FirstEmptyBox(100, 100, true), std::nullopt);
  EXPECT_FALSE(ground.IsEmptyBox(3, 3, true));
  myPoint from(40, 40), to(200, 200);
  EXPECT_EQ(ground.GetPath(from, to, true), std::nullopt);

  // Both grids go through the same changes, so they must still agree afterwards. Opening (2, 5)
  // directly gives each of them a cell that is certainly free.
  for (AStarMapVO* grid : {&walled, &water}) {
    grid->AddUnit(castle);
    grid->RemoveUnit(castle);
    grid->Occupied(2, 5, false);
  }
  EXPECT_EQ(answersOf(water, bodies), answersOf(walled, bodies));
  // The first change ends the sharing: the water grid now has separate cells, and each must know
  // its own column and row, not those of the shared wall.
  EXPECT_NE(water.getCell(1, 1), water.getCell(6, 5));
  EXPECT_EQ(walls(water), walls(walled));
  EXPECT_EQ(water.getCell(6, 5)->column(), 6);
  EXPECT_EQ(water.getCell(6, 5)->row(), 5);
}

// Even one water cell gives the water grid cells of its own, and ships find it.
TEST_F(GroundGridTest, OneWaterCellBuildsTheWholeWaterGrid) {
  Ground& ground = load(TmxText(kPictures, {{"box",
                                             {"........", "........", "........", "....e...",
                                              "........", "........", "........", "........"}}}));
  const AStarMapVO& water = *ground.waterGrid();
  EXPECT_EQ(walls(water),
            (std::vector<std::string>{"########", "########", "########", "####.###", "########",
                                      "########", "########", "########"}));
  EXPECT_NE(water.getCell(1, 1), water.getCell(6, 5));
  EXPECT_EQ(water.getCell(6, 5)->column(), 6);
  EXPECT_EQ(water.getCell(6, 5)->row(), 5);
  // The only open cell is (4, 3), so the search ends at its corner, 4 * 32 = 128 and 3 * 32 = 96,
  // however far from the given point.
  EXPECT_EQ(ground.FirstEmptyBox(200, 30, true), myPoint(128, 96));
  EXPECT_TRUE(ground.IsEmptyBox(4, 3, true));
  // Both points lie in cell (4, 3). The path is therefore empty but present, unlike the missing
  // path on a map without water.
  myPoint from(140, 100), to(150, 110);
  EXPECT_EQ(ground.GetPath(from, to, true), std::vector<Node>());
}

}  // namespace

TEST_F(GroundTest, TheCameraStaysInsideTheMap) {
  // 7 x 6 cells of 32 pixels in a view of 1024 x 768: the map is smaller than the view.
  load(missionMap());
  world->scrollToPosition(-500, 300);
  EXPECT_EQ(world->horizontalScrollPosition(), 0);
  EXPECT_EQ(world->verticalScrollPosition(), 0);

  // Zoomed in far enough the map is larger than the view and the camera stops at its far edge.
  world->setScale(5);
  world->scrollToPosition(5000, -20);
  // The scaled map is 7 * 32 * 5 = 1120 wide, so 96 pixels remain to scroll in a view of 1024.
  // Downwards 960 exceeds 768 as well, and there -20 is held at the near edge.
  EXPECT_EQ(world->horizontalScrollPosition(), 7 * 32 * 5 - 1024);
  EXPECT_EQ(world->verticalScrollPosition(), 0);
}
