/*
 * Checks the colour chooser, four radios tied to the colour each side has in myOptions. A chooser
 * builds its radios when it joins the stage and selects the stored colour of its side; a tap
 * stores the new one. Colours count from 1 and radios from 0, so the two differ by one throughout.
 */
#include "Menu/Controlls/ColorChoser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Menu/OwnMenu.h"
#include "Menu/myOptions.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Juggler.h"
#include "platform/Stage.h"
#include "platform/TouchProcessor.h"
#include "support/FreshStatics.h"
#include "support/TouchDriver.h"

namespace {

// Keeps the errors handed to the menu.
class ErrorMenu : public OwnMenu {
 public:
  void ShowError(const std::string& text) override { errors.push_back(text); }
  std::vector<std::string> errors;
};

// Radios of 50x50 at 10 + 70k; the chooser stands at the stage's origin.
class ColorChoserTest : public FreshStatics {
 protected:
  ColorChoserTest() {
    myAtlases::AddTexture(myTranslator::dialogsspr_off, platform::Texture::fromSize(50, 50));
    myAtlases::AddTexture(myTranslator::dialogsspr_on, platform::Texture::fromSize(50, 50));
  }

  // With vertical set the radios run along x, without it along y.
  std::shared_ptr<ColorChoser> place(int side, bool vertical = true) {
    auto chooser = std::make_shared<ColorChoser>(side, vertical);
    stage.addChild(chooser);
    return chooser;
  }

  platform::Juggler juggler;
  platform::Stage stage{400, 400};
  platform::TouchProcessor touches{&stage};
  TouchDriver finger{touches};
};

TEST_F(ColorChoserTest, BuildsItselfOnTheStage) {
  ColorChoser alone(1);
  EXPECT_EQ(alone.group(), nullptr);
  auto chooser = place(1);
  ASSERT_NE(chooser->group(), nullptr);
  EXPECT_EQ(chooser->group()->numItems(), 4);
  // The last radio has k = 3, so it stands at 10 + 70 * 3 = 220.
  EXPECT_EQ(chooser->radio(3)->x(), 220);
  EXPECT_EQ(chooser->radio(3)->y(), 10);
  auto column = place(1, false);
  EXPECT_EQ(column->radio(3)->x(), 10);
  EXPECT_EQ(column->radio(3)->y(), 220);
}

TEST_F(ColorChoserTest, PreselectsTheSideColourAndKeepsItUntilAChoice) {
  myOptions::colorID2 = 3;
  auto chooser = place(2);
  EXPECT_EQ(chooser->group()->selectedIndex(), 2);
  EXPECT_EQ(myOptions::colorID2, 3);
  // x = 100 lies in the radio at 80..130, index 1, which is stored as colour 2. Side 1 must keep
  // its own colour.
  finger.tap(100, 30);
  EXPECT_EQ(chooser->group()->selectedIndex(), 1);
  EXPECT_EQ(myOptions::colorID2, 2);
  EXPECT_EQ(myOptions::colorID1, 1);
}

TEST_F(ColorChoserTest, AnotherSideStoresNothing) {
  // There is no colour setting for side 5: the radios still react, but the settings keep their
  // starting values.
  auto chooser = place(5);
  finger.tap(240, 30);
  EXPECT_EQ(chooser->group()->selectedIndex(), 3);
  EXPECT_EQ(myOptions::colorID1, 1);
  EXPECT_EQ(myOptions::colorID4, 4);
}

TEST_F(ColorChoserTest, AStoredColourOutOfRangeLeavesTheChooserUsable) {
  // Must exist before the chooser is placed, because the error is raised while the chooser builds
  // itself.
  ErrorMenu menu;
  // Colour 9 would be radio 8 of four. The tap at x = 170 then hits the radio at 150..200, index
  // 2, and stores 3.
  myOptions::colorID1 = 9;
  auto chooser = place(1);
  EXPECT_EQ(menu.errors.size(), 1u);
  finger.tap(170, 30);
  EXPECT_EQ(myOptions::colorID1, 3);
}

}  // namespace
