#include "Primitives/BuildingFoundation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/WorldTestKinds.h"
#include "Engine/myLayer.h"
#include "Primitives/WARUnit.h"
#include "Units/Nature/EconomyWorld.h"
#include "framework/CustomSocket.h"
#include "platform/Touch.h"
#include "support/QueuedOrders.h"

namespace {

using M = MemoryManager;
using Look = BuildingFoundation::Look;

// A unit that stands in one cell and counts there as a fighting unit of its code.
class Standing : public WARUnit {
 public:
  Standing(int32_t code, int32_t column, int32_t row)
      : WARUnit(column * 32 + 11, row * 32 + 11, 0, 0, 10, 10, 2), code_(code) {
    needCircle = false;
  }
  int32_t toString() const override { return code_; }

 private:
  int32_t code_;
};

// A finished building of a code with the given body box, as the map would place it.
class Block : public Building {
 public:
  Block(int32_t code, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t width, int32_t height)
      : Building(x, y, dx, dy, width, height, 2), code_(code) {
    needCircle = false;
  }
  int32_t toString() const override { return code_; }

 private:
  int32_t code_;
};

using CellSet = std::set<std::pair<int32_t, int32_t>>;

class BuildingFoundationTest : public EconomyWorld {
 protected:
  // The footprint for a building type that the worker puts at its own position.
  BuildingFoundation& footprint(int32_t code, double x, double y) {
    auto made = M::CreateUnit(M::cBuildingFoundation, 0, 0, 1, std::to_string(code));
    // The worker places the footprint in its own world.
    world->Adopt(worker);
    worker->setPosition(x, y);
    worker->AddObjectToScene(made, 0, 0);
    return dynamic_cast<BuildingFoundation&>(*made);
  }
  void stand(int32_t code, int32_t column, int32_t row) {
    world->AddObject(std::make_shared<Standing>(code, column, row));
  }
  static std::vector<Look> all(const BuildingFoundation& shown, Look look) {
    return std::vector<Look>(shown.cells().size(), look);
  }
  static std::vector<Look> looks(const BuildingFoundation& shown) { return shown.looks(); }
  // The looks of the footprint's pictures with those at the offsets `marked` shown as `look` and
  // all others as `rest`.
  static std::vector<Look> with(const BuildingFoundation& shown,
                                std::vector<std::pair<int32_t, int32_t>> marked, Look look,
                                Look rest) {
    std::vector<Look> result;
    for (const auto& cell : shown.cells()) {
      const bool hit =
          std::find(marked.begin(), marked.end(), std::pair{cell.column, cell.row}) != marked.end();
      result.push_back(hit ? look : rest);
    }
    return result;
  }

  // The map cells under the footprint's pictures, all of them or those of one look; the
  // footprint stands on whole cells.
  static CellSet cellsShown(const BuildingFoundation& shown, std::optional<Look> only = {}) {
    CellSet cells;
    for (int i = 0; i < shown.numChildren(); ++i) {
      if (only && shown.looks()[static_cast<std::size_t>(i)] != *only) continue;
      const auto* picture = shown.getChildAt(i);
      cells.emplace(static_cast<int32_t>((shown.x() + picture->x()) / 32),
                    static_cast<int32_t>((shown.y() + picture->y()) / 32));
    }
    return cells;
  }
  static std::shared_ptr<myUnit> held(myUnit& unit) {
    return std::static_pointer_cast<myUnit>(unit.shared_from_this());
  }
  static CellSet rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    CellSet cells;
    for (int32_t column = left; column <= right; ++column)
      for (int32_t row = top; row <= bottom; ++row) cells.emplace(column, row);
    return cells;
  }

  std::shared_ptr<TestUnit> worker = makeTestUnit("worker", M::cPeasant, WARWorld::LAYER1, 0, 0, 1);
};

