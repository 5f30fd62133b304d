/*
 * Checks the world's searches and placements: objects by layer mask, rectangle, radar or armour,
 * layer swaps, free places for units and new buildings, and the nearest enemy. Small named units
 * are put on chosen layers, and names joins a result into one string, so most checks cover the
 * order as well as the contents. The last test compares the nearest-enemy search with a plain full
 * scan over random crowds.
 */
#include <gtest/gtest.h>

#include <random>

#include "Engine/FullScan.h"
#include "Engine/Global.h"
#include "Engine/Ground.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/WorldTestKinds.h"
#include "Engine/myGameType.h"
#include "Engine/myLayer.h"
#include "Menu/myOptions.h"
#include "Units/MemoryManager.h"
#include "pathfinding/AStarMapVO.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "support/StagedWorld.h"

namespace {

using namespace fullscan;

class WARWorldQueriesTest : public StagedWorld {
 protected:
  void SetUp() override {
    // The scale is fixed and the options are stored before freshWorld builds the world, so that
    // each test starts from the same pixel distances and game type.
    Global::Scale = 1;
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "queries");
    record->set("GameType", myGameType::GAME_SKIRMISH1_IDC2);
    WARWorld::setOptionsMap(record);
    freshWorld();
  }

  // An open map of 20 x 20 cells.
  void openMap() {
    std::vector<std::string> rows(20, std::string(20, '.'));
    world->ground()->LoadMapText(TmxText({"grass1.png"}, {{"g", rows}}), "open");
  }

  // A ready unit of 10 x 10 pixels centred on (x, y).
  TestUnit& place(const std::string& name, int32_t layer, double x, double y, int32_t side = 2,
                  int32_t code = MemoryManager::cWarrior) {
    // The unit is created from its top left corner, so half of the 10 pixels is taken off to
    // centre it on (x, y).
    auto unit = makeTestUnit(name, code, layer, x - 5, y - 5, side);
    unit->setM_ready(true);
    world->AddObject(unit);
    // The local pointer ends here, so the reference relies on the unit being held elsewhere and is
    // good just as long as that lasts.
    return *unit;
  }

  // One object in each layer around (100, 100), placed in no layer order.
  void everyLayer() {
    place("e", WARWorld::LAYER4, 100, 100);
    place("b", WARWorld::LAYER2, 101, 100);
    place("t", WARWorld::LAYER3, 100, 101);
    place("a", WARWorld::LAYER1, 99, 100);
    place("m", WARWorld::LAYER0, 100, 99);
  }
};

TEST_F(WARWorldQueriesTest, CircleQueriesReadTheirMasksByFamily) {
  everyLayer();
  // Its centre is (100, 100), the same as the point used by the other queries. It is never added
  // to the world, so it can't turn up in the results.
  TestUnit context(MemoryManager::cWarrior, 1, 95, 95, 1);
  const myPoint centre(100, 100);
  // In the first family LAYER3 answers to 1 or 2, and 4 means LAYER4. In the second family 4 means
  // LAYER3, and LAYER4 is never returned. Mask 3 lists "t" once although both bits ask for it, and
  // 16 adds nothing, so 31 gives the same as 15.
  const struct {
    int32_t mask;
    const char* around;
    const char* byCommand;
  } cases[] = {
      {0, "", ""},
      {8, "m", "m"},
      {1, "a t", "a"},
      {2, "b t", "b"},
      {3, "a t b", "a b"},
      {4, "e", "t"},
      {16, "", ""},
      {15, "m a t b e", "m a b t"},
      {31, "m a t b e", "m a b t"},
  };
  for (const auto& query : cases) {
    SCOPED_TRACE(query.mask);
    EXPECT_EQ(names(world->GetUnitsArountType(query.mask, nullptr, centre, 50, -1)), query.around);
    EXPECT_EQ(names(world->GetEnemyUnitsArountType(query.mask, &context, 50)), query.around);
    EXPECT_EQ(names(world->GetUnitsArountTypeCMD(query.mask, nullptr, centre, 50, -1, 2)),
              query.byCommand);
    EXPECT_EQ(names(world->GetEnemyUnitsArountTypeP(1, query.mask, centre, 50)), query.byCommand);
    EXPECT_EQ(names(world->GetUnitAround(query.mask, &context, 50, 2)), query.byCommand);
  }
  // The last argument narrows the search to one code. There are no castles here, so nothing is
  // found, and the next check finds nothing because the circle is too far away.
  EXPECT_EQ(names(world->GetUnitsArountType(31, nullptr, centre, 50, MemoryManager::cCastl)), "");
  EXPECT_EQ(names(world->GetUnitsArountType(31, nullptr, myPoint(400, 400), 50, -1)), "");
}

