/*
 * Builds zip files on disk, some of them then altered byte by byte, and checks which entries
 * ZipArchive offers and what it gives for their content. Opening decides from the directory which
 * entries are listed: folders, names that could leave the folder and sizes over the limit are left
 * out, while too many entries refuse the whole archive. Damage inside an entry shows only when its
 * content is read. Entries are addressed by their index among those listed, so one left out shifts
 * the ones after it.
 */
#include "platform/ZipArchive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileUrl.h"
#include "platform/Log.h"
#include "support/ZipFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::Log;
using platform::ZipArchive;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeAll(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Writes the lowest byte first, as zip headers store numbers: 0x7fffffff becomes ff ff ff 7f. The
// four bytes must already exist in the string.
void putLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// Makes the archive claim `size` uncompressed bytes for `name`, in its local and central headers.
void declareSize(const fs::path& file, const std::string& name, std::uint32_t size) {
  std::string bytes = readAll(file);
  // Each kind of header has its own layout. Counted from the signature, the uncompressed size is
  // at 22 and the name at 30 in a local header, and at 24 and 46 in a central one. Both are
  // changed so that they agree with each other.
  for (const auto& [signature, sizeAt, nameAt] :
       {std::tuple{std::string("PK\x03\x04"), 22, 30}, {std::string("PK\x01\x02"), 24, 46}}) {
    // Headers are found by searching for their signature. Only the length of `name` is compared,
    // so an entry whose name merely begins with it would be changed too.
    for (std::size_t at = bytes.find(signature); at != std::string::npos;
         at = bytes.find(signature, at + 1))
      if (bytes.compare(at + nameAt, name.size(), name) == 0)
        putLittleEndian(bytes, at + sizeAt, size);
  }
  writeAll(file, bytes);
}

class ZipArchiveTest : public testing::Test {
 protected:
  void SetUp() override {
    // Each test works in a folder named after itself, emptied first so that files from an earlier
    // run cannot affect it.
    folder_ = fs::path(std::getenv("BREVORN_TEST_ROOT")) /
              testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }

  // Opens the archive and returns what was logged meanwhile.
  std::string readLogged(const fs::path& file, std::optional<ZipArchive>& archive) {
    // The archive goes out through the parameter because the log is the result. Only messages from
    // opening are captured; a test that reads damaged content captures again.
    Log::startCapture();
    archive = ZipArchive::open(file.string());
    return Log::stopCapture();
  }

  static std::vector<std::string> names(const ZipArchive& archive) {
    std::vector<std::string> all;
    for (std::size_t i = 0; i < archive.numFiles(); ++i) all.push_back(archive.name(i));
    return all;
  }

  fs::path folder_;
};

TEST_F(ZipArchiveTest, GivesEveryFileEntryInArchiveOrderWithItsContent) {
  const fs::path file = folder_ / "pages.zip";
  // The length is given because the data holds zero bytes. Built from the bare literal, the string
  // would end after the first four.
  const std::string binary("\x89PNG\0\r\n\x1a\0\xff", 10);
  ZipFixture::Write(file, {{"zeta.html", "<p>last name, first entry</p>"},
                           {"img/crest.png", binary},
                           {"empty.txt", ""},
                           {"alpha.html", std::string(200000, 'a')}});
  // This one is opened by file address, the other tests pass a plain path; both forms are
  // accepted.
  const auto archive = ZipArchive::open(platform::FileUrl::fromPath(file));
  ASSERT_TRUE(archive);
  // The names were chosen out of alphabetical order, so a sorted list would fail here.
  EXPECT_EQ(names(*archive),
            (std::vector<std::string>{"zeta.html", "img/crest.png", "empty.txt", "alpha.html"}));
  EXPECT_EQ(archive->content(0), "<p>last name, first entry</p>");
  EXPECT_EQ(archive->content(1), binary);
  EXPECT_EQ(archive->content(2), "");
  EXPECT_EQ(archive->content(3), std::string(200000, 'a'));
}

TEST_F(ZipArchiveTest, LeavesOutFolderEntries) {
  const fs::path file = folder_ / "folders.zip";
  // A name that ends in a slash is a folder. It takes no index, so the map is entry 0.
  ZipFixture::Write(file, {{"maps/", ""}, {"maps/31_MULT.tmx", "<map/>"}});
  const auto archive = ZipArchive::open(file.string());
  ASSERT_TRUE(archive);
  EXPECT_EQ(names(*archive), std::vector<std::string>{"maps/31_MULT.tmx"});
}

TEST_F(ZipArchiveTest, AnEmptyArchiveHasNoEntries) {
  const fs::path file = folder_ / "empty.zip";
  ZipFixture::Write(file, {});
  const auto archive = ZipArchive::open(file.string());
  // An archive without entries is still an archive, unlike a file that cannot be read.
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->numFiles(), 0u);
}

