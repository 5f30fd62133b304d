/*
 * Builds labels and radio buttons on a plain sprite and reads their properties back; no stage or
 * touch is involved. The fixture registers an off and an on texture before each test, because the
 * radio skin takes its icons from the atlas by those keys.
 */
#include "Menu/Controlls/myControlsOption.h"

#include <gtest/gtest.h>

#include <memory>

#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Sprite.h"
#include "support/FreshStatics.h"

namespace {

class myControlsOptionTest : public FreshStatics {
 protected:
  myControlsOptionTest() {
    myAtlases::AddTexture(myTranslator::dialogsspr_off, off);
    myAtlases::AddTexture(myTranslator::dialogsspr_on, on);
  }

  // Kept as members so the skin test can compare bitmaps with them. Member initialisers run before
  // the constructor body, so both exist when they are registered.
  platform::Texture off = platform::Texture::fromSize(50, 50);
  platform::Texture on = platform::Texture::fromSize(50, 50);
  platform::Sprite box;
};

TEST_F(myControlsOptionTest, ALabelIsAsWideAsItsLettersWhateverIsAsked) {
  struct Case {
    const char* text;
    double size;
    double width;
  };
  // The width is the number of letters times (size + 5), not the 999 passed in: 10 * (24 + 5) =
  // 290 and 9 * (30 + 5) = 315. A Cyrillic letter counts once although it takes two bytes in
  // UTF-8.
  for (const Case& c : {Case{"Difficulty", 24, 290}, Case{"Громкость", 30, 315}, Case{"", 24, 0}}) {
    auto label = myControlsOption::AddLabel(box, 10, 20, 999, 40, c.text, c.size);
    EXPECT_EQ(label->fieldWidth(), c.width) << c.text;
    EXPECT_EQ(label->fieldHeight(), 40) << c.text;
    EXPECT_EQ(label->color(), myControlsOption::cDefColor) << c.text;
    EXPECT_EQ(label->hAlign(), platform::TextField::HAlign::Left) << c.text;
    EXPECT_FALSE(label->touchable()) << c.text;
    EXPECT_EQ(label->parent(), &box) << c.text;
    EXPECT_EQ(label->x(), 10) << c.text;
  }
}

TEST_F(myControlsOptionTest, ARadioStandsBesideItsLabelInItsGroup) {
  platform::ToggleGroup group;
  myControlsOption::DisposalList made;
  auto first = myControlsOption::AddRadio(&made, box, 100, 50, "Easy", &group);
  auto second = myControlsOption::AddRadio(&made, box, 100, 120, "Hard", &group, false);
  EXPECT_EQ(first->x(), 90);
  EXPECT_EQ(first->y(), 40);
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(made[1], first);
  // Each call adds two entries to the list, so entry 2 comes from the second call: 100 + 70 and
  // 120 + 10.
  EXPECT_EQ(made[2]->x(), 170);
  EXPECT_EQ(made[2]->y(), 130);
  EXPECT_EQ(group.numItems(), 2);
  EXPECT_TRUE(first->enabled());
  EXPECT_FALSE(second->enabled());
  group.removeAllItems();
}

TEST_F(myControlsOptionTest, TheRadioSkinSwapsItsIconsWhenSelected) {
  platform::Radio radio{platform::Texture::fromSize(1, 1)};
  myControlsOption::radioInitializer(radio);
  EXPECT_EQ(radio.upState().bitmap(), off.bitmap());
  EXPECT_EQ(radio.downState().bitmap(), on.bitmap());
  EXPECT_EQ(radio.selectedUpState().bitmap(), on.bitmap());
  EXPECT_EQ(radio.selectedDownState().bitmap(), off.bitmap());
}

}  // namespace
