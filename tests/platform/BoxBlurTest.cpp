#include "platform/BoxBlur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <utility>
#include <vector>

namespace platform {
namespace {

// One byte of a pixel; the blur treats all four alike.
int byteOf(std::uint32_t pixel, int index) {
  return int((pixel >> (8 * index)) & 0xFF);
}

// The blur done the slow way, in real numbers: a box of weights 1 with `radius`'s fraction at
// both ends, edges repeated, kPasses times along each axis.
std::vector<double> reference(const std::vector<double>& in, int width, int height, double rx,
                              double ry) {
  std::vector<double> values = in;
  auto pass = [&](bool across, double radius) {
    if (radius <= 0) return;
    const int whole = int(radius);
    const double edge = radius - whole, total = 2 * whole + 1 + 2 * edge;
    std::vector<double> out(values.size());
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        double sum = 0;
        for (int k = -whole - 1; k <= whole + 1; ++k) {
          const double weight = std::abs(k) <= whole ? 1 : edge;
          const int sx = across ? std::clamp(x + k, 0, width - 1) : x;
          const int sy = across ? y : std::clamp(y + k, 0, height - 1);
          sum += weight * values[sy * width + sx];
        }
        out[y * width + x] = sum / total;
      }
    values = out;
  };
  for (int p = 0; p < BoxBlur::kPasses; ++p) {
    pass(true, rx);
    pass(false, ry);
  }
  return values;
}

// A picture whose four bytes follow different patterns: a bright dot, a step, stripes and a
// ramp, so a blur that mixed bytes up or moved them would show.
std::vector<std::uint32_t> pattern(int width, int height) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t dot = (x == width / 3 && y == height / 2) ? 0xFF : 0;
      const std::uint32_t step = x >= width / 2 ? 0xC0 : 0x10;
      const std::uint32_t stripes = (y / 2) % 2 ? 0xFF : 0;
      const std::uint32_t ramp = std::uint32_t((x + y) * 255 / (width + height - 2));
      pixels.push_back(dot | step << 8 | stripes << 16 | ramp << 24);
    }
  return pixels;
}

struct RadiusCase {
  double x, y;
};

void PrintTo(const RadiusCase& c, std::ostream* out) {
  *out << c.x << " x " << c.y;
}

class BoxBlurRadiusTest : public testing::TestWithParam<RadiusCase> {};

// A small picture, then with the same blur one of several bands of rows and strips of columns,
// the last of each cut short.
TEST_P(BoxBlurRadiusTest, MatchesTheBlurInRealNumbers) {
  const auto [rx, ry] = GetParam();
  BoxBlur blur;
  for (const auto& [width, height] : {std::pair{23, 17}, std::pair{150, 37}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    std::vector<std::uint32_t> pixels = pattern(width, height);
    const std::vector<std::uint32_t> original = pixels;
    blur.apply(pixels.data(), width, height, width, rx, ry);
    for (int b = 0; b < 4; ++b) {
      std::vector<double> in;
      for (std::uint32_t p : original) in.push_back(byteOf(p, b));
      const std::vector<double> expected = reference(in, width, height, rx, ry);
      // Rounded once, at the end.
      for (int i = 0; i < width * height; ++i)
        ASSERT_NEAR(byteOf(pixels[i], b), expected[i], 0.51)
            << "byte " << b << " at " << i % width << ", " << i / width;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Radii, BoxBlurRadiusTest,
                         testing::Values(RadiusCase{0.3, 0.3}, RadiusCase{1, 1}, RadiusCase{1.5, 0},
                                         RadiusCase{0, 2.75}, RadiusCase{4, 1.25},
                                         RadiusCase{30, 30}));

TEST(BoxBlurTest, NoRadiusLeavesThePictureAlone) {
  std::vector<std::uint32_t> pixels = pattern(9, 7);
  const std::vector<std::uint32_t> original = pixels;
  BoxBlur().apply(pixels.data(), 9, 7, 9, 0, -1);
  EXPECT_EQ(pixels, original);
}

TEST(BoxBlurTest, KeepsAFlatPictureAndItsEdgesFlat) {
  std::vector<std::uint32_t> pixels(6 * 5, 0x80FF4020);
  BoxBlur().apply(pixels.data(), 6, 5, 6, 3.5, 7);
  for (std::uint32_t p : pixels) EXPECT_EQ(p, 0x80FF4020u);
}

TEST(BoxBlurTest, StaysInsideItsRowsAndKeepsTheRest) {
  // 4 x 3 pixels in rows of 6; the two pixels past each row belong to someone else.
  std::vector<std::uint32_t> pixels(6 * 3, 0xDEADBEEF);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) pixels[y * 6 + x] = x == 0 ? 0xFFFFFFFF : 0;
  BoxBlur().apply(pixels.data(), 4, 3, 6, 1, 1);
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(pixels[y * 6 + 4], 0xDEADBEEFu);
    EXPECT_EQ(pixels[y * 6 + 5], 0xDEADBEEFu);
    // Every row alike, brightest at the left, fading to the right.
    EXPECT_EQ(pixels[y * 6], pixels[0]);
    for (int x = 1; x < 4; ++x)
      EXPECT_LT(byteOf(pixels[y * 6 + x], 0), byteOf(pixels[y * 6 + x - 1], 0));
  }
}

TEST(BoxBlurTest, KeepsColoursWithinTheirAlpha) {
  // Premultiplied pixels stay premultiplied: no byte outgrows the alpha byte (the top one).
  std::vector<std::uint32_t> pixels = {0xFFFF0000, 0x10100000, 0x00000000, 0x80008080,
                                       0x40403F00, 0xFFFFFFFF, 0x01000001, 0x00000000};
  BoxBlur().apply(pixels.data(), 4, 2, 4, 1.7, 0.6);
  for (std::uint32_t p : pixels)
    for (int b = 0; b < 3; ++b) EXPECT_LE(byteOf(p, b), byteOf(p, 3)) << std::hex << p;
}

}  // namespace
}  // namespace platform
