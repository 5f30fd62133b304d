/*
 * Draws text and a button into an off-screen target and judges the finished picture by counting
 * bright pixels in boxes. Boxes over the letters need a minimum count and boxes around them must
 * have none, so the exact shape of the glyphs does not matter.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Bitmap.h"
#include "platform/Button.h"
#include "platform/Quad.h"
#include "platform/RenderTarget.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

using namespace platform;

namespace {

// Bright pixels (any channel above 0xA0) within a box of the picture.
int brightIn(const Bitmap& picture, int left, int top, int width, int height) {
  int count = 0;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) {
      const std::uint32_t p = picture.pixelAt(x, y);
      // The low byte is alpha and is left out, or opaque black would count as bright. The button's
      // strongest channel, 0x80, stays below the limit, so only its label counts. A pixel adds at
      // most 1.
      count += ((p >> 24) & 0xFF) > 0xA0 || ((p >> 16) & 0xFF) > 0xA0 || ((p >> 8) & 0xFF) > 0xA0;
    }
  return count;
}

std::shared_ptr<TextField> label(const char* text, double y) {
  auto field = std::make_shared<TextField>(200, 40, text, 24, 0xFFFFFF);
  field->setHAlign(TextField::HAlign::Left);
  field->setPosition(0, y);
  return field;
}

// White text in three scripts down the left, a dark blue button with a white label on the
// right, all on black.
TEST(ControlsScreenshotTest, TextInThreeScriptsAndAButton) {
  RenderTarget target(400, 160);
  ASSERT_TRUE(target.valid());
  auto scene = std::make_shared<Sprite>();
  scene->addChild(std::make_shared<Quad>(400, 160, 0x000000));
  scene->addChild(label("Campaign", 0));
  scene->addChild(label("Кампания", 50));
  scene->addChild(label("战役", 100));
  auto face = Bitmap::create(120, 40);
  face->fill(0x202080FF);
  auto button = std::make_shared<Button>(Texture::fromBitmap(face), "OK");
  button->setFontSize(24);
  button->setFontColor(0xFFFFFF);
  button->setPosition(250, 20);
  scene->addChild(button);
  target.draw(*scene);
  const Bitmap& picture = *target.finish();

  EXPECT_GT(brightIn(picture, 0, 0, 200, 40), 60) << "Latin";
  EXPECT_GT(brightIn(picture, 0, 50, 200, 40), 60) << "Cyrillic";
  EXPECT_GT(brightIn(picture, 0, 100, 200, 40), 60) << "Chinese";
  // The last text field ends at y 100 + 40 = 140, just above this box.
  EXPECT_EQ(brightIn(picture, 0, 142, 240, 18), 0) << "nothing below the text";
  EXPECT_EQ(brightIn(picture, 210, 70, 190, 90), 0) << "nothing below the button";
  EXPECT_EQ(picture.pixelAt(252, 22), 0x202080FFu) << "the button's face";
  // The button covers x 250 to 370 and y 20 to 60, so its centre is (310, 40), the middle of this
  // box.
  EXPECT_GT(brightIn(picture, 290, 25, 40, 30), 30) << "its label, centred";
  EXPECT_EQ(brightIn(picture, 252, 22, 20, 36), 0) << "its left end has no letters";
}

}  // namespace