TEST_F(ZipArchiveTest, WhatCannotBeReadIsNoArchiveAndIsLogged) {
  writeAll(folder_ / "text.zip", "this is not a zip archive at all");
  for (const fs::path& file : {folder_ / "missing.zip", folder_ / "text.zip"}) {
    std::optional<ZipArchive> archive;
    const std::string log = readLogged(file, archive);
    EXPECT_FALSE(archive) << file;
    EXPECT_NE(log.find(file.string()), std::string::npos) << log;
  }
}

TEST_F(ZipArchiveTest, DamagedContentReadsAsNone) {
  const fs::path file = folder_ / "damaged.zip";
  std::string text;
  // The text is long enough for its compressed data to reach well past the bytes changed below.
  for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + "\n";
  ZipFixture::Write(file, {{"page.html", text}, {"next.html", "next"}});
  // With a name of 9 bytes the data starts at 39, so bytes 40 to 59 lie inside the first entry.
  // The directory at the end of the file is untouched, which is why opening still succeeds.
  std::string bytes = readAll(file);
  // Local header of 30 bytes and the name, then the compressed data.
  for (std::size_t at = 40; at < 60; ++at) bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
  writeAll(file, bytes);
  std::optional<ZipArchive> archive;
  readLogged(file, archive);
  ASSERT_TRUE(archive) << "the directory is whole";
  Log::startCapture();
  EXPECT_FALSE(archive->content(0));
  const std::string log = Log::stopCapture();
  EXPECT_NE(log.find("page.html"), std::string::npos) << log;
  // Damage in one entry does not spoil the others.
  EXPECT_EQ(archive->content(1), "next");
}

// Pieces of any size give the content; the last piece checks it.
TEST_F(ZipArchiveTest, AnEntryReadsInPiecesOfAtMostTheSizeAsked) {
  const fs::path file = folder_ / "pieces.zip";
  std::string text;
  // The remainders run through 0 to 999 thirty times, which gives 86,700 digits. Pieces of 1000
  // therefore need at least 87 calls, and the last size asks for everything at once.
  for (int i = 0; i < 30000; ++i) text += std::to_string(i * 7919 % 1000);
  ZipFixture::Write(file, {{"big.txt", text}});
  const auto archive = ZipArchive::open(file.string());
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->size(0), text.size());
  for (std::size_t piece : {std::size_t{1000}, std::size_t{4096}, text.size()}) {
    // A stream runs through its entry once, so every piece size gets a new one.
    std::optional<ZipArchive::Stream> stream = archive->stream(0);
    ASSERT_TRUE(stream);
    std::string read;
    int calls = 0;
    while (!stream->finished()) {
      const std::size_t before = read.size();
      ASSERT_TRUE(stream->read(read, piece));
      EXPECT_LE(read.size() - before, piece);
      // Stops the test if a stream keeps succeeding without ever finishing.
      ASSERT_LT(++calls, 1000);
    }
    EXPECT_EQ(read, text) << piece;
  }
}

// A map package is held to a smaller total than the offline archives.
TEST_F(ZipArchiveTest, EntriesPastTheTotalAskedForAreLeftOut) {
  const fs::path file = folder_ / "sizes.zip";
  ZipFixture::Write(file, {{"a.txt", std::string(600, 'a')},
                           {"b.txt", std::string(600, 'b')},
                           {"c.txt", std::string(300, 'c')},
                           {"d.txt", std::string(1001, 'd')}});
  Log::startCapture();
  // With a total of 1000, a.txt takes 600. b.txt would make it 1200 and is left out without being
  // counted, so c.txt still fits at 900. d.txt is too big even alone.
  const auto archive = ZipArchive::open(file.string(), 1000);
  const std::string log = Log::stopCapture();
  ASSERT_TRUE(archive);
  EXPECT_EQ(names(*archive), (std::vector<std::string>{"a.txt", "c.txt"}));
  for (const char* out : {"b.txt", "d.txt"}) EXPECT_NE(log.find(out), std::string::npos) << log;
}

struct NameCase {
  const char* name;
  bool safe;
};