TEST_F(WARWorldQueriesTest, RectangleQuerySearchesFourLayersAndOnlyLiveTargets) {
  everyLayer();
  place("neutral", WARWorld::LAYER1, 110, 110, -1);
  place("unready", WARWorld::LAYER1, 112, 112).setM_ready(false);
  place("outside", WARWorld::LAYER1, 300, 300);
  EXPECT_EQ(names(world->GetUnits(50, 50, 150, 150)), "a b e t");
  // With the left edge at 100, "b" at x 101 is inside, "a" at 99 is not, and "e" and "t" at
  // exactly 100 fall out too, so the edge itself doesn't count.
  EXPECT_EQ(names(world->GetUnits(100, 50, 150, 150)), "b");
}

TEST_F(WARWorldQueriesTest, RadarListsBuildingsAndWarUnitsOnly) {
  // The objects share one position, and castle and ship even share a layer and a side, so it is
  // the code that decides. The result follows the order of placement, not that of the layers.
  place("castle", WARWorld::LAYER2, 10, 10, 2, MemoryManager::cCastl);
  place("ship", WARWorld::LAYER2, 10, 10, 2, MemoryManager::cSimpleShip);
  place("warrior", WARWorld::LAYER1, 10, 10, 2, MemoryManager::cWarrior);
  place("effect", WARWorld::LAYER4, 10, 10, 2, MemoryManager::cEffect);
  place("rectangle", WARWorld::LAYER0, 10, 10, 1, -1);
  place("tree", WARWorld::LAYER3, 10, 10, -1, MemoryManager::cTiberium);
  EXPECT_EQ(names(world->GetUnitsRadar()), "castle warrior rectangle");
}

TEST_F(WARWorldQueriesTest, SwapMovesToTheFirstLayerOfTheNewCode) {
  TestUnit& tower = place("tower", WARWorld::LAYER3, 10, 10);
  EXPECT_TRUE(world->SwapUnit(&tower, 4, 4));
  EXPECT_EQ(tower.parent(), world->layerOf(WARWorld::LAYER3));
  // The new code 6 is 2 + 4 and so names two layers; the tower goes to LAYER2, the first of them.
  // Code 32 names none, so the tower leaves its layer and yet stays in unitList.
  EXPECT_TRUE(world->SwapUnit(&tower, 4, 6));
  EXPECT_EQ(tower.parent(), world->layerOf(WARWorld::LAYER2));
  EXPECT_TRUE(world->SwapUnit(&tower, 2, 32));
  EXPECT_EQ(tower.parent(), nullptr);
  EXPECT_EQ(names(world->unitList), "tower");
}

