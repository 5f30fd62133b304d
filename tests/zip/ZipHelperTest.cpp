/*
 * Drives the unpacker step by step and checks what it has written, counted and reported after each
 * step. An archive is named by a file URL; running the deferred queue reads it, and each timer
 * tick then unpacks a limited share into the offline folder or, for maps, the custom maps folder,
 * until the completion callback runs. The callback is shared between unpackers, the latest one
 * created deciding it, so the fixture stops all unpackers before and after each test.
 */
#include "zip/ZipHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "framework/Files/FileManager.h"
#include "platform/DeferredQueue.h"
#include "platform/FileStore.h"
#include "platform/FileUrl.h"
#include "platform/Log.h"
#include "platform/Timer.h"
#include "platform/ZipArchive.h"
#include "support/FreshStatics.h"
#include "support/ZipFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::FileStore;

class ZipHelperTest : public FreshStatics {
 protected:
  void SetUp() override {
    // The queue is drained first and the unpackers stopped second, so that nothing left over
    // writes into the folders once they are removed.
    platform::DeferredQueue::run();
    ZipHelper::StopAll();
    archives_ = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "archives";
    for (const fs::path& folder : {offline(), FileManager::GetCustomMapsDir(), archives_})
      fs::remove_all(folder);
  }
  void TearDown() override {
    ZipHelper::StopAll();
    platform::DeferredQueue::run();
  }

  static fs::path offline() { return FileManager::GetKalmora2Dir() / "offline"; }

  // Writes the archive to disk and hands back its location as a URL, the form in which ZipHelper
  // takes it.
  std::string archive(const std::string& name, const ZipFixture::Entries& entries) {
    ZipFixture::Write(archives_ / name, entries);
    return platform::FileUrl::fromPath(archives_ / name);
  }

  // The frame steps an unpacker lives by: deferred work (the archive read), then one timer tick.
  static void Tick() {
    // The timer goes first and the queue second. A test therefore runs the queue once itself after
    // creating an unpacker, so that the archive has been read before the first tick.
    platform::Timer::advance(ZipHelper::kTickMs);
    platform::DeferredQueue::run();
  }

  fs::path archives_;
};

// One archive and its expected progress. `present` holds the indexes of entries that exist on disk
// beforehand; handledAfterEachTick is a running total that counts skipped entries as well as
// written ones.
struct BudgetCase {
  const char* what;
  int entries;
  std::set<int> present;
  std::vector<int> handledAfterEachTick;
};

TEST_F(ZipHelperTest, WritesAtMostElevenFilesPerTickAndARunOfPresentFilesCostsOne) {
  // A run of present files at the start of a tick takes one of the eleven places: 3 skipped + 10
  // written = 13. A run met after writes in the same tick takes none: 5 written + 10 skipped + 6
  // written = 21. A run that begins just after a full tick waits for the next one: 11, then 3 + 10
  // more = 24. An empty archive still needs one tick to report.
  const BudgetCase cases[] = {
      {"all new", 25, {}, {11, 22, 25}},
      {"exactly one tick", 11, {}, {11}},
      {"all present",
       25,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24},
       {25}},
      {"present run first", 23, {0, 1, 2}, {13, 23}},
      {"present run after writes", 25, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {21, 25}},
      {"present between ticks", 30, {11, 12, 13}, {11, 24, 30}},
      {"empty archive", 0, {}, {0}},
  };
  for (const BudgetCase& c : cases) {
    // Called again for each case, because files written by the case before would count as present.
    SetUp();
    const ZipFixture::Entries entries = ZipFixture::Numbered(c.entries);
    for (int i : c.present) FileStore::write(offline() / entries[i].first, "old");
    int completions = 0;
    ZipHelper helper(archive("budget.zip", entries), false, [&] { ++completions; });
    platform::DeferredQueue::run();
    for (std::size_t tick = 0; tick < c.handledAfterEachTick.size(); ++tick) {
      EXPECT_EQ(completions, 0) << c.what << ", before tick " << tick + 1;
      Tick();
      EXPECT_EQ(helper.numFiles(), c.handledAfterEachTick[tick]) << c.what << ", tick " << tick + 1;
    }
    EXPECT_EQ(completions, 1) << c.what;
    Tick();
    EXPECT_EQ(completions, 1) << c.what << ": the callback runs once";
    EXPECT_TRUE(helper.finished()) << c.what;
  }
}

