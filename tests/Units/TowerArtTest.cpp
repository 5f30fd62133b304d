// The towers' rows against the art the build generated: every sequence a row makes has frames,
// the turret towers' fire sequences hold the three frames per pair of turret frames their shots
// pick from, and every picture key of a row finds its picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Statics.h"
#include "Engine/mySeparateImage.h"
#include "Units/TowerKinds.h"
#include "assetgen/FrameCounts.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Log.h"
#include "support/GeneratedArt.h"

namespace {

class TowerArtTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Statics::ResetAll();
    GeneratedArt::load();
  }
  static void TearDownTestSuite() { Statics::ResetAll(); }

  // Looks a picture up without the store's warning for a missing one reaching the output.
  static bool found(const char* key) {
    platform::Log::startCapture();
    const bool present = key && !myAtlases::getTexture(key).isEmpty();
    platform::Log::stopCapture();
    return present;
  }
  static int frames(TowerData::MakeSprite make) { return make ? make(false)->numFrames() : 0; }
};

TEST_F(TowerArtTest, EveryRowFindsItsSequencesAndPictures) {
  for (const TowerData& row : TowerKinds::All()) {
    EXPECT_GT(frames(row.construction), 0) << row.name;
    EXPECT_EQ(frames(row.work) > 0, row.work != nullptr) << row.name;
    EXPECT_EQ(frames(row.fire) > 0, row.fire != nullptr) << row.name;
    if (row.turret()) {
      EXPECT_EQ(frames(row.work), FrameCounts::kTurretHeadings) << row.name;
      EXPECT_EQ(frames(row.fire), frames(row.work) / 2 * 3) << row.name;
    }
    EXPECT_TRUE(found(row.damage)) << row.name;
    for (const char* colour : row.colours) EXPECT_TRUE(found(colour)) << row.name << " " << colour;
  }
}

}  // namespace
