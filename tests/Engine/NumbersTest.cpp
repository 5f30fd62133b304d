/*
 * Checks two numeric helpers: a table of edge values goes through the double to int32_t
 * conversion, and the tick test is tried on multiples, near misses, negative ticks and periods of
 * zero or less.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Engine/Numbers.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct IntCase {
  double value;
  int32_t expected;
};

}  // namespace

TEST(NumbersTest, SaturatingIntCutsTowardsZeroAndStaysInRange) {
  // A fraction is dropped, not rounded, so 2147483646.9 still gives 2147483646; from 2147483647.0
  // upwards the result stays at kMax. NaN lies on neither side of the range and gives 0.
  const IntCase cases[] = {
      {0.0, 0},
      {31.9, 31},
      {-0.9, 0},
      {-10.5, -10},
      {2147483646.9, 2147483646},
      {2147483647.0, kMax},
      {2147483647.5, kMax},
      {3e9, kMax},
      {-2147483648.0, kMin},
      {-2147483648.9, kMin},
      {-3e9, kMin},
      {kInf, kMax},
      {-kInf, kMin},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const IntCase& c : cases) EXPECT_EQ(saturatingInt(c.value), c.expected) << c.value;
}

TEST(NumbersTest, EveryNTicksRunsOnMultiplesOfThePeriod) {
  EXPECT_TRUE(everyNTicks(0, 3));
  EXPECT_FALSE(everyNTicks(1, 3));
  EXPECT_FALSE(everyNTicks(2, 3));
  EXPECT_TRUE(everyNTicks(6, 3));
  EXPECT_TRUE(everyNTicks(-3, 3));
  EXPECT_TRUE(everyNTicks(150, 150));
  EXPECT_FALSE(everyNTicks(151, 150));
}

TEST(NumbersTest, EveryNTicksTreatsAPeriodOfZeroOrLessAsOne) {
  for (int64_t tick : {0, 1, 7, -5}) {
    EXPECT_TRUE(everyNTicks(tick, 0)) << tick;
    EXPECT_TRUE(everyNTicks(tick, -4)) << tick;
    // The smallest int64_t has no positive counterpart, so negating it to get a usable period
    // would overflow.
    EXPECT_TRUE(everyNTicks(tick, std::numeric_limits<int64_t>::min())) << tick;
  }
}
