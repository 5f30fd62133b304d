/*
 * Loads each map of the catalogue the way its game type would and checks that it comes up whole.
 * The map text is first read on its own for its size, start markers and gold mines; then a real
 * world loads the same map and is compared with those facts. A flood fill over the land grid,
 * begun at a castle or a start marker, shows that the start markers and mines can be walked to.
 * Kinds must be registered and the mission options set before the world is made.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Engine/AI/EnemyAI.h"
#include "Engine/Global.h"
#include "Engine/Ground.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Menu/myOptions.h"
#include "Units/MapObjectNames.h"
#include "Units/MemoryManager.h"
#include "Units/UnitKinds.h"
#include "framework/Files/myFile.h"
#include "framework/MissionXML.h"
#include "img/atlas/code/myAtlases.h"
#include "pathfinding/AStarMapVO.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "support/CatalogueMaps.h"
#include "support/FreshStatics.h"
#include "tiled/TiledReader.h"

namespace {

struct Spot {
  int32_t column;
  int32_t row;
  // Orders by column and then by row, so {1, 9} comes before {2, 0}; std::set needs this to
  // recognise equal cells.
  bool operator<(const Spot& other) const {
    return column != other.column ? column < other.column : row < other.row;
  }
};

// The map as the game's reader sees it, for its size and its start markers.
struct MapFacts {
  int32_t columns = 0;
  int32_t rows = 0;
  std::vector<Spot> starts;
  // In the visible layers a game of the type walks.
  int mines = 0;
};

// A map the reader refuses gives zero columns, which the test takes as failure. Start markers
// count in every tile layer, hidden or not, but mines only in visible layers, and a network game
// also leaves out the layers named buildings and skirmish.
MapFacts readFacts(const std::string& text, const std::string& source, bool network) {
  MapFacts facts;
  TiledReader::Result read = TiledReader::loadFromText(text, source);
  if (!read.ok()) return facts;
  facts.columns = static_cast<int32_t>(read.map->width);
  facts.rows = static_cast<int32_t>(read.map->height);
  for (const auto& layer : read.map->layers.getAllLayers()) {
    const auto* tiles = dynamic_cast<const TiledTileLayer*>(layer.get());
    if (!tiles) continue;
    const bool walked =
        tiles->visible && !(network && (tiles->name == "buildings" || tiles->name == "skirmish"));
    for (std::size_t row = 0; row < tiles->data.size(); ++row)
      for (std::size_t column = 0; column < tiles->data[row].size(); ++column) {
        const auto gid = static_cast<uint32_t>(tiles->data[row][column]);
        // Id 0 marks an empty cell and has no image to look up.
        const TiledImage* image = gid ? read.map->tilesets.imageForGid(gid) : nullptr;
        if (image && image->source == "system/start.png")
          facts.starts.push_back({static_cast<int32_t>(column), static_cast<int32_t>(row)});
        if (image && walked && image->source.find("/gminer.png") != std::string::npos)
          ++facts.mines;
      }
  }
  return facts;
}

// Objects stand on walled cells (their own marks, build sites), so a place counts as reached
// when an open cell this close to it is.
constexpr int32_t kReach = 2;

// The open cells reached on land from the open cells around `from`, 8-neighbour steps.
std::set<Spot> reachable(const AStarMapVO& grid, Spot from) {
  std::set<Spot> seen;
  std::deque<Spot> queue;
  // The bounds are tested before the grid is asked. A cell is marked as seen when it is queued,
  // not when it is taken out, so it enters the queue only once and the fill ends.
  auto visit = [&](Spot cell) {
    if (cell.column < 0 || cell.row < 0 || cell.column >= grid.mapDX || cell.row >= grid.mapDY)
      return;
    if (grid.IsOccupied(cell.column, cell.row) || !seen.insert(cell).second) return;
    queue.push_back(cell);
  };
  // The start cell is often walled by the castle standing on it, so the fill begins from the open
  // cells of the 5 x 5 square around it.
  for (int32_t dx = -kReach; dx <= kReach; ++dx)
    for (int32_t dy = -kReach; dy <= kReach; ++dy) visit({from.column + dx, from.row + dy});
  while (!queue.empty()) {
    const Spot cell = queue.front();
    queue.pop_front();
    for (int32_t dx = -1; dx <= 1; ++dx)
      for (int32_t dy = -1; dy <= 1; ++dy) visit({cell.column + dx, cell.row + dy});
  }
  return seen;
}

// For a target at 10,10 any reached cell from 8,8 to 12,12 is enough.
bool near(const std::set<Spot>& reached, Spot target) {
  for (int32_t dx = -kReach; dx <= kReach; ++dx)
    for (int32_t dy = -kReach; dy <= kReach; ++dy)
      if (reached.count({target.column + dx, target.row + dy})) return true;
  return false;
}

// Uses the centre of the unit, since the cell of a large building's corner could lie further than
// kReach from the open ground on its other sides.
Spot cellOf(const myUnit& unit) {
  const myPoint centre = unit.GetCenterPoint();
  return {centre.tX(), centre.tY()};
}

bool isCastle(const myUnit& unit) {
  return unit.toString() == MemoryManager::cCastl || unit.toString() == MemoryManager::cNcastle;
}

// One catalogue map for each test. SetUp prepares the kinds and the mission options, load() makes
// the world and reads the map, and TearDown disposes of the world while the stage, container and
// juggler still exist.
class ShippedMapsLoadTest : public FreshStatics,
                            public ::testing::WithParamInterface<CatalogueMap> {
 protected:
  void SetUp() override {
    registerKinds();
    Global::Scale = 1;
    // Maps outside a campaign give 0 here and take ID 1 like the first campaign; the flag on the
    // next line tells them apart.
    MissionXML::ID = GetParam().campaign() == 2 ? 2 : 1;
    WARWorld::campaingGame = GetParam().campaign() != 0;
    // The world gets its own copy of the record, so nothing it changes there reaches the catalogue
    // that other tests read.
    WARWorld::setOptionsMap(std::make_shared<MissionRecord>(*GetParam().row));
  }
  void TearDown() override {
    // The world is missing when a test stops before load().
    if (world) world->Dispose();
    world.reset();
  }

  // Every kind of the map files is real. Probed without a world so nothing adopts the probes.
  void registerKinds() {
    UnitKinds::RegisterAll();
    ASSERT_EQ(WARWorld::getInstance(), nullptr);
    // Several names may share a code, and the set has each code probed once.
    std::set<int32_t> codes;
    for (const MapObjectNames::Row& row : MapObjectNames::table) codes.insert(row.code);
    for (int32_t code : codes) {
      std::shared_ptr<myUnit> made = MemoryManager::CreateUnit(code, 0, 0, 1);
      EXPECT_NE(made, nullptr) << "the factory makes no " << MemoryManager::GetUnitName(code);
      if (made) made->Dispose();
    }
    MemoryManager::NewGame();
  }

  // The failure handler and the log capture are in place before the map is read, so problems found
  // while loading reach the test. The returned ground belongs to the world and must not be used
  // after it.
  Ground& load() {
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    container->addChild(world);
    stage.addChild(container);
    Ground& ground = *world->ground();
    ground.setFailureHandler([this](const std::string& why) { failures.push_back(why); });
    platform::Log::startCapture();
    ground.LoadMap();
    log = platform::Log::stopCapture();
    return ground;
  }

  // The pointers are borrowed from the world's list, in list order, and are valid only while the
  // world keeps those units.
  std::vector<const myUnit*> castlesOf(int32_t side) const {
    std::vector<const myUnit*> found;
    for (const myUnit* unit : world->unitList)
      if (unit->IdCommand == side && isCastle(*unit)) found.push_back(unit);
    return found;
  }

  platform::Stage stage{1024, 768};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;
  std::vector<std::string> failures;
  std::string log;
};

TEST_P(ShippedMapsLoadTest, LoadsWholeWithReachableStartsAndMines) {
  const CatalogueMap& map = GetParam();
  const int32_t gameType = GetParam().gameType();
  const std::vector<int32_t> opponents = Ground::OpponentSides(gameType);
  const auto file = Ground::MapFile(map.name, false);
  ASSERT_TRUE(file);
  // A file that cannot be read becomes empty text and fails the next check with its name.
  const std::string text = myFile::ReadXML(file->string()).value_or("");
  ASSERT_FALSE(text.empty()) << "no map file " << *file;
  const bool network = gameType == myGameType::GAME_MULTIPLEER;
  const MapFacts facts = readFacts(text, file->string(), network);
  ASSERT_GT(facts.columns, 0) << "the reader refuses " << *file;

  Ground& ground = load();
  ASSERT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(log.find("stopped"), std::string::npos) << log;
  EXPECT_EQ(log.find("no kind makes"), std::string::npos) << log;
  ASSERT_NE(ground.landGrid(), nullptr);
  // The grid has one cell for each map tile, while the edges of the ground are in pixels, hence
  // the factor CellSize.
  EXPECT_EQ(ground.landGrid()->mapDX, facts.columns);
  EXPECT_EQ(ground.landGrid()->mapDY, facts.rows);
  EXPECT_EQ(ground.right, facts.columns * Ground::CellSize);
  EXPECT_EQ(ground.down, facts.rows * Ground::CellSize);

  // The menu's demo has no local player, and network games place the players' castles at the
  // start markers: only the other games give side 1 objects of its own.
  const bool localPlayer = !network && gameType != myGameType::GAME_MENUAI;
  if (localPlayer) {
    bool playerOwns = false;
    for (const myUnit* unit : world->unitList) playerOwns = playerOwns || unit->IdCommand == 1;
    EXPECT_TRUE(playerOwns);
  }
  for (int32_t side : opponents) EXPECT_FALSE(castlesOf(side).empty()) << "side " << side;
  // Stops here on a mismatch, because the loop below uses the same index for both lists.
  ASSERT_EQ(world->enemies().size(), opponents.size());
  for (std::size_t i = 0; i < opponents.size(); ++i) {
    EXPECT_EQ(world->enemies()[i]->IdCommand, opponents[i]);
    EXPECT_FALSE(world->enemies()[i]->freeplace.empty()) << "side " << opponents[i];
  }

  // The walk starts from side 1's first castle, else from the first castle found among the
  // opponents, else from the first start marker. A network map has no castle of a player yet, so
  // it can come down to the marker.
  std::optional<Spot> origin;
  if (auto own = castlesOf(1); !own.empty()) origin = cellOf(*own.front());
  for (std::size_t i = 0; !origin && i < opponents.size(); ++i)
    if (auto theirs = castlesOf(opponents[i]); !theirs.empty()) origin = cellOf(*theirs.front());
  if (!origin && !facts.starts.empty()) origin = facts.starts.front();
  ASSERT_TRUE(origin) << "no castle and no start marker to walk from";
  const std::set<Spot> reached = reachable(*ground.landGrid(), *origin);

  for (const Spot& start : facts.starts)
    EXPECT_TRUE(near(reached, start)) << "start marker " << start.column << "," << start.row;
  int mines = 0;
  for (const myUnit* unit : world->unitList) {
    if (unit->toString() != MemoryManager::cMiner) continue;
    ++mines;
    const Spot mine = cellOf(*unit);
    EXPECT_TRUE(near(reached, mine)) << "gold mine " << mine.column << "," << mine.row;
  }
  // Compares mines made in the world with mine tiles read from the file, so a mine lost or made
  // twice while loading is noticed.
  EXPECT_EQ(mines, facts.mines);
  if (network) {
    // Each player a network map allows needs a start marker of their own, no more and no fewer.
    EXPECT_EQ(static_cast<int>(facts.starts.size()), map.row->getInt("MaxUser"));
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedMapsLoadTest, ::testing::ValuesIn(CatalogueMaps()),
                         [](const ::testing::TestParamInfo<CatalogueMap>& info) {
                           // The map name becomes part of the test name, so it must be unique and
                           // hold only characters GoogleTest accepts there.
                           return info.param.name;
                         });

}  // namespace