// A farm's body (140 x 130 pixels, 10 and 30 in from its position) covers five by five cells.
TEST_F(BuildingFoundationTest, AFootprintIsAMarkerWithAPictureForEachCellOfTheBody) {
  loadMap();
  BuildingFoundation& shown = footprint(M::cFarm, 64, 64);
  EXPECT_EQ(shown.toString(), M::cBuildingFoundation);
  EXPECT_EQ(shown.GetLayer(), WARWorld::LAYER0);
  EXPECT_EQ(shown.parent(),
            static_cast<platform::DisplayObjectContainer*>(world->layerOf(WARWorld::LAYER0)));
  EXPECT_EQ(shown.ownerUnit.get(), worker.get());
  EXPECT_FALSE(shown.m_ready());
  EXPECT_FALSE(shown.water());
  EXPECT_EQ(shown.numChildren(), 25);
  EXPECT_EQ(cellsShown(shown), rectangle(2, 2, 6, 6));
  EXPECT_EQ(shown.GetCenterPoint(), myPoint(144, 144));
  EXPECT_TRUE(shown.canBuild());
  EXPECT_EQ(looks(shown), all(shown, Look::Green));
}

// The footprint's top-left cell is (2, 2) in each case.
TEST_F(BuildingFoundationTest, EachCellIsTestedOnTheLandGrid) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> rocks;
    std::vector<std::pair<int32_t, int32_t>> red;
  };
  const std::vector<Case> cases = {
      {"one rock", {{3, 4}}, {{1, 2}}},
      {"rocks just beside the body are not tested", {{7, 2}, {2, 7}, {7, 7}}, {}},
      {"two rocks", {{2, 3}, {5, 4}}, {{0, 1}, {3, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box.assign(20, std::string(20, '.'));
    for (auto [column, row] : c.rocks) box[row][column] = 'b';
    loadMap();
    BuildingFoundation& shown = footprint(M::cFarm, 64, 64);
    EXPECT_EQ(looks(shown), with(shown, c.red, Look::Red, Look::Green));
    EXPECT_EQ(shown.canBuild(), c.red.empty());
    shown.setDead(true);
  }
}

// The footprint covers every cell of the new building's body and is red wherever a building, the
// gold mine, a tree or a wall of the path grid holds one of them.
TEST_F(BuildingFoundationTest, CellsThatAnotherObjectHoldsAreRed) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<myUnit>()> place;
    int32_t code;
    double x, y;
    CellSet covered;
    CellSet red;
  };
  const std::vector<Case> cases = {
      {"barracks on free land",
       [] { return nullptr; },
       M::cBarrack,
       128,
       64,
       rectangle(4, 2, 10, 7),
       {}},
      // The mine's body holds the columns 10 to 12 of the rows 3 to 5, and its path walls reach
      // two cells to its left.
      {"barracks beside the gold mine",
       [this] { return held(mine(370, 146)); },
       M::cBarrack,
       128,
       64,
       rectangle(4, 2, 10, 7),
       {{8, 4}, {9, 3}, {9, 4}, {10, 3}, {10, 4}, {10, 5}}},
      // The castle's body reaches the rows 6 and 7, below the walls it puts on the path grid.
      {"farm below the castle",
       [this] {
         auto castle = std::make_shared<Block>(M::cCastl, 64, 32, 10, 25, 170, 180);
         world->AddObject(castle);
         castle->OnBuild();
         return std::static_pointer_cast<myUnit>(castle);
       },
       M::cFarm, 96, 192, rectangle(3, 6, 7, 10), rectangle(3, 6, 7, 7)},
      {"farm at a tree",
       [this] { return held(tree(200, 100)); },
       M::cFarm,
       96,
       64,
       rectangle(3, 2, 7, 6),
       {{6, 3}, {7, 3}, {6, 4}, {7, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loadMap();
    std::shared_ptr<myUnit> obstacle = c.place();
    BuildingFoundation& shown = footprint(c.code, c.x, c.y);
    EXPECT_EQ(cellsShown(shown), c.covered);
    EXPECT_EQ(cellsShown(shown, Look::Red), c.red);
    EXPECT_EQ(shown.canBuild(), c.red.empty());
    shown.setDead(true);
    if (obstacle) obstacle->setDead(true);
  }
}

TEST_F(BuildingFoundationTest, WorkersLeaveACellFreeAndOtherFightingUnitsDoNot) {
  loadMap();
  stand(M::cPeasant, 3, 2);
  stand(M::cWorker, 4, 2);
  BuildingFoundation& shown = footprint(M::cFarm, 64, 64);
  EXPECT_TRUE(shown.canBuild());
  stand(M::cWarrior, 4, 5);
  shown.Show();
  EXPECT_EQ(looks(shown), with(shown, {{2, 3}}, Look::Red, Look::Green));
  EXPECT_FALSE(shown.canBuild());
}

TEST_F(BuildingFoundationTest, DraggingTestsEveryCellUnderEachPicture) {
  box[3][4] = 'b';
  loadMap();
  BuildingFoundation& shown = footprint(M::cFarm, 64, 64);
  EXPECT_EQ(looks(shown), with(shown, {{2, 1}}, Look::Red, Look::Green));
  // The drag's touch began on a picture, which must stay to pass its next moves on.
  const std::weak_ptr<const void> grabbed = shown.getChildAt(0)->watch();
  platform::Touch touch(1);
  touch.setPosition(100, 100);
  touch.setPosition(140, 80);  // 40 right and 20 up: the footprint stands at (104, 44)
  shown.OnMoved(touch);
  EXPECT_EQ(shown.x(), 104);
  EXPECT_EQ(shown.y(), 44);
  EXPECT_FALSE(grabbed.expired());
  EXPECT_EQ(shown.numChildren(), 25);
  // Cell (4, 3), the pixels 128 to 159 and 96 to 127, lies partly under the four pictures of the
  // offsets (0, 1) to (1, 2), whose corners are at (104, 76) to (136, 108).
  EXPECT_EQ(looks(shown), with(shown, {{0, 1}, {0, 2}, {1, 1}, {1, 2}}, Look::Red, Look::Green));
}

// Water cells are land rock; the shipyard's footprint stands at cell (2, 2), and the water lies
// under both shipyards' bodies.
TEST_F(BuildingFoundationTest, AShipyardNeedsTwoFreeWaterCellsAndThreeFreeLandCells) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> water;
    bool canBuild;
  };
  const std::vector<Case> cases = {
      {"two water cells", {{3, 4}, {3, 5}}, true},
      {"one water cell", {{3, 4}}, false},
      {"no water", {}, false},
  };
  for (int32_t code : {M::cShipyard, M::cNshipyard}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      box.assign(20, std::string(20, '.'));
      for (auto [column, row] : c.water) box[row][column] = 'c';
      // Rock beside the water is free on neither grid.
      box[4][4] = 'b';
      loadMap();
      BuildingFoundation& shown = footprint(code, 64, 64);
      EXPECT_TRUE(shown.water());
      EXPECT_EQ(shown.canBuild(), c.canBuild);
      if (c.canBuild) {
        EXPECT_EQ(looks(shown), with(shown, {{1, 2}, {1, 3}}, Look::Water, Look::Green));
      } else {
        EXPECT_EQ(looks(shown), all(shown, Look::Red));
      }
      shown.setDead(true);
    }
  }
}

