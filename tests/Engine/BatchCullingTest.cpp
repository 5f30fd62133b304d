// The ground's and the fog's batches draw only the pictures that can show in the view: one that
// lies wholly outside is skipped, one that reaches in or only touches the edge is drawn, under any
// scale, rotation or clip of the batch.
#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <ostream>

#include "Engine/GroundBatch.h"
#include "Engine/QuadBatch.h"
#include "platform/Texture.h"
#include "support/RecordingPainter.h"

namespace {

using platform::Rectangle;

struct CullCase {
  const char* name;
  // The batch's place on the 100 x 100 target.
  double x = 0, y = 0, scale = 1, rotation = 0;
  // The picture's top-left corner and size in the batch.
  Rectangle picture;
  bool drawn;
  // A clip of the target, when set.
  Rectangle clip{};
};

void PrintTo(const CullCase& c, std::ostream* out) {
  *out << c.name;
}

const CullCase kCases[] = {
    {"inside", 0, 0, 1, 0, {10, 10, 20, 20}, true},
    {"over the left edge", 0, 0, 1, 0, {-10, 10, 20, 20}, true},
    {"touching the left edge", 0, 0, 1, 0, {-20, 10, 20, 20}, true},
    {"touching the right edge", 0, 0, 1, 0, {100, 10, 20, 20}, true},
    {"touching the bottom edge", 0, 0, 1, 0, {10, 100, 20, 20}, true},
    {"within a pixel of the top", 0, 0, 1, 0, {10, -20.5, 20, 20}, true},
    {"left of the view", 0, 0, 1, 0, {-40, 10, 20, 20}, false},
    {"right of the view", 0, 0, 1, 0, {103, 10, 20, 20}, false},
    {"above the view", 0, 0, 1, 0, {10, -60, 20, 20}, false},
    {"below the view", 0, 0, 1, 0, {10, 250, 20, 20}, false},
    {"beyond a corner", 0, 0, 1, 0, {110, 110, 20, 20}, false},
    {"scaled into the view", 0, 0, 2, 0, {45, 10, 10, 10}, true},
    {"scaled out of the view", 0, 0, 2, 0, {60, 10, 10, 10}, false},
    {"shrunk into the view", 0, 0, 0.25, 0, {350, 350, 40, 40}, true},
    {"scrolled into the view", -300, -200, 1, 0, {350, 250, 20, 20}, true},
    {"scrolled out of the view", -300, -200, 1, 0, {10, 10, 20, 20}, false},
    // A quarter turn takes the batch's (x, y) to the target's (100 - y, x).
    {"turned into the view", 100, 0, 1, std::numbers::pi / 2, {10, 10, 20, 20}, true},
    {"turned out of the view", 100, 0, 1, std::numbers::pi / 2, {10, 150, 20, 20}, false},
    {"turned onto the top edge", 100, 0, 1, std::numbers::pi / 4, {-30, -10, 20, 20}, true},
    {"inside the clip", 0, 0, 1, 0, {10, 10, 20, 20}, true, {0, 0, 50, 50}},
    {"outside the clip", 0, 0, 1, 0, {60, 10, 20, 20}, false, {0, 0, 50, 50}},
};

class BatchCullingTest : public testing::TestWithParam<CullCase> {
 protected:
  BatchCullingTest() { painter.target = Rectangle{0, 0, 100, 100}; }

  // The batch drawn as its parent would draw it; how many quads reached the painter.
  std::size_t draw(platform::DisplayObject& batch) {
    const CullCase& c = GetParam();
    batch.setPosition(c.x, c.y);
    batch.setScale(c.scale);
    batch.setRotation(c.rotation);
    if (!c.clip.isEmpty()) painter.clipTo(c.clip);
    painter.drawObject(batch);
    return painter.draws.size();
  }

  RecordingPainter painter;
};

TEST_P(BatchCullingTest, GroundDrawsWhatCanShow) {
  const Rectangle& p = GetParam().picture;
  GroundBatch batch;
  batch.add(platform::Texture::fromSize(p.width, p.height), p.x, p.y);
  EXPECT_EQ(draw(batch), GetParam().drawn ? 1u : 0u);
}

TEST_P(BatchCullingTest, QuadsDrawWhatCanShow) {
  const Rectangle& p = GetParam().picture;
  QuadBatch batch;
  // Half the size, doubled: the scale of the picture counts, not its size.
  batch.addImage(platform::Texture::fromSize(p.width / 2, p.height / 2), p.x, p.y, 2);
  batch.addRect(p.x, p.y, p.width, p.height, 0x336699);
  EXPECT_EQ(draw(batch), GetParam().drawn ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Places, BatchCullingTest, testing::ValuesIn(kCases));

// A whole map of tiles, as the ground lays them, looked at through a view in its middle: exactly
// the tiles under the view and its rim are drawn, in the order they were laid.
TEST(BatchCullingMapTest, LargeGroundDrawsTheTilesUnderTheViewInOrder) {
  GroundBatch batch;
  constexpr int kCells = 128, kSize = 32;
  for (int row = 0; row < kCells; ++row)
    for (int column = 0; column < kCells; ++column)
      batch.add(platform::Texture::fromSize(kSize, kSize), column * kSize, row * kSize);
  // A tall picture laid last, over several buckets, its top in the view.
  batch.add(platform::Texture::fromSize(kSize, 600), 1100, 1190);
  RecordingPainter painter;
  painter.target = Rectangle{0, 0, 1280, 720};
  batch.setPosition(-992, -480);
  painter.drawObject(batch);
  // The view shows x 992 to 2272 and y 480 to 1200 of the map: columns 30 and 71 and row 14
  // only touch its edges.
  const std::size_t columns = 71 - 30 + 1, rows = 37 - 14 + 1;
  ASSERT_EQ(painter.draws.size(), columns * rows + 1);
  double lastY = -1e9, lastX = -1e9;
  for (std::size_t i = 0; i + 1 < painter.draws.size(); ++i) {
    const platform::Point at = painter.draws[i].target(0);
    EXPECT_TRUE(at.y > lastY || (at.y == lastY && at.x > lastX)) << "draw " << i;
    lastY = at.y;
    lastX = at.x;
  }
  EXPECT_EQ(painter.draws.back().target(0).x, 1100 - 992);
}

}  // namespace
