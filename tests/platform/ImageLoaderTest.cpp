/*
 * Loads real PNG files from disk and counts the completion and error events of an image loader. A
 * load finishes only when DeferredQueue::run() is called, so each test sets a source, may dispose,
 * drop or redirect the loader, and then runs the queue and checks the counters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/DeferredQueue.h"
#include "platform/FileUrl.h"
#include "platform/ImageLoader.h"
#include "platform/Log.h"

using namespace platform;

namespace {

struct LoaderTest : testing::Test {
  // BREVORN_TEST_ROOT has to be set, since getenv() gives null otherwise and a path cannot be
  // built from null.
  std::filesystem::path folder = std::filesystem::path(std::getenv("BREVORN_TEST_ROOT")) / "loader";
  // Built from folder, so it must stay declared after it.
  std::string picture = (folder / "tile.png").string();
  std::shared_ptr<ImageLoader> loader = std::make_shared<ImageLoader>();
  int completes = 0;
  int errors = 0;

  void SetUp() override {
    // The queue is shared by the whole process; this runs what an earlier test left in it before
    // the counters matter.
    DeferredQueue::run();
    std::filesystem::create_directories(folder);
    auto bitmap = Bitmap::create(40, 20);
    // Colours here are RGBA, so this is opaque red.
    bitmap->fill(0xFF0000FF);
    ASSERT_TRUE(bitmap->savePng(picture));
    loader->addEventListener(Event::COMPLETE, [this](Event&) { ++completes; });
    loader->addEventListener(Event::IO_ERROR, [this](Event&) { ++errors; });
  }
};

TEST_F(LoaderTest, LoadsAfterTheStepAndTellsOnce) {
  loader->setSource(picture);
  EXPECT_FALSE(loader->isLoaded());
  DeferredQueue::run();
  EXPECT_TRUE(loader->isLoaded());
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_DOUBLE_EQ(loader->width(), 40);
  EXPECT_EQ(loader->texture().bitmap()->pixelAt(5, 5), 0xFF0000FFu);
}

TEST_F(LoaderTest, TakesAFileAddress) {
  loader->setSource(FileUrl::fromPath(picture));
  DeferredQueue::run();
  EXPECT_EQ(completes, 1);
}

TEST_F(LoaderTest, FitsThePictureKeepingItsShape) {
  loader->setFitSize(100, 100);
  loader->setSource(picture);
  DeferredQueue::run();
  // The 40 by 20 picture grows by the smaller of 100/40 and 100/20, which is 2.5, to 100 by 50.
  // The 50 left over in height is split evenly, hence y = 25.
  const Rectangle b = loader->getBounds(loader.get());
  EXPECT_EQ(b, (Rectangle{0, 25, 100, 50}));
  // Takes effect on the loaded picture at once, without another run of the queue.
  loader->setMaintainAspectRatio(false);
  EXPECT_EQ(loader->getBounds(loader.get()), (Rectangle{0, 0, 100, 100}));
}

TEST_F(LoaderTest, AMissingFileIsAnIoErrorWithALogLine) {
  Log::startCapture();
  loader->setSource((folder / "missing.png").string());
  DeferredQueue::run();
  const std::string log = Log::stopCapture();
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(loader->isLoaded());
  EXPECT_NE(log.find("missing.png"), std::string::npos) << log;
}

TEST_F(LoaderTest, ACompletionAfterDisposeIsDropped) {
  loader->setSource(picture);
  loader->dispose();
  DeferredQueue::run();
  EXPECT_EQ(completes + errors, 0);
  EXPECT_FALSE(loader->isLoaded());
}

TEST_F(LoaderTest, ACompletionAfterDeathIsDropped) {
  loader->setSource(picture);
  // Drops the fixture's pointer while the completion is still queued. The counters live in the
  // fixture, so a late event would still be seen.
  loader.reset();
  DeferredQueue::run();
  EXPECT_EQ(completes + errors, 0);
}

TEST_F(LoaderTest, OnlyTheLatestSourceCompletes) {
  // Replaced before the queue runs, so its failure must not be reported either.
  loader->setSource((folder / "missing.png").string());
  loader->setSource(picture);
  DeferredQueue::run();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(errors, 0);
  // Unloads at once, before the queue runs, and brings no further completion.
  loader->setSource("");
  EXPECT_FALSE(loader->isLoaded());
  DeferredQueue::run();
  EXPECT_EQ(completes, 1);
}

}  // namespace
