#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileStore.h"

namespace {

namespace fs = std::filesystem;
using platform::Bitmap;
using platform::FileStore;

class BitmapTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "bitmaps";
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "shots");
  }

  static std::shared_ptr<Bitmap> picture() {
    auto bitmap = Bitmap::create(3, 2);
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
  EXPECT_EQ(entries(folder_ / "shots"), std::vector<fs::path>{file});
}

TEST_F(BitmapTest, ALinkPlantedAtTheOldTemporaryNameIsNeitherFollowedNorReplaced) {
  const fs::path file = folder_ / "shots" / "frame.png";
  const fs::path planted = folder_ / "shots" / "frame.png.tmp";
  const fs::path victim = folder_ / "victim.txt";
  const fs::path missing = folder_ / "created-through-the-link.txt";
  for (const fs::path& aim : {victim, missing}) {
    SCOPED_TRACE(aim.string());
    fs::remove(file);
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
