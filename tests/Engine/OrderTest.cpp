/*
 * Checks the defaults of an order record: no point, not from the net and zero ticks unless given,
 * and an empty record when built without arguments.
 */
#include <gtest/gtest.h>

#include "Engine/Order.h"

TEST(OrderTest, ANewOrderIsLocalWithATickFieldOfZero) {
  const Order plain(nullptr, Order::MOVE);
  EXPECT_EQ(plain._atom, UnitHandle());
  EXPECT_FALSE(plain._point);
  EXPECT_FALSE(plain.Net);
  EXPECT_EQ(plain.ticks, 0);

  const Order withPoint(nullptr, Order::MOVE, myPoint(3, 4));
  EXPECT_EQ(withPoint._point, myPoint(3, 4));
  EXPECT_FALSE(withPoint.Net);
  EXPECT_EQ(withPoint.ticks, 0);

  // The fourth argument alone turns Net on.
  EXPECT_TRUE(Order(nullptr, Order::SERV_SETNEWID, myPoint(1, 2), true).Net);
}

TEST(OrderTest, TheRecordOfNoOrderIsEmpty) {
  const Order none;
  EXPECT_EQ(none._type, Order::NOTHING);
  EXPECT_EQ(none._atom, UnitHandle());
  EXPECT_FALSE(none._point);
}
