/*
 * Checks the arithmetic of myPoint: the map cell a coordinate falls in, the distance between
 * points, the conversion from and to display points, and the text form. Cells are 32 pixels wide,
 * and fractions of a coordinate are kept until a cell is asked for.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Engine/myPoint.h"

namespace {

struct CellCase {
  double coordinate;
  int32_t cell;
};

}  // namespace

TEST(myPointTest, CellsCutTowardsZero) {
  // Cutting towards zero makes cell 0 reach from -31.9 to 31.9, where rounding down would put -10
  // in cell -1. 1e12 / 32 does not fit an int32_t and stops at its maximum.
  const CellCase cases[] = {
      {0, 0},    {31.9, 0}, {32, 1},
      {64.5, 2}, {-10, 0},  {-31.9, 0},
      {-32, -1}, {-40, -1}, {1e12, std::numeric_limits<int32_t>::max()},
  };
  for (const CellCase& c : cases) {
    EXPECT_EQ(myPoint(c.coordinate, 0).tX(), c.cell) << c.coordinate;
    EXPECT_EQ(myPoint(0, c.coordinate).tY(), c.cell) << c.coordinate;
  }
}

TEST(myPointTest, DistancesAreEuclideanAndSymmetric) {
  const myPoint origin = myPoint::newPoint(0, 0);
  const myPoint p = myPoint::newPoint(3, 4);
  EXPECT_EQ(myPoint::Length2P(origin, p), 5);
  EXPECT_EQ(myPoint::Length2P(p, p), 0);
  EXPECT_EQ(origin.LengthTo(p), p.LengthTo(origin));
  EXPECT_EQ(p.LengthToCoordiantes(0, 0), 5);

  // The differences are 18 and 15.625, so the distance is the root of 324 + 244.140625. Their
  // signs vanish in the squares, which is why both directions match exactly.
  const myPoint a(10.25, -3.5), b(-7.75, 12.125);
  EXPECT_EQ(a.LengthTo(b), b.LengthTo(a));
  EXPECT_DOUBLE_EQ(a.LengthTo(b), 23.83570064000637);
}

TEST(myPointTest, KeepsFractionsAndConvertsToDisplayPoints) {
  const myPoint p = myPoint::newPointP({12.75, -0.5});
  EXPECT_EQ(p, myPoint(12.75, -0.5));
  const platform::Point back = p.GetPoint();
  EXPECT_EQ(back.x, 12.75);
  EXPECT_EQ(back.y, -0.5);
}

TEST(myPointTest, TextNamesBothCoordinates) {
  EXPECT_EQ(myPoint(3, 4.5).toString(), " x = 3 y = 4.5");
  EXPECT_EQ(myPoint(-0.25, 100).toString(), " x = -0.25 y = 100");
}
