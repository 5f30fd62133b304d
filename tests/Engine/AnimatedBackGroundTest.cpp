/*
 * Checks a background that scrolls left without end. Copies of one picture stand in vertical
 * strips, one more than fit whole across the map, and each Update moves them 2 pixels. When the
 * shift, index(), reaches the picture's width, the leftmost strip goes to the right end of the
 * list and the shift returns to 0.
 */
#include "Engine/AnimatedBackGround.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Log.h"

namespace {

platform::Texture picture(double width, double height) {
  return platform::Texture::fromSize(width, height);
}

// The x of each strip, left to right as the list holds them.
std::vector<double> stripXs(const AnimatedBackGround& background) {
  // An empty strip gives -1, but in the odd width test -1 is a real position.
  std::vector<double> xs;
  for (const AnimatedBackGround::Strip& strip : background.strips())
    xs.push_back(strip.empty() ? -1 : strip.front()->x());
  return xs;
}

void tick(AnimatedBackGround& background, int ticks) {
  for (int i = 0; i < ticks; ++i) background.Update();
}

TEST(AnimatedBackGroundTest, StripsCoverTheMapAndTheLeftOneComesBackOnTheRight) {
  AnimatedBackGround background(2048, 600, picture(256, 256));
  ASSERT_EQ(background.strips().size(), 9u);
  // 600 pixels hold two whole pictures; the band below them stays uncovered.
  EXPECT_EQ(background.numChildren(), 18);
  const auto& first = background.strips().front();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[1]->y(), 256);
  EXPECT_EQ(background.getChildAt(1), first[1].get()) << "added strip by strip";
  const platform::Image* leftmost = first.front().get();

  tick(background, 1);
  EXPECT_EQ(leftmost->x(), -2);
  EXPECT_EQ(background.index(), 2);
  // After 127 ticks the shift is 254, two short of the width; tick 128 makes it 256, and the strip
  // moves to 8 * 256 = 2048.
  tick(background, 126);
  EXPECT_EQ(leftmost->x(), -254);
  EXPECT_EQ(background.strips().front().front().get(), leftmost);
  tick(background, 1);
  EXPECT_EQ(leftmost->x(), 2048);
  EXPECT_EQ(background.strips().back().front().get(), leftmost);
  EXPECT_EQ(background.strips().back()[1]->x(), 2048);
  EXPECT_EQ(background.index(), 0);
  EXPECT_EQ(stripXs(background),
            (std::vector<double>{0, 256, 512, 768, 1024, 1280, 1536, 1792, 2048}));
  EXPECT_EQ(background.numChildren(), 18) << "nothing is made or freed while it runs";
  // The strip beyond the right edge neither shows nor widens the map.
  EXPECT_EQ(background.getBounds(&background), (platform::Rectangle{0, 0, 2048, 512}));
}

TEST(AnimatedBackGroundTest, AMapWidthThatIsNoMultipleLeavesAGapOnTheRightForATick) {
  AnimatedBackGround background(2100, 256, picture(256, 256));
  ASSERT_EQ(background.strips().size(), 9u);
  // Nine strips span 2304. Their right end drops below 2100 after tick 102 and is at 2050 by tick
  // 127; the strip recycled to 2048 then covers up to 2304 again.
  tick(background, 127);
  EXPECT_EQ(stripXs(background).back() + 256, 2050);
  tick(background, 1);
  EXPECT_EQ(stripXs(background).back() + 256, 2304);
}

TEST(AnimatedBackGroundTest, AnOddWidthLeavesAPixelBetweenTheRecycledStripAndItsNeighbour) {
  AnimatedBackGround background(510, 255, picture(255, 255));
  ASSERT_EQ(background.strips().size(), 3u);
  // The shift first passes 255 at tick 128, as 256. The strip from 510 is then at 254 and ends at
  // 509, while the recycled one goes to 2 * 255 = 510.
  tick(background, 128);
  const std::vector<double> xs = stripXs(background);
  EXPECT_EQ(xs, (std::vector<double>{-1, 254, 510}));
  EXPECT_EQ(xs[2] - xs[1], 256);
}

TEST(AnimatedBackGroundTest, APictureWithoutWidthOrHeightCoversNothing) {
  for (const platform::Texture& flat : {picture(0, 64), picture(64, 0), platform::Texture()}) {
    platform::Log::startCapture();
    AnimatedBackGround background(2048, 2048, flat);
    EXPECT_NE(platform::Log::stopCapture().find("no size"), std::string::npos);
    // A picture 64 wide would be recycled every 32 ticks, so 300 ticks would reach that step on
    // the empty list if it were not skipped.
    tick(background, 300);
    EXPECT_TRUE(background.strips().empty());
    EXPECT_EQ(background.numChildren(), 0);
    EXPECT_EQ(background.index(), 0);
  }
}

}  // namespace
