/*
 * Exercises a list of orders with a fixed number of slots by adding, replacing, removing, reading
 * and walking them. An order's code is its key: adding a queued code replaces the earlier order,
 * and a new order takes the lowest free slot. Two lengths are told apart: ArrayLength is the
 * stretch up to the last occupied slot, gaps included, while RealOrderLength counts the occupied
 * slots. The walk hands each order to a handler that may change the list meanwhile, and the
 * handler's result decides whether the order stays.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

#include "Engine/OrderList.h"

namespace {

// Distinct unit identities. The list never reads a unit, so none has to exist.
UnitHandle unit(int n) {
  // Only the addresses are used. The array is static, so the same number gives the same identity
  // on each call, which the comparisons of _atom rely on; n must stay below 16.
  static char places[16];
  return UnitHandle(reinterpret_cast<myUnit*>(&places[n]), 0);
}

// Seven different codes.
const int32_t kCodes[OrderList::SlotCount] = {Order::MOVE,  Order::FIRE,   Order::BUNKER,
                                              Order::DEAD,  Order::REPAIR, Order::TIMER,
                                              Order::FROZEN};

class OrderListTest : public testing::Test {
 protected:
  // Without a point argument the order still carries a default myPoint; an order with no point at
  // all has to be built with std::nullopt.
  void add(int32_t code, int who = 0, myPoint point = {}) {
    list.AddOrder(Order(unit(who), code, point));
  }
  // An empty slot and a position out of range both read as NOTHING, so a test can compare codes
  // without unwrapping the optional.
  int32_t codeAt(int position) const {
    const auto order = list.GetOrder(position);
    return order ? order->_type : Order::NOTHING;
  }
  void fill() {
    // Each slot gets its own unit and point, so a mix-up between slots shows: slot 4 holds REPAIR
    // for unit 4 at (40, 80).
    for (int i = 0; i < OrderList::SlotCount; ++i) add(kCodes[i], i, {i * 10.0, i * 20.0});
  }

  OrderList list;
};

}  // namespace

TEST_F(OrderListTest, SevenCodesFillTheListAndAnEighthIsDropped) {
  fill();
  EXPECT_EQ(list.RealOrderLength(), 7);
  // SELL is not among the seven codes, so it would need a slot of its own and there is none left.
  add(Order::SELL);
  EXPECT_FALSE(list.OrderExist(Order::SELL));
  for (int i = 0; i < OrderList::SlotCount; ++i) EXPECT_EQ(codeAt(i), kCodes[i]);
}

TEST_F(OrderListTest, AnOrderOfAQueuedCodeReplacesItEvenWhenTheListIsFull) {
  fill();
  // REPAIR sits in slot 4. Replacing it frees that slot first, which then is the only free one, so
  // the new order lands there again.
  add(Order::REPAIR, 9, {1, 2});
  EXPECT_EQ(list.RealOrderLength(), 7);
  const auto order = list.GetOrder(4);
  ASSERT_TRUE(order);
  EXPECT_EQ(order->_type, Order::REPAIR);
  EXPECT_EQ(order->_atom, unit(9));
  EXPECT_EQ(order->_point, myPoint(1, 2));
}

TEST_F(OrderListTest, AReplacedOrderMovesToTheLowestFreeSlot) {
  add(Order::MOVE);
  add(Order::FIRE);
  // This leaves FIRE in slot 1 and slot 0 free. Adding FIRE again drops the old one and takes slot
  // 0, so the stretch shrinks from 2 to 1.
  list.RemoveOrder(Order::MOVE);
  add(Order::FIRE);
  EXPECT_EQ(codeAt(0), Order::FIRE);
  EXPECT_EQ(list.ArrayLength(), 1);
  EXPECT_EQ(list.RealOrderLength(), 1);
}

TEST_F(OrderListTest, BothNamesOfTheDetourCodeShareOneSlot) {
  EXPECT_EQ(Order::MOVEAROUND, Order::MOVEAROUND2);
  add(Order::MOVEAROUND, 0, {1, 1});
  add(Order::MOVEAROUND2, 0, {2, 2});
  EXPECT_EQ(list.RealOrderLength(), 1);
  EXPECT_EQ(list.GetOrder(0)->_point, myPoint(2, 2));
}

TEST_F(OrderListTest, RemovingByPositionLeavesAGapInTheStretch) {
  add(Order::MOVE);
  add(Order::FIRE);
  add(Order::DONE);
  list.RemoveOrderByIndex(0);
  // DONE still stands in slot 2, so the stretch stays 3 although only two orders are left.
  EXPECT_EQ(list.ArrayLength(), 3);
  EXPECT_EQ(list.RealOrderLength(), 2);
  EXPECT_FALSE(list.GetOrder(0));
  EXPECT_FALSE(list.OrderExist(Order::MOVE));
}

TEST_F(OrderListTest, PositionsOutsideTheSlotsHoldNothing) {
  fill();
  EXPECT_FALSE(list.GetOrder(-1));
  EXPECT_FALSE(list.GetOrder(7));
  list.RemoveOrderByIndex(-1);
  list.RemoveOrderByIndex(7);
  EXPECT_EQ(list.RealOrderLength(), 7);
}

TEST_F(OrderListTest, ReadingHandsOutIndependentCopies) {
  add(Order::MOVE, 1, {5, 6});
  list.AddOrder(Order(unit(2), Order::FIRE, std::nullopt, true));
  auto first = list.GetOrder(0);
  const auto second = list.GetOrder(1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->_type, Order::MOVE);
  EXPECT_EQ(second->_type, Order::FIRE);
  EXPECT_TRUE(second->Net);
  EXPECT_FALSE(second->_point);
  EXPECT_EQ(second->ticks, 0);

  // Changes to the copy must not reach the list; the slot is read again below to prove it.
  first->_point = myPoint(99, 99);
  first->_type = Order::SELL;
  EXPECT_EQ(list.GetOrder(0)->_point, myPoint(5, 6));
  EXPECT_EQ(codeAt(0), Order::MOVE);
}

TEST_F(OrderListTest, RemovingTheLastSlotsLeavesTheOthersUntouched) {
  fill();
  // One slot is freed by position and one by code. With 5 and 6 empty the stretch ends after slot
  // 4, and both ways must shorten it alike.
  list.RemoveOrderByIndex(5);
  list.RemoveOrder(kCodes[6]);
  EXPECT_EQ(list.ArrayLength(), 5);
  for (int i = 0; i < 5; ++i) {
    const auto order = list.GetOrder(i);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->_atom, unit(i));
    EXPECT_EQ(order->_point, myPoint(i * 10.0, i * 20.0));
  }
}

TEST_F(OrderListTest, RemoveAllOrdersEmptiesTheList) {
  fill();
  list.RemoveAllOrders();
  EXPECT_EQ(list.ArrayLength(), 0);
  EXPECT_EQ(list.RealOrderLength(), 0);
  for (int32_t code : kCodes) EXPECT_FALSE(list.OrderExist(code));
}

TEST_F(OrderListTest, NothingIsNeverAnOrder) {
  add(Order::MOVE);
  add(Order::NOTHING);
  EXPECT_EQ(list.RealOrderLength(), 1);
  EXPECT_FALSE(list.OrderExist(Order::NOTHING));
  // A removal of NOTHING must not match a free slot or disturb the order that is there.
  list.RemoveOrder(Order::NOTHING);
  EXPECT_TRUE(list.OrderExist(Order::MOVE));
}

// The tick's walk.

TEST_F(OrderListTest, WalkRunsInSlotOrderAndFreesFinishedOrders) {
  add(Order::MOVE);
  add(Order::FIRE);
  add(Order::DONE);
  std::vector<int32_t> ran;
  list.RunOrders([&](Order& order) {
    ran.push_back(order._type);
    // True keeps an order and false frees its slot, so only FIRE survives this walk.
    return order._type == Order::FIRE;
  });
  EXPECT_EQ(ran, (std::vector<int32_t>{Order::MOVE, Order::FIRE, Order::DONE}));
  EXPECT_EQ(list.RealOrderLength(), 1);
  EXPECT_TRUE(list.OrderExist(Order::FIRE));
}

TEST_F(OrderListTest, AnOrderQueuedDuringTheWalkRunsAtOnceOnlyInsideTheStretch) {
  add(Order::MOVE);
  add(Order::STATE);
  add(Order::FIRE);
  list.RemoveOrder(Order::STATE);  // a gap at position 1, inside the stretch of 3
  std::vector<int32_t> ran;
  auto run = [&](Order& order) {
    ran.push_back(order._type);
    if (order._type == Order::MOVE) add(Order::DONE);   // takes the gap
    if (order._type == Order::FIRE) add(Order::TIMER);  // lands beyond the stretch
    return true;
  };
  list.RunOrders(run);
  EXPECT_EQ(ran, (std::vector<int32_t>{Order::MOVE, Order::DONE, Order::FIRE}));
  EXPECT_EQ(codeAt(3), Order::TIMER);

  // TIMER, in slot 3, was already queued when this walk starts, so the stretch is now 4 and it
  // gets its turn.
  ran.clear();
  list.RunOrders(run);
  EXPECT_EQ(ran, (std::vector<int32_t>{Order::MOVE, Order::DONE, Order::FIRE, Order::TIMER}));
}

TEST_F(OrderListTest, AHandlerThatQueuesItsOwnCodeAndFinishesKeepsTheNewOrder) {
  add(Order::FIRE);
  add(Order::MOVE, 1, {10, 10});
  list.RunOrders([&](Order& order) {
    // The new MOVE takes the slot of the one being handled. The handler then returns false for
    // MOVE, which must free only the order it was called with, not its successor in slot 1.
    if (order._type == Order::MOVE) add(Order::MOVE, 2, {20, 20});
    return order._type == Order::FIRE;
  });
  const auto move = list.GetOrder(1);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->_type, Order::MOVE);
  EXPECT_EQ(move->_atom, unit(2));
  EXPECT_EQ(move->_point, myPoint(20, 20));
}

TEST_F(OrderListTest, AHandlerThatEmptiesTheListEndsTheWalk) {
  add(Order::FIRE);
  add(Order::MOVE);
  add(Order::DONE);
  std::vector<int32_t> ran;
  list.RunOrders([&](Order& order) {
    ran.push_back(order._type);
    // The handler still returns true, which must not bring FIRE back into the emptied list, and
    // the two later orders must not run.
    list.RemoveAllOrders();
    return true;
  });
  EXPECT_EQ(ran, std::vector<int32_t>{Order::FIRE});
  EXPECT_EQ(list.RealOrderLength(), 0);
}

TEST_F(OrderListTest, ChangesToTheWalkedCopyAreNotStored) {
  add(Order::MOVE, 1, {3, 3});
  list.RunOrders([](Order& order) {
    // The handler works on a copy, so even a kept order retains its stored point; a lasting change
    // needs a new AddOrder.
    order._point = myPoint(8, 8);
    return true;
  });
  EXPECT_EQ(list.GetOrder(0)->_point, myPoint(3, 3));
}

// Codes that fall on one bit of the lookup mask (2, 66 and -62 modulo 64) and some that do not,
// added and removed at random: every lookup agrees with a look at each slot.
TEST_F(OrderListTest, LookupsAgreeWithTheSlotsThroughRandomChanges) {
  const int32_t codes[] = {Order::MOVE,  Order::DEAD,    -62,
                           Order::FIRE,  Order::HELP,    Order::FINDANDATTACK,
                           Order::TIMER, Order::RESTORE, Order::BUILD};
  // The fixed seed repeats the same sequence on each run, so a failing step number can be
  // reproduced.
  std::mt19937 random(5);
  for (int step = 0; step < 4000; ++step) {
    const int32_t code = codes[random() % std::size(codes)];
    switch (random() % 5) {
      case 0:
      case 1:
        add(code);
        break;
      case 2:
        list.RemoveOrder(code);
        break;
      case 3:
        list.RemoveOrderByIndex(static_cast<int>(random() % OrderList::SlotCount));
        break;
      default:
        // About one in twenty of these rounds empties the list first, so the walk also meets an
        // empty list. The handler otherwise drops about a third of the orders it is given.
        if (random() % 20 == 0) list.RemoveAllOrders();
        list.RunOrders([&](Order&) { return random() % 3 != 0; });
    }
    for (int32_t asked : codes) {
      bool held = false;
      // The scan reads the slots one by one through GetOrder and so gives an answer to hold
      // against OrderExist. Codes that share a mask bit are the hard case: removing one must not
      // hide another.
      for (int i = 0; i < OrderList::SlotCount; ++i) held = held || codeAt(i) == asked;
      ASSERT_EQ(list.OrderExist(asked), held) << "code " << asked << " at step " << step;
    }
  }
}
