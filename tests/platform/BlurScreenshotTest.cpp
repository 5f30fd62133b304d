#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/BlurFilter.h"
#include "platform/BlurLayer.h"
#include "platform/Image.h"
#include "platform/Quad.h"
#include "platform/RenderTarget.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace platform {
namespace {

// Bytes of one pixel, 0xRRGGBBAA as Bitmap::pixelAt packs them.
int red(std::uint32_t rgba) {
  return int(rgba >> 24);
}
int green(std::uint32_t rgba) {
  return int((rgba >> 16) & 0xFF);
}
int blue(std::uint32_t rgba) {
  return int((rgba >> 8) & 0xFF);
}

std::vector<std::uint32_t> copyOf(const Bitmap& bitmap) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x) out.push_back(bitmap.pixelAt(x, y));
  return out;
}

// The red channel's total, its centre of mass and the number of pixels it lights.
struct Mass {
  double total = 0, x = 0, y = 0;
  int lit = 0;
};

Mass massOf(const Bitmap& bitmap) {
  Mass m;
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x) {
      const double v = red(bitmap.pixelAt(x, y));
      m.total += v;
      m.lit += v > 0;
      m.x += v * (x + 0.5);
      m.y += v * (y + 0.5);
    }
  if (m.total > 0) {
    m.x /= m.total;
    m.y /= m.total;
  }
  return m;
}

// A 32 x 32 white quad at (16, 16) inside `box`, inside `holder`, on a 64 x 64 target.
class BlurScreenshotTest : public testing::Test {
 protected:
  BlurScreenshotTest() {
    box->addChild(std::make_shared<Quad>(32, 32, 0xFFFFFF));
    box->setPosition(16, 16);
    holder->addChild(box);
    root->addChild(holder);
  }

  SdlPainter& painter() { return *target.painter(); }
  const Bitmap& drawn(std::uint32_t background = 0x000000) {
    painter().beginFrame();
    painter().clear(background, 1);
    target.draw(*root);
    painter().endFrame();
    return *target.finish();
  }
  void blur(DisplayObject& object, double x, double y) {
    object.setFilter(std::make_shared<BlurFilter>(x, y));
  }
  // The red values along a row (`across`) or a column through the middle of the quad.
  std::vector<int> line(const Bitmap& out, bool across) {
    std::vector<int> values;
    for (int i = 0; i < 64; ++i)
      values.push_back(red(across ? out.pixelAt(i, 32) : out.pixelAt(32, i)));
    return values;
  }

  RenderTarget target{64, 64};
  std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> holder = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> box = std::make_shared<Sprite>();
};

// Values strictly between black and white, across the quad's near edge (x or y 4..28).
std::set<int> softValues(const std::vector<int>& line) {
  std::set<int> soft;
  for (int i = 4; i < 28; ++i)
    if (line[i] > 8 && line[i] < 247) soft.insert(line[i]);
  return soft;
}

void expectRising(const std::vector<int>& line) {
  for (int i = 1; i <= 32; ++i) EXPECT_GE(line[i], line[i - 1]) << "at " << i;
}

TEST_F(BlurScreenshotTest, ABlurredQuadHasSoftEdgesWhereASharpOneHasHardOnes) {
  ASSERT_TRUE(target.valid());
  for (bool across : {true, false}) {
    for (int value : line(drawn(), across)) EXPECT_TRUE(value == 0 || value == 0xFF) << value;
  }
  blur(*box, 1, 1);
  const Bitmap& out = drawn();
  for (bool across : {true, false}) {
    const std::vector<int> values = line(out, across);
    EXPECT_GE(softValues(values).size(), 8u);
    expectRising(values);
    EXPECT_LE(values[2], 2);
    EXPECT_GE(values[32], 0xFC);
  }
}

struct AxisCase {
  const char* name;
  double blurX, blurY;
  bool softAcross, softDown;
};

void PrintTo(const AxisCase& c, std::ostream* out) {
  *out << c.name;
}

class BlurAxisScreenshotTest : public BlurScreenshotTest,
                               public testing::WithParamInterface<AxisCase> {};

