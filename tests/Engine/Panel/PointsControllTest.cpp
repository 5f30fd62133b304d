/*
 * Steps counters by hand and checks the numbers they show on the way to a target, the army
 * counter's two-part text, and the pop-in. A counter works only once it is on the stage, so the
 * fixture adds it there, sets a start value and settles it before a test changes anything. Update
 * moves the number, while the pop-in needs the shared juggler to advance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/PointsControll.h"
#include "platform/Juggler.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"

namespace {

class PointsControllTest : public FreshStatics {
 protected:
  // A built counter of the kind, showing `start` and settled there.
  std::shared_ptr<PointsControll> counter(int32_t kind, int32_t start = 0) {
    auto made = std::make_shared<PointsControll>(kind);
    stage.addChild(made);
    made->SetValue(start);
    settle(*made);
    return made;
  }
  // Steps until the shown values stop moving; the number of steps.
  static int settle(PointsControll& counter) {
    // Counts only the updates that changed something: the last, idle one breaks out before the
    // increment, so a settled counter gives 0. The text is compared too, as the army counter can
    // change it while currentValue stands still. The cap ends the loop for a counter that never
    // rests.
    int steps = 0;
    for (; steps < 10000; ++steps) {
      const int32_t before = counter.currentValue;
      const std::string text = counter.number()->text();
      counter.Update();
      if (counter.currentValue == before && counter.number()->text() == text) break;
    }
    return steps;
  }
  static std::string shown(const PointsControll& counter) { return counter.number()->text(); }
  // The group of background, icon and number, which the pop-in scales.
  static double groupScale(const PointsControll& counter) {
    return counter.getChildAt(0)->scaleX();
  }

  platform::Stage stage{1280, 720};
};

TEST_F(PointsControllTest, CountsTowardItsTargetInTheSteps) {
  // The step shrinks with the distance. From 0 to -31 the first step is 11, which leaves 20 single
  // steps, 21 in all; 30 away is already single steps, hence 30.
  struct Case {
    int32_t from;
    int32_t to;
    int steps;
  } cases[] = {{0, 1000, 60}, {0, 5000, 90}, {1000, 850, 30}, {0, 30, 30}, {0, -31, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    auto shownCounter = counter(InformPanel::PGold, c.from);
    shownCounter->SetValue(c.to);
    EXPECT_EQ(settle(*shownCounter), c.steps);
    EXPECT_EQ(shownCounter->currentValue, c.to);
    EXPECT_EQ(shown(*shownCounter), std::to_string(c.to));
  }
}

TEST_F(PointsControllTest, FarTargetsTakeBigStepsFirst) {
  auto gold = counter(InformPanel::PGold);
  gold->SetValue(1000);
  std::vector<std::string> first;
  for (int i = 0; i < 3; ++i) {
    gold->Update();
    first.push_back(shown(*gold));
  }
  EXPECT_EQ(first, (std::vector<std::string>{"31", "62", "93"}));
  // 930 is 70 away: steps of 11 down to 26 away, then single steps.
  for (int i = 3; i < 30; ++i) gold->Update();
  EXPECT_EQ(gold->currentValue, 930);
  gold->Update();
  EXPECT_EQ(gold->currentValue, 941);
  EXPECT_EQ(PointsControll::StepFor(1001), 111);
  EXPECT_EQ(PointsControll::StepFor(1000), 31);
}

TEST_F(PointsControllTest, TheArmyCounterReadsLimitOverUsedAndTurnsAtTheLimit) {
  // One counter runs through the cases in order, so the last also shows that the limit state is
  // left again. With nothing in use the slash and second number disappear.
  struct Case {
    int32_t used;
    const char* text;
    bool limit;
  } cases[] = {{4, "10/4", false}, {10, "10/10", true}, {12, "10/12", true}, {0, "10", false}};
  auto army = counter(InformPanel::PArmy, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    army->SetValue2(c.used);
    army->Update();
    EXPECT_EQ(shown(*army), c.text);
    EXPECT_EQ(army->atLimit(), c.limit);
    // Only the army in use changed: the limit stands.
    EXPECT_EQ(army->currentValue, 10);
  }
}

TEST_F(PointsControllTest, SettlingOnAWholeHundredPopsInAgain) {
  // Zero counts as a whole hundred; 510 is the case that must not pop.
  for (int32_t target : {500, 0, 510}) {
    SCOPED_TRACE(target);
    auto gold = counter(InformPanel::PGold, 250);
    platform::Juggler::main().advanceTime(1);
    ASSERT_EQ(groupScale(*gold), 1);
    gold->SetValue(target);
    settle(*gold);
    // The juggler has not advanced since settling, so a restarted pop-in still stands at its first
    // scale, 0.6.
    EXPECT_EQ(groupScale(*gold), target % 100 == 0 ? 0.6 : 1);
  }
}

TEST_F(PointsControllTest, NothingMovesBeforeTheCounterIsOnAStage) {
  PointsControll loose(InformPanel::PGold);
  loose.SetValue(100);
  loose.Update();
  EXPECT_FALSE(loose.isInit);
  EXPECT_EQ(loose.currentValue, 0);
}

}  // namespace
