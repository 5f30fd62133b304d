/*
 * Reads texture atlases from XML text and from files and checks the regions, names and log lines
 * that result. Constructing an atlas parses the XML at once, so log capture has to start before
 * the constructor or load is called. Bad input never throws here: single entries are skipped, a
 * broken file gives an empty atlas, and a missing picture is replaced by a placeholder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/TextureAtlas.h"

using namespace platform;

namespace {

// The entries are out of order and one name starts with a capital, so sorting and prefix matching
// have something to show. Of the two trimmed entries, one leaves out its frame size.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="units.png">
  <SubTexture name="walk_02" x="40" y="0" width="30" height="20"/>
  <SubTexture name="walk_01" x="0" y="0" width="38" height="40"
              frameX="-2" frameY="-5" frameWidth="42" frameHeight="48"/>
  <SubTexture name="Walk_03" x="0" y="50" width="10" height="10" frameX="-1" frameY="0"/>
  <SubTexture name="tower" x="100" y="60" width="28" height="68"/>
</TextureAtlas>)";

// BREVORN_TEST_ROOT must name an existing directory, since none is created here. The stream is a
// temporary that closes at the end of its statement, so the file is complete when the path is
// returned.
std::filesystem::path writeFile(const std::string& name, const std::string& text) {
  std::filesystem::path path = std::filesystem::path(std::getenv("BREVORN_TEST_ROOT")) / name;
  std::ofstream(path) << text;
  return path;
}

// As a vector, all four values are compared and printed in one expectation.
std::vector<double> rect(const Rectangle& r) {
  return {r.x, r.y, r.width, r.height};
}

}  // namespace

TEST(TextureAtlasTest, ReadsRegionsAndTrimFrames) {
  TextureAtlas atlas(kAtlas, nullptr);
  ASSERT_EQ(atlas.size(), 4u);
  EXPECT_EQ(atlas.imagePath(), "units.png");

  Texture plain = atlas.getTexture("walk_02");
  EXPECT_EQ(rect(plain.region()), (std::vector<double>{40, 0, 30, 20}));
  // Without frame attributes there is no frame, and the width is that of the region.
  EXPECT_FALSE(plain.frame());
  EXPECT_EQ(plain.width(), 30);

  Texture trimmed = atlas.getTexture("walk_01");
  ASSERT_TRUE(trimmed.frame());
  // The signs turn around: frameX -2 and frameY -5 in the file become an offset of 2 and 5, the
  // place of the region inside its frame.
  EXPECT_EQ(rect(*trimmed.frame()), (std::vector<double>{2, 5, 42, 48}));
  // A trimmed texture reports the size of its frame, 42 x 48, not the 38 x 40 stored on the page.
  EXPECT_EQ(trimmed.width(), 42);
  EXPECT_EQ(trimmed.height(), 48);
  EXPECT_EQ(rect(trimmed.region()), (std::vector<double>{0, 0, 38, 40}));

  // The frame size defaults to the region size.
  EXPECT_EQ(rect(*atlas.getTexture("Walk_03").frame()), (std::vector<double>{1, 0, 10, 10}));

  EXPECT_TRUE(atlas.getTexture("missing").isEmpty());
  // Without a picture, a placeholder just large enough stands in, shared by every texture.
  EXPECT_EQ(atlas.page().bitmap()->width(), 128);
  // The tower reaches furthest: 60 + 68 = 128 down and 100 + 28 = 128 across.
  EXPECT_EQ(atlas.page().bitmap()->height(), 128);
  EXPECT_FALSE(atlas.page().bitmap()->hasPixels());
  EXPECT_EQ(plain.bitmap(), atlas.page().bitmap());
}

TEST(TextureAtlasTest, ListsNamesByPrefixSortedIgnoringCase) {
  TextureAtlas atlas(kAtlas, nullptr);
  // Only the sorting ignores case; the prefix must match exactly, so Walk_03 is left out here.
  EXPECT_EQ(atlas.getNames("walk"), (std::vector<std::string>{"walk_01", "walk_02"}));
  // Sorted by character codes, Walk_03 would come first, as capitals precede small letters.
  EXPECT_EQ(atlas.getNames(), (std::vector<std::string>{"tower", "walk_01", "walk_02", "Walk_03"}));
  std::vector<Texture> frames = atlas.getTextures("walk_");
  ASSERT_EQ(frames.size(), 2u);
  // Textures come in the order of the sorted names, so walk_01 is first although the file lists
  // walk_02 before it. Animation frames depend on this order.
  EXPECT_EQ(frames[0], atlas.getTexture("walk_01"));
  EXPECT_TRUE(atlas.getTextures("nothing").empty());
}

TEST(TextureAtlasTest, BadEntriesAreLoggedAndSkipped) {
  // Each entry after the good one has a single fault: no width, a word for a number, no name, or a
  // negative width.
  const char* xml = R"(<TextureAtlas imagePath="a.png">
    <SubTexture name="good" x="0" y="0" width="4" height="4"/>
    <SubTexture name="noWidth" x="0" y="0" height="4"/>
    <SubTexture name="words" x="left" y="0" width="4" height="4"/>
    <SubTexture x="0" y="0" width="4" height="4"/>
    <SubTexture name="negative" x="0" y="0" width="-4" height="4"/>
  </TextureAtlas>)";
  Log::startCapture();
  TextureAtlas atlas(xml, nullptr);
  std::string log = Log::stopCapture();
  EXPECT_EQ(atlas.getNames(), (std::vector<std::string>{"good"}));
  EXPECT_NE(log.find("skipped the entry \"noWidth\""), std::string::npos);
  EXPECT_NE(log.find("skipped the entry \"words\""), std::string::npos);
  EXPECT_NE(log.find("skipped the entry \"negative\""), std::string::npos);
}

TEST(TextureAtlasTest, BrokenFilesGiveEmptyAtlasesWithALogLine) {
  // The second text is well-formed XML with the wrong root element, so it gets a different message
  // from the two that cannot be parsed.
  struct Case {
    const char* xml;
    const char* logged;
  } cases[] = {
      {"<TextureAtlas><SubTexture name=", "unreadable XML"},
      {"<Atlas/>", "no <TextureAtlas> element"},
      {"", "unreadable XML"},
  };
  for (const Case& c : cases) {
    // Capture starts anew for each case, so a line logged by one cannot satisfy the next.
    Log::startCapture();
    TextureAtlas atlas(c.xml, nullptr);
    EXPECT_NE(Log::stopCapture().find(c.logged), std::string::npos) << c.xml;
    EXPECT_EQ(atlas.size(), 0u);
    EXPECT_TRUE(atlas.getTexture("anything").isEmpty());
  }
}

TEST(TextureAtlasTest, LoadsFromAFileAndStandsInForAMissingPicture) {
  std::filesystem::path xml = writeFile("units.xml", kAtlas);
  Log::startCapture();
  // The second argument keeps load from looking for the picture: units.png was never written, yet
  // nothing is logged.
  TextureAtlas headless = TextureAtlas::load(xml.string(), true);
  EXPECT_EQ(Log::stopCapture(), "");
  EXPECT_EQ(headless.size(), 4u);
  EXPECT_EQ(headless.getTexture("tower").height(), 68);

  Log::startCapture();
  // Now the picture is looked for and its absence logged, but the four regions stay usable.
  TextureAtlas windowed = TextureAtlas::load(xml.string());
  EXPECT_NE(Log::stopCapture().find("units.png"), std::string::npos);
  EXPECT_EQ(windowed.size(), 4u);

  Log::startCapture();
  TextureAtlas missing = TextureAtlas::load((xml.parent_path() / "none.xml").string(), true);
  EXPECT_NE(Log::stopCapture().find("cannot read"), std::string::npos);
  EXPECT_EQ(missing.size(), 0u);
}

TEST(TextureAtlasTest, LoadsThePagePictureBesideTheXml) {
  // The image path is taken relative to the folder of the XML file, so the picture is saved there
  // before the atlas is loaded.
  std::filesystem::path xml = writeFile("page.xml", R"(<TextureAtlas imagePath="page.png">
    <SubTexture name="dot" x="1" y="1" width="1" height="1"/></TextureAtlas>)");
  auto bitmap = Bitmap::create(4, 3);
  ASSERT_TRUE(bitmap->savePng((xml.parent_path() / "page.png").string()));
  TextureAtlas atlas = TextureAtlas::load(xml.string());
  ASSERT_TRUE(atlas.page().bitmap());
  EXPECT_TRUE(atlas.page().bitmap()->hasPixels());
  // The page can drop its pixels once on the renderer: they are the file's.
  EXPECT_TRUE(atlas.page().bitmap()->rereadable());
  // The size now comes from the 4 x 3 picture; a placeholder just covering the one region would be
  // only 2 wide.
  EXPECT_EQ(atlas.page().width(), 4);
  EXPECT_EQ(atlas.getTexture("dot").bitmap(), atlas.page().bitmap());
}
