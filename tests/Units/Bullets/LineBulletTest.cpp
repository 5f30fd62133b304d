/*
 * Fires single bullets by code and distance and checks the path, the flight and the picture that
 * result. shoot() places one gunner, launches from it and hands back the bullet; the tests then
 * run a tick before they read path, bulletIndex or the image. They compare the points passed with
 * the spacing of the kind, and follow one pooled arrow into a second flight.
 */
#include "Units/Bullets/LineBullet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Primitives/Bullet.h"
#include "Units/Bullets/BulletWorld.h"
#include "platform/Image.h"

namespace {

class LineBulletTest : public BulletWorld {
 protected:
  LineBullet& shoot(int32_t code, double x, double y, double tx, double ty) {
    if (!gunner) gunner = &place("gunner", 700, 700, 2);
    auto* bullet = Bullet::Launch(code, *gunner, {x, y}, {tx, ty});
    EXPECT_NE(bullet, nullptr);
    return static_cast<LineBullet&>(*bullet);
  }

  TestUnit* gunner = nullptr;
};

TEST_F(LineBulletTest, PathLengthAndFirstPointShownByKindAndDistance) {
  // Points are the distance over the kind's spacing, rounded up: an archer's arrow has 15 pixels
  // per point, so 90 gives 6 and 100 (6.67) gives 7. That arrow starts at point 0 at 90 and at
  // point 4 from 100.
  const struct {
    int32_t code;
    double distance;
    std::size_t points;
    int32_t first;
  } cases[] = {
      {MemoryManager::cArcherLineBullet, 0, 0, 0},   {MemoryManager::cArcherLineBullet, 90, 6, 0},
      {MemoryManager::cArcherLineBullet, 100, 7, 4}, {MemoryManager::cArcherLineBullet, 300, 20, 4},
      {MemoryManager::cBerserkDsk, 60, 4, 0},        {MemoryManager::cCatapultCore, 300, 15, 4},
      {MemoryManager::cBullet80mm, 36, 3, 4},        {MemoryManager::cBullet80mm, 120, 10, 4},
      {MemoryManager::cFireBall, 100, 10, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " at " + std::to_string(c.distance));
    LineBullet& bullet = shoot(c.code, 100, 100, 100 + c.distance, 100);
    ticks(1);
    EXPECT_EQ(bullet.path.size(), c.points);
    EXPECT_EQ(bullet.bulletIndex, c.first);
  }
}

TEST_F(LineBulletTest, LevelShotArcsUpwardsAndVerticalShotDoesNot) {
  LineBullet& level = shoot(MemoryManager::cArcherLineBullet, 100, 300, 250, 300);
  LineBullet& left = shoot(MemoryManager::cArcherLineBullet, 250, 300, 100, 300);
  LineBullet& vertical = shoot(MemoryManager::cArcherLineBullet, 100, 100, 100, 250);
  ticks(1);
  ASSERT_EQ(level.path.size(), 10u);
  // Point 5 of the 15-pixel steps lies at 100 + 75 = 175. Screen y grows downwards, so 285 is 15
  // pixels above the line of fire.
  EXPECT_NEAR(level.path[5].y, 285, 1e-9);
  EXPECT_NEAR(level.path[5].x, 175, 1e-9);
  ASSERT_EQ(left.path.size(), 10u);
  EXPECT_NEAR(left.path[5].y, 285, 1e-9);
  for (const myPoint& point : vertical.path) EXPECT_NEAR(point.x, 100, 1e-9);
}

TEST_F(LineBulletTest, ArrowFliesOnePointPerStepTickAndVanishesOnArrival) {
  LineBullet& arrow = shoot(MemoryManager::cArcherLineBullet, 100, 100, 400, 100);
  ticks(1);
  std::vector<double> shown;
  int ticksToArrival = 0;
  while (inTopLayer(arrow) && ticksToArrival < 200) {
    const double before = arrow.x();
    ticks(1);
    ++ticksToArrival;
    if (arrow.x() != before) shown.push_back(arrow.x());
  }
  // Of the 20 points, indexes 4 to 19 are shown: 100 + 4 * 15 = 160 up to 100 + 19 * 15 = 385.
  ASSERT_EQ(shown.size(), 16u);
  EXPECT_NEAR(shown.front(), 160, 1e-9);
  EXPECT_NEAR(shown.back(), 385, 1e-9);
  // 16 step ticks of 5 to fly, one more to arrive; the first step tick is tick 5 of its counter.
  EXPECT_EQ(ticksToArrival, 84);
  EXPECT_FALSE(arrow.OrderExist(Order::EXPLOSION));
}

TEST_F(LineBulletTest, PooledArrowFliesItsNewPathFromTheStart) {
  LineBullet& first = shoot(MemoryManager::cArcherLineBullet, 100, 100, 400, 100);
  ticks(100);
  ASSERT_FALSE(inTopLayer(first));
  LineBullet& again = shoot(MemoryManager::cArcherLineBullet, 100, 200, 190, 200);
  // Unless the pool hands out the same object, the checks below say nothing about leftovers of the
  // first flight.
  ASSERT_EQ(&again, &first);
  ticks(1);
  EXPECT_EQ(again.path.size(), 6u);
  EXPECT_EQ(again.bulletIndex, 0);
  while (again.bulletIndex == 0) ticks(1);
  EXPECT_EQ(again.x(), 100) << "the first point shown is the fire point";
  EXPECT_EQ(again.y(), 200);
}

TEST_F(LineBulletTest, ArrowPictureTurnsToTheShot) {
  LineBullet& arrow = shoot(MemoryManager::cArcherLineBullet, 100, 100, 100, 300);
  ticks(1);
  ASSERT_TRUE(arrow.image());
  EXPECT_NEAR(arrow.image()->rotation(), std::acos(-1.0) / 2, 1e-9);
  EXPECT_DOUBLE_EQ(arrow.image()->scaleX(), 0.1);
}

}  // namespace
