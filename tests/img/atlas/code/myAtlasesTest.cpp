/*
 * Runs the atlas store against a scratch folder of real files written by each test and checks what
 * it registers, logs and reports. The fixture points the application folder there, a test writes
 * its files, start() builds the store, and each juggler step then loads one file. Progress texts
 * and the completion event land in fixture fields that the tests read back. Tests of lookup alone
 * skip the loading and put textures straight into the static registry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/Files/AtlasEvent.h"
#include "framework/Files/FileManager.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Bitmap.h"
#include "platform/Juggler.h"
#include "platform/Log.h"
#include "support/FreshStatics.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;
using platform::Juggler;
using platform::Log;
using platform::Texture;

namespace {

// An application folder of its own with an "assets" folder, a hand-stepped clock, and the
// progress texts and completions the store sends.
class myAtlasesTest : public FreshStatics {
 protected:
  myAtlasesTest()
      : app_(fs::path(std::getenv("BREVORN_TEST_ROOT")) / "app"),
        appDir_("BREVORN_APP_DIR", app_.string()) {
    // The path is the same for each test, and leftover files would change the step count and the
    // percentages.
    fs::remove_all(app_);
    fs::create_directories(assets());
    FileManager::ProgressMessage = [this](const std::string& text) { progress.push_back(text); };
  }

  fs::path assets() const { return app_ / "assets"; }

  void writeText(const std::string& name, const std::string& text) {
    fs::create_directories((assets() / name).parent_path());
    std::ofstream(assets() / name, std::ios::binary) << text;
  }
  void writePicture(const std::string& name, int width, int height) {
    fs::create_directories((assets() / name).parent_path());
    auto bitmap = platform::Bitmap::create(width, height);
    bitmap->fill(0xFF0000FF);
    // A failed assertion here returns from this helper only, so the calling test still runs on.
    ASSERT_TRUE(bitmap->savePng((assets() / name).string()));
  }
  // An atlas of 10 x 10 sub-pictures in a row, named as given, over the page `page`.
  static std::string atlasXml(const std::string& page, const std::vector<std::string>& names) {
    std::string xml = "<TextureAtlas imagePath=\"" + page + "\">\n";
    // Sub-picture i starts at x = 10 * i, so the page must be at least 10 * names.size() wide:
    // three names need the 30 x 10 page.
    for (std::size_t i = 0; i < names.size(); ++i)
      xml += "  <SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string(10 * i) +
             "\" y=\"0\" width=\"10\" height=\"10\"/>\n";
    return xml + "</TextureAtlas>\n";
  }

  void start() {
    store = std::make_unique<myAtlases>(juggler);
    // The listener is added after the constructor returns, so a completion sent from inside the
    // constructor would go uncounted and the checks for exactly one would fail.
    store->addEventListener(AtlasEvent::COMPLETE, [this](platform::Event& event) {
      ++completions;
      completeType = event.type();
      completeBubbles = event.bubbles();
    });
  }

  // A miss writes a diagnostic line, which the capture keeps out of the test output. The tests end
  // their own capture before calling this.
  static bool found(const std::string& name) {
    Log::startCapture();
    bool present = !myAtlases::getTexture(name).isEmpty();
    Log::stopCapture();
    return present;
  }

  // Declaration order matters: app_ is built before appDir_, which reads it, and juggler outlives
  // store, which was constructed with it.
  fs::path app_;
  ScopedEnv appDir_;
  Juggler juggler;
  std::unique_ptr<myAtlases> store;
  std::vector<std::string> progress;
  int completions = 0;
  std::string completeType;
  bool completeBubbles = true;
};

}  // namespace

TEST_F(myAtlasesTest, LoadsOneFilePerStepSkipsBadFilesAndCompletesOnce) {
  writeText("units.xml", atlasXml("units.png", {"68a001", "68a000", "69a000"}));
  writePicture("units.png", 30, 10);
  writeText("nested/fog.xml", atlasXml("fog.png", {"455a000"}));
  writePicture("nested/fog.png", 10, 10);
  // This atlas is well formed, but the page it names is never written.
  writeText("lost.xml", atlasXml("lost.png", {"70a000"}));
  writeText("broken.xml", "<TextureAtlas imagePath=");
  writeText("broken.png", "not a picture at all");
  writeText("pageless.xml", "<TextureAtlas><SubTexture name=\"71a000\"/></TextureAtlas>");
  writePicture("winner.png", 40, 20);
  writeText("readme.txt", "art made at build time");

  Log::startCapture();
  start();
  EXPECT_TRUE(progress.empty());
  // Ten files take ten steps, the readme and the unreadable ones included. Two further steps show
  // that nothing is sent again.
  for (int step = 1; step <= 12; ++step) {
    juggler.advanceTime(1.0 / 60);
    EXPECT_EQ(completions, step < 10 ? 0 : 1) << "after step " << step;
  }
  std::string log = Log::stopCapture();

  // Ten files, one per step, then nothing more.
  std::vector<std::string> expected;
  for (int percent = 10; percent <= 100; percent += 10)
    expected.push_back("load atlases " + std::to_string(percent) + " % ...");
  EXPECT_EQ(progress, expected);
  EXPECT_EQ(completions, 1);
  // The listener was registered through the constant, so this pins the text behind it.
  EXPECT_EQ(completeType, "myATLASCOMPLETE");
  EXPECT_FALSE(completeBubbles);

  // The first four names come from the atlases, one of them in a subfolder. "winner" belongs to no
  // atlas and is registered under its file name without the extension.
  for (const char* name : {"68a000", "68a001", "69a000", "455a000", "winner"})
    EXPECT_TRUE(found(name)) << name;
  // Atlas pages are not pictures of their own; the pictures of unreadable files find nothing.
  for (const char* name : {"units", "fog", "70a000", "71a000", "broken", "lost", "readme"})
    EXPECT_FALSE(found(name)) << name;

  // A bad file is named in the log and loading goes on to the next one.
  EXPECT_NE(log.find("broken.xml"), std::string::npos);
  EXPECT_NE(log.find("broken.png"), std::string::npos);
  EXPECT_NE(log.find("lost.xml"), std::string::npos);
  EXPECT_NE(log.find("pageless.xml"), std::string::npos);

  Texture portrait = myAtlases::getTexture("69a000");
  // "69a000" is the third name in units.xml, index 2, hence x = 20.
  EXPECT_EQ(portrait.region(), (platform::Rectangle{20, 0, 10, 10}));
  EXPECT_TRUE(portrait.bitmap()->hasPixels());
  EXPECT_EQ(myAtlases::getTexture("winner").width(), 40);
  EXPECT_EQ(myAtlases::getTexture("69a000", 2), portrait);
}

TEST_F(myAtlasesTest, EmptyOrMissingFolderCompletesOnTheFirstStepNotInTheConstructor) {
  for (bool folderExists : {true, false}) {
    SCOPED_TRACE(folderExists ? "empty folder" : "no folder");
    if (!folderExists) fs::remove_all(assets());
    // Both passes share one fixture, so the first pass's results must be cleared before the second
    // store starts.
    completions = 0;
    progress.clear();
    Log::startCapture();
    start();
    EXPECT_EQ(completions, 0);
    juggler.advanceTime(0.01);
    // The second step would expose a repeated completion.
    juggler.advanceTime(0.01);
    Log::stopCapture();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(progress, (std::vector<std::string>{"load atlases 100 % ..."}));
  }
}

TEST_F(myAtlasesTest, ANewStoreStartsFromAnEmptyRegistry) {
  myAtlases::AddTexture("69a000", Texture::fromSize(1, 1));
  start();
  // No step has run yet, so it is the constructor that empties the registry.
  EXPECT_FALSE(found("69a000"));
}

// The fraction is cut, not rounded: 0.375 gives 37.5 and shows 37. A negative ratio and NaN both
// show 0.
TEST_F(myAtlasesTest, ProgressTextCutsThePercentTowardZero) {
  const std::pair<double, std::string> cases[] = {
      {0, "load atlases 0 % ..."},      {0.375, "load atlases 37 % ..."},
      {0.999, "load atlases 99 % ..."}, {1, "load atlases 100 % ..."},
      {-0.5, "load atlases 0 % ..."},   {std::nan(""), "load atlases 0 % ..."}};
  for (const auto& [ratio, text] : cases) EXPECT_EQ(myAtlases::ProgressText(ratio), text) << ratio;
}

TEST_F(myAtlasesTest, MissingKeyGivesNoneAndTheDiagnosticLine) {
  myAtlases::AddTexture("69a000", Texture::fromSize(3, 4));
  Log::startCapture();
  EXPECT_TRUE(myAtlases::getTexture("69a00").isEmpty());
  // Keys match whole, so neither a shortened name nor one with a trailing space finds the texture.
  EXPECT_TRUE(myAtlases::getTexture("69a000 ").isEmpty());
  std::string log = Log::stopCapture();
  EXPECT_EQ(log, "texture is not exists: 69a00\ntexture is not exists: 69a000 \n");

  Log::startCapture();
  EXPECT_EQ(myAtlases::getTexture("69a000", 2), myAtlases::getTexture("69a000"));
  EXPECT_EQ(Log::stopCapture(), "");
}

TEST_F(myAtlasesTest, SequencesComeInNameOrderAndMatchByExactPrefix) {
  std::vector<std::string> frames;
  // Names are added from last to first and each width is its index plus one, so widths rising from
  // 1 to 12 prove the result is sorted by name and not by insertion.
  for (int i = 11; i >= 0; --i) {
    char name[16];
    std::snprintf(name, sizeof name, "101a%03d", i);
    frames.insert(frames.begin(), name);
    myAtlases::AddTexture(name, Texture::fromSize(i + 1, 1));
  }
  for (const char* other : {"26a000", "26a001", "260a000", "26b000", "2"})
    myAtlases::AddTexture(other, Texture::fromSize(100, 1));
  // Adding a name again replaces its texture: width 1 is found below instead of 100, and the total
  // stays at 12 + 5 = 17.
  myAtlases::AddTexture("26a001", Texture::fromSize(2, 1));
  myAtlases::AddTexture("26a000", Texture::fromSize(1, 1));

  std::vector<double> widths;
  for (const Texture& t : myAtlases::getTextures("101a")) widths.push_back(t.width());
  EXPECT_EQ(widths, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

  // "260a000", "26b000" and "2" share characters with the prefix but do not begin with "26a",
  // which leaves two.
  std::vector<Texture> first = myAtlases::getTextures("26a");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].width(), 1);

  EXPECT_TRUE(myAtlases::getTextures("27a").empty());
  // Each name begins with the empty prefix, so the whole registry comes back.
  EXPECT_EQ(myAtlases::getTextures("").size(), 17u);
}

TEST_F(myAtlasesTest, RemoveAtlassesReleasesNothing) {
  myAtlases::AddTexture("405a000", Texture::fromSize(5, 5));
  myAtlases::RemoveAtlasses();
  EXPECT_TRUE(found("405a000"));
}