TEST(ZipArchiveNames, OnlyNamesThatStayBelowTheirFolderAreSafe) {
  // A name is judged part by part between slashes. Only a part that is exactly "." or ".." is
  // refused, so "a..b.txt" and "..." pass. Empty parts, backslashes, colons and control characters
  // are refused wherever they stand, and "pages/.." is refused although it leads no further than
  // the folder itself.
  const NameCase cases[] = {
      {"en_games.html", true},
      {"maps/31_MULT.tmx", true},
      {"a..b.txt", true},
      {"...", true},
      {"ic_humside.png", true},
      {"", false},
      {"/etc/passwd", false},
      {"../outside.txt", false},
      {"pages/../../outside.txt", false},
      {"pages/..", false},
      {"./page.html", false},
      {"pages//page.html", false},
      {"pages/", false},
      {"..\\outside.txt", false},
      {"pages\\..\\..\\outside.txt", false},
      {"\\\\server\\share\\x", false},
      {"C:/Windows/x.dll", false},
      {"c:outside.txt", false},
      {"page.html:stream", false},
      {"line\nbreak.txt", false},
      {"tab\there.txt", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(ZipArchive::isSafeName(c.name), c.safe) << c.name;
}

TEST_F(ZipArchiveTest, LeavesOutEntriesWhoseNamesCouldLeaveTheFolder) {
  const fs::path file = folder_ / "hostile.zip";
  ZipFixture::Write(file, {{"good.html", "good"},
                           {"../../escape.txt", "bad"},
                           {"/tmp/absolute.txt", "bad"},
                           {"..\\windows.txt", "bad"},
                           {"sub/fine.html", "fine"}});
  std::optional<ZipArchive> archive;
  const std::string log = readLogged(file, archive);
  ASSERT_TRUE(archive);
  // The entries around the refused ones stay and move up, so sub/fine.html has index 1.
  EXPECT_EQ(names(*archive), (std::vector<std::string>{"good.html", "sub/fine.html"}));
  for (const char* refused : {"../../escape.txt", "/tmp/absolute.txt", "..\\windows.txt"})
    EXPECT_NE(log.find(refused), std::string::npos) << log;
}

TEST_F(ZipArchiveTest, LeavesOutEntriesThatDeclareAnAbsurdSize) {
  const fs::path file = folder_ / "bomb.zip";
  ZipFixture::Write(file, {{"small.html", "small"}, {"huge.bin", "tiny in truth"}});
  // The entry holds 13 bytes but now claims 2,147,483,647. The claim alone keeps it out of the
  // list; nothing has to be unpacked to decide that.
  declareSize(file, "huge.bin", 0x7fffffff);
  std::optional<ZipArchive> archive;
  const std::string log = readLogged(file, archive);
  ASSERT_TRUE(archive);
  EXPECT_EQ(names(*archive), std::vector<std::string>{"small.html"});
  EXPECT_NE(log.find("huge.bin"), std::string::npos) << log;
}

TEST_F(ZipArchiveTest, AnArchiveWithMoreEntriesThanTheCapIsRefusedWhole) {
  const int cap = static_cast<int>(ZipArchive::kMaxEntries);
  // The cap of files plus one folder makes one entry too many, although the files alone would be
  // accepted. The count is taken before folders are left out.
  ZipFixture::Entries withFolder = ZipFixture::Numbered(cap);
  withFolder.emplace_back("maps/", "");
  const struct {
    const char* what;
    ZipFixture::Entries entries;
    bool read;
  } cases[] = {
      {"at the cap", ZipFixture::Numbered(cap), true},
      {"one file over", ZipFixture::Numbered(cap + 1), false},
      {"a folder entry counts too", withFolder, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = folder_ / "many.zip";
    ZipFixture::Write(file, c.entries);
    std::optional<ZipArchive> archive;
    const std::string log = readLogged(file, archive);
    ASSERT_EQ(archive.has_value(), c.read) << log;
    if (c.read) {
      EXPECT_EQ(archive->numFiles(), c.entries.size());
      // The last entry is read as well, to show that the list is complete up to the cap.
      EXPECT_EQ(archive->content(cap - 1), c.entries.back().second);
    } else {
      EXPECT_NE(log.find(file.string()), std::string::npos) << log;
      // The log gives the number of entries found in the file, not the cap.
      EXPECT_NE(log.find(std::to_string(c.entries.size()) + " entries"), std::string::npos) << log;
    }
  }
}

TEST_F(ZipArchiveTest, AnEntryLongerThanDeclaredIsDamage) {
  const fs::path file = folder_ / "liar.zip";
  ZipFixture::Write(file, {{"page.html", std::string(5000, 'x')}});
  // The directory now promises 100 bytes where the data unpacks to 5000. Opening believes it, and
  // reading then gives nothing rather than the first 100 bytes.
  declareSize(file, "page.html", 100);
  std::optional<ZipArchive> archive;
  readLogged(file, archive);
  ASSERT_TRUE(archive);
  Log::startCapture();
  EXPECT_FALSE(archive->content(0));
  Log::stopCapture();
}

}  // namespace
