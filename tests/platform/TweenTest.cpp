/*
 * Steps tweens through time by hand and checks the property values and callbacks that result. A
 * tween is advanced either directly or through a Juggler, which lets go of it once it is complete.
 * The fake target holds named numbers, so each expected value can be worked out from start, end
 * and easing. The later tests change the setup while it runs: targets die, and callbacks reset or
 * remove their own tween.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Juggler.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "support/FakeTweenable.h"

using platform::Event;
using platform::Juggler;
using platform::Tween;

TEST(TweenTest, SeveralPropertiesFollowTheEasingCurve) {
  FakeTweenable target{{"x", 0}, {"y", 10}, {"alpha", 1}, {"scaleX", 1}, {"scaleY", 2}};
  Juggler juggler;
  Tween tween(&target, 2.0, "easeIn");
  tween.moveTo(8, -10);
  tween.fadeTo(0);
  tween.scaleTo(3);
  juggler.add(&tween);

  juggler.advanceTime(1.0);  // half the time, an eighth of the way
  // Progress is the eased value, not the share of time: 0.5^3 = 0.125. So y goes from 10 to 10 -
  // 20 * 0.125 = 7.5, and scaleX from 1 to 1 + 2 * 0.125 = 1.25.
  EXPECT_DOUBLE_EQ(tween.progress(), 0.125);
  EXPECT_DOUBLE_EQ(target["x"], 1);
  EXPECT_DOUBLE_EQ(target["y"], 7.5);
  EXPECT_DOUBLE_EQ(target["alpha"], 0.875);
  EXPECT_DOUBLE_EQ(target["scaleX"], 1.25);
  EXPECT_DOUBLE_EQ(target["scaleY"], 2.125);
  EXPECT_FALSE(tween.isComplete());

  // Overshoots the duration by 0.5; the values must stop at their ends and the juggler must drop
  // the tween.
  juggler.advanceTime(1.5);
  EXPECT_DOUBLE_EQ(target["x"], 8);
  EXPECT_DOUBLE_EQ(target["y"], -10);
  EXPECT_DOUBLE_EQ(target["alpha"], 0);
  EXPECT_DOUBLE_EQ(target["scaleY"], 3);
  EXPECT_TRUE(tween.isComplete());
  EXPECT_FALSE(juggler.contains(&tween));
}

TEST(TweenTest, JugglerTweenAppliesEverySetting) {
  FakeTweenable target{{"x", 0}};
  Juggler juggler;
  int starts = 0, updates = 0, completes = 0;
  juggler.tween(&target, 1.0,
                {.properties = {{"x", 10}},
                 .transition = "easeOutBounce",
                 .delay = 0.5,
                 .onStart = [&] { ++starts; },
                 .onUpdate = [&] { ++updates; },
                 .onComplete = [&] { ++completes; }});
  EXPECT_TRUE(juggler.containsTweens(&target));
  juggler.advanceTime(0.5);
  // A step that lands exactly on the end of the delay does not start the tween yet.
  EXPECT_EQ(starts, 0);
  juggler.advanceTime(0.25);
  EXPECT_EQ(starts, 1);
  // 0.25 into the tween, easeOutBounce gives 0.47265625, here times 10.
  EXPECT_DOUBLE_EQ(target["x"], 4.7265625);
  juggler.advanceTime(0.75);
  juggler.advanceTime(1.0);
  EXPECT_DOUBLE_EQ(target["x"], 10);
  EXPECT_EQ(starts, 1);
  // One update in the step to 0.25 and one in the step that completes it. The last advance comes
  // after completion and must call nothing.
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(juggler.containsTweens(&target));
}

TEST(TweenTest, StartValuesAreReadWhenTheDelayIsOver) {
  FakeTweenable target{{"x", 0}};
  Tween tween(&target, 1.0);
  tween.animate("x", 10);
  tween.setDelay(0.5);
  tween.advanceTime(0.25);
  // The delay shows up as negative time: -0.5 + 0.25 = -0.25.
  EXPECT_DOUBLE_EQ(tween.currentTime(), -0.25);
  EXPECT_DOUBLE_EQ(target["x"], 0);
  target.set("x", 4);  // moved by someone else while the tween waits
  tween.advanceTime(0.5);
  // The time is now 0.25 and the start value is the 4 found when the delay ended, so a quarter of
  // the remaining 6 is added. Had the start been read at creation, x would be 2.5.
  EXPECT_DOUBLE_EQ(target["x"], 4 + 0.25 * 6);
}

TEST(TweenTest, RepeatWithReverseRunsBackAndCompletesOnce) {
  FakeTweenable target{{"x", 0}};
  Juggler juggler;
  Tween tween(&target, 1.0);
  tween.animate("x", 10);
  tween.setRepeatCount(2);
  tween.setReverse(true);
  tween.setRepeatDelay(0.5);
  int repeats = 0, completes = 0;
  tween.setOnRepeat([&] { ++repeats; });
  tween.setOnComplete([&] { ++completes; });
  juggler.add(&tween);

  std::vector<double> seen;
  // The second step ends the first cycle at 10 and the third waits out half of the repeat delay.
  // The fourth uses up the other half and runs 0.25 backwards, to 7.5. The sixth overshoots the
  // end and the seventh finds nothing left to do.
  for (double step : {0.25, 0.75, 0.25, 0.5, 0.25, 1.0, 1.0}) {
    juggler.advanceTime(step);
    seen.push_back(target["x"]);
  }
  // Forward to 10, half a second of repeat delay, then back to 0.
  EXPECT_EQ(seen, (std::vector<double>{2.5, 10, 10, 7.5, 5, 0, 0}));
  EXPECT_EQ(repeats, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(juggler.contains(&tween));
}

TEST(TweenTest, OneLongStepCarriesOverIntoLaterCycles) {
  FakeTweenable target{{"x", 0}};
  Tween tween(&target, 1.0);
  tween.animate("x", 10);
  tween.setRepeatCount(3);
  int repeats = 0;
  tween.setOnRepeat([&] { ++repeats; });
  // Two whole cycles fit, each calling onRepeat, and the remaining 0.5 puts x halfway through the
  // third.
  tween.advanceTime(2.5);
  EXPECT_EQ(repeats, 2);
  EXPECT_DOUBLE_EQ(target["x"], 5);
  EXPECT_FALSE(tween.isComplete());
}

TEST(TweenTest, RoundToIntRoundsHalfUp) {
  FakeTweenable target{{"x", 0}, {"y", 0}};
  Tween tween(&target, 1.0);
  tween.moveTo(10, -10);
  tween.setRoundToInt(true);
  tween.advanceTime(0.25);
  // 2.5 goes up to 3 and -2.5 goes up to -2. Rounding halves away from zero, as std::round does,
  // would give -3 for y.
  EXPECT_DOUBLE_EQ(target["x"], 3);
  EXPECT_DOUBLE_EQ(target["y"], -2);
}

TEST(TweenTest, DestroyedTargetEndsTheTweenSilently) {
  auto target = std::make_unique<FakeTweenable>(FakeTweenable{{"x", 0}});
  Juggler juggler;
  Tween tween(target.get(), 1.0);
  tween.animate("x", 10);
  int calls = 0;
  tween.setOnUpdate([&] { ++calls; });
  tween.setOnComplete([&] { ++calls; });
  juggler.add(&tween);
  juggler.advanceTime(0.5);
  target.reset();
  juggler.advanceTime(0.5);
  // The single call is the update from the first step. With the target gone, the second step calls
  // neither onUpdate nor onComplete, though the tween still counts as complete.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tween.target(), nullptr);
  EXPECT_TRUE(tween.isComplete());
  EXPECT_FALSE(juggler.contains(&tween));
}

TEST(TweenTest, MissingPropertyIsLoggedAndTheOthersStillMove) {
  FakeTweenable target{{"x", 0}};
  Tween tween(&target, 1.0);
  // The missing property comes first, so giving up on it would also keep x from moving.
  tween.animate("height", 5);
  tween.animate("x", 10);
  platform::Log::startCapture();
  // Two steps, because the single log line is only proven if a later step had the chance to repeat
  // it.
  tween.advanceTime(0.5);
  tween.advanceTime(0.25);
  std::string log = platform::Log::stopCapture();
  EXPECT_NE(log.find("\"height\""), std::string::npos);
  EXPECT_EQ(log.find("height"), log.rfind("height"));  // once, not at every step
  EXPECT_DOUBLE_EQ(target["x"], 7.5);
}

TEST(TweenTest, AnimatingAPropertyAgainKeepsTheLastEndValue) {
  FakeTweenable target{{"x", 0}};
  Tween tween(&target, 1.0);
  tween.animate("x", 10);
  tween.animate("x", 20);
  tween.advanceTime(0.5);
  // Half of 20. The first end value would give 5, and applying both would depend on their order.
  EXPECT_DOUBLE_EQ(target["x"], 10);
}

TEST(TweenTest, CustomTransitionFunction) {
  FakeTweenable target{{"x", 0}};
  Tween tween(&target, 1.0);
  tween.setTransitionFunc([](double r) { return r * r; });
  tween.animate("x", 8);
  tween.advanceTime(0.5);
  EXPECT_EQ(tween.transition(), "custom");
  EXPECT_DOUBLE_EQ(target["x"], 2);
}

TEST(TweenTest, ResetInsideOnCompleteReusesTheTween) {
  FakeTweenable target{{"x", 0}};
  Juggler juggler;
  Tween tween(&target, 1.0);
  tween.animate("x", 10);
  int removals = 0;
  tween.addEventListener(Event::REMOVE_FROM_JUGGLER, [&](Event&) { ++removals; });
  tween.setOnComplete([&] {
    // Completion must remove the tween from the juggler just once and must not undo the add made
    // in this callback, or the second half would never run.
    tween.reset(&target, 2.0, "easeOut");
    tween.animate("x", 0);
    juggler.add(&tween);
  });
  juggler.add(&tween);
  juggler.advanceTime(1.0);
  EXPECT_EQ(removals, 1);
  EXPECT_TRUE(juggler.contains(&tween));
  juggler.advanceTime(1.0);
  // At half of the new duration, easeOut is 1 - 0.5^3 = 0.875 of the way from 10 back to 0.
  EXPECT_DOUBLE_EQ(target["x"], 10 - 10 * 0.875);
  EXPECT_EQ(tween.transition(), "easeOut");
}

TEST(TweenTest, RemoveTweensStopsOnlyThatTargetsTweensAtOnce) {
  FakeTweenable a{{"x", 0}, {"y", 0}}, b{{"x", 0}};
  Juggler juggler;
  juggler.tween(&a, 1.0, {.properties = {{"x", 10}}});
  juggler.tween(&a, 1.0, {.properties = {{"y", 10}}});
  juggler.tween(&b, 1.0, {.properties = {{"x", 10}}});
  juggler.advanceTime(0.25);
  juggler.removeTweens(&a);
  EXPECT_FALSE(juggler.containsTweens(&a));
  EXPECT_TRUE(juggler.containsTweens(&b));
  juggler.advanceTime(0.25);
  // Both values of a stay where the first step left them, while b goes on to 5.
  EXPECT_DOUBLE_EQ(a["x"], 2.5);
  EXPECT_DOUBLE_EQ(a["y"], 2.5);
  EXPECT_DOUBLE_EQ(b["x"], 5);
}

TEST(TweenTest, RemovingATweenFromItsOwnCallbackEndsItWithinTheStep) {
  FakeTweenable target{{"x", 0}};
  Juggler juggler;
  int repeats = 0, completes = 0;
  juggler.tween(&target, 0.1,
                {.properties = {{"x", 10}},
                 .repeatCount = 0,
                 .onRepeat =
                     [&] {
                       // A repeat count of 0 sets no limit, so only this removal ends the tween.
                       // It has to be noticed between cycles of the running step; otherwise
                       // repeats would go on past 3.
                       if (++repeats == 3) juggler.removeTweens(&target);
                     },
                 .onComplete = [&] { ++completes; }});
  juggler.advanceTime(5.0);  // a long stall: fifty cycles are due
  EXPECT_EQ(repeats, 3);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(juggler.containsTweens(&target));
}
