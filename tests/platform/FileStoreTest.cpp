/*
 * Checks writing, appending, reading, listing and removing files in a real folder that is wiped
 * around each test. Results are read back through FileStore itself, and Log capture shows which
 * failures leave a line and which stay silent. The names helper reduces a listing to bare file
 * names, so expectations do not depend on where the test folder lies.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileStore.h"
#include "platform/Log.h"

namespace fs = std::filesystem;
using platform::FileStore;

class FileStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "file-store";
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const fs::path& p : FileStore::list(folder_)) out.push_back(p.filename().string());
    return out;
  }

  fs::path folder_;
};

TEST_F(FileStoreTest, WriteCreatesFoldersReplacesAndLeavesNoTemporaryFile) {
  const fs::path file = folder_ / "deep" / "er" / "data.bin";
  ASSERT_TRUE(FileStore::write(file, "a much longer first content"));
  // The explicit length keeps the NUL byte; without it the string would end after "x".
  const std::string binary("x\0y\r\n\xff", 6);
  // Shorter than the first content, so any tail left over from the old file would show.
  ASSERT_TRUE(FileStore::write(file, binary));
  EXPECT_EQ(FileStore::read(file), binary);
  EXPECT_EQ(FileStore::list(file.parent_path()), std::vector<fs::path>{file});
}

TEST_F(FileStoreTest, FailedWritesAreLoggedAndHarmNothing) {
  ASSERT_TRUE(FileStore::write(folder_ / "blocker", "a file, not a folder"));
  // A folder with something in it cannot be replaced by a file, and the plain file "blocker"
  // cannot hold one. The two targets fail for different reasons.
  fs::create_directories(folder_ / "taken" / "child");

  for (const fs::path& target : {folder_ / "blocker" / "x.txt", folder_ / "taken"}) {
    SCOPED_TRACE(target.string());
    platform::Log::startCapture();
    EXPECT_FALSE(FileStore::write(target, "new"));
    EXPECT_NE(platform::Log::stopCapture().find("Cannot write"), std::string::npos);
  }
  EXPECT_EQ(FileStore::read(folder_ / "blocker"), "a file, not a folder");
  EXPECT_TRUE(fs::is_directory(folder_ / "taken" / "child"));
  EXPECT_EQ(names(), (std::vector<std::string>{"blocker", "taken"}));
}

TEST_F(FileStoreTest, ReadTellsMissingFromEmpty) {
  platform::Log::startCapture();
  // A missing file is an ordinary answer and leaves no log line.
  EXPECT_EQ(FileStore::read(folder_ / "missing"), std::nullopt);
  EXPECT_EQ(platform::Log::stopCapture(), "");
  ASSERT_TRUE(FileStore::write(folder_ / "empty", ""));
  EXPECT_EQ(FileStore::read(folder_ / "empty"), "");
  EXPECT_EQ(FileStore::read(folder_), std::nullopt);
}

TEST_F(FileStoreTest, AppendExistsRemoveAndList) {
  const fs::path log = folder_ / "sub" / "info.log";
  EXPECT_FALSE(FileStore::exists(log));
  ASSERT_TRUE(FileStore::append(log, "one\r"));
  // The first append had to create both folder and file; this one must keep what is there.
  ASSERT_TRUE(FileStore::append(log, "two\r"));
  EXPECT_EQ(FileStore::read(log), "one\rtwo\r");
  EXPECT_TRUE(FileStore::exists(log));

  ASSERT_TRUE(FileStore::write(folder_ / "b", ""));
  ASSERT_TRUE(FileStore::write(folder_ / "a", ""));
  // Sorted by name although "b" was written first. Folders are listed too, but not what they
  // contain.
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "sub"}));
  EXPECT_TRUE(FileStore::list(folder_ / "nowhere").empty());

  EXPECT_TRUE(FileStore::remove(log));
  EXPECT_FALSE(FileStore::exists(log));
  // Removing a file that is already gone counts as success.
  EXPECT_TRUE(FileStore::remove(log));
}
