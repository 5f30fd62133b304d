#include "Units/WorkerUnit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Engine/Panel/InformPanel.h"
#include "Engine/mySeparateImage.h"
#include "Units/Humans/Peasant.h"
#include "Units/Nature/EconomyWorld.h"
#include "Units/Necr/Worker.h"
#include "platform/Log.h"

namespace {

using M = MemoryManager;
using W = WorkerUnit;

class WorkerUnitTest : public EconomyWorld {
 protected:
  void SetUp() override {
    EconomyWorld::SetUp();
    loadMap();
  }
  void TearDown() override {
    myUnit::PlayOnline = false;
    EconomyWorld::TearDown();
  }

  static double gold() { return InformPanel::GetResource(1, InformPanel::PGold); }
  static double wood() { return InformPanel::GetResource(1, InformPanel::PWood); }
  static std::optional<Order> orderOf(const myUnit& unit, int32_t code) {
    for (int slot = 0; slot < OrderList::SlotCount; ++slot) {
      std::optional<Order> order = unit.orderList.GetOrder(slot);
      if (order && order->_type == code) return order;
    }
    return std::nullopt;
  }
  static const myUnit* targetOf(const myUnit& unit, int32_t code = Order::FIRE) {
    std::optional<Order> order = orderOf(unit, code);
    return order ? order->_atom.get() : nullptr;
  }
};

TEST_F(WorkerUnitTest, AGoldTripCreditsTenGoldAtTheCastleNearestTheMine) {
  TestCastle& nearWorker = castle(M::cCastl, 96, 96);
  TestCastle& nearMine = castle(M::cCastl, 544, 544);
  Miner& goldMine = mine(450, 300);
  W& peasant = worker(M::cPeasant, 150, 300);
  peasant.AddOrderUser(&goldMine, Order::FIRE);
  EXPECT_EQ(peasant.workTarget, W::cGOLD);
  EXPECT_EQ(peasant.miner.get(), &goldMine);

  ASSERT_GE(tickUntil([&] { return peasant.gold > 0; }), 0);
  EXPECT_EQ(peasant.gold, W::goldPerFire);
  EXPECT_TRUE(peasant.OrderExist(Order::HOMETIBERIUM));
  EXPECT_EQ(peasant.home.get(), &nearMine);
  EXPECT_EQ(peasant.imageRun, peasant.rung);

  ASSERT_GE(tickUntil([&] { return gold() > 0; }), 0);
  EXPECT_EQ(gold(), 10);
  EXPECT_EQ(peasant.gold, 0);
  EXPECT_LT(peasant.LengtTo(nearMine), peasant.MinDistanceToLoad());
  EXPECT_EQ(peasant.imageRun, peasant.run);
  // And back to the same mine.
  EXPECT_EQ(targetOf(peasant), &goldMine);
  EXPECT_EQ(wood(), 0);
  (void)nearWorker;
}

TEST_F(WorkerUnitTest, AWoodTripTakesSixStrokesForThirtyWood) {
  castle(M::cCastl, 96, 96);
  Tiberium& tree = fullTree(300, 300);
  W& peasant = worker(M::cPeasant, 250, 250);
  peasant.AddOrderUser(&tree, Order::FIRE, tree.GetCenterPoint());
  EXPECT_EQ(peasant.workTarget, W::cWOOD);
  EXPECT_EQ(tree.busy.get(), &peasant);

  std::vector<int32_t> loads;
  ASSERT_GE(tickUntil([&] {
              if (loads.empty() || loads.back() != peasant.wood) loads.push_back(peasant.wood);
              return peasant.OrderExist(Order::HOMETIBERIUM);
            }),
            0);
  EXPECT_EQ(loads, (std::vector<int32_t>{0, 5, 10, 15, 20, 25, 30}));
  EXPECT_EQ(tree.tiberiumHealth, kStages - 6);
  EXPECT_EQ(tree.busy.get(), nullptr);
  EXPECT_EQ(peasant.imageRun, peasant.runw);

  ASSERT_GE(tickUntil([&] { return wood() > 0; }), 0);
  EXPECT_EQ(wood(), 30);
  EXPECT_EQ(peasant.wood, 0);
  EXPECT_TRUE(peasant.OrderExist(Order::FINDTIBERIUM));
}

}  // namespace