TEST_F(WARWorldQueriesTest, PreferredEnemyByArmourClass) {
  const struct {
    const char* what;
    std::vector<int32_t> armours;
    const char* chosen;
  } cases[] = {
      {"its own class wherever it stands", {11, 12}, "e1"},
      {"else the last of a lower class", {11, 11}, "e1"},
      {"a lower class before a higher first", {41, 11}, "e1"},
      {"else the first", {31, 41}, "e0"},
      {"none", {}, ""},
  };
  // The searching side wears armour 12. An enemy with 12 wins from any position, else the last one
  // below it, so 11 beats 41 and the second of two 11s is taken, and if both are higher the first
  // is kept. Both searches have to agree.
  for (const auto& fight : cases) {
    SCOPED_TRACE(fight.what);
    // A new world for each case, since enemies left from the one before would still be in reach.
    freshWorld();
    for (std::size_t i = 0; i < fight.armours.size(); ++i)
      place("e" + std::to_string(i), WARWorld::LAYER1, 100 + 10.0 * i, 100).myHealth.TypeArmor =
          fight.armours[i];
    TestUnit heavy(MemoryManager::cKnight, 1, 95, 95, 1);
    heavy.myHealth.TypeArmor = 12;
    myUnit* found = world->GetFirstEnemy(&heavy, 100, 1);
    EXPECT_EQ(found ? found->name() : "", fight.chosen);
    found = world->GetFirstEnemyP(1, {100, 100}, 100, 1, 12);
    EXPECT_EQ(found ? found->name() : "", fight.chosen);
  }
  EXPECT_EQ(world->GetFirstEnemy(nullptr, 100, 1), nullptr);
}

TEST_F(WARWorldQueriesTest, FreePlaceTurnsFromTheStartAngleToTheFirstFreeCandidate) {
  openMap();
  TestUnit& soldier = place("soldier", WARWorld::LAYER1, 300, 300);
  // Alone: the first angle, the soldier itself not in the way.
  EXPECT_EQ(world->GetEmptyPlace(&soldier, 40), myPoint(340 - 16, 300 - 16));
  // The result is a corner, 16 pixels left of and above the candidate's centre. A quarter turn
  // moves that centre from (340, 300) to (300, 340), below the soldier.
  EXPECT_EQ(world->GetEmptyPlace(&soldier, 40, std::numbers::pi / 2), myPoint(300 - 16, 340 - 16));

  // A walled cell and a neighbour push the answer further round.
  world->ground()->landGrid()->Occupied(340 / 32, 300 / 32);
  // The occupied cell is (10, 9), from 340 / 32 and 300 / 32 in whole numbers, and it holds the
  // first candidate. Just below it the circle passes about (334.6, 320), some 3 pixels from this
  // neighbour, so the required clearance of 10 rules that out as well.
  place("neighbour", WARWorld::LAYER1, 338, 320);
  std::optional<myPoint> place = world->GetEmptyPlace(&soldier, 40, 0, 10);
  ASSERT_TRUE(place);
  const myPoint centre(place->x + 16, place->y + 16);
  EXPECT_NEAR(centre.LengthTo({300, 300}), 40, 1e-9);
  EXPECT_GT(centre.y, 300);
  EXPECT_GE(centre.LengthTo({338, 320}), 10);
  EXPECT_TRUE(world->ground()->IsEmptyBox(centre.tX(), centre.tY()));
}

TEST_F(WARWorldQueriesTest, NoFreePlaceOutsideTheMapOrWithoutOne) {
  TestUnit& early = place("early", WARWorld::LAYER1, 300, 300);
  EXPECT_EQ(world->GetEmptyPlace(&early, 40), std::nullopt);  // no map read yet
  openMap();
  // The map is 20 cells of 32 pixels, or 640 across, so a circle of 5000 lies wholly outside it.
  EXPECT_EQ(world->GetEmptyPlace(&early, 5000), std::nullopt);
  EXPECT_EQ(world->GetEmptyPlace(nullptr, 40), std::nullopt);
  EXPECT_EQ(world->GetEmptyPlace(&early, 40, 0, 90, 0), std::nullopt);
  // Markers of layer 8 block a candidate.
  place("marker", WARWorld::LAYER0, 300, 300);
  // Each candidate lies exactly 40 pixels from a marker at the circle's centre, so this one marker
  // rules out the whole circle.
  EXPECT_EQ(world->GetEmptyPlace(&early, 40), std::nullopt);
}

