/*
 * Checks a button that keeps a tick: a release inside its press rectangle flips the tick and sends
 * CHANGE, while writing the tick from code only changes the picture. The fixture puts one button
 * on a stage and counts its CHANGE events. A finger plays presses, moves and releases through the
 * touch processor, so the points are stage coordinates. The press state (UP, DOWN, OVER, DISABLED)
 * is kept apart from the tick, and the picture shown depends on both.
 */
#include "Menu/Controlls/myCheckButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/Juggler.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"
#include "platform/TouchProcessor.h"
#include "support/TouchDriver.h"

using platform::Texture;

namespace {

// A 100x40 check button at (50, 50); its press rectangle is (0..200, 0..140).
class myCheckButtonTest : public testing::Test {
 protected:
  myCheckButtonTest() {
    button->setPosition(50, 50);
    stage.addChild(button);
    button->addEventListener(platform::Event::CHANGE, [this](platform::Event&) { ++changes; });
  }

  // The three pictures are equal in size but have bitmaps of their own, so comparing bitmaps tells
  // which one is shown.
  Texture up = Texture::fromSize(100, 40);
  Texture down = Texture::fromSize(100, 40);
  Texture disabled = Texture::fromSize(100, 40);
  platform::Juggler juggler;
  platform::Stage stage{400, 300};
  platform::TouchProcessor touches{&stage};
  TouchDriver finger{touches};
  // Built from up and down, so it must stay declared after them.
  std::shared_ptr<myCheckButton> button = std::make_shared<myCheckButton>(up, "", down);
  int changes = 0;
};

TEST_F(myCheckButtonTest, ATapTicksAndATapUnticks) {
  finger.tap(100, 70);
  EXPECT_TRUE(button->isSelected());
  EXPECT_EQ(changes, 1);
  // The release brings the state back to UP although the button stays ticked.
  EXPECT_EQ(button->state(), myCheckButton::UP);
  finger.tap(100, 70);
  EXPECT_FALSE(button->isSelected());
  EXPECT_EQ(changes, 2);
}

TEST_F(myCheckButtonTest, ReleaseDecidesByThePressRectangle) {
  struct Case {
    const char* what;
    double x, y;
    bool toggled;
  };
  // The press rectangle reaches 50 beyond the button on each side. (190, 130) is outside the
  // picture but within 200 and 140, so it still counts; x = 260 and y = 250 lie beyond.
  for (const Case& c : {Case{"in the margin", 190, 130, true}, Case{"beyond it", 260, 70, false},
                        Case{"far below", 100, 250, false}}) {
    // Writing the tick sends no CHANGE, so each case starts unticked with a count of 0.
    button->setIsSelected(false);
    changes = 0;
    finger.begin(100, 70);
    EXPECT_EQ(button->state(), myCheckButton::DOWN) << c.what;
    finger.move(c.x, c.y);
    finger.end(c.x, c.y);
    EXPECT_EQ(button->isSelected(), c.toggled) << c.what;
    EXPECT_EQ(changes, c.toggled ? 1 : 0) << c.what;
  }
}

TEST_F(myCheckButtonTest, DraggedBackInPressesAgainAndToggles) {
  finger.begin(100, 70);
  // x = 300 is past the rectangle's edge at 200, which lifts the press without ending the touch;
  // (120, 60) is inside again.
  finger.move(300, 70);
  EXPECT_EQ(button->state(), myCheckButton::UP);
  finger.move(120, 60);
  EXPECT_EQ(button->state(), myCheckButton::DOWN);
  finger.end(120, 60);
  EXPECT_TRUE(button->isSelected());
}

TEST_F(myCheckButtonTest, ATouchTakenByAScrollContainerNeverToggles) {
  // The view is 100 high and its button 400, so there is something to scroll. Added last, it lies
  // above the fixture's button and gets the touches.
  auto view = std::make_shared<platform::ScrollContainer>(400, 100, juggler);
  stage.addChild(view);
  auto tall = std::make_shared<myCheckButton>(Texture::fromSize(100, 400));
  view->addChild(tall);
  // Both ends of the drag lie on the tall button, so only the container taking the touch keeps the
  // release from ticking it.
  finger.drag(50, 80, 50, 60);
  EXPECT_FALSE(tall->isSelected());
  finger.tap(50, 50);
  EXPECT_TRUE(tall->isSelected());
}

TEST_F(myCheckButtonTest, HoverAndTheHandCursor) {
  finger.hover(100, 70);
  EXPECT_EQ(button->state(), myCheckButton::OVER);
  EXPECT_TRUE(button->handCursor());
  finger.hover(350, 250);
  EXPECT_EQ(button->state(), myCheckButton::UP);
  EXPECT_FALSE(button->handCursor());
}

TEST_F(myCheckButtonTest, ADisabledButtonIgnoresTouches) {
  button->setEnabled(false);
  EXPECT_EQ(button->state(), myCheckButton::DISABLED);
  finger.tap(100, 70);
  EXPECT_FALSE(button->isSelected());
  EXPECT_EQ(changes, 0);
  // Enabling has to lead back to UP, or the button would keep its disabled look.
  button->setEnabled(true);
  EXPECT_EQ(button->state(), myCheckButton::UP);
}

TEST_F(myCheckButtonTest, WritingTheCheckStateChangesTheLookButSendsNothing) {
  button->setIsSelected(true);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(button->shownTexture().bitmap(), down.bitmap());
  button->setIsSelected(false);
  EXPECT_EQ(button->shownTexture().bitmap(), up.bitmap());
}

TEST_F(myCheckButtonTest, ATickedDisabledButtonKeepsItsDownLookAtHalfOpacity) {
  button->setIsSelected(true);
  button->setEnabled(false);
  EXPECT_EQ(button->shownTexture().bitmap(), down.bitmap());
  // No disabled picture was given, so fading the button's content is what marks it as disabled.
  EXPECT_EQ(button->getChildAt(0)->alpha(), 0.5);
}

TEST_F(myCheckButtonTest, ADisabledTextureKeepsFullOpacity) {
  // With a picture of its own for the disabled state, the look needs no fading.
  myCheckButton withDisabled(up, "", down, {}, disabled);
  withDisabled.setEnabled(false);
  EXPECT_EQ(withDisabled.shownTexture().bitmap(), disabled.bitmap());
  EXPECT_EQ(withDisabled.getChildAt(0)->alpha(), 1);
}

TEST_F(myCheckButtonTest, WithoutADownTextureTickedShowsUpAndPressedShrinks) {
  myCheckButton plain(up);
  plain.setIsSelected(true);
  EXPECT_EQ(plain.shownTexture().bitmap(), up.bitmap());
  // Without a down picture, shrinking is the only sign of a press, hence a scale below 1.
  EXPECT_EQ(plain.scaleWhenDown(), 0.9);
  plain.setState(myCheckButton::DOWN);
  // The shrunken content stays centred: 100x40 becomes 90x36, which leaves (100 - 90) / 2 = 5 at
  // the side and (40 - 36) / 2 = 2 at the top.
  EXPECT_DOUBLE_EQ(plain.getChildAt(0)->scaleX(), 0.9);
  EXPECT_DOUBLE_EQ(plain.getChildAt(0)->x(), 5);
  EXPECT_DOUBLE_EQ(plain.getChildAt(0)->y(), 2);
}

TEST_F(myCheckButtonTest, RefusesAMissingUpTextureAndUnknownStates) {
  try {
    // The braces matter: with parentheses, C++ would read this line as the declaration of a
    // function and build no button.
    myCheckButton missing{Texture()};
    FAIL() << "accepted a missing up texture";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Texture 'upState' cannot be null");
  }
  // The setter keeps the same rule as the constructor, so a button cannot lose its up picture
  // later.
  EXPECT_THROW(button->setUpState(Texture()), std::invalid_argument);
  try {
    button->setState("pressed");
    FAIL() << "accepted an unknown state";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid button state: pressed");
  }
}

}  // namespace
