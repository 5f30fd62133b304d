/*
 * Saves small pictures as PNG files and loads them again to check the pixels, what saving leaves
 * in the folder, and how a picture may drop its pixels and fetch them back from its file. Each
 * test starts with an emptied folder and builds its files from the same 3 x 2 picture. The later
 * tests follow a rereadable picture through dropping, rereading, being written into and losing its
 * file.
 */
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileStore.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using platform::Bitmap;
using platform::FileStore;

class BitmapTest : public testing::Test {
 protected:
  void SetUp() override {
    // BREVORN_TEST_ROOT has to be set, since a path cannot be built from the null that getenv
    // returns without it.
    folder_ = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "bitmaps";
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "shots");
  }

  static std::shared_ptr<Bitmap> picture() {
    auto bitmap = Bitmap::create(3, 2);
    // The four bytes differ, so swapped channels would show, and the odd pixel sits in the far
    // corner, so mixed-up rows or columns would too.
    bitmap->fill(0x10203040);
    bitmap->setPixel(2, 1, 0xff0000ff);
    return bitmap;
  }

  static std::vector<fs::path> entries(const fs::path& folder) {
    std::vector<fs::path> all;
    for (const auto& entry : fs::directory_iterator(folder)) all.push_back(entry.path());
    return all;
  }

  fs::path folder_;
};

TEST_F(BitmapTest, APngReadsBackPixelForPixelAndLeavesOnlyItself) {
  const fs::path file = folder_ / "shots" / "frame.png";
  ASSERT_TRUE(picture()->savePng(file.string()));
  const auto back = Bitmap::load(file.string());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->width(), 3);
  ASSERT_EQ(back->height(), 2);
  EXPECT_EQ(back->pixelAt(0, 0), 0x10203040u);
  EXPECT_EQ(back->pixelAt(2, 1), 0xff0000ffu);
  // The listing must hold the picture alone, so a temporary file left by the save fails here.
  EXPECT_EQ(entries(folder_ / "shots"), std::vector<fs::path>{file});
}

TEST_F(BitmapTest, ALinkPlantedAtTheOldTemporaryNameIsNeitherFollowedNorReplaced) {
  const fs::path file = folder_ / "shots" / "frame.png";
  const fs::path planted = folder_ / "shots" / "frame.png.tmp";
  const fs::path victim = folder_ / "victim.txt";
  const fs::path missing = folder_ / "created-through-the-link.txt";
  // The two targets catch different effects of following the link: an existing file would be
  // overwritten, a missing one would be created.
  for (const fs::path& aim : {victim, missing}) {
    SCOPED_TRACE(aim.string());
    fs::remove(file);
    // Removes the link itself, not its target; creating the link again in the second round would
    // fail if the name were still taken.
    fs::remove(planted);
    ASSERT_TRUE(FileStore::write(victim, "not a picture"));
    fs::create_symlink(aim, planted);
    ASSERT_TRUE(picture()->savePng(file.string()));
    EXPECT_EQ(FileStore::read(victim), "not a picture");
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_EQ(fs::read_symlink(planted), aim);
    EXPECT_FALSE(fs::is_symlink(file));
    ASSERT_TRUE(Bitmap::load(file.string()));
  }
}

}  // namespace

// A rereadable picture reads dropped pixels back from its file for any reader; a picture loaded
// the usual way keeps them.
TEST_F(BitmapTest, ARereadablePictureReadsDroppedPixelsBackFromItsFile) {
  const fs::path file = folder_ / "page.png";
  ASSERT_TRUE(picture()->savePng(file.string()));
  const auto kept = Bitmap::load(file.string());
  const auto page = Bitmap::load(file.string(), Bitmap::Pixels::Rereadable);
  ASSERT_TRUE(kept && page);
  EXPECT_FALSE(kept->rereadable());
  kept->dropPixels();
  EXPECT_TRUE(kept->holdsPixels());

  ASSERT_TRUE(page->rereadable());
  page->dropPixels();
  // holdsPixels tells whether the pixels are in memory now, while hasPixels stays true as long as
  // the file can still supply them.
  EXPECT_FALSE(page->holdsPixels());
  EXPECT_TRUE(page->hasPixels());
  EXPECT_EQ(page->width(), 3);
  EXPECT_EQ(page->pixelAt(2, 1), 0xff0000ffu);
  EXPECT_TRUE(page->holdsPixels());
  // Dropped once more so that savePng has to fetch the pixels itself; the copy loaded below shows
  // that it did.
  page->dropPixels();
  ASSERT_TRUE(page->savePng((folder_ / "again.png").string()));
  EXPECT_EQ(Bitmap::load((folder_ / "again.png").string())->pixelAt(0, 0), 0x10203040u);
}

// What is written into a rereadable picture exists nowhere else, so it is never dropped.
TEST_F(BitmapTest, APictureWrittenIntoIsNoLongerRereadable) {
  const fs::path file = folder_ / "page.png";
  ASSERT_TRUE(picture()->savePng(file.string()));
  struct Case {
    void (*write)(Bitmap&);
    std::uint32_t corner;
  };
  const Case cases[] = {
      {[](Bitmap& b) { b.setPixel(0, 0, 0x00ff00ff); }, 0x00ff00ffu},
      {[](Bitmap& b) { b.fill(0x00ff00ff); }, 0x00ff00ffu},
      {[](Bitmap& b) { b.pixels()[0] = 0; }, 0u},
      {[](Bitmap& b) { b.touch(); }, 0x10203040u},
  };
  for (const Case& c : cases) {
    const auto page = Bitmap::load(file.string(), Bitmap::Pixels::Rereadable);
    // Dropped before the write, so the write has to bring the old pixels back first.
    page->dropPixels();
    c.write(*page);
    EXPECT_FALSE(page->rereadable());
    // This second drop must do nothing, as the file no longer matches what is in memory.
    page->dropPixels();
    EXPECT_TRUE(page->holdsPixels());
    EXPECT_EQ(page->pixelAt(0, 0), c.corner);
  }
}

// A file that is gone or changed size cannot give the pixels back: the picture is empty, with a
// log line, and stays so.
TEST_F(BitmapTest, DroppedPixelsWhoseFileIsGoneOrChangedLeaveAnEmptyPicture) {
  const fs::path file = folder_ / "page.png";
  // Its 5 x 5 size differs from the 3 x 2 of the page, which is how the replaced file is
  // recognised as changed.
  const auto other = Bitmap::create(5, 5);
  using Spoil = std::function<void()>;
  const Spoil spoils[] = {[&] { fs::remove(file); }, [&] { other->savePng(file.string()); }};
  for (const Spoil& spoil : spoils) {
    ASSERT_TRUE(picture()->savePng(file.string()));
    const auto page = Bitmap::load(file.string(), Bitmap::Pixels::Rereadable);
    page->dropPixels();
    spoil();
    // Capture starts before pixelAt because that call is what tries the file and logs the failure.
    platform::Log::startCapture();
    EXPECT_EQ(page->pixelAt(2, 1), 0u);
    EXPECT_NE(platform::Log::stopCapture().find("page.png"), std::string::npos);
    EXPECT_FALSE(page->hasPixels());
    EXPECT_EQ(page->pixels(), nullptr);
    // The size is still known although the pixels are lost, so callers cannot take a nonzero width
    // as a sign of usable pixels.
    EXPECT_EQ(page->width(), 3);
  }
}
