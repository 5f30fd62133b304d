/*
 * Pins down which map names may become file names and how the path is put together. The plain
 * tests check the name filter alone; the fixture tests use a scratch folder on disk, where a
 * refusal must give an empty result.
 */
#include "Engine/MapName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

TEST(MapNameTest, AcceptsLettersDigitsUnderscoreAndDash) {
  for (const char* name : {"hummission1", "pvp1x1_1", "menu_new2", "A-b_9", "31", "_", "-"})
    EXPECT_TRUE(MapName::IsSafe(name)) << name;
}

TEST(MapNameTest, RefusesEverythingElse) {
  // The last entry needs its explicit length of 3: built from the literal alone it would end at
  // the zero byte and become "a", an accepted name.
  const std::string refused[] = {
      "",        ".",     "..",     "../maps", "a/b",    "a\\b",  "/etc", "map name",
      "map.tmx", "C:map", "%2e%2e", "~",       "name\n", "карта", "é",    std::string("a\0b", 3)};
  for (const std::string& name : refused) EXPECT_FALSE(MapName::IsSafe(name)) << name;
}

class MapNamePathTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(folder);
    fs::create_directories(root / "outside");
  }
  void TearDown() override { fs::remove_all(root); }

  // BREVORN_TEST_ROOT must be set, since a path cannot be built from a null pointer. root stays
  // declared before folder, whose initializer uses it.
  fs::path root = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "map-name";
  fs::path folder = root / "maps";
};

TEST_F(MapNamePathTest, BuildsTheFileNameInsideTheFolder) {
  EXPECT_EQ(MapName::PathIn(folder, "hummission1", ".tmx"), folder / "hummission1.tmx");
  EXPECT_EQ(MapName::PathIn(folder, "pvp1x1_1", ".png", "minimap_"),
            folder / "minimap_pvp1x1_1.png");
  EXPECT_EQ(MapName::PathIn(folder, "31", "_MULT.tmx"), folder / "31_MULT.tmx");
}

TEST_F(MapNamePathTest, RefusesABadNameWithALogLine) {
  platform::Log::startCapture();
  EXPECT_FALSE(MapName::PathIn(folder, "../outside/x", ".tmx").has_value());
  std::string log = platform::Log::stopCapture();
  EXPECT_NE(log.find("Map name refused"), std::string::npos);
  EXPECT_NE(log.find("../outside/x"), std::string::npos);
}

TEST_F(MapNamePathTest, ALogLineStaysOneLine) {
  platform::Log::startCapture();
  EXPECT_FALSE(MapName::PathIn(folder, "a\nforged line", ".tmx").has_value());
  EXPECT_EQ(platform::Log::stopCapture().find("\nforged"), std::string::npos);
}

// The name itself is acceptable, so the refusal has to come from where the link leads. The target
// exists, which rules out a dangling link as the cause.
TEST_F(MapNamePathTest, RefusesAMapFileThatLeadsOutOfTheFolder) {
  std::ofstream(root / "outside" / "real.tmx") << "<map/>";
  fs::create_symlink(root / "outside" / "real.tmx", folder / "escape.tmx");
  platform::Log::startCapture();
  EXPECT_FALSE(MapName::PathIn(folder, "escape", ".tmx").has_value());
  EXPECT_FALSE(platform::Log::stopCapture().empty());
}

}  // namespace