TEST_F(BuildingFoundationTest, ADoubleTapOnABuildableFootprintCreatesTheBuildingAndSendsTheWorker) {
  ScopedKind farm{M::cFarm, WARWorld::LAYER2, false};
  loadMap();
  BuildingFoundation& shown = footprint(M::cFarm, 64, 64);
  shown.eMOUSE_DOUBLECLICK();
  EXPECT_TRUE(shown.Dead());
  EXPECT_EQ(shown.parent(), nullptr);
  const std::vector<myUnit*> farms = world->GetUnitsTypeCMD(M::cFarm, 1, true);
  ASSERT_EQ(farms.size(), 1u);
  EXPECT_EQ(farms[0]->x(), 64);
  EXPECT_EQ(farms[0]->y(), 64);
  EXPECT_EQ(farms[0]->ownerUnit.get(), &shown);
  const std::optional<Order> fire = orderOf(*worker, Order::FIRE);
  ASSERT_TRUE(fire);
  EXPECT_EQ(fire->_type, Order::FIRE);
  EXPECT_EQ(fire->_atom.get(), farms[0]);
  EXPECT_EQ(fire->_point, myPoint(144, 144));
}

TEST_F(BuildingFoundationTest, AFootprintThatCannotBeBuiltStaysAfterADoubleTap) {
  ScopedKind farm{M::cFarm, WARWorld::LAYER2, false};
  box[2][3] = 'b';
  loadMap();
  BuildingFoundation& shown = footprint(M::cFarm, 64, 64);
  shown.eMOUSE_DOUBLECLICK();
  EXPECT_FALSE(shown.Dead());
  EXPECT_TRUE(world->GetUnitsType(M::cFarm, true).empty());
  EXPECT_EQ(worker->orderList.RealOrderLength(), 0);
}

