// The whole game of the tests starts as on a fresh device, whatever an earlier test in the same
// process left behind.
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include "framework/Files/FileManager.h"
#include "framework/MissionXML.h"
#include "platform/FileStore.h"

namespace {

// A map package unpacked by one test made the next one's download of that map a mere walk of
// the package, and its replay ran on the wrong map.
TEST(GameRunTest, StartsAndLeavesWithoutTheMapsATestDownloaded) {
  const auto leftBehind = FileManager::GetCustomMapsDir() / "31_MULT.tmx";
  ASSERT_TRUE(platform::FileStore::write(leftBehind, "<map/>"));
  {
    GameRun run;
    EXPECT_FALSE(MissionXML::CustomMapOnDevice(31));
    ASSERT_TRUE(platform::FileStore::write(leftBehind, "<map/>"));
  }
  EXPECT_FALSE(MissionXML::CustomMapOnDevice(31));
}

}  // namespace
