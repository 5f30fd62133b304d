#include "Primitives/BuildingFoundation.h"

#include <gtest/gtest.h>

#include <memory>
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

class BuildingFoundationTest : public EconomyWorld {
 protected:
  // The footprint for a building type that the worker puts at its own position.
  BuildingFoundation& footprint(int32_t code, double x, double y) {
    auto made = M::CreateUnit(M::cBuildingFoundation, 0, 0, 1, std::to_string(code));
    worker->setPosition(x, y);
    worker->AddObjectToScene(made, 0, 0);
    return dynamic_cast<BuildingFoundation&>(*made);
  }
  void stand(int32_t code, int32_t column, int32_t row) {
    world->AddObject(std::make_shared<Standing>(code, column, row));
  }
  static std::vector<Look> all(Look look) { return std::vector<Look>(12, look); }
  static std::vector<Look> looks(const BuildingFoundation& shown) {
    return {shown.looks().begin(), shown.looks().end()};
  }
  // The looks with the offsets' cells at `marked` shown as `look` and all others as `rest`.
  static std::vector<Look> with(std::vector<std::pair<int32_t, int32_t>> marked, Look look,
                                Look rest) {
    std::vector<Look> result;
    for (const auto& cell : BuildingFoundation::kCells) {
      const bool hit =
          std::find(marked.begin(), marked.end(), std::pair{cell.column, cell.row}) != marked.end();
      result.push_back(hit ? look : rest);
    }
    return result;
  }

  std::shared_ptr<TestUnit> worker = makeTestUnit("worker", M::cPeasant, WARWorld::LAYER1, 0, 0, 1);
};

TEST_F(BuildingFoundationTest, AFootprintIsAMarkerOfTwelveCellPictures) {
  loadMap();
  BuildingFoundation& shown = footprint(M::cFarm, 64, 64);
  EXPECT_EQ(shown.toString(), M::cBuildingFoundation);
  EXPECT_EQ(shown.GetLayer(), WARWorld::LAYER0);
  EXPECT_EQ(shown.parent(),
            static_cast<platform::DisplayObjectContainer*>(world->layerOf(WARWorld::LAYER0)));
  EXPECT_EQ(shown.ownerUnit.get(), worker.get());
  EXPECT_FALSE(shown.m_ready());
  EXPECT_FALSE(shown.water());
  EXPECT_EQ(shown.numChildren(), 12);
  EXPECT_EQ(shown.GetCenterPoint(), myPoint(128, 128));
  EXPECT_TRUE(shown.canBuild());
  EXPECT_EQ(looks(shown), all(Look::Green));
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
      {"a rock in each corner is never tested", {{2, 2}, {5, 2}, {2, 5}, {5, 5}}, {}},
      {"two rocks", {{2, 3}, {5, 4}}, {{0, 1}, {3, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box.assign(20, std::string(20, '.'));
    for (auto [column, row] : c.rocks) box[row][column] = 'b';
    loadMap();
    BuildingFoundation& shown = footprint(M::cFarm, 64, 64);
    EXPECT_EQ(looks(shown), with(c.red, Look::Red, Look::Green));
    EXPECT_EQ(shown.canBuild(), c.red.empty());
    shown.setDead(true);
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
  EXPECT_EQ(looks(shown), with({{2, 3}}, Look::Red, Look::Green));
  EXPECT_FALSE(shown.canBuild());
}

TEST_F(BuildingFoundationTest, DraggingTestsTheCellUnderEachPicturesCorner) {
  box[3][4] = 'b';
  loadMap();
  BuildingFoundation& shown = footprint(M::cFarm, 64, 64);
  EXPECT_EQ(looks(shown), with({{2, 1}}, Look::Red, Look::Green));
  // The drag's touch began on a picture, which must stay to pass its next moves on.
  const std::weak_ptr<const void> grabbed = shown.getChildAt(0)->watch();
  platform::Touch touch(1);
  touch.setPosition(100, 100);
  touch.setPosition(140, 80);  // 40 right and 20 up: the footprint stands at (104, 44)
  shown.OnMoved(touch);
  EXPECT_EQ(shown.x(), 104);
  EXPECT_EQ(shown.y(), 44);
  EXPECT_FALSE(grabbed.expired());
  EXPECT_EQ(shown.numChildren(), 12);
  // Cell (4, 3) lies under the picture of offset (1, 2), whose corner is at (136, 108).
  EXPECT_EQ(looks(shown), with({{1, 2}}, Look::Red, Look::Green));
}

// Water cells are land rock; the shipyard's footprint stands at cell (2, 2).
TEST_F(BuildingFoundationTest, AShipyardNeedsTwoFreeWaterCellsAndThreeFreeLandCells) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> water;
    bool canBuild;
  };
  const std::vector<Case> cases = {
      {"two water cells", {{2, 3}, {2, 4}}, true},
      {"one water cell", {{2, 3}}, false},
      {"no water", {}, false},
  };
  for (int32_t code : {M::cShipyard, M::cNshipyard}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      box.assign(20, std::string(20, '.'));
      for (auto [column, row] : c.water) box[row][column] = 'c';
      // Rock beside the water is free on neither grid.
      box[3][3] = 'b';
      loadMap();
      BuildingFoundation& shown = footprint(code, 64, 64);
      EXPECT_TRUE(shown.water());
      EXPECT_EQ(shown.canBuild(), c.canBuild);
      if (c.canBuild) {
        EXPECT_EQ(looks(shown), with({{0, 1}, {0, 2}}, Look::Water, Look::Green));
      } else {
        EXPECT_EQ(looks(shown), all(Look::Red));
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
  EXPECT_EQ(fire->_point, myPoint(128, 128));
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
