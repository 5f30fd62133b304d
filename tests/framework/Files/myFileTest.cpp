/*
 * Checks reading and writing of text files through myFile, which accepts both plain paths and file
 * addresses for reading but writes only to names inside the game folder. The tests work on the
 * real game folder and remove it before and after each run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/Files/FileManager.h"
#include "framework/Files/myFile.h"
#include "platform/FileStore.h"
#include "platform/FileUrl.h"

namespace fs = std::filesystem;
using platform::FileStore;

class myFileTest : public testing::Test {
 protected:
  void SetUp() override { fs::remove_all(game_); }
  void TearDown() override { fs::remove_all(game_); }

  fs::path game_ = FileManager::GetKalmora2Dir();
};

// A missing file gives no value and an empty file gives an empty string, so callers must test for
// the value and not for emptiness.
TEST_F(myFileTest, ReadTellsMissingFromEmptyByPathAndByAddress) {
  const fs::path empty = game_ / "empty.xml";
  ASSERT_TRUE(FileStore::write(empty, ""));
  for (const std::string& name : {empty.string(), platform::FileUrl::fromPath(empty)}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(myFile::ReadXML(name), "");
    EXPECT_TRUE(myFile::FileExists(name));
  }
  const fs::path missing = game_ / "missing.xml";
  for (const std::string& name : {missing.string(), platform::FileUrl::fromPath(missing)}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(myFile::ReadXML(name), std::nullopt);
    EXPECT_FALSE(myFile::FileExists(name));
  }
}

TEST_F(myFileTest, WriteReplacesTheWholeFileAndKeepsUtf8) {
  // The first text is longer than the second, so a write that did not cut the file would leave a
  // tail of x behind.
  ASSERT_TRUE(myFile::WriteXMLtoKalmora2("save.xml", std::string(500, 'x'), false));
  const std::string text = "<S name='\xd0\x91\xd1\x80\xd0\xb5\xd0\xb2\xd0\xbe\xd1\x80\xd0\xbd'/>";
  ASSERT_TRUE(myFile::WriteXMLtoKalmora2("save.xml", text, false));
  EXPECT_EQ(myFile::ReadXML((game_ / "save.xml").string()), text);
  EXPECT_EQ(myFile::FullKalmora2Path("save.xml"), platform::FileUrl::fromPath(game_ / "save.xml"));
  EXPECT_EQ(myFile::ReadXML(myFile::FullKalmora2Path("save.xml")), text);
}

TEST_F(myFileTest, WriteRefusesNamesOutsideTheGameFolder) {
  EXPECT_FALSE(myFile::WriteXMLtoKalmora2("../outside.xml", "x", false));
  // Joining a folder with an absolute path yields the absolute path alone, so this case needs
  // refusing as much as the one with dots.
  EXPECT_FALSE(myFile::WriteXMLtoKalmora2("/tmp/absolute.xml", "x", false));
  EXPECT_FALSE(fs::exists(game_.parent_path() / "outside.xml"));
  EXPECT_EQ(myFile::FullKalmora2Path("../outside.xml"), "");
}

TEST_F(myFileTest, NomediaMarkersAreCreatedOnceAndNeverRewritten) {
  myFile::CreateNomediaFile();
  EXPECT_EQ(FileStore::read(game_ / ".nomedia"), "nomedia");
  EXPECT_EQ(FileStore::read(game_ / "offline" / ".nomedia"), "nomedia");
  // Foreign content shows that an existing marker is left alone. Removing just the offline folder
  // shows that each marker is checked by itself and its folder made again.
  ASSERT_TRUE(FileStore::write(game_ / ".nomedia", "kept"));
  fs::remove_all(game_ / "offline");
  myFile::CreateNomediaFile();
  EXPECT_EQ(FileStore::read(game_ / ".nomedia"), "kept");
  EXPECT_EQ(FileStore::read(game_ / "offline" / ".nomedia"), "nomedia");
}
