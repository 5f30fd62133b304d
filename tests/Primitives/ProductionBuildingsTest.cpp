/*
 * Follows a unit from the request to the map: PanelMessage, called on the building or relayed by
 * the world, makes a product inside the building, which walks out over several ticks and then
 * joins the world's units. A request that meets a busy building waits in conveer. In a network
 * game nothing is made until a server answer brings the unit's index. The tests advance time by
 * hand, so each check holds for a given tick.
 */
#include "Primitives/ProductionBuildings.h"

#include <gtest/gtest.h>

#include <vector>

#include "Units/BuildingWorld.h"
#include "Units/MemoryManager.h"
#include "framework/CustomSocket.h"

namespace {

using M = MemoryManager;

class ProductionBuildingsTest : public BuildingWorld {
 protected:
  // The online flag and the sent orders live outside the fixture, so a test that went online would
  // otherwise leave the next one asking the server.
  void TearDown() override {
    myUnit::PlayOnline = false;
    CustomSocket::getInstance().clearSentOrders();
    BuildingWorld::TearDown();
  }

  ProductionBuildings& barracks(int32_t side = 1) {
    return ready<ProductionBuildings>(M::cBarrack, 300, 300, side);
  }
  // Ticks until the building has let out every product and has nothing waiting.
  void releaseAll(ProductionBuildings& building) {
    // Both conditions are needed, since conveer is already empty while the last product is still
    // on its way out. The limit of 600 turns a stuck building into a failed count instead of an
    // endless run.
    for (int i = 0; i < 600 && (building.ExitBusy() || !building.conveer.empty()); ++i) tick();
  }
  // The warriors in the world, in the order they entered it.
  std::vector<myUnit*> warriors() const {
    std::vector<myUnit*> found;
    for (myUnit* unit : world->unitList)
      if (unit->toString() == M::cWarrior) found.push_back(unit);
    return found;
  }
};

TEST_F(ProductionBuildingsTest, AProductWalksOutOfTheCastleToTheRallyPoint) {
  auto& castle = ready<ProductionBuildings>(M::cCastl, 300, 300);
  // A flag moved away: the unit comes out where the flag first stood and walks to it.
  castle.AddOrder(nullptr, Order::MOVE, myPoint(700, 700));
  tick();
  castle.PanelMessage(0, M::cWarrior, 1);
  myUnit* product = castle.product.get();
  ASSERT_NE(product, nullptr);
  EXPECT_TRUE(castle.Busy());
  tick();
  ASSERT_EQ(product->parent(), &castle);
  EXPECT_EQ(product->x(), 0);
  EXPECT_EQ(product->y(), 30);
  // The start need not be a multiple of 3, so the division further down rounds it down first: a
  // start at tick 7 gives (2 + 17) * 3 = 57. That is at most 51 ticks of walking, well under the
  // loop's 200.
  const int32_t start = castle.EventTime;
  int ticks = 0;
  while (product->parent() == &castle && ticks < 200) {
    tick();
    ++ticks;
  }
  // Sixteen steps and the release, each on a later multiple of the castle's period of 3.
  EXPECT_EQ(castle.EventTime, (start / 3 + 17) * 3);
  // Inside the castle the position was relative to it. Sixteen steps took it from (0, 30) to (-32,
  // 78), on average 2 left and 3 down a step, and the change of parent adds the castle's own
  // position.
  EXPECT_EQ(product->x(), castle.x() - 32);
  EXPECT_EQ(product->y(), castle.y() + 78);
  EXPECT_EQ(product->parent(), world->layerOf(WARWorld::LAYER1));
  EXPECT_EQ(product->ownerUnit.get(), &castle);
  std::optional<myPoint> goal;
  for (int slot = 0; slot < OrderList::SlotCount; ++slot) {
    const std::optional<Order> order = product->orderList.GetOrder(slot);
    if (order && order->_type == Order::MOVE) goal = order->_point;
  }
  ASSERT_TRUE(goal.has_value());
  // A free place on the ring of 50 around the flag's centre, a cell's half and the scatter off.
  EXPECT_LT(myPoint::Length2P(*goal, myPoint(710, 710)), 50 + 16 * 1.5 + 20 * 1.5);
  EXPECT_FALSE(castle.Busy());
  EXPECT_EQ(castle.product.get(), nullptr);
}

TEST_F(ProductionBuildingsTest, RequestsThatMeetABusyBuildingAreServedNewestFirst) {
  ProductionBuildings& building = barracks();
  building.PanelMessage(0, M::cWarrior, 1);
  tick();
  // The negative third argument comes back as the unit's ItemIndex, which tells the waiting
  // requests apart. conveer holds -501 then -502 and is served from the newest end.
  building.PanelMessage(0, M::cWarrior, -501);
  building.PanelMessage(0, M::cWarrior, -502);
  ASSERT_EQ(building.conveer.size(), 2u);
  releaseAll(building);
  const std::vector<myUnit*> out = warriors();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1]->ItemIndex(), -502);
  EXPECT_EQ(out[2]->ItemIndex(), -501);
}

