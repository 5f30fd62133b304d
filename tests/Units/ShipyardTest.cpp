/*
 * Checks how a shipyard finds its way out to the water, lets a ship out along it and pays its
 * grants when finished. The water tests first wall the whole water grid and open chosen cells, and
 * only then build the shipyard, because the search runs as part of finishing it. Its result is an
 * angle, a point 150 pixels out and a step per tick, which also decides where the rally flag
 * stands and how the ship moves. Restored shipyards take another path: their saved state is read
 * before construction is replayed, and it decides whether the oil is granted again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <vector>

#include <pugixml.hpp>

#include "Engine/Resources.h"
#include "Primitives/BuildingFoundation.h"
#include "Units/ShipWorld.h"
#include "support/ReadBackFinished.h"

namespace {

// The angle between two neighbouring rays: 22.5 degrees, so sixteen rays make a full circle. Map y
// grows downward, so ray 4 points south.
constexpr double kStep = std::numbers::pi / 8;

class ShipyardTest : public ShipWorld {
 protected:
  static constexpr int32_t kX = 300;
  static constexpr int32_t kY = 300;

  // Walls every water cell, then opens the cells that the given rays of a Human shipyard at
  // (kX, kY) end in.
  void waterOnRays(const std::set<int>& rays) {
    for (int row = 0; row < kCells; ++row)
      for (int column = 0; column < kCells; ++column)
        world->ground()->waterGrid()->Occupied(column, row, true);
    // The centre is (395.5, 370.5). Ray 4 ends 150 pixels below it at (395.5, 520.5), in column 12
    // and row 16 with cells of 32 pixels. Neighbouring ends are about 58 pixels apart, more than a
    // cell's diagonal, so each ray opens a cell of its own.
    const myPoint centre(kX + 10 + 171 / 2.0, kY + 10 + 121 / 2.0);
    for (int ray : rays) {
      openWater(
          myPoint(centre.x + 150 * std::cos(ray * kStep), centre.y + 150 * std::sin(ray * kStep)));
    }
  }
  myUnit* rallyFlag() const {
    for (myUnit* unit : world->unitList)
      if (unit->toString() == M::cFlag && !unit->Dead()) return unit;
    return nullptr;
  }
  // A shipyard that was read back from a save as it stood, then replayed its construction.
  ShipyardKind& restoredYard(int32_t code, int32_t x, int32_t y, const char* ready) {
    auto unit = MemoryManager::CreateUnit(code, x, y, 1);
    // The saved state has to be in place before OnBuild, which otherwise treats the shipyard as
    // newly built.
    pugi::xml_document saved;
    saved.load_string((std::string("<i ready='") + ready + "'/>").c_str());
    unit->RestoreAdditionalData(saved.child("i"));
    world->AddObject(unit);
    auto& made = dynamic_cast<ShipyardKind&>(*unit);
    made.OnBuild();
    tick(2);
    return made;
  }
};

// The open rays and the search result expected from them. Without an angle there is no way out,
// and the step keeps its default of 3 by 3.
struct WaterCase {
  const char* name;
  std::set<int> water;
  std::optional<double> angle;
  double stepX;
  double stepY;
};

// The rays from 0 to 15 that are not in `land`; an empty set gives water all round.
std::set<int> allRaysBut(const std::set<int>& land) {
  std::set<int> water;
  for (int ray = 0; ray < 16; ++ray)
    if (!land.count(ray)) water.insert(ray);
  return water;
}

class ShipyardWater : public ShipyardTest, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(ShipyardWater, TheWaterSearchFindsTheMiddleOfTheFirstRunOfWaterAfterLand) {
  const WaterCase& water = GetParam();
  waterOnRays(water.water);
  ShipyardKind& shipyard = yard(M::cShipyard, kX, kY);
  const myPoint centre = shipyard.GetCenterPoint();
  myUnit* flag = rallyFlag();
  ASSERT_NE(flag, nullptr);

  EXPECT_NEAR(shipyard.waterX, water.stepX, 0.01);
  EXPECT_NEAR(shipyard.waterY, water.stepY, 0.01);
  // Without a way out the flag stands at a fixed place beside the shipyard, here (268, 378), and
  // there is no water point to compare.
  if (!water.angle) {
    EXPECT_FALSE(shipyard.waterAngle);
    EXPECT_FALSE(shipyard.waterPoint);
    EXPECT_DOUBLE_EQ(flag->x(), kX - 32);
    EXPECT_DOUBLE_EQ(flag->y(), kY + 78);
    return;
  }
  ASSERT_TRUE(shipyard.waterAngle);
  EXPECT_NEAR(*shipyard.waterAngle, *water.angle, 1e-9);
  const myPoint end(centre.x + 150 * std::cos(*water.angle),
                    centre.y + 150 * std::sin(*water.angle));
  ASSERT_TRUE(shipyard.waterPoint);
  EXPECT_NEAR(shipyard.waterPoint->x, end.x, 1e-9);
  EXPECT_NEAR(shipyard.waterPoint->y, end.y, 1e-9);
  EXPECT_NEAR(flag->x(), end.x, 1e-9);
  EXPECT_NEAR(flag->y(), end.y, 1e-9);
}

// The angle lies midway between the first water ray and the next land ray: water on 3 to 8 gives
// (3 + 9) / 2 = 6. A run may pass ray 15: water from 11 on to 4 ends at land ray 21, and (11 + 21)
// / 2 = 16, a full turn that is not reduced to 0. A single water ray does not count as a way out.
// Each step is about 10 pixels long, so ray 6 gives (-7.0711, 7.0711).
INSTANTIATE_TEST_SUITE_P(
    Rays, ShipyardWater,
    ::testing::Values(
        WaterCase{"WaterOnRaysThreeToEight", {3, 4, 5, 6, 7, 8}, 6 * kStep, -7.0711, 7.0711},
        WaterCase{"LandOnRaysFiveToTen", allRaysBut({5, 6, 7, 8, 9, 10}), 16 * kStep, 10, 0},
        WaterCase{"WaterAllRound", allRaysBut({}), (2 * std::numbers::pi - 1) / 2, -8.7810, 4.7919},
        WaterCase{"OneWaterRayBetweenLand", {4}, std::nullopt, 3, 3},
        WaterCase{"NoWaterAtAll", {}, std::nullopt, 3, 3}),
    [](const auto& info) { return info.param.name; });

// The saved flag already stands on the water; the way out, which the save does not hold, is
// found again.
TEST_F(ShipyardTest, AFinishedShipyardReadBackFromASaveFindsItsWayOutAgain) {
  waterOnRays({3, 4, 5, 6, 7, 8});
  auto made = MemoryManager::CreateUnit(M::cShipyard, kX, kY, 1);
  world->AddObject(made);
  auto& shipyard = dynamic_cast<ShipyardKind&>(*made);
  readBackFinished(shipyard);
  ASSERT_TRUE(shipyard.waterAngle);
  EXPECT_NEAR(*shipyard.waterAngle, 6 * kStep, 1e-9);
  EXPECT_NEAR(shipyard.waterX, -7.0711, 0.01);
  EXPECT_NEAR(shipyard.waterY, 7.0711, 0.01);
  EXPECT_FALSE(shipyard.OrderExist(Order::MOVE));
}

TEST_F(ShipyardTest, AHumanShipyardLetsItsShipOutAlongTheWaterHiddenUntilItIsOut) {
  waterOnRays({3, 4, 5, 6, 7, 8});
  ShipyardKind& shipyard = yard(M::cShipyard, kX, kY);
  shipyard.PanelMessage(0, M::cTanker, 0);
  auto* made = dynamic_cast<Ship*>(shipyard.product.get());
  ASSERT_NE(made, nullptr);
  ASSERT_GT(tickUntil([&] { return shipyard.indexMake > 0; }, 10), 0);
  // The hull is turned half a circle from the way out: 6 x 22.5 - 180 = -45 degrees.
  EXPECT_EQ(made->body->currentFrame(),
            made->body->Angle2Index(mySeparateImage::Angle(6 * kStep - std::numbers::pi)));

  std::optional<myPoint> shownAt;
  // The ship is checked before each tick for as long as it belongs to the shipyard. Its position
  // is noted once, at the first sight of the closing order, when it must have become visible.
  for (int t = 0; t < 200 && made->parent() == &shipyard; ++t) {
    if (shipyard.OrderExist(Order::WARFACTORY_MAKE)) {
      EXPECT_FALSE(made->visible()) << t;
    }
    if (shipyard.OrderExist(Order::WARFACTORY_CLOSEDOR) && !shownAt) {
      EXPECT_TRUE(made->visible());
      shownAt = myPoint(made->x(), made->y());
    }
    tick();
  }
  ASSERT_TRUE(shownAt);
  // Relative to the shipyard. The figures fit sixteen steps of 7.0711 from (0, 30): 0 - 113.14 and
  // 30 + 113.14.
  EXPECT_NEAR(shownAt->x, -113.14, 0.01);
  EXPECT_NEAR(shownAt->y, 143.14, 0.01);
  EXPECT_NE(made->parent(), &shipyard);
  // The world takes it at whole pixels.
  EXPECT_NEAR(made->x(), kX - 113.14, 1);
  EXPECT_NEAR(made->y(), kY + 143.14, 1);
  EXPECT_TRUE(made->OrderExist(Order::MOVE));
}

TEST_F(ShipyardTest, ANecromantShipyardWalksItsShipOutDiagonallyInSight) {
  ShipyardKind& shipyard = yard(M::cNshipyard, 504, 480);
  shipyard.PanelMessage(0, M::cNTanker, 0);
  myUnit* made = shipyard.product.get();
  ASSERT_NE(made, nullptr);
  myPoint last(0, 0);
  for (int t = 0; t < 200 && shipyard.product.get(); ++t) {
    tick();
    if (made->parent() == &shipyard) {
      EXPECT_TRUE(made->visible());
      // Noted only while the ship is still a child, since its coordinates are the world's
      // afterwards. The last value fits sixteen default steps of 3 from (0, 30): 48 and 30 + 48 =
      // 78.
      last = myPoint(made->x(), made->y());
    }
  }
  EXPECT_DOUBLE_EQ(last.x, 48);
  EXPECT_DOUBLE_EQ(last.y, 78);
  EXPECT_FALSE(shipyard.waterAngle);
}

TEST_F(ShipyardTest, AFinishedShipyardGrantsOilTheTechnologyAndItsArmyChangeOnce) {
  for (int32_t code : {M::cShipyard, M::cNshipyard}) {
    const bool human = code == M::cShipyard;
    // Read anew for each shipyard, because the first one has already changed the stock.
    const double oil = resource(1, InformPanel::POil);
    const double army = resource(1, InformPanel::PArmy);
    ShipyardKind& shipyard = yard(code, human ? 200 : 200, human ? 200 : 700);
    // Finishing already took two ticks inside yard(); five more would show a grant that is paid
    // repeatedly.
    tick(5);
    EXPECT_DOUBLE_EQ(resource(1, InformPanel::POil), oil + ShipyardKind::kOilGrant) << code;
    EXPECT_DOUBLE_EQ(resource(1, InformPanel::PArmy), army + (human ? -8 : 0)) << code;
    EXPECT_NE(static_cast<int64_t>(resource(1, InformPanel::PTech)) & Resources::TECH_SHIPYARD, 0);
    EXPECT_EQ(shipyard.GetLayer(), human ? 4 : 2) << code;
  }
}

// Before they are finished both kinds stand on layer 4. Finishing moves the Necromant one down to
// 2, while the Human one stays, as the test above shows.
TEST_F(ShipyardTest, TheHumanShipyardStandsTallFromItsPlacing) {
  ShipyardKind& human = yard(M::cShipyard, 200, 200, 1, false);
  ShipyardKind& necro = yard(M::cNshipyard, 200, 700, 1, false);
  EXPECT_EQ(human.GetLayer(), 4);
  EXPECT_EQ(necro.GetLayer(), 4);
}

// The three steps build on one stock: two restored as ready add nothing, one restored as not ready
// adds one grant, and a new one adds the second.
TEST_F(ShipyardTest, OnlyTheShipyardsReadBackFinishedFromASaveGoWithoutTheirOil) {
  const double oil = resource(1, InformPanel::POil);
  restoredYard(M::cShipyard, 200, 200, "true");
  restoredYard(M::cNshipyard, 200, 700, "true");
  EXPECT_DOUBLE_EQ(resource(1, InformPanel::POil), oil);
  restoredYard(M::cNshipyard, 500, 200, "false");
  EXPECT_DOUBLE_EQ(resource(1, InformPanel::POil), oil + ShipyardKind::kOilGrant);
  yard(M::cShipyard, 500, 700);
  EXPECT_DOUBLE_EQ(resource(1, InformPanel::POil), oil + 2 * ShipyardKind::kOilGrant);
}

}  // namespace

namespace {

class ShipyardPlacingTest : public ShipyardTest {};

// The footprint's cells lie from its corner; four columns across the shore take land and water.
TEST_F(ShipyardPlacingTest, APlayerPlacesAShipyardOnTheShoreAndItIsBuiltThere) {
  // Two cells left of the shore: 640 - 64 = 576, so the columns at 576 and 608 are land and those
  // at 640 and 672 are water.
  const int32_t x = static_cast<int32_t>(kShoreX) - 2 * Ground::CellSize;
  // The foundation is told what it will become through the last argument, the building's code as
  // text.
  auto ghost =
      MemoryManager::CreateUnit(M::cBuildingFoundation, x, 400, 1, std::to_string(M::cShipyard));
  world->AddObject(ghost);
  auto& footprint = dynamic_cast<BuildingFoundation&>(*ghost);
  footprint.Show();
  ASSERT_TRUE(footprint.canBuild());
  footprint.eMOUSE_DOUBLECLICK();
  tick();
  EXPECT_EQ(count(M::cShipyard), 1);
  auto* shipyard = dynamic_cast<ShipyardKind*>(world->GetUnitsType(M::cShipyard, true).front());
  ASSERT_NE(shipyard, nullptr);
  // Read after placing and before OnBuild, so that only the grant for finishing is measured.
  const double oil = resource(1, InformPanel::POil);
  shipyard->OnBuild();
  tick(2);
  EXPECT_DOUBLE_EQ(resource(1, InformPanel::POil), oil + ShipyardKind::kOilGrant);
  EXPECT_TRUE(shipyard->waterAngle);
}

}  // namespace
