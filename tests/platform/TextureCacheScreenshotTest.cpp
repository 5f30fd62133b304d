// Pictures whose pixels are dropped once on the renderer: they draw as before, keep their
// textures through idle frames, and come back after a lost renderer or a change.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/Bitmap.h"
#include "platform/Log.h"
#include "platform/RenderTarget.h"
#include "platform/SdlPainter.h"
#include "platform/TextureCache.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Two texels, red then blue, drawn as two 2 x 2 squares.
constexpr std::uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kBlack = 0x000000FF;

class TextureCacheScreenshotTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target.valid());
    fs::create_directories(file_.parent_path());
    auto picture = Bitmap::create(2, 1);
    picture->setPixel(0, 0, kRed);
    picture->setPixel(1, 0, kBlue);
    ASSERT_TRUE(picture->savePng(file_.string()));
  }
  void TearDown() override { fs::remove_all(file_.parent_path()); }

  std::shared_ptr<Bitmap> page(Bitmap::Pixels pixels = Bitmap::Pixels::Rereadable) const {
    return Bitmap::load(file_.string(), pixels);
  }
  // One frame showing the bitmap, or nothing; the left and right texels' colours on screen.
  std::pair<std::uint32_t, std::uint32_t> frame(const Bitmap* bitmap) {
    painter().beginFrame();
    painter().clear(0x000000, 1);
    QuadVertex c[4] = {{0, 0, 0, 0}, {4, 0, 2, 0}, {0, 2, 0, 1}, {4, 2, 2, 1}};
    if (bitmap) painter().drawQuad(c, bitmap);
    const Bitmap& out = *target.finish();
    painter().endFrame();
    return {out.pixelAt(0, 0), out.pixelAt(3, 1)};
  }
  void idle() {
    for (int i = 0; i <= TextureCache::kIdleFrames; ++i) frame(nullptr);
  }
  SdlPainter& painter() { return *target.painter(); }

  RenderTarget target{8, 8};
  const std::pair<std::uint32_t, std::uint32_t> shown{kRed, kBlue};

 private:
  fs::path file_ = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "texture-cache" / "page.png";
};

TEST_F(TextureCacheScreenshotTest, ARereadablePictureDropsItsPixelsOnceDrawnAndKeepsItsTexture) {
  const auto picture = page();
  EXPECT_EQ(frame(picture.get()), shown);
  EXPECT_FALSE(picture->holdsPixels());
  // With the file gone, only the kept texture can still show it.
  TearDown();
  idle();
  EXPECT_EQ(painter().cachedTextures(), 1u);
  EXPECT_EQ(frame(picture.get()), shown);
  EXPECT_FALSE(picture->holdsPixels());
}

TEST_F(TextureCacheScreenshotTest, AKeptTextureGoesWithItsPicture) {
  auto picture = page();
  frame(picture.get());
  picture.reset();
  frame(nullptr);
  EXPECT_EQ(painter().cachedTextures(), 0u);
}

// A picture kept in memory loses its idle texture and draws the same when it comes back; a
// dropped one is read from its file again after the renderer lost its textures.
TEST_F(TextureCacheScreenshotTest, ATextureDroppedOrLostComesBackTheSame) {
  const auto kept = page(Bitmap::Pixels::Kept), dropped = page();
  EXPECT_EQ(frame(kept.get()), shown);
  idle();
  EXPECT_EQ(painter().cachedTextures(), 0u);
  EXPECT_EQ(frame(kept.get()), shown);

  EXPECT_EQ(frame(dropped.get()), shown);
  painter().renderReset();
  EXPECT_EQ(painter().cachedTextures(), 0u);
  EXPECT_EQ(frame(dropped.get()), shown);
  EXPECT_EQ(frame(kept.get()), shown);
  EXPECT_FALSE(dropped->holdsPixels());
}

// Pixels written after the upload exist only in the bitmap: it is uploaded again, keeps them, and
// its texture follows the idle rule again.
TEST_F(TextureCacheScreenshotTest, APictureChangedAfterItsUploadIsUploadedAgain) {
  const auto picture = page();
  frame(picture.get());
  picture->setPixel(1, 0, 0x00FF00FF);
  EXPECT_EQ(frame(picture.get()), std::make_pair(kRed, std::uint32_t(0x00FF00FF)));
  EXPECT_TRUE(picture->holdsPixels());
  idle();
  EXPECT_EQ(painter().cachedTextures(), 0u);
  EXPECT_EQ(frame(picture.get()), std::make_pair(kRed, std::uint32_t(0x00FF00FF)));
}

TEST_F(TextureCacheScreenshotTest, APictureWhoseFileIsGoneBeforeItsFirstDrawStillDraws) {
  const auto picture = page();
  TearDown();
  EXPECT_EQ(frame(picture.get()), shown);
  // Its pixels now live only in the texture; a lost renderer leaves it empty, with no crash.
  painter().renderReset();
  Log::startCapture();
  EXPECT_EQ(frame(picture.get()), std::make_pair(kBlack, kBlack));
  EXPECT_NE(Log::stopCapture().find("page.png"), std::string::npos);
  EXPECT_FALSE(picture->hasPixels());
}

// The window's renderer takes loaded pictures in before their first draw; one gone by then, and
// one that keeps its pixels, are left alone.
TEST_F(TextureCacheScreenshotTest, ALoadedPictureIsTakenInBeforeItsFirstDraw) {
  Bitmap::takeLoaded();
  page();
  const auto picture = page(), kept = page(Bitmap::Pixels::Kept);
  painter().takeInLoaded();
  EXPECT_FALSE(picture->holdsPixels());
  EXPECT_TRUE(kept->holdsPixels());
  EXPECT_EQ(painter().cachedTextures(), 1u);
  // With the file gone, only the texture taken in can show it.
  TearDown();
  EXPECT_EQ(frame(picture.get()), shown);
  painter().takeInLoaded();
  EXPECT_EQ(painter().cachedTextures(), 1u);
  EXPECT_FALSE(picture->holdsPixels());
}

}  // namespace
}  // namespace platform
