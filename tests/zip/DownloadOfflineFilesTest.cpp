/*
 * Checks which offline archives get unpacked for a given language, and what happens to files that
 * are already there. The fixture puts small archives into an application folder of its own and
 * empties the target folder; a test then sets the shared options Language and NeedReload, calls
 * DownloadFiles() and pumps the work with RunFrames(). The options have to be set before the call,
 * and results may be looked at only after the pumping, since reading and unpacking run from the
 * deferred queue and the timer.
 */
#include "zip/DownloadOfflineFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"
#include "platform/DeferredQueue.h"
#include "platform/FileStore.h"
#include "platform/Log.h"
#include "platform/Timer.h"
#include "support/FreshStatics.h"
#include "support/ScopedEnv.h"
#include "support/ZipFixture.h"
#include "zip/ZipHelper.h"

namespace {

namespace fs = std::filesystem;
using platform::FileStore;

// app_ must stay declared ahead of appEnv_: members are initialised in that order, and the
// environment value is taken from app_.
class DownloadOfflineFilesTest : public FreshStatics {
 protected:
  DownloadOfflineFilesTest()
      : app_(fs::path(std::getenv("BREVORN_TEST_ROOT")) / "app"),
        appEnv_("BREVORN_APP_DIR", app_.string()) {}

  void SetUp() override {
    // Work left in the queue is run before the unpackers are stopped, and both come before the
    // folders are wiped, so nothing from an earlier test can write into the new ones.
    platform::DeferredQueue::run();
    ZipHelper::StopAll();
    fs::remove_all(app_);
    fs::remove_all(offline());
    ZipFixture::Write(app_ / "offline" / "img_offline.zip", {{"ic_humside.png", "human tile"}});
    ZipFixture::Write(app_ / "offline" / "en_offline.zip", {{"en_games.html", "english about"}});
    ZipFixture::Write(app_ / "offline" / "ru_offline.zip", {{"ru_games.html", "russian about"}});
  }
  void TearDown() override {
    // The callbacks capture locals of the test body by reference, so no unpacker may tick once the
    // body has returned.
    ZipHelper::StopAll();
    platform::DeferredQueue::run();
  }

  static fs::path offline() { return FileManager::GetKalmora2Dir() / "offline"; }

  // Reads the archives and lets the unpackers tick until they are through.
  static void RunFrames() {
    // Ten rounds are ample for archives of one small file each. The run after the loop takes
    // whatever the tenth tick still deferred.
    for (int i = 0; i < 10; ++i) {
      platform::DeferredQueue::run();
      platform::Timer::advance(ZipHelper::kTickMs);
    }
    platform::DeferredQueue::run();
  }

  fs::path app_;
  ScopedEnv appEnv_;
};

TEST_F(DownloadOfflineFilesTest, UnpacksThePicturesAndTheLanguagesPagesCallingOncePerArchive) {
  myOptions::Language = "ru";
  myOptions::NeedReload = false;
  int calls = 0;
  DownloadOfflineFiles::DownloadFiles([&] { ++calls; });
  RunFrames();
  // One call for the pictures and one for the Russian pages; the English archive is left alone.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(FileStore::read(offline() / "ic_humside.png"), "human tile");
  EXPECT_EQ(FileStore::read(offline() / "ru_games.html"), "russian about");
  EXPECT_FALSE(fs::exists(offline() / "en_games.html"));
}

TEST_F(DownloadOfflineFilesTest, WithoutReloadOnlyMissingFilesAreAdded) {
  myOptions::Language = "en";
  myOptions::NeedReload = false;
  FileStore::write(offline() / "ru_games.html", "unpacked earlier");
  FileStore::write(offline() / "en_games.html", "outdated");
  DownloadOfflineFiles::DownloadFiles();
  RunFrames();
  EXPECT_EQ(FileStore::read(offline() / "ru_games.html"), "unpacked earlier");
  // This page is also in the English archive, yet the older copy stays.
  EXPECT_EQ(FileStore::read(offline() / "en_games.html"), "outdated");
  EXPECT_EQ(FileStore::read(offline() / "ic_humside.png"), "human tile");
}

// Unpacking alone keeps files that exist, so the new English page can only appear because the old
// one was removed beforehand. The nested file shows that subfolders go as well.
TEST_F(DownloadOfflineFilesTest, AReloadWipesTheFolderFirst) {
  myOptions::Language = "en";
  myOptions::NeedReload = true;
  FileStore::write(offline() / "ru_games.html", "another language");
  FileStore::write(offline() / "en_games.html", "outdated");
  FileStore::write(offline() / "old/nested.html", "nested");
  DownloadOfflineFiles::DownloadFiles();
  RunFrames();
  EXPECT_FALSE(fs::exists(offline() / "ru_games.html"));
  EXPECT_FALSE(fs::exists(offline() / "old"));
  EXPECT_EQ(FileStore::read(offline() / "en_games.html"), "english about");
}

TEST_F(DownloadOfflineFilesTest, ALanguageWithoutAReadableArchiveGivesOnlyThePictures) {
  FileStore::write(app_ / "offline" / "de_offline.zip", "damaged, no zip archive");
  // An archive that cannot be read still reports, so a window waiting for both stops waiting;
  // a language that is no plain code names no archive at all.
  const struct {
    const char* language;
    int calls;
  } cases[] = {{"kr", 2}, {"de", 2}, {"../en", 1}, {"EN", 1}, {"", 1}};
  // SetUp() runs once for the test, not per case, so the target folder, the counter and the log
  // capture are renewed in each round.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    myOptions::Language = c.language;
    myOptions::NeedReload = false;
    fs::remove_all(offline());
    int calls = 0;
    platform::Log::startCapture();
    DownloadOfflineFiles::DownloadFiles([&] { ++calls; });
    RunFrames();
    const std::string log = platform::Log::stopCapture();
    EXPECT_EQ(calls, c.calls);
    EXPECT_TRUE(fs::exists(offline() / "ic_humside.png"));
    EXPECT_FALSE(fs::exists(offline() / "en_games.html"));
    // The archive name must show up in the log in every case, including those where the language
    // is turned down and only the pictures report.
    EXPECT_NE(log.find(std::string(c.language) + "_offline.zip"), std::string::npos) << log;
  }
}

}  // namespace
