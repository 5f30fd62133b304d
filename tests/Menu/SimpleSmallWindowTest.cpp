/*
 * The message strip is stepped tick by tick through holding, sliding up, hidden and sliding down.
 * The first message appears in place, later ones slide in from above, and a message arriving
 * meanwhile replaces the text without restarting the movement.
 */
#include "Menu/SimpleSmallWindow.h"

#include <gtest/gtest.h>

#include "Engine/Game.h"
#include "platform/Timer.h"
#include "support/FreshStatics.h"

namespace {

class SimpleSmallWindowTest : public FreshStatics {
 protected:
  void ticks(int count) {
    for (int i = 0; i < count; ++i) platform::Timer::advance(SimpleSmallWindow::TickMs);
  }

  SimpleSmallWindow strip;
};

TEST_F(SimpleSmallWindowTest, HoldsTheFirstMessageAtOnceThenSlidesOut) {
  EXPECT_FALSE(strip.visible());
  strip.Message("hello strip");
  EXPECT_TRUE(strip.visible());
  EXPECT_EQ(Game::ChatLog().back(), "hello strip");
  ticks(1);
  EXPECT_EQ(strip.state(), SimpleSmallWindow::Holding);
  // Still holding after 31 ticks; the 32nd starts the slide and the 33rd moves the strip by 6, so
  // reaching -160 takes 27 moves.
  ticks(30);
  EXPECT_EQ(strip.state(), SimpleSmallWindow::Holding);
  ticks(1);
  EXPECT_EQ(strip.state(), SimpleSmallWindow::SlidingUp);
  ticks(1);
  EXPECT_EQ(strip.y(), -6);
  ticks(200);
  EXPECT_EQ(strip.state(), SimpleSmallWindow::Hidden);
  EXPECT_FALSE(strip.visible());
  EXPECT_LE(strip.y(), -160);
}

TEST_F(SimpleSmallWindowTest, ALaterMessageSlidesDownAndOneWhileShownKeepsTheCourse) {
  strip.Message("first");
  ticks(300);
  ASSERT_EQ(strip.state(), SimpleSmallWindow::Hidden);
  const double top = strip.y();
  strip.Message("second");
  EXPECT_EQ(strip.state(), SimpleSmallWindow::SlidingDown);
  ticks(1);
  EXPECT_EQ(strip.y(), top + 6);
  strip.Message("third");
  EXPECT_EQ(strip.state(), SimpleSmallWindow::SlidingDown);
  EXPECT_EQ(strip.text(), "third");
  // Enough ticks to reach 0, yet too few to use up the hold.
  ticks(30);
  EXPECT_EQ(strip.state(), SimpleSmallWindow::Holding);
  EXPECT_EQ(strip.y(), 0);
}

}  // namespace