// An entry of many megabytes froze the game while it was inflated and written in one tick; now a
// tick inflates at most its bytes and the entry appears under its name only once whole.
TEST_F(ZipHelperTest, ALargeEntryIsSpreadOverTicksAndAppearsOnlyWhenWhole) {
  const std::size_t tick = ZipHelper::kTickBytes;
  // Two and a half ticks' worth of bytes: two ticks leave it unfinished, and the third needs only
  // half its budget for the rest.
  std::string big(tick * 5 / 2, '\0');
  // Steps through the alphabet by five letters, a, f, k and so on, so a piece lost or written at
  // the wrong place is likely to show in the final comparison.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i * 31 % 26);
  int completions = 0;
  ZipHelper helper(archive("big.zip", {{"big.bin", big}, {"small.txt", "small"}}), false,
                   [&] { ++completions; });
  platform::DeferredQueue::run();
  // Counts the partial files, which lie in the target folder under a name starting with
  // ".big.bin.". The folder must exist by then, as directory_iterator throws otherwise.
  const auto temporaries = [] {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(offline()))
      found += entry.path().filename().string().starts_with(".big.bin.");
    return found;
  };
  for (int step = 1; step <= 2; ++step) {
    Tick();
    EXPECT_EQ(helper.numFiles(), 0) << step;
    EXPECT_FALSE(fs::exists(offline() / "big.bin")) << step;
    EXPECT_EQ(temporaries(), 1) << step;
  }
  Tick();
  EXPECT_EQ(helper.numFiles(), 2) << "the rest of the budget takes the next entry";
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(FileStore::read(offline() / "big.bin"), big);
  EXPECT_EQ(FileStore::read(offline() / "small.txt"), "small");
  EXPECT_EQ(temporaries(), 0);
}

// A map package of many megabytes unpacked into everything the offline archives may hold; a map
// needs far less. The offline pages keep their room.
TEST_F(ZipHelperTest, AMapPackageIsHeldToTheSizeOfAMap) {
  const ZipFixture::Entries entries = {
      {"31_MULT.tmx", "<map/>"},
      {"minimap31_MULT.jpg", std::string(ZipHelper::kMaxMapBytes, 'j')},
      {"minimap_31.png", "png"}};
  platform::Log::startCapture();
  ZipHelper map(archive("31.zip", entries), true);
  ZipHelper pages(archive("pages.zip", entries), false);
  // Both unpackers hang on the same timer, so each Tick() moves them both along.
  platform::DeferredQueue::run();
  while (!map.finished() || !pages.finished()) Tick();
  const std::string log = platform::Log::stopCapture();
  const fs::path maps = FileManager::GetCustomMapsDir();
  EXPECT_EQ(FileStore::read(maps / "31_MULT.tmx"), "<map/>");
  EXPECT_FALSE(fs::exists(maps / "minimap31_MULT.jpg"));
  EXPECT_EQ(FileStore::read(maps / "minimap_31.png"), "png");
  EXPECT_NE(log.find("minimap31_MULT.jpg"), std::string::npos) << log;
  EXPECT_EQ(fs::file_size(offline() / "minimap31_MULT.jpg"), ZipHelper::kMaxMapBytes);
}

TEST_F(ZipHelperTest, NeverOverwritesAFileThatIsThere) {
  FileStore::write(offline() / "en_games.html", "outdated page");
  // No further arguments: the entries go to the offline folder and there is no callback.
  ZipHelper helper(archive("pages.zip", {{"en_games.html", "new page"}, {"img/a.png", "picture"}}));
  platform::DeferredQueue::run();
  Tick();
  ASSERT_TRUE(helper.finished());
  EXPECT_EQ(FileStore::read(offline() / "en_games.html"), "outdated page");
  EXPECT_EQ(FileStore::read(offline() / "img/a.png"), "picture");
}

TEST_F(ZipHelperTest, MapsGoToTheCustomMapsFolder) {
  ZipHelper helper(archive("31.zip", {{"31_MULT.tmx", "<map/>"}, {"minimap31_MULT.jpg", "jpg"}}),
                   true);
  platform::DeferredQueue::run();
  Tick();
  EXPECT_EQ(FileStore::read(FileManager::GetCustomMapsDir() / "31_MULT.tmx"), "<map/>");
  EXPECT_EQ(FileStore::read(FileManager::GetCustomMapsDir() / "minimap31_MULT.jpg"), "jpg");
  EXPECT_FALSE(fs::exists(offline() / "31_MULT.tmx"));
}

TEST_F(ZipHelperTest, EveryFinishingUnpackerCallsTheNewestCallback) {
  std::vector<char> calls;
  // Fifteen entries take two ticks, 11 + 4, so this one is still running when the second finishes
  // on the first tick. Both ends find the callback of the second, which replaced 'A' on creation.
  ZipHelper first(archive("a.zip", ZipFixture::Numbered(15)), false, [&] { calls.push_back('A'); });
  ZipHelper second(archive("b.zip", {{"b.txt", "b"}}), false, [&] { calls.push_back('B'); });
  platform::DeferredQueue::run();
  Tick();
  Tick();
  EXPECT_EQ(calls, (std::vector<char>{'B', 'B'}));
}

TEST_F(ZipHelperTest, AnUnpackerWithoutCallbackSilencesTheOnesStillRunning) {
  int calls = 0;
  ZipHelper pages(archive("a.zip", ZipFixture::Numbered(15)), false, [&] { ++calls; });
  platform::DeferredQueue::run();
  Tick();
  // Created while the first has 4 of its 15 entries to go. Having no callback, it clears the
  // shared one, so the first ends without a call.
  ZipHelper map(archive("31.zip", {{"31_MULT.tmx", "<map/>"}}), true);
  platform::DeferredQueue::run();
  Tick();
  Tick();
  EXPECT_TRUE(pages.finished());
  EXPECT_TRUE(map.finished());
  EXPECT_EQ(calls, 0);
}