TEST_P(BlurAxisScreenshotTest, BlursEachAxisByItsOwnStrength) {
  const AxisCase& c = GetParam();
  blur(*box, c.blurX, c.blurY);
  const Bitmap& out = drawn();
  EXPECT_EQ(softValues(line(out, true)).size() >= 3, c.softAcross);
  EXPECT_EQ(softValues(line(out, false)).size() >= 3, c.softDown);
  // A faint blur still softens, and an unblurred axis stays exact.
  if (!c.softAcross) {
    EXPECT_EQ(line(out, true)[15], 0);
  }
  if (!c.softDown) {
    EXPECT_EQ(line(out, false)[15], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Axes, BlurAxisScreenshotTest,
                         testing::Values(AxisCase{"AcrossOnly", 1, 0, true, false},
                                         AxisCase{"DownOnly", 0, 1, false, true},
                                         AxisCase{"FaintAcrossStrongDown", 0.2, 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlurScreenshotTest, FiltersThatDoNotBlurDrawExactlyAsNoFilter) {
  // Textures, turns, alpha and blend modes: everything the sharp path does.
  auto bitmap = Bitmap::create(2, 2);
  bitmap->fill(0x3080C0FF);
  bitmap->setPixel(1, 1, 0xFF000080);
  auto image = std::make_shared<Image>(Texture::fromBitmap(bitmap));
  image->setScale(5);
  image->setRotation(0.3);
  box->addChild(image);
  box->addChild(std::make_shared<Quad>(10, 10, 0x20FF20))->setBlendMode(BlendMode::Add);
  box->getChildAt(0)->setAlpha(0.7);
  const std::vector<std::uint32_t> sharp = copyOf(drawn(0x404040));
  // No strength, none that counts, and a kind of filter the renderer does not draw.
  for (const auto& filter : std::vector<std::shared_ptr<Filter>>{
           std::make_shared<BlurFilter>(0, 0), std::make_shared<BlurFilter>(-1, -3),
           std::make_shared<BlurFilter>(0, -1), std::make_shared<Filter>("glow")}) {
    box->setFilter(filter);
    EXPECT_EQ(copyOf(drawn(0x404040)), sharp) << filter->name();
    EXPECT_EQ(painter().offscreenTextures(), 0u);
  }
}

struct ClipCase {
  const char* name;
  bool onTheBlurredObject;
};

void PrintTo(const ClipCase& c, std::ostream* out) {
  *out << c.name;
}

class BlurClipScreenshotTest : public BlurScreenshotTest,
                               public testing::WithParamInterface<ClipCase> {};

TEST_P(BlurClipScreenshotTest, StaysInsideTheClip) {
  // The clip covers target pixels 20..44 each way, inside the quad's blurred edges.
  if (GetParam().onTheBlurredObject)
    box->setClipRect(Rectangle{4, 4, 24, 24});
  else
    holder->setClipRect(Rectangle{20, 20, 24, 24});
  blur(*box, 2, 2);
  const Bitmap& out = drawn(0x000040);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool inside = x >= 20 && x < 44 && y >= 20 && y < 44;
      if (!inside) {
        ASSERT_EQ(out.pixelAt(x, y), 0x000040FFu) << "at " << x << ", " << y;
      }
    }
  // The blur shows up to the clip's edge, softened there.
  const int edge = red(out.pixelAt(20, 32));
  EXPECT_GT(edge, 0x20);
  EXPECT_LT(edge, red(out.pixelAt(32, 32)));
}

INSTANTIATE_TEST_SUITE_P(Clips, BlurClipScreenshotTest,
                         testing::Values(ClipCase{"OnAParent", false},
                                         ClipCase{"OnTheObject", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A flat area away from the edges looks the same blurred as sharp, however it is combined with
// what lies below; so does the background the blur does not reach.
struct LookCase {
  const char* name;
  BlendMode mode;
  double objectAlpha;
  double contentAlpha;
};

void PrintTo(const LookCase& c, std::ostream* out) {
  *out << c.name;
}

class BlurLookScreenshotTest : public BlurScreenshotTest,
                               public testing::WithParamInterface<LookCase> {};

TEST_P(BlurLookScreenshotTest, KeepsTheObjectsAlphaAndBlendMode) {
  const LookCase& c = GetParam();
  auto* quad = static_cast<Quad*>(box->getChildAt(0));
  quad->setColor(0xFF8040);
  quad->setAlpha(c.contentAlpha);
  box->setAlpha(c.objectAlpha);
  box->setBlendMode(c.mode);
  const std::uint32_t sharp = drawn(0x808080).pixelAt(32, 32);
  blur(*box, 1, 1);
  const Bitmap& out = drawn(0x808080);
  const std::uint32_t blurred = out.pixelAt(32, 32);
  EXPECT_NEAR(red(blurred), red(sharp), 4);
  EXPECT_NEAR(green(blurred), green(sharp), 4);
  EXPECT_NEAR(blue(blurred), blue(sharp), 4);
  EXPECT_EQ(out.pixelAt(5, 5), 0x808080FFu);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, BlurLookScreenshotTest,
    testing::Values(LookCase{"Normal", BlendMode::Normal, 1, 1},
                    LookCase{"HalfTransparentObject", BlendMode::Normal, 0.5, 1},
                    LookCase{"HalfTransparentContent", BlendMode::Normal, 1, 0.5},
                    LookCase{"BothHalfTransparent", BlendMode::Normal, 0.5, 0.5},
                    LookCase{"Add", BlendMode::Add, 0.5, 1},
                    LookCase{"Multiply", BlendMode::Multiply, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlurScreenshotTest, ContentBeyondTheTargetBlursIntoItsEdges) {
  auto* quad = static_cast<Quad*>(box->getChildAt(0));
  quad->readjustSize(120, 120);
  box->setPosition(-30, -30);
  blur(*box, 1, 1);
  const Bitmap& out = drawn();
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {32, 0}, {0, 32}})
    EXPECT_GE(red(out.pixelAt(x, y)), 0xFC) << x << ", " << y;
}

// Turned, scaled and nested blurs: the blur moves no brightness and keeps its centre in place,
// also for an object off the grid of the coarser picture.
struct PlaceCase {
  const char* name;
  bool nested;
  double x;
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
  *out << c.name;
}

class BlurPlaceScreenshotTest : public BlurScreenshotTest,
                                public testing::WithParamInterface<PlaceCase> {};

TEST_P(BlurPlaceScreenshotTest, FollowsTheObjectsTransform) {
  const PlaceCase& c = GetParam();
  auto* quad = static_cast<Quad*>(box->getChildAt(0));
  quad->readjustSize(8, 4);
  box->setPosition(c.x, 12);
  box->setRotation(std::numbers::pi / 2);
  box->setScale(2);
  // The 16 x 8 quad lies at y 12..28 left of x; nested, the holder blurs it a second time.
  const Mass sharp = massOf(drawn());
  blur(*box, 0.5, 0.5);
  if (c.nested) blur(*holder, 0.5, 0.5);
  const Bitmap& out = drawn();
  const Mass blurred = massOf(out);
  // The software renderer rounds down when it blends, and smoothing darkens the faintest edge
  // of the picture a little: a few levels a pixel.
  EXPECT_NEAR(blurred.total, sharp.total, 3 * blurred.lit);
  EXPECT_NEAR(blurred.x, sharp.x, 0.5);
  EXPECT_NEAR(blurred.y, sharp.y, 0.5);
  EXPECT_LT(red(out.pixelAt(int(c.x) - 4, 20)), 0xFF);
  EXPECT_GT(red(out.pixelAt(int(c.x) - 10, 20)), 0);
  EXPECT_EQ(painter().offscreenTextures(), c.nested ? 4u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Places, BlurPlaceScreenshotTest,
                         testing::Values(PlaceCase{"Single", false, 40},
                                         PlaceCase{"Nested", true, 40},
                                         PlaceCase{"OffTheGrid", false, 41}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlurScreenshotTest, ReusesItsOffscreenTexturesAndFreesThemWhenIdle) {
  blur(*box, 0.5, 1);
  const std::vector<std::uint32_t> first = copyOf(drawn());
  for (int frame = 0; frame < 3; ++frame) {
    box->setX(16 + frame);  // a picture of a slightly different size each time
    drawn();
    EXPECT_EQ(painter().offscreenTextures(), 2u);
  }
  box->setX(16);
  EXPECT_EQ(copyOf(drawn()), first);
  box->setFilter(nullptr);
  for (int frame = 0; frame < BlurLayer::kIdleFrames; ++frame) {
    EXPECT_EQ(painter().offscreenTextures(), 2u);
    painter().beginFrame();
    painter().endFrame();
  }
  EXPECT_EQ(painter().offscreenTextures(), 0u);
}

// A frame without a blur gives the blur's buffers back; the next blur makes them again.
TEST_F(BlurScreenshotTest, DrawsTheSameAfterFramesWithoutABlur) {
  blur(*box, 1.5, 0.5);
  const std::vector<std::uint32_t> first = copyOf(drawn());
  for (int idle : {1, platform::BlurLayer::kBufferIdleFrames}) {
    box->setX(17);  // the kept picture no longer fits, so it is blurred afresh
    drawn();
    for (int frame = 0; frame < idle; ++frame) {
      painter().beginFrame();
      painter().endFrame();
    }
    box->setX(16);
    EXPECT_EQ(copyOf(drawn()), first);
  }
}

TEST_F(BlurScreenshotTest, DrawsTheSameAfterARendererReset) {
  blur(*box, 1, 1);
  const std::vector<std::uint32_t> before = copyOf(drawn());
  painter().renderReset();
  EXPECT_EQ(painter().offscreenTextures(), 0u);
  EXPECT_EQ(copyOf(drawn()), before);
  EXPECT_EQ(painter().offscreenTextures(), 2u);
}

TEST_F(BlurScreenshotTest, BlurredObjectsOutOfSightNeedNoOffscreenPicture) {
  blur(*box, 1, 1);
  box->setPosition(100, 30);
  drawn();
  EXPECT_EQ(painter().offscreenTextures(), 0u);
  box->setPosition(16, 16);
  box->removeChildren();
  drawn();
  EXPECT_EQ(painter().offscreenTextures(), 0u);
}

}  // namespace
}  // namespace platform
