/*
 * Checks how FileManager maps names to folders, falls back to English pages and turns download
 * requests into events. Most download tests use a FakeDownloader and advance the timer by hand, so
 * the test decides when each request ends; the last group uses the real queue with a local HTTP
 * server. In both, listen() copies each event into seen_, which the tests compare with the
 * expected type, count and manager number. The game folder is removed before and after each test,
 * so a file exists only if the test put it there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"
#include "framework/Files/FileManagerEvent.h"
#include "platform/DeferredQueue.h"
#include "platform/FileStore.h"
#include "platform/FileUrl.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Timer.h"
#include "support/FakeDownloader.h"
#include "support/FreshStatics.h"
#include "support/LocalHttpServer.h"
#include "support/PollUntil.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;
using platform::FileStore;

namespace {

// A copy of an event's values at the moment it is sent. The manager's own counter can change right
// afterwards, when a waiting request takes the freed slot.
struct Seen {
  std::string type;
  int fileCounter;
  int id;
  bool operator==(const Seen&) const = default;
};

}  // namespace

// Listeners hold a pointer to the fixture, so managers are made inside the test bodies, where they
// end before seen_ does.
class FileManagerTest : public FreshStatics {
 protected:
  void SetUp() override {
    game_ = FileManager::GetKalmora2Dir();
    fs::remove_all(game_);
  }
  void TearDown() override { fs::remove_all(game_); }

  // Records every event the manager sends.
  void listen(FileManager& manager) {
    for (const char* type : {FileManagerEvent::FILELOADCOMPLETE, FileManagerEvent::FILELOADERROR})
      manager.addEventListener(type, [this](platform::Event& e) {
        auto& event = static_cast<FileManagerEvent&>(e);
        seen_.push_back({event.type(), event.FileCounter, event.ID});
      });
  }

  // The content "here" lets later checks tell an untouched file from a downloaded one.
  void present(const std::string& name) { ASSERT_TRUE(FileStore::write(game_ / name, "here")); }

  fs::path game_;
  std::vector<Seen> seen_;
};

TEST_F(FileManagerTest, FoldersSitInTheCacheAndTheApplicationFolder) {
  EXPECT_EQ(game_, platform::Folders::cache() / "Brevorn");
  const fs::path app = platform::Folders::application();
  EXPECT_EQ(FileManager::GetAssetsDir(), app / "assets");
  EXPECT_EQ(FileManager::GetSoundDir(), app / "sounds");
  EXPECT_EQ(FileManager::GetSoundMusic(), app / "music");
  EXPECT_EQ(FileManager::GetMapsDir(), app / "maps");
  EXPECT_EQ(FileManager::GetOfflineDir(), app / "offline");
  // Asking for the game folder's path does not create it, while asking for the custom maps folder
  // creates that folder and its parent.
  EXPECT_FALSE(fs::exists(game_));
  EXPECT_EQ(FileManager::GetCustomMapsDir(), game_ / "maps");
  EXPECT_TRUE(fs::is_directory(game_ / "maps"));
}

TEST_F(FileManagerTest, FileExistsAndDeleteFolderContent) {
  present("a.sav");
  present("sub/b.png");
  EXPECT_TRUE(FileManager::FileExists("a.sav", game_));
  EXPECT_TRUE(FileManager::FileExists("sub/b.png", game_));
  EXPECT_FALSE(FileManager::FileExists("c.sav", game_));
  // This path leads back to a file that exists, but it leaves the folder on the way and is refused
  // for that.
  EXPECT_FALSE(FileManager::FileExists("../Brevorn/a.sav", game_));
  // Only files directly in the folder go; subfolders keep their content.
  FileManager::DeleteFolderContent(game_);
  EXPECT_FALSE(fs::exists(game_ / "a.sav"));
  EXPECT_TRUE(fs::exists(game_ / "sub" / "b.png"));
}

TEST_F(FileManagerTest, OfflinePagesFallBackToEnglishOnlyForTheListedLanguages) {
  present("offline/en_help.html");
  present("offline/en_rules.html");
  present("offline/ru_rules.html");
  // The English page replaces another one only if the flag is set, the language is ru, uk or de,
  // the page itself is missing and the English one exists. So ru_rules stays as it is present,
  // ru_none stays as there is no en_none, and es and fr stay although en_help is there.
  struct Case {
    const char* path;
    bool fallback;
    const char* expected;
  } cases[] = {
      {"offline/ru_help.html", true, "offline/en_help.html"},
      {"offline/uk_help.html", true, "offline/en_help.html"},
      {"offline/de_help.html", true, "offline/en_help.html"},
      {"offline/ru_help.html", false, "offline/ru_help.html"},
      {"offline/ru_rules.html", true, "offline/ru_rules.html"},
      {"offline/ru_none.html", true, "offline/ru_none.html"},
      {"offline/es_help.html", true, "offline/es_help.html"},
      {"offline/fr_help.html", true, "offline/fr_help.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileManager::GetOfflineDirSTR(c.path, c.fallback),
              platform::FileUrl::fromPath(game_ / c.expected));
  }
  present("en_top.html");
  // An English counterpart exists here too, yet a name outside the offline folder is returned
  // unchanged.
  EXPECT_EQ(FileManager::CheckFileToEng("ru_top.html"), "ru_top.html");
  EXPECT_EQ(FileManager::CheckFileToEng("offline/ru_help.html"), "offline/en_help.html");
  // A path that leaves the game folder gives an empty address, not a fallback.
  EXPECT_EQ(FileManager::GetOfflineDirSTR("../elsewhere.html", true), "");
}

TEST_F(FileManagerTest, ManagersAreNumberedFrom100AndCreateTheGameFolder) {
  FakeDownloader downloads;
  FileManager first, second;
  // Expects the count to start at 100 in this test, whatever managers other tests have made.
  EXPECT_EQ(first.ID, 100);
  EXPECT_EQ(second.ID, 101);
  // The return value is the manager's number, not one for the request, so two requests to one
  // manager can't be told apart by it.
  EXPECT_EQ(first.AddDownloadUrl("http://host/x", "x"), 100);
  EXPECT_TRUE(fs::is_directory(game_));
}

TEST_F(FileManagerTest, APresentFileIsReportedAfter400MsWithoutADownload) {
  FakeDownloader downloads;
  present("track.mp3");
  FileManager manager;
  listen(manager);
  manager.AddDownloadUrl("http://host/track.mp3", "track.mp3");
  // A file that is already there still counts as pending until its delayed event: the counter is 1
  // now and 0 in the event.
  EXPECT_EQ(manager.FileCounter, 1);
  // 399 + 1 ms reaches the delay exactly, so both a shorter and a longer one would fail.
  platform::Timer::advance(399);
  EXPECT_TRUE(seen_.empty());
  platform::Timer::advance(1);
  EXPECT_EQ(seen_, (std::vector<Seen>{{"myFILELOADCOMPLETE", 0, manager.ID}}));
  EXPECT_TRUE(downloads.requests.empty());
}

TEST_F(FileManagerTest, NeedReloadFetchesAPresentFileAgain) {
  FakeDownloader downloads;
  present("track.mp3");
  // Without this flag the present file would be reported as it is and no request would open.
  myOptions::NeedReload = true;
  FileManager manager;
  listen(manager);
  manager.AddDownloadUrl("http://host/track.mp3", "track.mp3");
  ASSERT_EQ(downloads.openUrls(), std::vector<std::string>{"http://host/track.mp3"});
  downloads.succeed(0, "fresh");
  EXPECT_EQ(seen_, (std::vector<Seen>{{"myFILELOADCOMPLETE", 0, manager.ID}}));
  EXPECT_EQ(FileStore::read(game_ / "track.mp3"), "fresh");
}

TEST_F(FileManagerTest, FourRunAtOnceAndTheMostRecentWaitingRequestStartsFirst) {
  FakeDownloader downloads;
  FileManager manager;
  listen(manager);
  for (const char* name : {"1", "2", "3", "4", "5", "6"})
    manager.AddDownloadUrl(std::string("http://host/") + name, name);
  EXPECT_EQ(downloads.openUrls(), (std::vector<std::string>{"http://host/1", "http://host/2",
                                                            "http://host/3", "http://host/4"}));
  // The counter covers the running requests, not the two that wait.
  EXPECT_EQ(manager.FileCounter, 4);

  downloads.succeed(0, "one");
  // On success the event goes out before the slot is refilled: 4 - 1 = 3 in the event, and 4 again
  // once request 6 has started.
  EXPECT_EQ(seen_.back(), (Seen{"myFILELOADCOMPLETE", 3, manager.ID}));
  EXPECT_EQ(downloads.requests.back().url, "http://host/6");
  EXPECT_EQ(manager.FileCounter, 4);

  downloads.fail(1, "gone");
  EXPECT_EQ(downloads.requests.back().url, "http://host/5");
  // On failure the order is reversed: request 5 has already taken the slot when the event is sent,
  // so it carries 4. Code that waits for a count of 0 depends on this difference.
  EXPECT_EQ(seen_.back(), (Seen{"myFILELOADERROR", 4, manager.ID}));
  EXPECT_EQ(downloads.openUrls().size(), 4u);
  EXPECT_FALSE(fs::exists(game_ / "2"));
}

TEST_F(FileManagerTest, AFailureFreesTheSlotAndTellsTheRequester) {
  FakeDownloader downloads;
  FileManager manager;
  listen(manager);
  manager.AddDownloadUrl("http://host/a", "a");
  downloads.fail(0, "HTTP status 500");
  EXPECT_EQ(seen_, (std::vector<Seen>{{"myFILELOADERROR", 0, manager.ID}}));
  // If the failure had kept its slot, only three of these four could start. They share one address
  // but have different names, and each gets its own request.
  for (const char* name : {"b", "c", "d", "e"}) manager.AddDownloadUrl("http://host/x", name);
  EXPECT_EQ(downloads.openUrls().size(), 4u);
}

TEST_F(FileManagerTest, ProgressTextsNameTheFileAndItsPercent) {
  FakeDownloader downloads;
  std::vector<std::string> texts;
  FileManager::ProgressMessage = [&](const std::string& text) { texts.push_back(text); };
  FileManager manager;
  manager.AddDownloadUrl("http://host/map.zip", "maps/12.zip");
  // 50 of 200 gives 25; 199 of 200 is 99.5 and is cut to 99, so 100 does not show too early. An
  // unknown total of 0 gives 0 without a division, and 300 of 200 is capped at 100. The text names
  // just the last part of the path.
  downloads.progress(0, 50, 200);
  downloads.progress(0, 199, 200);
  downloads.progress(0, 10, 0);
  downloads.progress(0, 300, 200);
  EXPECT_EQ(texts, (std::vector<std::string>{"Load 12.zip 25%", "Load 12.zip 99%", "Load 12.zip 0%",
                                             "Load 12.zip 100%"}));
}

TEST_F(FileManagerTest, ANameThatLeavesTheGameFolderIsRefused) {
  FakeDownloader downloads;
  FileManager manager;
  listen(manager);
  platform::Log::startCapture();
  manager.AddDownloadUrl("http://host/x", "../escaped.txt");
  EXPECT_NE(platform::Log::stopCapture().find("Refused file name"), std::string::npos);
  EXPECT_TRUE(downloads.requests.empty());
  // The refusal is reported from the deferred queue and not from inside AddDownloadUrl, so the
  // caller isn't called back before its own call returns.
  EXPECT_TRUE(seen_.empty());
  platform::DeferredQueue::run();
  EXPECT_EQ(seen_, (std::vector<Seen>{{"myFILELOADERROR", 0, manager.ID}}));
}

// Each listener destroys the manager that is sending it the event, so after sending the manager
// must not touch its members. One manager takes the timer path of a present file, the other the
// path of a finished download.
TEST_F(FileManagerTest, AListenerMayDropItsManagerWhenTheFileArrives) {
  FakeDownloader downloads;
  present("here.txt");
  auto known = std::make_unique<FileManager>();
  auto fetched = std::make_unique<FileManager>();
  known->addEventListener(FileManagerEvent::FILELOADCOMPLETE,
                          [&](platform::Event&) { known.reset(); });
  fetched->addEventListener(FileManagerEvent::FILELOADCOMPLETE,
                            [&](platform::Event&) { fetched.reset(); });
  known->AddDownloadUrl("http://host/here.txt", "here.txt");
  fetched->AddDownloadUrl("http://host/new.txt", "new.txt");
  // This request is still running when its manager goes away, and the manager's end must cancel
  // it: no address stays open at the end.
  fetched->AddDownloadUrl("http://host/other.txt", "other.txt");
  platform::Timer::advance(400);
  downloads.succeed(0, "new");
  EXPECT_EQ(known, nullptr);
  EXPECT_EQ(fetched, nullptr);
  EXPECT_TRUE(downloads.openUrls().empty());
}

// The real download queue against a server on this machine.
class FileManagerHttpTest : public FileManagerTest {
 protected:
  // The base step comes first because it sets game_ and clears the folder.
  void SetUp() override {
    FileManagerTest::SetUp();
    server_.serve("/replay.xml", {200, "<replay/>", "", false});
  }

  // The deferred queue has to run within the poll, since refused names are reported through it.
  // The wait ends at once if seen_ already holds an event, so a test that waits repeatedly must
  // clear it first.
  void waitForEvent() {
    EXPECT_TRUE(pollUntil([&] {
      platform::DeferredQueue::run();
      return !seen_.empty();
    }));
  }

  LocalHttpServer server_;
};

TEST_F(FileManagerHttpTest, ADownloadArrivesInTheGameFolder) {
  FileManager manager;
  listen(manager);
  manager.AddDownloadUrl(server_.url("/replay.xml"), "guid-1.xml");
  waitForEvent();
  EXPECT_EQ(seen_, (std::vector<Seen>{{"myFILELOADCOMPLETE", 0, manager.ID}}));
  EXPECT_EQ(FileStore::read(game_ / "guid-1.xml"), "<replay/>");
}

TEST_F(FileManagerHttpTest, FailedDownloadsSendTheErrorEventAndKeepTheOldFile) {
  // The target file exists, so without a forced reload these requests would report success and
  // never reach the network.
  myOptions::NeedReload = true;
  present("old.xml");
  // Three ways to fail: a page the server does not have, a port where nobody listens and a scheme
  // other than http.
  const std::string urls[] = {
      server_.url("/missing.xml"),
      "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/replay.xml",
      "ftp://127.0.0.1/replay.xml",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    seen_.clear();
    FileManager manager;
    listen(manager);
    manager.AddDownloadUrl(url, "old.xml");
    waitForEvent();
    EXPECT_EQ(seen_, (std::vector<Seen>{{"myFILELOADERROR", 0, manager.ID}}));
    EXPECT_EQ(FileStore::read(game_ / "old.xml"), "here");
    // The old file must be the sole entry, so a failed download may not leave a partial or
    // temporary file beside it.
    EXPECT_EQ(FileStore::list(game_), std::vector<fs::path>{game_ / "old.xml"});
  }
}

TEST_F(FileManagerHttpTest, ANameThatLeavesTheFolderWritesNothing) {
  FileManager manager;
  listen(manager);
  manager.AddDownloadUrl(server_.url("/replay.xml"), "../../replay.xml");
  waitForEvent();
  EXPECT_EQ(seen_, (std::vector<Seen>{{"myFILELOADERROR", 0, manager.ID}}));
  // The name is checked before any request is made, so the server hears nothing.
  EXPECT_EQ(server_.requests(), 0);
  EXPECT_FALSE(fs::exists(game_.parent_path() / "replay.xml"));
  EXPECT_FALSE(fs::exists(game_.parent_path().parent_path() / "replay.xml"));
}
