// Every shipped map with a shipyard, played from its start with the packaged art: each shipyard
// lets a new warship out, and that ship, every ship and every oil patch of the map lie in one
// region of the water grid with the enemy's harbour, so that each can sail to all the others.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/AI/ShippedMapWorld.h"
#include "Engine/Ground.h"
#include "Engine/MissionRecord.h"
#include "Engine/myGameType.h"
#include "Primitives/Ship.h"
#include "Units/MemoryManager.h"
#include "Units/ShipyardKind.h"
#include "framework/Files/myFile.h"
#include "framework/MissionXML.h"
#include "pathfinding/AStarMapVO.h"
#include "pathfinding/Regions.h"
#include "support/CatalogueMaps.h"

namespace {

using M = MemoryManager;

// Shipyards finish their construction and let a ship out within these.
constexpr int kBuildTicks = 3000;
constexpr int kLaunchTicks = 1000;
// Keeps the opponents waiting while the harbours are tried.
constexpr int32_t kOpponentsWait = 100000;
// The menu's demo has no local player: its Human side stands in for the player.
constexpr int32_t kDemoPlayer = 5;

std::vector<CatalogueMap> SeaMaps() {
  std::vector<CatalogueMap> maps;
  for (const CatalogueMap& map : CatalogueMaps()) {
    const auto file = std::filesystem::path(BREVORN_DEFAULT_APP_DIR) / "maps" / (map.name + ".tmx");
    if (myFile::ReadXML(file.string()).value_or("").find("shipyard.png") != std::string::npos)
      maps.push_back(map);
  }
  return maps;
}

std::string cellText(int32_t column, int32_t row) {
  return std::to_string(column) + "," + std::to_string(row);
}

std::string cellOf(const myPoint& point) {
  return cellText(point.tX(), point.tY());
}

class ShippedSeaMapsTest : public ShippedMapWorld,
                           public ::testing::WithParamInterface<CatalogueMap> {
 protected:
  // What must reach the enemy's harbour, and the water cell it sets sail from.
  struct Anchor {
    std::string what;
    std::optional<myPoint> water;
  };

  void SetUp() override {
    const CatalogueMap& map = GetParam();
    MissionXML::ID = map.campaign() == 2 ? 2 : 1;
    WARWorld::campaingGame = map.campaign() != 0;
    WARWorld::demoMode = map.table == CatalogueMap::Table::Menu;
    auto record = std::make_shared<MissionRecord>(*map.row);
    record->set("aistart", kOpponentsWait);
    start(record);
  }

  std::vector<ShipyardKind*> shipyards() const {
    std::vector<ShipyardKind*> found;
    for (myUnit* unit : world->unitList)
      if (auto* yard = dynamic_cast<ShipyardKind*>(unit)) found.push_back(yard);
    return found;
  }
  // As a ship finds it: the point's own water cell when it is free, else the nearest free one.
  std::optional<myPoint> waterAt(const myPoint& point) const {
    const Ground& ground = *world->ground();
    if (ground.IsEmptyBox(point.tX(), point.tY(), true)) return point;
    return ground.FirstEmptyBox(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y), true);
  }
  static std::string yardText(const ShipyardKind& yard) {
    return "side " + std::to_string(yard.IdCommand) + "'s shipyard at " +
           cellOf(yard.GetCenterPoint());
  }
  // Every ship and oil patch on the map, and the Human shipyards' rally flags on the water.
  std::vector<Anchor> mapAnchors() const {
    std::vector<Anchor> anchors;
    for (myUnit* unit : world->unitList) {
      const myPoint centre = unit->GetCenterPoint();
      if (dynamic_cast<Ship*>(unit))
        anchors.push_back({"side " + std::to_string(unit->IdCommand) + "'s " +
                               M::GetUnitName(unit->toString()) + " at " + cellOf(centre),
                           waterAt(centre)});
      if (unit->toString() == M::cOil)
        anchors.push_back({"the oil patch at " + cellOf(centre), waterAt(centre)});
      if (auto* yard = dynamic_cast<ShipyardKind*>(unit); yard && yard->waterPoint)
        anchors.push_back({"the rally flag of " + yardText(*yard), waterAt(*yard->waterPoint)});
    }
    return anchors;
  }
};

TEST_P(ShippedSeaMapsTest, EveryHarbourShipAndOilPatchLieOnTheWaterOfTheEnemysHarbour) {
  const std::vector<ShipyardKind*> yards = shipyards();
  ASSERT_FALSE(yards.empty());
  auto allReady = [&] {
    for (const ShipyardKind* yard : yards)
      if (!yard->m_ready()) return false;
    return true;
  };
  for (int t = 0; t < kBuildTicks && !allReady(); ++t) tick();
  ASSERT_TRUE(allReady()) << "after " << kBuildTicks << " ticks";

  std::vector<Anchor> anchors = mapAnchors();
  std::vector<std::pair<const ShipyardKind*, UnitHandle>> launched;
  for (ShipyardKind* yard : yards) {
    const int32_t warship = yard->toString() == M::cShipyard ? M::cSimpleShip : M::cNShip;
    yard->PanelMessage(0, warship, yard->IdCommand);
    launched.emplace_back(yard, yard->product);
    ASSERT_TRUE(launched.back().second.get()) << yardText(*yard);
  }
  auto allOut = [&] {
    for (const ShipyardKind* yard : yards)
      if (yard->product.get()) return false;
    return true;
  };
  for (int t = 0; t < kLaunchTicks && !allOut(); ++t) tick();
  ASSERT_TRUE(allOut()) << "after " << kLaunchTicks << " ticks";

  const int32_t player = GetParam().table == CatalogueMap::Table::Menu ? kDemoPlayer : 1;
  std::optional<myPoint> harbour;
  for (const auto& [yard, ship] : launched) {
    ASSERT_TRUE(ship.get()) << "the ship out of " << yardText(*yard);
    const std::optional<myPoint> water = waterAt(ship.get()->GetCenterPoint());
    if (yard->IdCommand != player && !harbour) harbour = water;
    anchors.push_back({"the ship out of " + yardText(*yard), water});
  }
  ASSERT_TRUE(harbour) << "the enemy has no harbour";

  const AStarMapVO& grid = *world->ground()->waterGrid();
  Regions regions(grid);
  auto regionOf = [&](const myPoint& point) {
    return regions.of(static_cast<std::size_t>(point.tX()) * grid.mapDY + point.tY());
  };
  const uint32_t sea = regionOf(*harbour);
  ASSERT_NE(sea, 0u);
  for (const Anchor& anchor : anchors) {
    ASSERT_TRUE(anchor.water) << anchor.what << " finds no water";
    EXPECT_EQ(regionOf(*anchor.water), sea)
        << anchor.what << " sets sail from " << cellOf(*anchor.water)
        << ", off the water of the enemy's harbour at " << cellOf(*harbour);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedSeaMapsTest, ::testing::ValuesIn(SeaMaps()),
                         [](const ::testing::TestParamInfo<CatalogueMap>& info) {
                           return info.param.name;
                         });

}  // namespace
