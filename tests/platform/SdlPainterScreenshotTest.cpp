/*
 * Draws into small off-screen render targets and compares single pixels with colours worked out by
 * hand. The first tests hand quads straight to the SdlPainter and look at clipping, blending,
 * matrices, textures and the count of draws; the later ones build a tree of display objects and
 * let the target draw it, so positions, scales and clips pass through the tree first. A test
 * draws, calls finish() on the target and reads the bitmap it gets back. Points are mostly picked
 * just inside and just outside an edge, so that an error of one pixel shows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <tuple>

#include "platform/Bitmap.h"
#include "platform/Image.h"
#include "platform/Quad.h"
#include "platform/RenderTarget.h"
#include "platform/SdlPainter.h"
#include "platform/Sprite.h"
#include "platform/TextureAtlas.h"

namespace platform {
namespace {

// 0xRRGGBBAA, like Bitmap::pixelAt.
void expectPixel(const Bitmap& bitmap, int x, int y, std::uint32_t rgba, int tolerance = 0) {
  // The channels are compared one by one, so the tolerance holds for each of them and a carry from
  // one channel can't hide in the next. They are turned into ints first because the difference may
  // be negative.
  const std::uint32_t got = bitmap.pixelAt(x, y);
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = int((got >> shift) & 0xFF), b = int((rgba >> shift) & 0xFF);
    EXPECT_LE(std::abs(a - b), tolerance)
        << "at (" << x << ", " << y << ") got " << std::hex << got << " wanted " << rgba;
  }
}

// Corners go top left, top right, bottom left, bottom right, the order used for all quads here.
// The texture coordinates stay 0, as no bitmap is passed.
void quad(Painter& painter, double x, double y, double w, double h, std::uint32_t rgb,
          double alpha = 1) {
  QuadVertex c[4] = {{x, y, 0, 0, rgb, alpha},
                     {x + w, y, 0, 0, rgb, alpha},
                     {x, y + h, 0, 0, rgb, alpha},
                     {x + w, y + h, 0, 0, rgb, alpha}};
  painter.drawQuad(c, nullptr);
}

// The target is built anew for each test, so the painter's state, draw count and cached textures
// don't carry over from one test to another.
class SdlPainterScreenshotTest : public testing::Test {
 protected:
  RenderTarget target{32, 32};
  SdlPainter& painter() { return *target.painter(); }
};

// What lies wholly outside the target is never handed to the renderer; what reaches in, or only
// touches an edge, is.
TEST_F(SdlPainterScreenshotTest, SkipsQuadsWhollyOutsideTheTarget) {
  ASSERT_TRUE(target.valid());
  painter().beginFrame();
  painter().clear(0x000000, 1);
  // Counting starts after the clear, so that only the quads below are in the count.
  painter().resetDrawCount();
  quad(painter(), 40, 4, 8, 8, 0xFF0000);
  quad(painter(), -20, 4, 8, 8, 0xFF0000);
  quad(painter(), 4, 50, 8, 8, 0xFF0000);
  quad(painter(), -30, -30, 8, 8, 0xFF0000);
  EXPECT_EQ(painter().drawCount(), 0);
  // This quad begins exactly at the right edge, x 32, and the next one ends exactly at x 0. Both
  // cover no pixel but count as drawn, because only quads strictly outside are skipped.
  quad(painter(), 32, 4, 8, 8, 0x00FF00);
  quad(painter(), -8, 4, 8, 8, 0x00FF00);
  quad(painter(), 28, 28, 8, 8, 0x0000FF);
  EXPECT_EQ(painter().drawCount(), 3);
  expectPixel(*target.finish(), 30, 30, 0x0000FFFF);
  painter().endFrame();
}

TEST_F(SdlPainterScreenshotTest, FillsColouredQuadsAndClears) {
  ASSERT_TRUE(target.valid());
  painter().clear(0x102030, 1);
  quad(painter(), 4, 4, 8, 8, 0xFF0000);
  const Bitmap& out = *target.finish();
  expectPixel(out, 0, 0, 0x102030FF);
  expectPixel(out, 4, 4, 0xFF0000FF);
  // A quad from 4 to 12 fills pixels 4 to 11; pixel 12 is already background.
  expectPixel(out, 11, 11, 0xFF0000FF);
  expectPixel(out, 12, 12, 0x102030FF);
  expectPixel(out, 3, 8, 0x102030FF);
  // The clear is not counted as a draw.
  EXPECT_EQ(painter().drawCount(), 1);
}

// Each case draws a red-ish quad over a grey background with one state and checks its middle.
struct BlendCase {
  const char* name;
  BlendMode mode;
  double alpha;
  std::uint32_t rgb;
  // The colour in the middle, alpha included. Over the opaque background the result normally stays
  // opaque; only None writes the quad's own alpha, 0.5 as 0x80, and leaves its colour at full
  // strength.
  std::uint32_t expected;
};

// GoogleTest finds this function through the namespace of BlendCase and prints the name for a
// failing case instead of its raw bytes.
void PrintTo(const BlendCase& c, std::ostream* out) {
  *out << c.name;
}

// Untextured and textured quads take different paths through the renderer.
class SdlPainterBlendTest : public testing::TestWithParam<std::tuple<BlendCase, bool>> {};

TEST_P(SdlPainterBlendTest, CombinesWithTheBackground) {
  const auto& [c, textured] = GetParam();
  RenderTarget target(8, 8);
  SdlPainter& painter = *target.painter();
  painter.clear(0x808080, 1);
  // The state is set without a push, since the painter lives only as long as this one case.
  painter.state().blendMode = c.mode;
  painter.state().alpha = c.alpha;
  if (textured) {
    auto bitmap = Bitmap::create(1, 1);
    // Moves 0xRRGGBB up into 0xRRGGBBAA with full alpha, so that transparency comes from the state
    // alone, as it does on the untextured path.
    bitmap->fill((c.rgb << 8) | 0xFF);
    QuadVertex v[4] = {{0, 0, 0, 0}, {8, 0, 1, 0}, {0, 8, 0, 1}, {8, 8, 1, 1}};
    painter.drawQuad(v, bitmap.get());
  } else {
    quad(painter, 0, 0, 8, 8, c.rgb);
  }
  // The software renderer's blending rounds a little differently from exact arithmetic.
  expectPixel(*target.finish(), 4, 4, c.expected, 3);
}

// Eight cases, filled and textured, give 16 tests. Red over 0x80 works out as follows. NormalHalf:
// half of 0xFF plus half of 0x80 is 0xC0. AddHalf: half of 0x80 plus 0x80 is 0xC0. AddSaturates
// stops at 0xFF. Multiply: 0xFF times 0x80, over 255, is 0x80. Screen expects the same colour as
// Add; a true screen of 0x60 would give 0xB0 instead of 0xE0.
INSTANTIATE_TEST_SUITE_P(
    Modes, SdlPainterBlendTest,
    testing::Combine(
        testing::Values(BlendCase{"Normal", BlendMode::Normal, 1, 0xFF4000, 0xFF4000FF},
                        BlendCase{"NormalHalf", BlendMode::Normal, 0.5, 0xFF0000, 0xC04040FF},
                        BlendCase{"Add", BlendMode::Add, 1, 0x604020, 0xE0C0A0FF},
                        BlendCase{"AddSaturates", BlendMode::Add, 1, 0xFF0000, 0xFF8080FF},
                        BlendCase{"AddHalf", BlendMode::Add, 0.5, 0x804000, 0xC0A080FF},
                        BlendCase{"Multiply", BlendMode::Multiply, 1, 0xFF8000, 0x804000FF},
                        BlendCase{"ScreenFallsBackToAdd", BlendMode::Screen, 1, 0x604020,
                                  0xE0C0A0FF},
                        BlendCase{"NoneReplaces", BlendMode::None, 0.5, 0xFF0000, 0xFF000080}),
        testing::Bool()),
    [](const auto& info) {
      // GoogleTest wants unique names of letters and digits, so the path is added to the case
      // name, as in AddHalfTextured.
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "Textured" : "Filled");
    });

TEST_F(SdlPainterScreenshotTest, ClipsToTheStateRectangle) {
  painter().clear(0x000000, 1);
  // The push comes before the clip so that the pop can bring back the unclipped state; the blue
  // quad at 24 lies outside the clip and shows only if it did.
  painter().pushState();
  painter().clipTo({8, 8, 8, 8});
  quad(painter(), 0, 0, 32, 32, 0x00FF00);
  painter().popState();
  quad(painter(), 24, 24, 4, 4, 0x0000FF);
  const Bitmap& out = *target.finish();
  expectPixel(out, 8, 8, 0x00FF00FF);
  expectPixel(out, 15, 15, 0x00FF00FF);
  expectPixel(out, 7, 8, 0x000000FF);
  expectPixel(out, 16, 15, 0x000000FF);
  expectPixel(out, 8, 16, 0x000000FF);
  // Popping the state takes the clip away again.
  expectPixel(out, 25, 25, 0x0000FFFF);
}

TEST_F(SdlPainterScreenshotTest, EmptyClipDrawsNothing) {
  painter().clear(0x000000, 1);
  painter().clipTo({4, 4, 8, 8});
  // A second clip narrows the first instead of replacing it. These two don't overlap, and the
  // empty result must mean that nothing is drawn, not that there is no clip: (5, 5) would be white
  // if the second were ignored, (21, 21) if it replaced the first.
  painter().clipTo({20, 20, 4, 4});
  quad(painter(), 0, 0, 32, 32, 0xFFFFFF);
  expectPixel(*target.finish(), 5, 5, 0x000000FF);
  expectPixel(*target.finish(), 21, 21, 0x000000FF);
}

TEST_F(SdlPainterScreenshotTest, TransformsCornersByTheStateMatrix) {
  painter().clear(0x000000, 1);
  // Scaled by 2, turned a quarter to the right and moved to (20, 4): the 4 x 4 quad covers
  // x 12..20, y 4..12.
  painter().state().matrix = Matrix{0, 2, -2, 0, 20, 4};
  // A point (x, y) goes to (20 - 2y, 4 + 2x), so red lands at (20, 4), green at (20, 12), blue at
  // (12, 4) and white at (12, 12). A colour per corner makes a mirrored or wrongly turned quad
  // visible, which a plain one would not.
  QuadVertex c[4] = {{0, 0, 0, 0, 0xFF0000},
                     {4, 0, 0, 0, 0x00FF00},
                     {0, 4, 0, 0, 0x0000FF},
                     {4, 4, 0, 0, 0xFFFFFF}};
  painter().drawQuad(c, nullptr);
  const Bitmap& out = *target.finish();
  // The corner colours mix here, so the test only asks for something other than the background.
  EXPECT_NE(out.pixelAt(16, 8), 0x000000FFu);
  expectPixel(out, 11, 8, 0x000000FF);
  expectPixel(out, 20, 8, 0x000000FF);
  expectPixel(out, 16, 3, 0x000000FF);
  expectPixel(out, 16, 12, 0x000000FF);
  // The top-left corner of the quad now lies at the top right.
  expectPixel(out, 19, 4, 0xFF0000FF, 0x30);
  // The colours run into each other across the quad, so even the pixel next to a corner has a
  // little of the others in it; hence the wide tolerance.
  expectPixel(out, 19, 11, 0x00FF00FF, 0x30);
  expectPixel(out, 12, 4, 0x0000FFFF, 0x30);
}

TEST_F(SdlPainterScreenshotTest, DrawsBitmapRegionsWithColourAndAlpha) {
  auto bitmap = Bitmap::create(4, 2);
  // The left half stays blue and is never drawn from, so any blue in the result would mean that
  // the wrong region was read.
  bitmap->fill(0x0000FFFF);
  bitmap->setPixel(2, 0, 0xFF0000FF);
  bitmap->setPixel(3, 0, 0xFF0000FF);
  bitmap->setPixel(2, 1, 0xFF0000FF);
  bitmap->setPixel(3, 1, 0xFF000000);
  painter().clear(0x000000, 1);
  // The right half of the bitmap (u 2..4), scaled up to 8 x 8 at (0, 0).
  QuadVertex c[4] = {{0, 0, 2, 0}, {8, 0, 4, 0}, {0, 8, 2, 2}, {8, 8, 4, 2}};
  painter().drawQuad(c, bitmap.get());
  // Again at (16, 0), tinted green and half transparent.
  for (QuadVertex& v : c) {
    v.x += 16;
    v.color = 0x00FF00;
    v.alpha = 0.5;
  }
  painter().drawQuad(c, bitmap.get());
  const Bitmap& out = *target.finish();
  expectPixel(out, 1, 1, 0xFF0000FF);
  expectPixel(out, 6, 1, 0xFF0000FF);
  expectPixel(out, 1, 6, 0xFF0000FF);
  // The texel is red with alpha 0, so the black background shows through and its red must not.
  expectPixel(out, 6, 6, 0x000000FF);   // the transparent texel
  expectPixel(out, 18, 2, 0x000000FF);  // red times green is black
  // Both draws use the same bitmap, so one texture serves them; tint and alpha belong to the
  // vertices.
  EXPECT_EQ(painter().cachedTextures(), 1u);
}

TEST_F(SdlPainterScreenshotTest, UploadsABitmapAgainWhenItChanges) {
  auto bitmap = Bitmap::create(1, 1);
  bitmap->fill(0xFF0000FF);
  QuadVertex c[4] = {{0, 0, 0, 0}, {4, 0, 1, 0}, {0, 4, 0, 1}, {4, 4, 1, 1}};
  painter().drawQuad(c, bitmap.get());
  expectPixel(*target.finish(), 2, 2, 0xFF0000FF);
  // The bitmap is the same object with new pixels, so the painter can't go by identity alone. The
  // new upload takes the place of the old one, and the count stays at 1.
  bitmap->fill(0x00FF00FF);
  painter().drawQuad(c, bitmap.get());
  expectPixel(*target.finish(), 2, 2, 0x00FF00FF);
  EXPECT_EQ(painter().cachedTextures(), 1u);
}

TEST_F(SdlPainterScreenshotTest, FreesTexturesOfBitmapsNoLongerDrawn) {
  auto kept = Bitmap::create(1, 1), dropped = Bitmap::create(1, 1);
  QuadVertex c[4] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}};
  painter().drawQuad(c, kept.get());
  painter().drawQuad(c, dropped.get());
  EXPECT_EQ(painter().cachedTextures(), 2u);
  // Runs one frame more than kIdleFrames, so that the bitmap left out has been idle for longer
  // than the limit. The test still holds it, so its texture goes because it was not drawn, not
  // because the bitmap died. The frames need beginFrame and endFrame, as idleness is counted in
  // frames.
  for (int frame = 0; frame <= TextureCache::kIdleFrames; ++frame) {
    painter().beginFrame();
    painter().drawQuad(c, kept.get());
    painter().endFrame();
  }
  EXPECT_EQ(painter().cachedTextures(), 1u);
}

TEST_F(SdlPainterScreenshotTest, PlaceholderBitmapsDrawNothing) {
  auto placeholder = Bitmap::placeholder(4, 4);
  painter().clear(0x000000, 1);
  QuadVertex c[4] = {{0, 0, 0, 0}, {4, 0, 4, 0}, {0, 4, 0, 4}, {4, 4, 4, 4}};
  painter().drawQuad(c, placeholder.get());
  expectPixel(*target.finish(), 1, 1, 0x000000FF);
  // The placeholder is skipped before it reaches the renderer rather than drawn as something
  // invisible.
  EXPECT_EQ(painter().drawCount(), 0);
}

TEST_F(SdlPainterScreenshotTest, ClearIgnoresTheClip) {
  painter().clipTo({0, 0, 2, 2});
  quad(painter(), 0, 0, 32, 32, 0xFFFFFF);
  painter().clear(0x123456, 1);
  // (20, 20) lies far outside the 2 x 2 clip, so it has the new colour only if the clear covers
  // the whole target.
  expectPixel(*target.finish(), 20, 20, 0x123456FF);
}

// An 8 x 8 page: its right half a blue 4 x 8 strip with 2 x 2 white texels at its top left.
std::shared_ptr<Bitmap> atlasPage() {
  auto page = Bitmap::create(8, 8);
  // Green marks the part of the page that no image should show.
  page->fill(0x00FF00FF);
  for (int y = 0; y < 8; ++y)
    for (int x = 4; x < 8; ++x) page->setPixel(x, y, 0x0000FFFF);
  // The white corner makes the region lopsided, so that a flipped or shifted one is noticed.
  for (int y = 0; y < 2; ++y)
    for (int x = 4; x < 6; ++x) page->setPixel(x, y, 0xFFFFFFFF);
  return page;
}

// The negative frameX and frameY place the 4 x 8 region 2 right and 1 down in its 8 x 10 frame,
// which leaves 2 empty columns on the right and 1 empty row below.
constexpr const char* kAtlasXml = R"(<TextureAtlas imagePath="page.png">
  <SubTexture name="trimmed" x="4" y="0" width="4" height="8"
              frameX="-2" frameY="-1" frameWidth="8" frameHeight="10"/>
</TextureAtlas>)";

class DisplayTreeScreenshotTest : public testing::Test {
 protected:
  template <class T>
  T* add(std::shared_ptr<T> child, double x, double y) {
    // The root takes over the shared pointer and the caller gets a plain one, good as long as the
    // child stays in the tree. Returning it lets a test set further properties in the same
    // statement.
    T* added = root->addChild(std::move(child));
    added->setPosition(x, y);
    return added;
  }
  const Bitmap& drawn() {
    // Clearing to opaque black first gives every untouched pixel the value 0x000000FF, which the
    // tests use for "nothing drawn here".
    target.painter()->clear(0x000000, 1);
    target.draw(*root);
    return *target.finish();
  }

  RenderTarget target{64, 64};
  std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
};

TEST_F(DisplayTreeScreenshotTest, DrawsATrimmedAtlasImageAtItsOffset) {
  TextureAtlas atlas(kAtlasXml, atlasPage());
  Image* image = add(std::make_shared<Image>(atlas.getTexture("trimmed")), 10, 20);
  image->setScale(2);
  // The width is that of the frame, 8 doubled, not of the 4 px region that is actually drawn.
  EXPECT_EQ(image->width(), 16);
  // The 4 x 8 region lies 2 right and 1 down inside its frame, doubled: x 14..22, y 22..38.
  // Textures are smoothed, so only points away from a colour's edge are exact.
  const Bitmap& out = drawn();
  expectPixel(out, 14, 22, 0xFFFFFFFF);
  expectPixel(out, 16, 24, 0xFFFFFFFF);
  expectPixel(out, 20, 22, 0x0000FFFF);
  expectPixel(out, 16, 30, 0x0000FFFF);
  expectPixel(out, 21, 37, 0x0000FFFF);
  // This pixel and the three below lie inside the image's frame but just outside its region, one
  // on each side, so the trimmed border has to stay empty.
  expectPixel(out, 13, 22, 0x000000FF);
  expectPixel(out, 14, 21, 0x000000FF);
  expectPixel(out, 22, 30, 0x000000FF);
  expectPixel(out, 18, 38, 0x000000FF);
}

TEST_F(DisplayTreeScreenshotTest, RotatesAndScalesChildrenWithTheirParent) {
  auto group = std::make_shared<Sprite>();
  group->addChild(std::make_shared<Quad>(8, 4, 0xFFFF00));
  Sprite* turned = add(group, 40, 8);
  // The turn and the scale are set on the group only, so the quad has to get them from its parent.
  // Its far corner (8, 4) lands at (40 - 2 * 4, 8 + 2 * 8) = (32, 24).
  turned->setRotation(std::numbers::pi / 2);
  turned->setScale(2);
  // A quarter turn clockwise: the 16 x 8 quad now covers x 32..40, y 8..24.
  const Bitmap& out = drawn();
  expectPixel(out, 33, 9, 0xFFFF00FF);
  expectPixel(out, 39, 23, 0xFFFF00FF);
  expectPixel(out, 36, 16, 0xFFFF00FF);
  expectPixel(out, 41, 16, 0x000000FF);
  expectPixel(out, 31, 16, 0x000000FF);
  expectPixel(out, 36, 7, 0x000000FF);
  expectPixel(out, 36, 25, 0x000000FF);
}

TEST_F(DisplayTreeScreenshotTest, BlendsAlphaAndClipsLikeTheTreeSays) {
  add(std::make_shared<Quad>(16, 16, 0xC00000), 0, 0);
  // Children are drawn in the order they were added, so this quad and the next blend with the red
  // one beneath.
  add(std::make_shared<Quad>(8, 8, 0x404040), 0, 0)->setBlendMode(BlendMode::Add);
  add(std::make_shared<Quad>(8, 8, 0x808080), 8, 8)->setBlendMode(BlendMode::Multiply);
  add(std::make_shared<Quad>(8, 8, 0xFFFFFF), 32, 0)->setAlpha(0.5);
  auto clipped = std::make_shared<Sprite>();
  clipped->addChild(std::make_shared<Quad>(16, 16, 0x00FFFF));
  // The clip is in the sprite's own coordinates; with the sprite at (0, 40) it covers x 2..6, y
  // 42..46 of the target.
  clipped->setClipRect(Rectangle{2, 2, 4, 4});
  add(clipped, 0, 40);
  const Bitmap& out = drawn();
  // Red saturates, 0xC0 + 0x40 being 0x100, while green and blue become 0x40. The multiply below
  // gives 0xC0 * 0x80 / 255, about 0x60, and white at half alpha over black gives 0x80.
  expectPixel(out, 4, 4, 0xFF4040FF);
  expectPixel(out, 12, 12, 0x600000FF, 1);
  expectPixel(out, 12, 4, 0xC00000FF);
  expectPixel(out, 36, 4, 0x808080FF, 3);
  expectPixel(out, 2, 42, 0x00FFFFFF);
  expectPixel(out, 5, 45, 0x00FFFFFF);
  expectPixel(out, 1, 42, 0x000000FF);
  expectPixel(out, 6, 45, 0x000000FF);
  expectPixel(out, 5, 46, 0x000000FF);
}

TEST_F(DisplayTreeScreenshotTest, HiddenObjectsDrawNothing) {
  add(std::make_shared<Quad>(8, 8, 0xFFFFFF), 0, 0)->setVisible(false);
  root->addChild(std::make_shared<Quad>(8, 8, 0xFFFFFF))->setAlpha(0);
  expectPixel(drawn(), 4, 4, 0x000000FF);
  // Neither the invisible quad nor the one with alpha 0 gets as far as a draw, which the black
  // pixel alone would not prove.
  EXPECT_EQ(target.painter()->drawCount(), 0);
}
}  // namespace
}  // namespace platform
