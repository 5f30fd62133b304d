// A sea mission as the software renderer draws it: the fog lies black over what the player has
// not seen, its own camp shows through, and the sea scrolls under the ground.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/AnimatedBackGround.h"
#include "Engine/Ground.h"
#include "Engine/WARWorld.h"
#include "Engine/WarFog/TiledFog.h"
#include "framework/MissionXML.h"
#include "platform/Bitmap.h"
#include "support/GameRun.h"

namespace {

// Clear of the top bar and the command panel.
constexpr double kTop = 80;
constexpr double kBottom = 560;
constexpr double kRight = 1280;

// Pixels are 0xRRGGBBAA.
bool black(std::uint32_t rgba) {
  return (rgba >> 24) < 16 && ((rgba >> 16) & 0xFF) < 16 && ((rgba >> 8) & 0xFF) < 16;
}

TEST(FogScreenshotTest, TheFogCoversTheUnseenAndTheCampShowsOverTheScrollingSea) {
  GameRun run;
  ASSERT_TRUE(run.reachMenu());
  MissionXML::ID = 1;
  std::shared_ptr<MissionRecord> record;
  for (const MissionXML::Row& row : MissionXML::missions)
    if (row->getText("Name") == "hummission6") record = row;
  ASSERT_NE(record, nullptr);
  ASSERT_TRUE(run.startMission(record));
  // The view glides to the camp.
  run.frame(60);
  WARWorld& world = *run.world();
  const TiledFog* fog = world.warFog();
  ASSERT_NE(fog, nullptr);
  ASSERT_NE(world.ground()->background(), nullptr);
  EXPECT_FALSE(world.ground()->background()->strips().empty());

  run.runtime().setKeepFrames(true);
  run.frame();
  run.runtime().setKeepFrames(false);
  ASSERT_NE(run.runtime().lastFrame(), nullptr);
  const platform::Bitmap& frame = *run.runtime().lastFrame();

  // The middle of every fog cell in the view: black where the full fog is drawn, not black
  // where nothing is.
  int fogged = 0, open = 0;
  const FogCells& cells = fog->cells();
  for (int32_t row = 0; row < cells.rows(); ++row)
    for (int32_t column = 0; column < cells.columns(); ++column) {
      const platform::Point at = world.MapToStage({column * 128.0 + 64, row * 128.0 + 64});
      if (at.x < 0 || at.x >= kRight || at.y < kTop || at.y >= kBottom) continue;
      const auto picture = cells.pictureOf(column, row);
      const std::uint32_t pixel = frame.pixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
      if (picture == 0) {
        ++fogged;
        EXPECT_TRUE(black(pixel)) << "fogged cell " << column << ", " << row;
      } else if (!picture) {
        ++open;
        EXPECT_FALSE(black(pixel)) << "open cell " << column << ", " << row;
      }
    }
  EXPECT_GT(fogged, 0);
  EXPECT_GT(open, 0);
  run.shot("fog-hummission6");
}

}  // namespace
