// Units of both factions drawn from the generated art in eight headings, against a stored picture.
// BREVORN_UPDATE_GOLDEN=1 writes the picture anew from this run instead of comparing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Engine/Statics.h"
#include "Engine/mySeparateImage.h"
#include "img/atlas/code/unitsHumArcherStop.h"
#include "img/atlas/code/unitsHumBallistaBase.h"
#include "img/atlas/code/unitsHumKnigthStop.h"
#include "img/atlas/code/unitsHumPeasantStop.h"
#include "img/atlas/code/unitsNecrBerserkStop.h"
#include "img/atlas/code/unitsNecrCatapultBase.h"
#include "img/atlas/code/unitsNecrSkeletonStop.h"
#include "img/atlas/code/unitsNecrWorkerStop.h"
#include "platform/Bitmap.h"
#include "platform/RenderTarget.h"
#include "platform/Sprite.h"
#include "support/GeneratedArt.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCellWidth = 56;
constexpr int kCellHeight = 64;
constexpr int kHeadings = 8;
// The software renderer may round a blend a little differently from one version to the next.
constexpr int kChannelTolerance = 8;
constexpr double kDifferingShare = 0.005;

using Make = std::shared_ptr<mySeparateImage> (*)();

template <class Animation>
std::shared_ptr<mySeparateImage> make() {
  return std::make_shared<Animation>();
}

// One row per unit, one column per heading from north clockwise.
const std::vector<Make>& units() {
  static const std::vector<Make> rows = {
      &make<unitsHumPeasantStop>,  &make<unitsHumArcherStop>,    &make<unitsHumKnigthStop>,
      &make<unitsHumBallistaBase>, &make<unitsNecrWorkerStop>,   &make<unitsNecrSkeletonStop>,
      &make<unitsNecrBerserkStop>, &make<unitsNecrCatapultBase>,
  };
  return rows;
}

// The angle callers pass for a target in the given screen heading (clockwise from north): the
// direction from the target back to the unit, in map pixels with y down.
double towards(double heading) {
  return std::atan2(std::cos(heading), -std::sin(heading));
}

std::shared_ptr<platform::Sprite> scene() {
  auto root = std::make_shared<platform::Sprite>();
  for (int row = 0; row < static_cast<int>(units().size()); ++row) {
    for (int column = 0; column < kHeadings; ++column) {
      std::shared_ptr<mySeparateImage> unit = units()[row]();
      const double heading = (column + 0.5) * 2 * std::numbers::pi / kHeadings;
      unit->ShowAngle(towards(heading));
      unit->setX(column * kCellWidth + (kCellWidth - unit->width()) / 2);
      unit->setY(row * kCellHeight + (kCellHeight - unit->height()) / 2);
      root->addChild(unit);
    }
  }
  return root;
}

fs::path testData() {
  return BREVORN_TEST_DATA_DIR;
}

bool samePixel(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > kChannelTolerance) {
      return false;
    }
  }
  return true;
}

class UnitsScreenshotTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { loaded_ = GeneratedArt::load(); }
  static void TearDownTestSuite() { Statics::ResetAll(); }

  static GeneratedArt::Load loaded_;
};

GeneratedArt::Load UnitsScreenshotTest::loaded_;

TEST_F(UnitsScreenshotTest, UnitsFaceEveryHeadingAsStored) {
  ASSERT_EQ(loaded_.completions, 1);
  const int width = kHeadings * kCellWidth;
  const int height = static_cast<int>(units().size()) * kCellHeight;
  platform::RenderTarget target(width, height);
  ASSERT_TRUE(target.valid());
  target.painter()->clear(0x4a6b3a, 1);
  target.draw(*scene());
  const platform::Bitmap& picture = *target.finish();

  const fs::path golden = testData() / "units_headings.png";
  const char* update = std::getenv("BREVORN_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(picture.savePng(golden.string()));
    GTEST_SKIP() << "wrote " << golden;
  }
  const std::shared_ptr<platform::Bitmap> stored = platform::Bitmap::load(golden.string());
  ASSERT_NE(stored, nullptr) << golden << " is missing; run with BREVORN_UPDATE_GOLDEN=1";
  ASSERT_EQ(stored->width(), width);
  ASSERT_EQ(stored->height(), height);
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      differing += !samePixel(picture.pixelAt(x, y), stored->pixelAt(x, y));
  }
  const fs::path actual = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "units_headings.png";
  EXPECT_LE(differing, kDifferingShare * width * height)
      << differing << " pixels differ; this run's picture is " << actual
      << (picture.savePng(actual.string()) ? "" : " (not written)");
}

}  // namespace
