/*
 * Draws the same half-transparent group with two recording painters, first plain and then with a
 * blur filter. This painter cannot draw offscreen, so the blurred group must come out as the same
 * single draw, with equal corners and alpha.
 */
#include "platform/Painter.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/BlurFilter.h"
#include "platform/Quad.h"
#include "platform/Sprite.h"
#include "support/RecordingPainter.h"

namespace platform {
namespace {

TEST(PainterTest, APainterWithoutOffscreenPicturesDrawsABlurredObjectSharp) {
  auto group = std::make_shared<Sprite>();
  group->setPosition(10, 20);
  group->setAlpha(0.5);
  group->addChild(std::make_shared<Quad>(4, 4, 0xFF0000));
  RecordingPainter sharp, blurred;
  sharp.drawObject(*group);
  group->setFilter(std::make_shared<BlurFilter>(1, 1));
  blurred.drawObject(*group);
  ASSERT_EQ(blurred.draws.size(), 1u);
  ASSERT_EQ(sharp.draws.size(), 1u);
  for (int corner = 0; corner < 4; ++corner) {
    EXPECT_EQ(blurred.draws[0].target(corner).x, sharp.draws[0].target(corner).x);
    EXPECT_EQ(blurred.draws[0].target(corner).y, sharp.draws[0].target(corner).y);
  }
  EXPECT_EQ(blurred.draws[0].state.alpha, 0.5);
  // The group's alpha must not stay behind for the next object drawn.
  EXPECT_EQ(blurred.state().alpha, 1);
}

}  // namespace
}  // namespace platform
