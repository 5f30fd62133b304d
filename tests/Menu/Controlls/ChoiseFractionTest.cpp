/*
 * Checks the faction chooser, two radios tied to WARWorld::Fraction. The value selects a radio
 * when a chooser is made, and a tap writes it back before listeners added from outside are called.
 * Taps travel through the stage's touch processor, so they depend on the position that place()
 * gives the chooser.
 */
#include "Menu/Controlls/ChoiseFraction.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/WARWorld.h"
#include "Units/UnitMask.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Juggler.h"
#include "platform/Stage.h"
#include "platform/TouchProcessor.h"
#include "support/FreshStatics.h"
#include "support/TouchDriver.h"

namespace {

// Radios of 50x50: "Humans" covers (90..140, 90..140), "Necromants" (260..310, 90..140).
class ChoiseFractionTest : public FreshStatics {
 protected:
  // The pictures have to be in the store before a chooser is made, and the radios' 50x50 size sets
  // the areas the taps aim at.
  ChoiseFractionTest() {
    myAtlases::AddTexture(myTranslator::dialogsspr_off, platform::Texture::fromSize(50, 50));
    myAtlases::AddTexture(myTranslator::dialogsspr_on, platform::Texture::fromSize(50, 50));
    myAtlases::AddTexture(myTranslator::dialogsic_pan, platform::Texture::fromSize(100, 60));
  }

  std::shared_ptr<ChoiseFraction> place() {
    auto chooser = std::make_shared<ChoiseFraction>();
    chooser->setPosition(100, 100);
    stage.addChild(chooser);
    return chooser;
  }

  platform::Juggler juggler;
  platform::Stage stage{400, 300};
  // The processor points to the stage and the finger refers to the processor, so these members
  // must stay declared in this order.
  platform::TouchProcessor touches{&stage};
  TouchDriver finger{touches};
};

TEST_F(ChoiseFractionTest, PreselectsTheCurrentFaction) {
  struct Case {
    int32_t fraction;
    int selected;
  };
  // A value of 0 is neither faction and falls to the second radio.
  for (const Case& c : {Case{UnitMask::Humans, 0}, Case{UnitMask::Necromants, 1}, Case{0, 1}}) {
    WARWorld::Fraction = c.fraction;
    EXPECT_EQ(place()->group().selectedIndex(), c.selected) << c.fraction;
  }
}

TEST_F(ChoiseFractionTest, AChoiceStoresTheFactionBeforeAddedListenersRun) {
  WARWorld::Fraction = UnitMask::Necromants;
  auto chooser = place();
  // Starts as a value that is not Humans, so the check below fails if the listener is not called
  // or runs before the store.
  int32_t seen = 0;
  chooser->addChangeEvent([&](platform::Event&) { seen = WARWorld::Fraction; });
  finger.tap(110, 110);
  EXPECT_EQ(WARWorld::Fraction, UnitMask::Humans);
  EXPECT_EQ(seen, UnitMask::Humans);
  finger.tap(280, 110);
  EXPECT_EQ(WARWorld::Fraction, UnitMask::Necromants);
}

TEST_F(ChoiseFractionTest, DisabledItTakesNoChoice) {
  // The faction is left at its starting value, Humans; the tap aims at the other radio, so a
  // choice that got through would show.
  auto chooser = place();
  chooser->setEnabled(false);
  EXPECT_FALSE(chooser->enabled());
  finger.tap(280, 110);
  EXPECT_EQ(WARWorld::Fraction, UnitMask::Humans);
}

TEST_F(ChoiseFractionTest, FreeingTakesOffItsRadiosAndLabels) {
  auto chooser = place();
  chooser->dispose();
  // Only the background is left.
  EXPECT_EQ(chooser->numChildren(), 1);
  EXPECT_EQ(chooser->group().numItems(), 0);
}

}  // namespace
