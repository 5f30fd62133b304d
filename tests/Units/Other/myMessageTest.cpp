/*
 * Ends a mission in a running game and watches the banner that announces the result, up to the
 * moment the game is back in its menu. Two clocks are driven by hand: the world's juggler brings
 * the banner into view, and UpdateGame ticks its orders, so a test can hold one still while the
 * other runs. The banner tests fetch the banner from the world's unit list, hold it with a shared
 * pointer and read its tick count once the world is gone.
 */
#include "Units/Other/myMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Game.h"
#include "Engine/MissionRecord.h"
#include "Engine/TinyAssets.h"
#include "Engine/WARWorld.h"
#include "Menu/DynamicMenu.h"
#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"
#include "platform/Bitmap.h"
#include "platform/DeferredQueue.h"
#include "platform/Image.h"
#include "platform/Juggler.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "support/FreshStatics.h"

namespace {

// A running game with a tiny art folder; the banner pictures are written after the atlases
// have loaded, so only the banner reads them.
class myMessageTest : public FreshStatics {
 protected:
  myMessageTest() {
    game = std::make_shared<Game>(Game::Screen{}, juggler);
    stage->addChild(game);
    // The menu needs some frames to come up. At most ten steps of 1/30 s are given to it before
    // the mission is started.
    for (int step = 0; step < 10 && !game->menu(); ++step) juggler.advanceTime(1.0 / 30);
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "m1");
    record->set("GameType", 13);
    WARWorld::setOptionsMap(record);
    platform::Log::startCapture();
    game->StartGame("m1");
    platform::Log::stopCapture();
    game->Start();
  }
  ~myMessageTest() override {
    // The stage lets go of the game first, then the fixture does, and the deferred work runs last,
    // while the stage, the juggler and the assets still exist.
    stage->removeChildren(0, -1, true);
    game.reset();
    platform::DeferredQueue::run();
  }

  // A failed ASSERT_TRUE leaves only this function, which must return void for that; the calling
  // test goes on.
  static void writePicture(const std::string& name, int width, int height) {
    auto picture = platform::Bitmap::create(width, height);
    picture->fill(0xFF30C040);
    ASSERT_TRUE(picture->savePng((FileManager::GetAssetsDir() / name).string()));
  }

  myMessage* banner() const {
    for (myUnit* unit : game->world()->unitList)
      if (auto* message = dynamic_cast<myMessage*>(unit)) return message;
    return nullptr;
  }

  // The banner's appearance runs on the world's animation clock.
  void finishAppearance() { game->world()->juggler().advanceTime(0.6); }

  // Ticks the world until the game has left it; the banner's own tick count at that moment.
  int32_t ticksUntilTheMenu(myMessage& message) {
    // The cap of 200 ticks ends the loop even if the game stays in the world, so callers also
    // check the world or the menu.
    for (int tick = 0; tick < 200 && game->world(); ++tick) game->UpdateGame();
    return message.EventTime;
  }

  // Declared first and therefore destroyed last, so the art folder outlives the game that reads
  // it.
  TinyAssets assets;
  platform::Juggler juggler;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
  std::shared_ptr<Game> game;
};

TEST_F(myMessageTest, PicturesByResult) {
  EXPECT_EQ(myMessage::PictureName("Mission failed"), "foiler.png");
  EXPECT_EQ(myMessage::PictureName("Mission complete"), "winner.png");
  EXPECT_EQ(myMessage::PictureName("anything"), "winner.png");
}

TEST_F(myMessageTest, AWinShowsItsPictureCentredThenReturnsToTheMenuAtTick45) {
  ASSERT_NE(game->world(), nullptr);
  writePicture("winner.png", 40, 20);
  game->world()->MissionComplete();
  myMessage* message = banner();
  ASSERT_NE(message, nullptr);
  // Leaving the world may release the banner, and its EventTime is read after that.
  auto keep = message->shared_from_this();
  auto* picture = dynamic_cast<platform::Image*>(message->picture());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(message->GetLayer(), WARWorld::LAYER0);
  // The 40 x 20 picture ends at scale 1.5. Its middle (20, 10) lies (10, 5) before the pivot,
  // which is 15 and 7.5 pixels when scaled, exactly the offset added to the world's centre below.
  EXPECT_DOUBLE_EQ(message->pivotX(), 30);
  EXPECT_DOUBLE_EQ(message->pivotY(), 15);
  const myPoint centre = game->world()->GetCenterPoint();
  EXPECT_DOUBLE_EQ(message->x(), centre.x + 15);
  EXPECT_DOUBLE_EQ(message->y(), centre.y + 7.5);
  EXPECT_DOUBLE_EQ(message->alpha(), 0);
  EXPECT_DOUBLE_EQ(message->scaleX(), 0.9);
  EXPECT_FALSE(message->isShow());

  finishAppearance();
  EXPECT_TRUE(message->isShow());
  EXPECT_DOUBLE_EQ(message->scaleX(), 1.5);
  EXPECT_DOUBLE_EQ(message->alpha(), 1);

  EXPECT_EQ(ticksUntilTheMenu(*message), 45);
  EXPECT_EQ(game->world(), nullptr);
  EXPECT_NE(game->menu(), nullptr);
}

TEST_F(myMessageTest, AMissingPictureStillShowsTextAndReturnsToTheMenu) {
  ASSERT_NE(game->world(), nullptr);
  platform::Log::startCapture();
  game->world()->MissionFailed();
  const std::string log = platform::Log::stopCapture();
  myMessage* message = banner();
  ASSERT_NE(message, nullptr);
  auto keep = message->shared_from_this();
  EXPECT_NE(log.find("foiler.png"), std::string::npos);
  auto* text = dynamic_cast<platform::TextField*>(message->picture());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Mission failed");

  finishAppearance();
  EXPECT_EQ(ticksUntilTheMenu(*message), 90);
  EXPECT_NE(game->menu(), nullptr);
}

TEST_F(myMessageTest, OrdersWaitUntilTheBannerIsInView) {
  ASSERT_NE(game->world(), nullptr);
  writePicture("winner.png", 40, 20);
  game->world()->MissionComplete();
  myMessage* message = banner();
  ASSERT_NE(message, nullptr);
  auto keep = message->shared_from_this();
  // These 50 ticks pass tick 45, at which a banner in view would have left, while the animation
  // clock stands still. The banner keeps counting, so it leaves at 90 rather than 45 ticks after
  // it appears.
  for (int tick = 0; tick < 50; ++tick) game->UpdateGame();
  EXPECT_NE(game->world(), nullptr) << "not in view yet";
  finishAppearance();
  EXPECT_EQ(ticksUntilTheMenu(*message), 90);
}

}  // namespace
