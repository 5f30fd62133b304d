/*
 * Checks that a batch keeps pictures and plain rectangles in the order they were added, places
 * them by scale and trim, and draws them through a recording painter.
 */
#include "Engine/QuadBatch.h"

#include <gtest/gtest.h>

#include "platform/Texture.h"
#include "support/RecordingPainter.h"

namespace {

void expectAt(const platform::Point& point, double x, double y) {
  EXPECT_EQ(point.x, x);
  EXPECT_EQ(point.y, y);
}

TEST(QuadBatchTest, DrawsScaledPicturesAndColouredRectanglesInOrder) {
  // A 32 x 32 picture trimmed to the 20 x 10 region that starts 4 and 6 pixels into its frame.
  const platform::Texture page = platform::Texture::fromSize(64, 64);
  const platform::Texture trimmed =
      platform::Texture::sub(page, {8, 8, 20, 10}, platform::Rectangle{4, 6, 32, 32});
  QuadBatch batch;
  batch.addImage(trimmed, 128, 256, 4);
  batch.addRect(10, 20, 30, 40, 0x000000);
  // A texture without a picture and one of zero width add no quad, so the size stays at 2.
  batch.addImage(platform::Texture(), 0, 0, 4);
  batch.addImage(platform::Texture::fromSize(0, 8), 0, 0, 4);
  ASSERT_EQ(batch.size(), 2u);
  // The bounds take the picture's whole scaled frame, not only its trimmed part: the right edge is
  // 128 + 32 * 4 = 256, and 256 - 10 = 246.
  EXPECT_EQ(batch.localBounds(), (platform::Rectangle{10, 20, 246, 364}));

  RecordingPainter painter;
  painter.drawObject(batch);
  ASSERT_EQ(painter.draws.size(), 2u);
  const RecordingPainter::Draw& picture = painter.draws[0];
  EXPECT_EQ(picture.bitmap, page.bitmap().get());
  expectAt(picture.target(0), 128 + 16, 256 + 24);
  expectAt(picture.target(3), 128 + 16 + 80, 256 + 24 + 40);
  // Corner 3 ends the region on the page: 8 + 20 = 28 and 8 + 10 = 18.
  EXPECT_EQ(picture.corners[3].u, 28);
  EXPECT_EQ(picture.corners[3].v, 18);
  const RecordingPainter::Draw& black = painter.draws[1];
  EXPECT_EQ(black.bitmap, nullptr);
  EXPECT_EQ(black.corners[0].color, 0x000000u);
  expectAt(black.target(3), 40, 60);

  batch.clear();
  EXPECT_EQ(batch.size(), 0u);
  EXPECT_EQ(batch.localBounds(), platform::Rectangle{});
}

}  // namespace
