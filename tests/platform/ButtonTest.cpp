/*
 * Drives buttons, radios and check buttons with a simulated finger and checks their states and the
 * TRIGGERED and CHANGE events they send. Touches run from the TouchDriver through a TouchProcessor
 * bound to the stage to the object under the point, so an object has to be on the stage before a
 * touch can reach it. Two fixtures build a new scene for each test, and their listeners record
 * events in fixture members that the test bodies read. Default values and toggle textures are
 * checked on objects used without a stage or finger.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Button.h"
#include "platform/Check.h"
#include "platform/Radio.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"
#include "platform/ToggleButton.h"
#include "platform/ToggleGroup.h"
#include "platform/TouchProcessor.h"
#include "support/TouchDriver.h"

using namespace platform;

namespace {

// A 100x40 button at (50, 50) on a 400x300 stage; its press area is (0..200, 0..140).
struct ButtonStage : testing::Test {
  Juggler juggler;
  Stage stage{400, 300};
  // Members are built in the order they are declared. This one takes the stage's address and the
  // finger takes this one, so both have to stay below what they refer to.
  TouchProcessor touches{&stage};
  TouchDriver finger{touches};
  std::shared_ptr<Button> button =
      std::make_shared<Button>(Texture::fromSize(100, 40), "OK", Texture::fromSize(100, 40));
  int triggered = 0;

  ButtonStage() {
    button->setPosition(50, 50);
    stage.addChild(button);
    button->addEventListener(Event::TRIGGERED, [this](Event&) { ++triggered; });
  }
};

TEST_F(ButtonStage, TriggersWhenReleasedWithinThePressArea) {
  struct Case {
    const char* what;
    double releaseX, releaseY;
    int triggered;
  };
  // The button covers x 50 to 150 and y 50 to 90, and the press area reaches 50 further on each
  // side. So (190, 130) is off the button yet still counts, while x 260 is past 200 and y 250 is
  // past 140.
  for (const Case& c : {Case{"inside", 100, 70, 1}, Case{"in the margin", 190, 130, 1},
                        Case{"beyond the margin", 260, 70, 0}, Case{"far below", 100, 250, 0}}) {
    // The count is shared by the cases of this loop, so it starts again at 0 for each.
    triggered = 0;
    finger.begin(100, 70);
    EXPECT_EQ(button->state(), Button::State::Down) << c.what;
    finger.move(c.releaseX, c.releaseY);
    finger.end(c.releaseX, c.releaseY);
    EXPECT_EQ(triggered, c.triggered) << c.what;
    // Up is expected after a release over the button too: the end of a touch does not leave it in
    // Over.
    EXPECT_EQ(button->state(), Button::State::Up) << c.what;
  }
}

TEST_F(ButtonStage, DraggedOutLetsGoAndDraggedBackPressesAgain) {
  finger.begin(100, 70);
  // x 300 is past the press area's right edge at 200. The touch itself goes on, which is why
  // coming back to (120, 60) can press the button again without a new begin.
  finger.move(300, 70);
  EXPECT_EQ(button->state(), Button::State::Up);
  finger.move(120, 60);
  EXPECT_EQ(button->state(), Button::State::Down);
  finger.end(120, 60);
  EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonStage, ReleaseWithoutMoveFarAwayDoesNotTrigger) {
  finger.begin(100, 70);
  // No move came first, so the button is still Down when the touch ends. The release point itself
  // has to be compared with the press area.
  finger.end(390, 290);
  EXPECT_EQ(triggered, 0);
}

TEST_F(ButtonStage, TouchBegunElsewhereDoesNotTrigger) {
  // Where a touch began decides whose it is. This one moves and ends right on the button, but its
  // first point was outside.
  finger.begin(300, 250);
  finger.move(100, 70);
  finger.end(100, 70);
  EXPECT_EQ(triggered, 0);
  EXPECT_EQ(button->state(), Button::State::Up);
}

TEST_F(ButtonStage, TriggeredBubblesToTheParent) {
  int heard = 0;
  stage.addEventListener(Event::TRIGGERED, [&](Event& e) {
    ++heard;
    // The listener sits on the stage, but the target stays the button that sent the event.
    EXPECT_EQ(e.target(), button.get());
  });
  finger.tap(100, 70);
  EXPECT_EQ(heard, 1);
}

TEST_F(ButtonStage, HoverShowsOverAndLeavingShowsUp) {
  finger.hover(100, 70);
  EXPECT_EQ(button->state(), Button::State::Over);
  finger.hover(300, 250);
  EXPECT_EQ(button->state(), Button::State::Up);
}

TEST_F(ButtonStage, DisabledIgnoresTouchesAndFades) {
  button->setEnabled(false);
  finger.tap(100, 70);
  EXPECT_EQ(triggered, 0);
  EXPECT_EQ(button->state(), Button::State::Disabled);
  // The fade is read from the button's first child, which carries it.
  EXPECT_DOUBLE_EQ(button->getChildAt(0)->alpha(), 0.5);
  button->setEnabled(true);
  EXPECT_EQ(button->state(), Button::State::Up);
  EXPECT_DOUBLE_EQ(button->getChildAt(0)->alpha(), 1);
}

TEST_F(ButtonStage, PressedShrinksAboutItsCentre) {
  button->setScaleWhenDown(0.9);
  finger.begin(100, 70);
  Rectangle pressed = button->getBounds(&stage);
  // At scale 0.9 the 100 x 40 button measures 90 x 36. Shrinking about the centre moves the left
  // edge in by half the lost width: 50 + (100 - 90) / 2 = 55.
  EXPECT_NEAR(pressed.x, 55, 1e-9);
  EXPECT_NEAR(pressed.width, 90, 1e-9);
  EXPECT_NEAR(pressed.height, 36, 1e-9);
  finger.end(100, 70);
  EXPECT_NEAR(button->getBounds(&stage).width, 100, 1e-9);
}

TEST(ButtonDefaults, ShrinkOnlyWithoutADownTextureAndFadeOnlyWithoutADisabledOne) {
  Button plain(Texture::fromSize(10, 10));
  EXPECT_DOUBLE_EQ(plain.scaleWhenDown(), 0.9);
  EXPECT_DOUBLE_EQ(plain.alphaWhenDisabled(), 0.5);
  Button full(Texture::fromSize(10, 10), "", Texture::fromSize(10, 10), {},
              Texture::fromSize(10, 10));
  EXPECT_DOUBLE_EQ(full.scaleWhenDown(), 1);
  EXPECT_DOUBLE_EQ(full.alphaWhenDisabled(), 1);
}

TEST_F(ButtonStage, HandlerMayDestroyTheButton) {
  // The handler holds a plain pointer. A shared one stored in the button's own listener would keep
  // the button alive, and the weak pointer would never expire.
  Button* raw = button.get();
  button->addEventListener(Event::TRIGGERED, [raw](Event&) { raw->removeFromParent(true); });
  std::weak_ptr<Button> watch = button;
  // From here on the stage holds the last shared pointer the test knows of, so the removal inside
  // the handler lets the button go while its event is being sent.
  button.reset();
  finger.tap(100, 70);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonStage, ADragThatScrollsItsContainerDoesNotTrigger) {
  auto view = std::make_shared<ScrollContainer>(400, 100, juggler);
  stage.addChild(view);
  auto tall = std::make_shared<Button>(Texture::fromSize(100, 400));
  int tallTriggered = 0;
  tall->addEventListener(Event::TRIGGERED, [&](Event&) { ++tallTriggered; });
  view->addChild(tall);
  // The view lies at (0, 0) and was added last, so it is hit before the fixture's button. Its
  // content is 400 high in a window of 100, and dragging up from y 80 to 60 scrolls by 20. That
  // scroll takes the touch away from the button, whereas the later tap, which does not move,
  // triggers it.
  finger.drag(50, 80, 50, 60);
  EXPECT_EQ(tallTriggered, 0);
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), 20);
  finger.tap(50, 50);
  EXPECT_EQ(tallTriggered, 1);
}

// Three radios at y 0, 50, 100 in one group, and a check button at y 200.
struct ToggleStage : testing::Test {
  Stage stage{300, 300};
  TouchProcessor touches{&stage};
  TouchDriver finger{touches};
  ToggleGroup group;
  std::vector<std::shared_ptr<Radio>> radios;
  std::vector<int> groupChanges;

  ToggleStage() {
    for (int i = 0; i < 3; ++i) {
      radios.push_back(std::make_shared<Radio>(Texture::fromSize(40, 40)));
      radios.back()->setPosition(0, 50.0 * i);
      radios.back()->setToggleGroup(&group);
      stage.addChild(radios.back());
    }
    // Added after the radios have joined, so whatever the automatic selection of the first one
    // sends is not recorded. An index is stored as it stands when the event arrives.
    group.addEventListener(Event::CHANGE,
                           [this](Event&) { groupChanges.push_back(group.selectedIndex()); });
  }
  std::vector<bool> selected() const {
    std::vector<bool> out;
    for (const auto& r : radios) out.push_back(r->isSelected());
    return out;
  }
};

TEST_F(ToggleStage, FirstItemIsSelectedAndTapsMoveTheSelection) {
  EXPECT_EQ(group.selectedIndex(), 0);
  EXPECT_EQ(selected(), (std::vector<bool>{true, false, false}));
  // The radios are 40 high, so y 70 falls on the second (50 to 90) and y 120 on the third (100 to
  // 140).
  finger.tap(20, 70);
  EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));
  finger.tap(20, 120);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(groupChanges, (std::vector<int>{1, 2}));
}

TEST_F(ToggleStage, TappingTheSelectedRadioChangesNothing) {
  finger.tap(20, 20);
  EXPECT_EQ(group.selectedIndex(), 0);
  EXPECT_TRUE(groupChanges.empty());
}

TEST_F(ToggleStage, ItemsHearTheirChangeBeforeTheGroup) {
  std::vector<std::string> order;
  radios[0]->addEventListener(Event::CHANGE, [&](Event&) { order.push_back("old"); });
  radios[2]->addEventListener(Event::CHANGE, [&](Event&) { order.push_back("new"); });
  group.addEventListener(Event::CHANGE, [&](Event&) {
    order.push_back("group");
    // By the time the group reports, both items already show the new selection, so a group
    // listener can read either of them.
    EXPECT_TRUE(radios[2]->isSelected());
    EXPECT_FALSE(radios[0]->isSelected());
  });
  group.setSelectedIndex(2);
  EXPECT_EQ(order, (std::vector<std::string>{"old", "new", "group"}));
}

TEST_F(ToggleStage, SelectionRules) {
  radios[0]->setSelected(false);
  EXPECT_TRUE(radios[0]->isSelected()) << "a required selection cannot be cleared";
  // With three items, index 7 is out of range and leaves the selection as it was.
  group.setSelectedIndex(7);
  EXPECT_EQ(group.selectedIndex(), 0);
  group.setIsSelectionRequired(false);
  group.setSelectedIndex(-1);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, false}));
  radios[1]->setSelected(true);
  EXPECT_EQ(group.selectedItem(), radios[1].get());
  // The two refused attempts above sent no CHANGE. Only the clearing and the new selection did.
  EXPECT_EQ(groupChanges, (std::vector<int>{-1, 1}));
}

TEST_F(ToggleStage, RemovingTheSelectedItemSelectsTheFirst) {
  group.setSelectedIndex(1);
  group.removeItem(radios[1].get());
  EXPECT_EQ(radios[1]->toggleGroup(), nullptr);
  EXPECT_EQ(group.numItems(), 2);
  EXPECT_EQ(group.selectedItem(), radios[0].get());
  // The items behind a removed one move up, so index 1 now means the former third radio.
  group.setSelectedIndex(1);
  EXPECT_EQ(group.selectedItem(), radios[2].get());
}

TEST_F(ToggleStage, ItemsAndGroupMayDieInAnyOrder) {
  radios[2]->removeFromParent();
  // The stage and this vector held the radio, and with both gone it dies and leaves the group. The
  // vector keeps an empty entry, so selected(), which reads through every entry, cannot be called
  // after this.
  radios[2].reset();
  EXPECT_EQ(group.numItems(), 2);
  {
    ToggleGroup other;
    radios[1]->setToggleGroup(&other);
    EXPECT_EQ(group.numItems(), 1);
    EXPECT_EQ(other.selectedItem(), radios[1].get());
  }
  // The group died at the end of the block and its item forgot it. With no group to require a
  // selection, the radio can now be cleared.
  EXPECT_EQ(radios[1]->toggleGroup(), nullptr);
  radios[1]->setSelected(false);
  EXPECT_FALSE(radios[1]->isSelected());
}

TEST_F(ToggleStage, CheckFlipsAtEveryTapAndTellsBeforeTriggered) {
  auto check = std::make_shared<Check>(Texture::fromSize(40, 40));
  check->setPosition(0, 200);
  stage.addChild(check);
  std::vector<std::string> heard;
  check->addEventListener(Event::CHANGE,
                          [&](Event&) { heard.push_back(check->isSelected() ? "on" : "off"); });
  check->addEventListener(Event::TRIGGERED, [&](Event&) { heard.push_back("triggered"); });
  finger.tap(20, 220);
  finger.tap(20, 220);
  EXPECT_EQ(heard, (std::vector<std::string>{"on", "triggered", "off", "triggered"}));
  check->setSelected(true);
  check->setSelected(true);
  // Setting true twice adds a single "on" to the four entries from the taps: a value that does not
  // change sends nothing, and setting it in code sends no TRIGGERED.
  EXPECT_EQ(heard.size(), 5u);
}

TEST(ToggleButtonLook, SelectedShowsItsSelectedTextures) {
  const Texture up = Texture::fromSize(40, 40), down = Texture::fromSize(40, 40),
                onUp = Texture::fromSize(40, 40), onDown = Texture::fromSize(40, 40);
  ToggleButton toggle(up, "", down);
  // The image is fetched anew at each call, so the check follows whatever the toggle shows now.
  // The cast is unchecked and relies on the first child beside the label being an Image.
  auto body = [&] { return static_cast<const Image*>(toggle.label().parent()->getChildAt(0)); };
  EXPECT_EQ(body()->texture(), up);
  toggle.setSelected(true);
  EXPECT_EQ(body()->texture(), down) << "without selected textures, the down one";
  toggle.setSelectedUpState(onUp);
  toggle.setSelectedDownState(onDown);
  // The toggle is already selected, so a newly given texture has to show at once, without a change
  // of state.
  EXPECT_EQ(body()->texture(), onUp);
  toggle.setState(Button::State::Down);
  EXPECT_EQ(body()->texture(), onDown);
  toggle.setSelected(false);
  EXPECT_EQ(body()->texture(), down);
}

}  // namespace
