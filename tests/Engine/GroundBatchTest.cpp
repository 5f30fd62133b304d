#include "Engine/GroundBatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/Texture.h"
#include "support/RecordingPainter.h"

namespace {

using platform::Matrix;
using platform::Point;

struct SnapCase {
  const char* name;
  Matrix view;
};

void PrintTo(const SnapCase& c, std::ostream* out) {
  *out << c.name;
}

// Two rows of two 32-pixel tiles, drawn through the world's transform.
class GroundBatchSnapTest : public testing::TestWithParam<SnapCase> {
 protected:
  GroundBatchSnapTest() {
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 2; ++column)
        batch.add(platform::Texture::fromSize(32, 32), column * 32, row * 32);
    painter.state().matrix = GetParam().view;
    painter.drawObject(batch);
  }
  // Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
  Point corner(int tile, int which) const { return painter.draws[tile].target(which); }

  GroundBatch batch;
  RecordingPainter painter;
};

TEST_P(GroundBatchSnapTest, TilesMeetOnWholePixels) {
  ASSERT_EQ(painter.draws.size(), 4u);
  for (const RecordingPainter::Draw& draw : painter.draws) {
    for (int i = 0; i < 4; ++i) {
      const Point p = draw.target(i);
      EXPECT_EQ(p.x, std::round(p.x));
      EXPECT_EQ(p.y, std::round(p.y));
    }
  }
  // Neighbours share the edge between them, across and down.
  EXPECT_EQ(corner(0, 1).x, corner(1, 0).x);
  EXPECT_EQ(corner(2, 1).x, corner(3, 0).x);
  EXPECT_EQ(corner(0, 2).y, corner(2, 0).y);
  EXPECT_EQ(corner(1, 3).y, corner(3, 1).y);
  // Each edge moves by less than a pixel from where the transform puts it.
  const Matrix& view = GetParam().view;
  EXPECT_NEAR(corner(3, 3).x, view.transform(64, 64).x, 0.5);
  EXPECT_NEAR(corner(3, 3).y, view.transform(64, 64).y, 0.5);
  EXPECT_NEAR(corner(0, 0).x, view.transform(0, 0).x, 0.5);
}

// The zoom runs from 0.2 to 3.5 in steps of 0.1; scrolls and throws stop anywhere.
INSTANTIATE_TEST_SUITE_P(ZoomsAndOffsets, GroundBatchSnapTest,
                         testing::Values(SnapCase{"unscaled_at_a_fraction",
                                                  {1, 0, 0, 1, 0.5, -7.3}},
                                         SnapCase{"zoomed_in", {1.3, 0, 0, 1.3, 0.45, 0.7}},
                                         SnapCase{"zoomed_out", {0.7, 0, 0, 0.7, -3.2, 5.55}},
                                         SnapCase{"closest", {3.5, 0, 0, 3.5, 1, 1}},
                                         SnapCase{"farthest", {0.2, 0, 0, 0.2, 0.1, 0.9}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GroundBatchTest, ATurnedBatchIsDrawnAsItStands) {
  GroundBatch batch;
  batch.add(platform::Texture::fromSize(32, 32), 0, 0);
  RecordingPainter painter;
  const Matrix turned{0.6, 0.8, -0.8, 0.6, 10.25, 3.5};
  painter.state().matrix = turned;
  painter.drawObject(batch);
  ASSERT_EQ(painter.draws.size(), 1u);
  EXPECT_EQ(painter.draws[0].state.matrix, turned);
  EXPECT_EQ(painter.draws[0].corners[3].x, 32);
  EXPECT_EQ(painter.draws[0].corners[3].y, 32);
}

// Tiles of a few pictures in turn, and pictures that differ only in their part of a bitmap or in
// their untrimmed frame: each tile is drawn with its own picture at its own place, in order.
TEST(GroundBatchTest, EachTileIsDrawnWithItsOwnPicture) {
  const platform::Texture sheet = platform::Texture::fromSize(64, 64);
  const platform::Texture pictures[] = {
      platform::Texture::sub(sheet, {0, 0, 32, 32}),
      platform::Texture::sub(sheet, {32, 0, 32, 32}),
      platform::Texture::sub(sheet, {32, 0, 32, 32}, platform::Rectangle{-2, -3, 36, 35}),
      platform::Texture::fromSize(32, 32),
  };
  const int order[] = {0, 1, 0, 2, 3, 1, 3, 0, 2};
  GroundBatch batch;
  for (int i = 0; i < 9; ++i) batch.add(pictures[order[i]], 32 * i, 0);
  EXPECT_EQ(batch.size(), 9u);
  RecordingPainter painter;
  painter.drawObject(batch);
  ASSERT_EQ(painter.draws.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const platform::Texture& picture = pictures[order[i]];
    const RecordingPainter::Draw& draw = painter.draws[std::size_t(i)];
    const double left = 32 * i + (picture.frame() ? picture.frame()->x : 0);
    EXPECT_EQ(draw.bitmap, picture.bitmap().get());
    EXPECT_EQ(draw.corners[0].x, left);
    EXPECT_EQ(draw.corners[0].u, picture.region().x);
    EXPECT_EQ(draw.corners[3].v, picture.region().bottom());
  }
  batch.clear();
  batch.add(pictures[3], 0, 0);
  painter.draws.clear();
  painter.drawObject(batch);
  ASSERT_EQ(painter.draws.size(), 1u);
  EXPECT_EQ(painter.draws[0].bitmap, pictures[3].bitmap().get());
}

}  // namespace