TEST_F(BuildingFoundationTest, InANetworkGameTheServerIsAskedAndTheWorkerWaits) {
  ScopedKind farm{M::cFarm, WARWorld::LAYER2, false};
  loadMap();
  BuildingFoundation& shown = footprint(M::cFarm, 64.7, 96.2);
  myUnit::PlayOnline = true;
  shown.eMOUSE_DOUBLECLICK();
  EXPECT_TRUE(shown.Dead());
  EXPECT_TRUE(world->GetUnitsType(M::cFarm, true).empty());
  const auto& sent = CustomSocket::getInstance().sentOrders();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].order._type, Order::SERV_NEED2BUILDME);
  EXPECT_EQ(sent[0].order._point, myPoint(64, 96));
  EXPECT_EQ(sent[0].unitType, M::cFarm);
  EXPECT_EQ(sent[0].side, 1);
  EXPECT_EQ(BuildingFoundation::OnlineOwnerUnit.get(), worker.get());
  EXPECT_EQ(worker->orderList.RealOrderLength(), 0);
}

// The server's answers to a request for a farm of side 1 at (64, 96).
TEST_F(BuildingFoundationTest, OnlyTheRequestedOwnBuildingIsHandedToTheWaitingWorker) {
  ScopedKind farm{M::cFarm, WARWorld::LAYER2, false};
  ScopedKind barrack{M::cBarrack, WARWorld::LAYER2, false};
  loadMap();
  world->AddObject(worker);
  struct Case {
    const char* what;
    int32_t code, x, y, side;
    bool sent;
  };
  const std::vector<Case> cases = {
      {"another side's farm", M::cFarm, 64, 96, 2, false},
      {"another type", M::cBarrack, 64, 96, 1, false},
      {"another place", M::cFarm, 96, 96, 1, false},
      {"the farm asked for", M::cFarm, 64, 96, 1, true},
  };
  BuildingFoundation::OnlineOwnerUnit = worker.get();
  BuildingFoundation::onlineRequest = {M::cFarm, 64, 96};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto made = M::CreateUnit(c.code, c.x, c.y, c.side);
    BuildingFoundation::MakeThis(made.get());
    EXPECT_EQ(worker->OrderExist(Order::FIRE), c.sent);
    EXPECT_EQ(BuildingFoundation::OnlineOwnerUnit.get() == nullptr, c.sent);
  }
  const std::optional<Order> fire = orderOf(*worker, Order::FIRE);
  ASSERT_TRUE(fire);
  EXPECT_EQ(fire->_point, myPoint(69, 101));
}

TEST_F(BuildingFoundationTest, AnAnswerWithoutAWaitingWorkerSendsNobody) {
  ScopedKind farm{M::cFarm, WARWorld::LAYER2, false};
  ScopedKind pooled{M::cArcher, WARWorld::LAYER1, true};
  loadMap();
  auto made = M::CreateUnit(M::cFarm, 64, 96, 1);
  BuildingFoundation::MakeThis(made.get());
  EXPECT_EQ(made->orderList.RealOrderLength(), 0);

  // A waiting worker whose life has ended is no longer the one that asked.
  auto gone = M::CreateUnit(M::cArcher, 0, 0, 1);
  world->AddObject(gone);
  BuildingFoundation::OnlineOwnerUnit = gone.get();
  BuildingFoundation::onlineRequest = {M::cFarm, 64, 96};
  gone->setDead(true);
  auto again = M::CreateUnit(M::cArcher, 0, 0, 1);
  ASSERT_EQ(again.get(), gone.get());
  BuildingFoundation::MakeThis(made.get());
  EXPECT_FALSE(again->OrderExist(Order::FIRE));
  EXPECT_EQ(BuildingFoundation::OnlineOwnerUnit.get(), nullptr);
}

}  // namespace
