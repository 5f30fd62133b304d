/*
 * Draws one counter on a small stage and compares the pixels of its box in three pictures: hidden,
 * showing 1234 and showing 1. The art is loaded before the counter is built, and the counter is
 * stepped to rest before each picture with a number. The checks count differing pixels, so no
 * stored reference picture is needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/PointsControll.h"
#include "platform/Bitmap.h"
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

class PointsControllScreenshotTest : public FreshStatics {};

// With the generated art a settled counter puts its glass, icon and digits on the picture, and
// another value changes the digits' pixels.
TEST_F(PointsControllScreenshotTest, ACounterDrawsItsGlassIconAndNumber) {
  const ScopedEnv app("BREVORN_APP_DIR", std::string(BREVORN_DEFAULT_APP_DIR));
  ASSERT_EQ(GeneratedArt::load().completions, 1);
  platform::Stage stage(640, 200);
  auto gold = std::make_shared<PointsControll>(InformPanel::PGold);
  gold->setPosition(120, 0);
  stage.addChild(gold);
  // A second on the shared juggler lets the pop-in end, so the group is drawn at full size.
  platform::Juggler::main().advanceTime(1);
  platform::RenderTarget target(640, 200);
  ASSERT_TRUE(target.valid());
  platform::RenderTarget emptyTarget(640, 200);
  gold->setVisible(false);
  emptyTarget.draw(stage);
  const platform::Bitmap& empty = *emptyTarget.finish();
  gold->setVisible(true);
  gold->SetValue(1234);
  // Each Update is one step. By the steps PointsControllTest expects, a distance of 1234 takes
  // fewer than 100 of them, so 200 leaves the counter at rest.
  for (int i = 0; i < 200; ++i) gold->Update();
  ASSERT_EQ(gold->number()->text(), "1234");
  platform::RenderTarget firstTarget(640, 200);
  firstTarget.draw(stage);
  const platform::Bitmap& first = *firstTarget.finish();
  const platform::Rectangle box = gold->getBounds(nullptr);
  ASSERT_FALSE(box.isEmpty());
  EXPECT_GT(changedIn(first, empty, box), box.width * box.height / 4);
  // Neither 1234 nor 1 is a whole hundred, so settling on them does not shrink the group again.
  gold->SetValue(1);
  for (int i = 0; i < 200; ++i) gold->Update();
  target.draw(stage);
  const platform::Bitmap& second = *target.finish();
  EXPECT_GT(changedIn(first, second, box), 0);
  platform::Juggler::main().purge();
}

}  // namespace
