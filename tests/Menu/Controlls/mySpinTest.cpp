/*
 * Taps the arrows of a number spinner on a 400x300 stage and checks its value, its label and its
 * layout. A tap travels from the touch driver through the touch processor to whatever lies at that
 * point of the stage, so the fixed tap positions depend on place() putting the spinner at (100,
 * 100).
 */
#include "Menu/Controlls/mySpin.h"

#include <gtest/gtest.h>

#include <memory>

#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Juggler.h"
#include "platform/Stage.h"
#include "platform/TouchProcessor.h"
#include "support/FreshStatics.h"
#include "support/TouchDriver.h"

namespace {

// Arrows of 60x60: the left one covers (90..150, 88..148), the mirrored right one
// (235..295, 88..148) of the stage.
class mySpinTest : public FreshStatics {
 protected:
  mySpinTest() {
    for (const char* key : {myTranslator::dialogsspr_left0, myTranslator::dialogsspr_left1,
                            myTranslator::dialogsspr_right0, myTranslator::dialogsspr_right1})
      myAtlases::AddTexture(key, platform::Texture::fromSize(60, 60));
  }

  std::shared_ptr<mySpin> place(int value, int step = 5, int maximum = 100, int minimum = 0) {
    auto spin = std::make_shared<mySpin>(value, step, maximum, minimum);
    spin->setPosition(100, 100);
    stage.addChild(spin);
    return spin;
  }
  void left() { finger.tap(120, 110); }
  void right() { finger.tap(265, 110); }

  platform::Juggler juggler;
  // The order of these three matters: the processor is built on the stage and the driver on the
  // processor.
  platform::Stage stage{400, 300};
  platform::TouchProcessor touches{&stage};
  TouchDriver finger{touches};
};

TEST_F(mySpinTest, ArrowsStepWithinTheBoundsAndNeverClamp) {
  struct Case {
    const char* what;
    int value;
    bool rightArrow;
    int expected;
  };
  // A step that would pass the bound it moves towards is dropped whole: 97 + 5 = 102 leaves 97 and
  // does not stop at 100. The opposite bound is not looked at, so 150 may step down to 145
  // although that is still above the maximum.
  for (const Case& c :
       {Case{"up", 50, true, 55}, Case{"down", 50, false, 45},
        Case{"up to the maximum", 95, true, 100}, Case{"short of the maximum", 97, true, 97},
        Case{"down to the minimum", 5, false, 0}, Case{"short of the minimum", 3, false, 3},
        Case{"down from above the range", 150, false, 145},
        Case{"up from above the range", 150, true, 150},
        Case{"up from below the range", -5, true, 0},
        Case{"down from below the range", -5, false, -5}}) {
    auto spin = place(c.value);
    c.rightArrow ? right() : left();
    EXPECT_EQ(spin->Value, c.expected) << c.what;
    EXPECT_EQ(spin->label().text(), std::to_string(c.expected)) << c.what;
    // The next pass puts its spinner in the same place, so the old one has to leave the stage
    // first.
    spin->removeFromParent(true);
  }
}

TEST_F(mySpinTest, LaysOutArrowsAndLabel) {
  auto spin = place(40);
  EXPECT_EQ(spin->leftButton().x(), -10);
  // Mirrored, the arrow extends to the left of its x: from stage x 100 + 195 = 295 back to 235.
  EXPECT_EQ(spin->rightButton().x(), 195);
  EXPECT_EQ(spin->rightButton().scaleX(), -1);
  EXPECT_EQ(spin->label().x(), 80);
  EXPECT_EQ(spin->label().fieldWidth(), 105);
  EXPECT_EQ(spin->label().text(), "40");
}

TEST_F(mySpinTest, FreedTheArrowsNoLongerStep) {
  auto spin = place(40);
  spin->dispose();
  right();
  EXPECT_EQ(spin->Value, 40);
}

}  // namespace
