// The top bar of a mission with its minimap open, as the software renderer draws it: the map's
// picture between the two frame halves, green dots for the own camp, and black fog over what the
// player has not seen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/RadarWindow.h"
#include "Engine/QuadBatch.h"
#include "framework/MissionXML.h"
#include "platform/Bitmap.h"
#include "support/GameRun.h"

namespace {

constexpr std::uint32_t kOpaqueBlack = 0x000000FF;
constexpr std::uint32_t kOpaqueGreen = 0x00FF00FF;

std::shared_ptr<platform::Bitmap> shoot(GameRun& run) {
  run.runtime().setKeepFrames(true);
  run.frame();
  run.runtime().setKeepFrames(false);
  return run.runtime().lastFrame();
}

int countIn(const platform::Bitmap& picture, const platform::Rectangle& box, std::uint32_t rgba) {
  int count = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); ++x)
      count += picture.pixelAt(x, y) == rgba;
  return count;
}

int changedIn(const platform::Bitmap& a, const platform::Bitmap& b,
              const platform::Rectangle& box) {
  int count = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); ++x)
      count += a.pixelAt(x, y) != b.pixelAt(x, y);
  return count;
}

TEST(RadarWindowScreenshotTest, AMissionsMinimapOpensInTheTopBar) {
  GameRun run;
  ASSERT_TRUE(run.reachMenu());
  ASSERT_TRUE(run.startMission(MissionXML::missions[3]));
  InformPanel* bar = InformPanel::getInstance();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->minimapButton, nullptr);
  const std::shared_ptr<platform::Bitmap> closed = shoot(run);
  run.tap(GameRun::centreOf(*bar->minimapButton));
  ASSERT_NE(bar->radar, nullptr);
  RadarWindow& radar = *bar->radar;
  // The first drawing comes before the picture; the next one opens the window.
  ASSERT_TRUE(run.runUntil([&] { return radar.drawing() && radar.drawing()->visible(); }, 120));

  run.shot("minimap-open");
  const std::shared_ptr<platform::Bitmap> open = run.runtime().lastFrame();
  ASSERT_NE(open, nullptr);
  const platform::Rectangle window = radar.getBounds(nullptr);
  const platform::Rectangle drawing = radar.drawing()->getBounds(nullptr);
  EXPECT_NEAR(window.right(), open->width() - bar->minimapButton->width(), 1)
      << "beside the minimap button";
  EXPECT_GT(window.height, drawing.height) << "the frame holds the drawing";
  const double area = drawing.width * drawing.height;
  const int black = countIn(*open, drawing, kOpaqueBlack);
  EXPECT_GT(black, area / 2) << "most of the map is still under fog";
  EXPECT_GT(area - black, area / 50) << "the camp's ground shows";
  EXPECT_GT(countIn(*open, drawing, kOpaqueGreen), 0) << "the own camp";
  // The picture came in over the closed frame.
  EXPECT_GT(changedIn(*closed, *open, drawing), area / 50);
}

}  // namespace
