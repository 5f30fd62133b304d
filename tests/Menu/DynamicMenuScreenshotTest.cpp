#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/WARWorld.h"
#include "Menu/DynamicMenu.h"
#include "Menu/myOptions.h"
#include "framework/MissionXML.h"
#include "platform/Bitmap.h"
#include "platform/DeferredQueue.h"
#include "platform/Juggler.h"
#include "platform/RenderTarget.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"
#include "support/GeneratedArt.h"
#include "support/ScopedEnv.h"

namespace {

// Pixels of a box that differ between two pictures of the same size.
int changedIn(const platform::Bitmap& a, const platform::Bitmap& b, platform::Rectangle box) {
  int count = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x)
      count += a.pixelAt(x, y) != b.pixelAt(x, y);
  return count;
}

// Draws the stage on a target of its size; the target keeps the picture.
const platform::Bitmap& render(const platform::Stage& stage, platform::RenderTarget& target) {
  target.draw(stage);
  return *target.finish();
}

// The main menu over its demo game on the shipped menu map, with the generated art: the title and
// each of the five buttons put ink of their own on the picture.
class DynamicMenuScreenshotTest : public FreshStatics {};

TEST_F(DynamicMenuScreenshotTest, TitleAndButtonsStandOverTheDemoGame) {
  const ScopedEnv app("BREVORN_APP_DIR", std::string(BREVORN_DEFAULT_APP_DIR));
  ASSERT_EQ(GeneratedArt::load().completions, 1);
  DynamicMenu::helpFlag = 1;
  myOptions::stageWidth = 1280;
  myOptions::stageHeight = 720;
  platform::Stage stage(1280, 720);
  auto menu = std::make_shared<DynamicMenu>();
  stage.addChild(menu);
  for (int i = 0; i < 5; ++i) {
    platform::Juggler::main().advanceTime(1.0 / 30);
    stage.advanceTime(1.0 / 30);
    platform::DeferredQueue::run();
  }
  ASSERT_NE(menu->world(), nullptr);
  platform::RenderTarget fullTarget(1280, 720);
  platform::RenderTarget bareTarget(1280, 720);
  ASSERT_TRUE(fullTarget.valid());
  const platform::Bitmap& full = render(stage, fullTarget);

  platform::DisplayObject* title = menu->getChildByName("title");
  ASSERT_NE(title, nullptr);
  title->setVisible(false);
  menu->buttonPanel()->setVisible(false);
  const platform::Bitmap& bare = render(stage, bareTarget);

  const platform::Rectangle titleBox = title->getBounds(nullptr);
  EXPECT_GT(changedIn(full, bare, titleBox), titleBox.width * titleBox.height / 20) << "title";
  for (const DynamicMenu::Entry& entry : DynamicMenu::Entries()) {
    const platform::Rectangle box = menu->button(entry.name)->getBounds(nullptr);
    EXPECT_GT(box.x + box.width, 1280 * 0.6) << entry.name << " stands at the right";
    EXPECT_LE(box.x + box.width, 1280) << entry.name;
    EXPECT_GT(changedIn(full, bare, box), box.width * box.height / 4) << entry.name;
  }
  const platform::Rectangle middle{300, 400, 300, 200};
  EXPECT_EQ(changedIn(full, bare, middle), 0) << "the demo game shows alike around them";

  menu->Dispose();
  menu->removeFromParent(true);
  platform::DeferredQueue::run();
  platform::Juggler::main().purge();
}

}  // namespace
