/*
 * Checks a map tile from the choice of its picture file to the tap it reports. A tile is built
 * without its picture, which arrives when the deferred queue runs; only then does it become ready
 * and answer touches. The tests therefore control that queue themselves, and one frees the tile
 * before running it.
 */
#include "Menu/MinimapItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/Files/FileManager.h"
#include "platform/DeferredQueue.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "platform/TouchProcessor.h"
#include "support/ScopedEnv.h"
#include "support/TouchDriver.h"

namespace {

// A record with nothing but a name, from which the tile derives its picture: `hummission2` becomes
// `minimap_hummission2.png`.
std::shared_ptr<MissionRecord> mission(const std::string& name) {
  auto record = std::make_shared<MissionRecord>();
  record->set("Name", name);
  return record;
}

// Tiles over the build's own maps folder, tapped with the mouse.
class MinimapItemTest : public testing::Test {
 protected:
  // Puts the tile on the stage and runs the queue once, so the picture is either in or known to be
  // missing on return. The log is captured meanwhile and dropped.
  std::shared_ptr<MinimapItem> place(std::shared_ptr<MinimapItem> tile) {
    tile->setPosition(100, 50);
    tile->addEventListener(platform::Event::TRIGGERED, [this](platform::Event&) { ++taps; });
    stage.addChild(tile);
    platform::Log::startCapture();
    platform::DeferredQueue::run();
    platform::Log::stopCapture();
    return tile;
  }

  // Declared first, so the application folder is set before the other members are built and
  // restored after they are gone.
  ScopedEnv app{"BREVORN_APP_DIR", std::string(BREVORN_DEFAULT_APP_DIR)};
  platform::Stage stage{800, 600};
  platform::TouchProcessor touches{&stage};
  TouchDriver mouse{touches};
  int taps = 0;
};

TEST_F(MinimapItemTest, PictureNamesAndFolders) {
  const auto maps = FileManager::GetMapsDir();
  const auto offline = FileManager::GetKalmora2Dir() / "offline";
  MinimapItem thumbnail(mission("hummission2"));
  EXPECT_EQ(thumbnail.ImageName, "minimap_hummission2.png");
  EXPECT_EQ(thumbnail.imagePath(), (maps / "minimap_hummission2.png").string());
  // A picture name given to the constructor replaces the one made from the mission, and this tile
  // reads it from the offline folder.
  MinimapItem campaign(mission("hummission1"), false, true, "ic_humside", true);
  EXPECT_EQ(campaign.ImageName, "ic_humside.png");
  EXPECT_EQ(campaign.imagePath(), (offline / "ic_humside.png").string());
  EXPECT_DOUBLE_EQ(thumbnail.width(), MinimapItem::Width);
  EXPECT_DOUBLE_EQ(thumbnail.height(), MinimapItem::Height);
}

TEST_F(MinimapItemTest, ATapTriggersOnceThePictureIsIn) {
  auto tile = place(std::make_shared<MinimapItem>(mission("hummission1"), false, false));
  ASSERT_TRUE(tile->isReady()) << "a disabled flag locks nothing";
  // The tile stands at 100, 50, so this point lies 50 units inside it on both axes.
  mouse.begin(150, 100);
  EXPECT_EQ(tile->state(), MinimapItem::State::Down);
  mouse.end(150, 100);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(tile->state(), MinimapItem::State::Up);

  mouse.begin(150, 100);
  mouse.move(500, 500);
  EXPECT_EQ(tile->state(), MinimapItem::State::Up) << "dragged out of the press area";
  mouse.end(500, 500);
  EXPECT_EQ(taps, 1);
}

TEST_F(MinimapItemTest, WithoutItsPictureATileStaysGreyAndDeaf) {
  auto tile = place(std::make_shared<MinimapItem>(mission("no_such_map")));
  EXPECT_FALSE(tile->isReady());
  mouse.tap(150, 100);
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(tile->numChildren(), 1);
}

TEST_F(MinimapItemTest, APictureForAFreedTileBuildsNothing) {
  auto tile = std::make_shared<MinimapItem>(mission("hummission1"));
  stage.addChild(tile);
  // The tile is freed while its picture is still queued. The test's own pointer keeps the object
  // alive, so its state can be read afterwards.
  tile->removeFromParent(true);
  platform::DeferredQueue::run();
  EXPECT_FALSE(tile->isReady());
}

}  // namespace
