/*
 * Runs DownloadQueue against a local HTTP server and checks both what its callbacks report and
 * what ends up on disk. A download moves on only while it is polled: fetch starts one, polls until
 * done is called and returns what was recorded, while other tests call start and poll by
 * themselves. The server's pages and an empty download folder are set up again for each test, so
 * file lists can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/DownloadQueue.h"
#include "platform/FileStore.h"
#include "platform/FramePolls.h"
#include "platform/Log.h"
#include "support/LocalHttpServer.h"
#include "support/PollUntil.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;
using platform::DownloadQueue;
using platform::FileStore;

namespace {

// What the callbacks of one download reported. A separate finished flag tells a download that
// failed from one that has not reported yet.
struct Outcome {
  bool finished = false;
  bool ok = false;
  std::string message;
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
};

}  // namespace

class DownloadQueueTest : public testing::Test {
 protected:
  void SetUp() override {
    // BREVORN_TEST_ROOT has to be set in the environment, as its value goes straight into the
    // path. The folder beneath it is deleted before and after each test.
    folder_ = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "downloads";
    fs::remove_all(folder_);
    server_.serve("/file.txt", {200, "downloaded body", "", false});
    server_.serve("/moved", {302, "", "Location: /file.txt\r\n", false});
    server_.serve("/to-file", {302, "", "Location: file:///etc/hostname\r\n", false});
    // The last flag makes the server stream the body without announcing its length, which is how
    // the total becomes unknown.
    server_.serve("/chunked", {200, "streamed body", "", true});
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Starts a download into `name` and polls until it is reported.
  Outcome fetch(const std::string& url, const std::string& name) {
    // The callbacks hold references to this local, so they may only run while fetch is still
    // polling.
    Outcome outcome;
    platform::Downloader::Callbacks callbacks;
    callbacks.progress = [&](std::int64_t received, std::int64_t total) {
      outcome.progress.emplace_back(received, total);
    };
    callbacks.done = [&](bool ok, const std::string& message) {
      outcome.finished = true;
      outcome.ok = ok;
      outcome.message = message;
    };
    queue_.start(url, folder_ / name, callbacks);
    // Even an address that is refused at once must be reported by a later poll, never before start
    // has returned.
    EXPECT_FALSE(outcome.finished) << "reported from inside start";
    EXPECT_TRUE(pollUntil([&] { return outcome.finished; }));
    return outcome;
  }

  std::vector<fs::path> files() const { return FileStore::list(folder_); }

  // Declared before the queue and so destroyed after it: the server is still there while the queue
  // is torn down.
  LocalHttpServer server_;
  DownloadQueue queue_;
  fs::path folder_;
};

TEST_F(DownloadQueueTest, SuccessWritesTheBodyAndReportsProgress) {
  // Comparing this count at the end shows that the queue leaves no frame poll registered once it
  // has nothing to do.
  const std::size_t pollsBefore = platform::FramePolls::count();
  Outcome outcome = fetch(server_.url("/file.txt"), "got.txt");
  EXPECT_TRUE(outcome.ok) << outcome.message;
  EXPECT_EQ(FileStore::read(folder_ / "got.txt"), "downloaded body");
  // Exactly one file, so no temporary one was left beside it.
  EXPECT_EQ(files(), std::vector<fs::path>{folder_ / "got.txt"});
  ASSERT_FALSE(outcome.progress.empty());
  // "downloaded body" is 15 bytes long, and the last report must have both numbers there.
  EXPECT_EQ(outcome.progress.back(), (std::pair<std::int64_t, std::int64_t>(15, 15)));
  EXPECT_EQ(platform::FramePolls::count(), pollsBefore);
  EXPECT_EQ(queue_.pending(), 0u);
}

TEST_F(DownloadQueueTest, FollowsRedirectsAndReportsAnUnknownTotalAsZero) {
  EXPECT_TRUE(fetch(server_.url("/moved"), "moved.txt").ok);
  EXPECT_EQ(FileStore::read(folder_ / "moved.txt"), "downloaded body");

  Outcome chunked = fetch(server_.url("/chunked"), "chunked.txt");
  EXPECT_TRUE(chunked.ok);
  EXPECT_EQ(FileStore::read(folder_ / "chunked.txt"), "streamed body");
  ASSERT_FALSE(chunked.progress.empty());
  EXPECT_EQ(chunked.progress.back().second, 0);
}

TEST_F(DownloadQueueTest, FailuresKeepTheOldTargetAndLeaveNoTemporaryFile) {
  // The cases fail at different stages: by status, at a redirect that leaves http, at connecting,
  // and by the scheme of the address. An empty message means that the wording is left open.
  struct Case {
    std::string url;
    const char* message;
  } cases[] = {
      {server_.url("/missing"), "HTTP status 404"},
      {server_.url("/to-file"), ""},
      {"http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/x", ""},
      {"ftp://127.0.0.1/file.txt", "only http and https"},
      {"file:///etc/hostname", "only http and https"},
      {"no address at all", "only http and https"},
  };
  // Each case aims at this same file, so its content shows that a failure neither empties nor
  // replaces the target.
  ASSERT_TRUE(FileStore::write(folder_ / "old.txt", "old content"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Outcome outcome = fetch(c.url, "old.txt");
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.message.empty());
    // Searching for an empty string always succeeds, so for those cases only the check for a
    // non-empty message counts.
    EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
    EXPECT_EQ(FileStore::read(folder_ / "old.txt"), "old content");
    EXPECT_EQ(files(), std::vector<fs::path>{folder_ / "old.txt"});
  }
}

TEST_F(DownloadQueueTest, CancelledDownloadsReportNothingAndWriteNothing) {
  bool called = false;
  platform::Downloader::Callbacks callbacks;
  callbacks.done = [&](bool, const std::string&) { called = true; };
  auto web = queue_.start(server_.url("/file.txt"), folder_ / "a.txt", callbacks);
  // This address is refused, but the report is still waiting for a poll, and cancelling has to
  // drop that too.
  auto refused = queue_.start("ftp://x/y", folder_ / "b.txt", callbacks);
  queue_.cancel(web);
  queue_.cancel(refused);
  EXPECT_EQ(queue_.pending(), 0u);
  // Gives a download that outlived its cancellation the chance to report or write before the
  // checks.
  for (int i = 0; i < 20; ++i) platform::FramePolls::runAll();
  EXPECT_FALSE(called);
  EXPECT_TRUE(files().empty());
}

TEST_F(DownloadQueueTest, ACompletionHandlerMayStartTheNextDownload) {
  bool second = false;
  platform::Downloader::Callbacks next;
  next.done = [&](bool ok, const std::string&) { second = ok; };
  platform::Downloader::Callbacks first;
  first.done = [&](bool, const std::string&) {
    // Runs while the queue is reporting the first download, so start must cope with being called
    // from inside the queue's own poll.
    queue_.start(server_.url("/file.txt"), folder_ / "second.txt", next);
  };
  queue_.start(server_.url("/file.txt"), folder_ / "first.txt", first);
  EXPECT_TRUE(pollUntil([&] { return second; }));
  EXPECT_TRUE(FileStore::exists(folder_ / "second.txt"));
}

// The local server stands as the proxy every plain-http request would go through, so a request
// that was made shows there. A reserved host fails at once, unasked and without a log line.
TEST_F(DownloadQueueTest, AnAddressOnAReservedInvalidHostIsNeverAskedNorLogged) {
  const ScopedEnv proxy("http_proxy", server_.url(""));
  // Exceptions inherited from the environment could let requests bypass the proxy, and then the
  // server would not count them.
  const ScopedEnv noProxy("no_proxy", std::nullopt);
  const ScopedEnv noProxyCaps("NO_PROXY", std::nullopt);
  // The spellings vary what surrounds the reserved ending: capitals, a final dot, a user name and
  // port, and the bare word as the whole host.
  for (const char* url :
       {"http://www.brevorn.invalid/Brevorn//music/menu_track.mp3",
        "http://Music.Brevorn.INVALID./track.mp3",
        "http://user@stats.brevorn.invalid:8080/Content/31.zip", "http://invalid/"}) {
    SCOPED_TRACE(url);
    platform::Log::startCapture();
    const Outcome outcome = fetch(url, "track.mp3");
    EXPECT_EQ(platform::Log::stopCapture(), "");
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find(".invalid"), std::string::npos) << outcome.message;
  }
  EXPECT_EQ(server_.requests(), 0);
  // Has to come before the last fetch, which has a target in the same folder.
  EXPECT_TRUE(files().empty());

  // The same proxy does carry an ordinary host's request.
  fetch("http://www.brevorn.example/file.txt", "other.txt");
  // Without this count, the zero above could also mean that the proxy setting was ignored.
  EXPECT_EQ(server_.requests(), 1);
}