TEST_F(WARWorldQueriesTest, ANewBuildingWithoutAFreePlaceStaysUpAndLeftOfTheCentre) {
  const myPoint centre = world->GetCenterPoint();
  auto stuck = std::make_shared<TestUnit>(MemoryManager::cFarm, WARWorld::LAYER2, 0, 0, 1);
  // No map has been loaded, so the search for a place fails and the building keeps its starting
  // position. It is still added and told to be placed, and 501 halves to a selling price of 250 in
  // whole numbers.
  world->InsertBuilding(stuck, 501);
  EXPECT_EQ(stuck->SellCost, 250);
  EXPECT_EQ(stuck->x(), centre.x - 150);
  EXPECT_EQ(stuck->y(), centre.y - 150);
  EXPECT_TRUE(stuck->OrderExist(Order::BUILDPLACE));
  EXPECT_EQ(stuck->parent(), world->layerOf(WARWorld::LAYER2));
}

TEST_F(WARWorldQueriesTest, ANewBuildingTakesTheFirstCircleClearOfOthers) {
  openMap();
  const myPoint centre = world->GetCenterPoint();
  // Another building exactly where the new one starts: the circles grow by 15 until the
  // clearance of 90 is met, at angle 0.
  const double cx = centre.x - 150 + 5, cy = centre.y - 150 + 5;
  place("other", WARWorld::LAYER2, cx, cy);
  auto building = std::make_shared<TestUnit>(MemoryManager::cFarm, WARWorld::LAYER2, 0, 0, 1);
  world->InsertBuilding(building, 100);
  // Circles of 15 to 75 are all too close to the other building; the sixth, 6 x 15 = 90, is the
  // first to meet the clearance. The 16 leads from the centre of the place to its corner.
  EXPECT_DOUBLE_EQ(building->x(), cx + 90 - 16);
  EXPECT_DOUBLE_EQ(building->y(), cy - 16);
}

}  // namespace

// Random crowds on a coarse lattice, so that equal distances are common: sides, layers and the
// flags that hide an object vary, and each layer also holds a display object that is no unit.
TEST_F(WARWorldQueriesTest, TheNearestEnemyIsTheOneTheFullScanFinds) {
  const int32_t layers[] = {WARWorld::LAYER0, WARWorld::LAYER1, WARWorld::LAYER2, WARWorld::LAYER3,
                            WARWorld::LAYER4};
  const int32_t sides[] = {1, 2, 3, 10};
  // The fixed seed repeats the same crowds on every run, so a failure can be reproduced.
  std::mt19937 random(3);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    freshWorld();
    std::vector<TestUnit*> placed;
    for (int i = 0; i < 160; ++i) {
      // Positions are multiples of 5 from 0 to 195, so units often share a spot or a distance and
      // the tie-break is truly put to the test.
      TestUnit& unit = place("u" + std::to_string(i), layers[random() % 5], 5.0 * (random() % 40),
                             5.0 * (random() % 40), sides[random() % 4]);
      unit.VisibleForRadar = random() % 6 != 0;
      unit.testArround = random() % 6 != 0;
      placed.push_back(&unit);
    }
    // A plain sprite goes into the middle of each layer, so a search that takes every child for a
    // unit would go wrong.
    for (int i = 0; i < world->numChildren(); ++i)
      if (auto* layer = dynamic_cast<myLayer*>(world->getChildAt(i)))
        layer->addChildAt(std::make_shared<platform::Sprite>(), layer->numChildren() / 2);
    for (TestUnit* hunter : placed) {
      for (int32_t mask : {1, 2, 3, 4, 7, 8, 15}) {
        // The largest radius reaches far beyond the 195-pixel field, so in that case distance
        // excludes nobody.
        for (double radius : {30.0, 120.0, 100000.0}) {
          myUnit* expected = scannedNearest(*world, *hunter, mask, radius);
          myUnit* found = world->GetNearestEnemy(*hunter, mask, radius);
          // Pointers are compared, not distances, so among equally near enemies the search must
          // pick the very one the scan picks.
          ASSERT_EQ(found, expected) << hunter->name() << " mask " << mask << " radius " << radius
                                     << ": " << (found ? found->name() : "none") << " instead of "
                                     << (expected ? expected->name() : "none");
        }
      }
    }
  }
}
