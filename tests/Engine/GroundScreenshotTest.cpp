// The ground of a running game as the software renderer draws it: an all-grass map, zoomed in
// and out from the default and scrolled to the map's corner or by fractions of a pixel, shows
// no dark line between its tiles and reaches the view's left edge.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/WarFog/TiledFog.h"
#include "Engine/myGameType.h"
#include "platform/Bitmap.h"
#include "support/GameRun.h"

namespace {

constexpr int kColumns = 60;
constexpr int kRows = 40;
// Where the ground alone shows, clear of any panel the game may lay over its view's edges.
constexpr int kTop = 100;
constexpr int kBottom = 600;
constexpr int kLeft = 100;
constexpr int kRight = 1180;

// Grass is green; what shows through a gap is the black of the stage.
bool dark(std::uint32_t rgba) {
  return ((rgba >> 16) & 0xFF) < 60;
}

int darkInColumn(const platform::Bitmap& frame, int x) {
  int count = 0;
  for (int y = kTop; y < kBottom; ++y) count += dark(frame.pixelAt(x, y));
  return count;
}

int darkInRow(const platform::Bitmap& frame, int y) {
  int count = 0;
  for (int x = kLeft; x < kRight; ++x) count += dark(frame.pixelAt(x, y));
  return count;
}

// The columns and rows inside the view that are mostly dark, as "x12 y40 ...".
std::string darkLines(const platform::Bitmap& frame) {
  std::ostringstream lines;
  for (int x = 1; x < kRight; ++x)
    if (darkInColumn(frame, x) > (kBottom - kTop) / 2) lines << " x" << x;
  for (int y = kTop; y < kBottom; ++y)
    if (darkInRow(frame, y) > (kRight - kLeft) / 2) lines << " y" << y;
  return lines.str();
}

struct View {
  int zoomSteps;
  double scrollX;
  double scrollY;
};

TEST(GroundScreenshotTest, TheGroundHasNoSeamsAtAnyZoomAndReachesTheLeftEdge) {
  GameRun run;
  run.app().addMap(
      "meadow",
      TmxText({"grass1.png"},
              {{"terrain", std::vector<std::string>(kRows, std::string(kColumns, 'a'))}}));
  ASSERT_TRUE(run.reachMenu());
  auto record = std::make_shared<MissionRecord>();
  record->set("Name", "meadow");
  record->set("GameType", myGameType::GAME_SIMPLEAI_IDC2);
  ASSERT_TRUE(run.startMission(record));
  WARWorld& world = *run.world();
  // The fog is not what is looked at here.
  if (world.warFog()) world.warFog()->setVisible(false);

  const View views[] = {{3, 0, 0}, {3, 37.3, 21.6}, {-3, 0, 0}, {-3, 52.7, 8.45}};
  for (const View& view : views) {
    world.setScale(1);
    for (int step = 0; step < std::abs(view.zoomSteps); ++step) world.Zoom(view.zoomSteps);
    world.scrollToPosition(view.scrollX, view.scrollY);
    run.runtime().setKeepFrames(true);
    run.frame();
    run.runtime().setKeepFrames(false);
    ASSERT_NE(run.runtime().lastFrame(), nullptr);
    const platform::Bitmap& frame = *run.runtime().lastFrame();
    ASSERT_GE(frame.width(), kRight);
    ASSERT_GE(frame.height(), kBottom);
    SCOPED_TRACE("zoom " + std::to_string(world.scaleX()) + " scrolled to " +
                 std::to_string(view.scrollX) + ", " + std::to_string(view.scrollY));
    EXPECT_EQ(darkLines(frame), "") << "dark lines in the ground";
    EXPECT_EQ(darkInColumn(frame, 0), 0) << "the view's left edge";
  }
}

}  // namespace