TEST_F(ZipHelperTest, AnUnreadableArchiveUnpacksNothingButStillReportsOnItsFirstTick) {
  fs::create_directories(archives_);
  FileStore::write(archives_ / "text.zip", "this is not a zip archive");
  std::string damaged;
  for (int i = 0; i < 2000; ++i) damaged += "line " + std::to_string(i) + "\n";
  archive("damaged.zip", {{"page.html", damaged}});
  std::string bytes = FileStore::read(archives_ / "damaged.zip").value();
  // The compressed data starts after the 30-byte local header and the name.
  for (std::size_t at = 40; at < 60; ++at) bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
  FileStore::write(archives_ / "damaged.zip", bytes);
  archive("crowded.zip",
          ZipFixture::Numbered(static_cast<int>(platform::ZipArchive::kMaxEntries) + 1));
  // Four ways to fail: a file that does not exist, one that is no archive, one with damaged data
  // and one with an entry too many. All must look the same from outside.
  for (const char* name : {"kr_offline.zip", "text.zip", "damaged.zip", "crowded.zip"}) {
    SCOPED_TRACE(name);
    fs::remove_all(offline());
    int calls = 0;
    platform::Log::startCapture();
    ZipHelper helper(platform::FileUrl::fromPath(archives_ / name), false, [&] { ++calls; });
    platform::DeferredQueue::run();
    // The read has already been attempted here, but the report waits for a tick, so the callback
    // cannot run during start-up.
    EXPECT_EQ(calls, 0) << "not before the first tick";
    Tick();
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 4; ++i) Tick();
    const std::string log = platform::Log::stopCapture();
    EXPECT_EQ(calls, 1) << "once";
    EXPECT_TRUE(helper.finished());
    EXPECT_TRUE(helper.failed());
    EXPECT_EQ(helper.numFiles(), 0);
    // Not even the target folder is created when nothing can be unpacked.
    EXPECT_FALSE(fs::exists(offline()));
    EXPECT_NE(log.find(name), std::string::npos) << log;
  }
}

TEST_F(ZipHelperTest, AFailingArchiveCallsTheNewestCallbackLikeAFinishingOne) {
  std::vector<char> calls;
  platform::Log::startCapture();
  ZipHelper missing(platform::FileUrl::fromPath(archives_ / "missing.zip"), true,
                    [&] { calls.push_back('A'); });
  ZipHelper good(archive("b.zip", {{"b.txt", "b"}}), false, [&] { calls.push_back('B'); });
  platform::DeferredQueue::run();
  Tick();
  platform::Log::stopCapture();
  EXPECT_EQ(calls, (std::vector<char>{'B', 'B'}));
  EXPECT_TRUE(missing.failed());
  EXPECT_FALSE(good.failed());
}

TEST_F(ZipHelperTest, NeverWritesOutsideItsFolderThroughALink) {
  const fs::path outside = archives_ / "outside";
  fs::create_directories(outside);
  fs::create_directories(offline());
  // The entry "link/evil.txt" has no ".." in it and looks harmless by name; only the link on disk
  // leads it out of the folder. It is refused, and the entry after it is still unpacked.
  fs::create_directory_symlink(outside, offline() / "link");
  platform::Log::startCapture();
  ZipHelper helper(archive("link.zip", {{"link/evil.txt", "bad"}, {"fine.txt", "fine"}}));
  platform::DeferredQueue::run();
  Tick();
  platform::Log::stopCapture();
  EXPECT_TRUE(helper.finished());
  EXPECT_FALSE(fs::exists(outside / "evil.txt"));
  EXPECT_EQ(FileStore::read(offline() / "fine.txt"), "fine");
}

TEST_F(ZipHelperTest, AnEntryThatCannotBeWrittenIsLoggedAndLeftBehind) {
  // With a plain file in its place, the folder "blocked" cannot be made. That costs only the one
  // entry: the next is written and the callback still runs.
  FileStore::write(offline() / "blocked", "a file where a folder should be");
  int calls = 0;
  platform::Log::startCapture();
  ZipHelper helper(archive("blocked.zip", {{"blocked/page.html", "page"}, {"next.html", "next"}}),
                   false, [&] { ++calls; });
  platform::DeferredQueue::run();
  Tick();
  const std::string log = platform::Log::stopCapture();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(FileStore::read(offline() / "next.html"), "next");
  EXPECT_NE(log.find("blocked/page.html"), std::string::npos) << log;
}

TEST_F(ZipHelperTest, AStartedUnpackerKeepsItselfUntilItIsDone) {
  int calls = 0;
  // Start() gives the test no object to hold. Twelve entries need a second tick, so f11.txt, the
  // last one, appears only if the unpacker is still alive after the first.
  ZipHelper::Start(archive("kept.zip", ZipFixture::Numbered(12)), false, [&] { ++calls; });
  platform::DeferredQueue::run();
  Tick();
  Tick();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(FileStore::read(offline() / "f11.txt"), "f11.txt");
}

}  // namespace