TEST_F(ProductionBuildingsTest, TwoMessagesOnOneTickBothLeaveTheBuilding) {
  ProductionBuildings& building = barracks();
  building.PanelMessage(0, M::cWarrior, 1);
  building.PanelMessage(0, M::cWarrior, 1);
  // No tick passes between the messages: the first takes the building at once, so just the second
  // has to wait.
  EXPECT_EQ(building.conveer.size(), 1u);
  releaseAll(building);
  EXPECT_EQ(warriors().size(), 2u);
}

TEST_F(ProductionBuildingsTest, AProductInsideADestroyedBuildingGivesItsArmyRoomBack) {
  ProductionBuildings& building = barracks(2);
  building.PanelMessage(0, M::cWarrior, 2);
  tick();
  myUnit* product = building.product.get();
  ASSERT_NE(product, nullptr);
  // Read after the product was made, so this figure already includes its place; losing the product
  // must take exactly one off.
  const double used = resource(2, InformPanel::PUnits);
  // With one point of health left, a single hit brings the building down while the product is
  // still inside.
  building.SetCurrentHealth(1);
  building.DamageDistance(M::cWarrior, 0);
  tick();
  ASSERT_TRUE(building.Dead());
  EXPECT_TRUE(product->Dead());
  EXPECT_EQ(product->parent(), nullptr);
  EXPECT_EQ(resource(2, InformPanel::PUnits), used - 1);
  EXPECT_TRUE(warriors().empty());
}

TEST_F(ProductionBuildingsTest, ARestoredExitOrderWithoutAProductEndsAndFreesTheBuilding) {
  ProductionBuildings& building = barracks();
  // With no product to move, each stage has to end by itself; an order that stayed could hold the
  // exit busy and keep the request after the loop waiting.
  for (int32_t code :
       {Order::WARFACTORY_CREATEUNIT, Order::WARFACTORY_MAKE, Order::WARFACTORY_CLOSEDOR}) {
    building.AddOrder(nullptr, code);
    tick(3);
    EXPECT_FALSE(building.OrderExist(code)) << code;
    EXPECT_FALSE(building.ExitBusy()) << code;
  }
  building.PanelMessage(0, M::cWarrior, 1);
  releaseAll(building);
  EXPECT_EQ(warriors().size(), 1u);
}

TEST_F(ProductionBuildingsTest, ANetworkGameMakesTheUnitOnlyWithTheServersIndex) {
  ProductionBuildings& building = barracks();
  myUnit::PlayOnline = true;
  // Counts the requests for a new index sent since the list was last cleared.
  auto asked = [] {
    int n = 0;
    for (const auto& sent : CustomSocket::getInstance().sentOrders())
      n += sent.order._type == Order::SERV_GETNEWID;
    return n;
  };
  CustomSocket::getInstance().clearSentOrders();
  building.PanelMessage(0, M::cWarrior, 1);
  EXPECT_EQ(building.product.get(), nullptr);
  EXPECT_EQ(asked(), 1);
  // An answer for a type this building did not ask for is refused.
  building.AddServerOrder(nullptr, Order::SERV_SETNEWID, myPoint(-700, M::cKnight));
  EXPECT_FALSE(building.OrderExist(Order::SERV_SETNEWID));
  EXPECT_TRUE(building.conveer.empty());
  building.AddServerOrder(nullptr, Order::SERV_SETNEWID, myPoint(-700, M::cWarrior));
  tick();
  ASSERT_NE(building.product.get(), nullptr);
  EXPECT_EQ(building.product.get()->ItemIndex(), -700);
  // Busy or not, a further message asks the server.
  building.PanelMessage(0, M::cWarrior, 1);
  EXPECT_TRUE(building.conveer.empty());
  EXPECT_EQ(asked(), 2);
  // The unit with index -700 is still in the building, so this answer has to wait its turn and
  // comes out second.
  building.AddServerOrder(nullptr, Order::SERV_SETNEWID, myPoint(-701, M::cWarrior));
  releaseAll(building);
  const std::vector<myUnit*> out = warriors();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1]->ItemIndex(), -701);
}

TEST_F(ProductionBuildingsTest, TheWorldRelaysProductionCommandsByBuildingIndex) {
  ProductionBuildings& building = barracks(2);
  // The relay needs both the code -1 and the index of a building: the first call lacks the
  // building, the second has another code, and the third has both.
  EXPECT_FALSE(world->PanelMessage(-1, M::cWarrior, 2, -900, -1));
  EXPECT_FALSE(world->PanelMessage(-300, M::cWarrior, 2, -900, building.ItemIndex()));
  EXPECT_TRUE(world->PanelMessage(-1, M::cWarrior, 2, -900, building.ItemIndex()));
  ASSERT_NE(building.product.get(), nullptr);
  EXPECT_EQ(building.product.get()->ItemIndex(), -900);
  // Ids 1 to 99 put a new building in placement mode.
  EXPECT_FALSE(world->PanelMessage(5, M::cFarm, 1, 100, -1));
  tick();
  ASSERT_EQ(count(M::cFarm), 1);
}

}  // namespace
