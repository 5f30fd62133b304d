/*
 * Steps a Juggler by hand and checks when its delayed and repeating calls fire, how they are
 * cancelled and what happens when a running call changes the schedule. Time passes only through
 * advanceTime, so the results do not depend on the clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/DelayedCall.h"
#include "platform/Juggler.h"

using platform::DelayedCall;
using platform::Juggler;

TEST(DelayedCallTest, FiresOnceWhenItsDelayIsOver) {
  Juggler juggler;
  int calls = 0;
  juggler.delayCall([&] { ++calls; }, 0.5);
  // These steps are binary fractions and add up to exactly 0.5, with no rounding to make the call
  // late.
  juggler.advanceTime(0.25);
  juggler.advanceTime(0.125);
  EXPECT_EQ(calls, 0);
  juggler.advanceTime(0.125);
  EXPECT_EQ(calls, 1);
  juggler.advanceTime(5);
  EXPECT_EQ(calls, 1);
}

TEST(DelayedCallTest, CancelledCallNeverFires) {
  Juggler juggler;
  int calls = 0;
  auto id = juggler.delayCall([&] { ++calls; }, 0.5);
  auto other = juggler.delayCall([&] { calls += 10; }, 0.5);
  juggler.advanceTime(0.25);
  EXPECT_TRUE(juggler.removeDelayedCall(id));
  EXPECT_FALSE(juggler.removeDelayedCall(id));
  juggler.advanceTime(1);
  EXPECT_EQ(calls, 10);
  EXPECT_FALSE(juggler.removeDelayedCall(other));  // it ran its course
  EXPECT_FALSE(juggler.removeDelayedCall(0));
}

TEST(DelayedCallTest, RepeatCallCatchesUpInALongStep) {
  Juggler juggler;
  int counted = 0, forever = 0;
  juggler.repeatCall([&] { ++counted; }, 0.25, 3);
  juggler.repeatCall([&] { ++forever; }, 0.25);
  juggler.advanceTime(1.0);
  EXPECT_EQ(counted, 3);
  EXPECT_EQ(forever, 4);
  // Eight steps of 0.125 make one more second, which is four more turns of 0.25 for the endless
  // call: 4 + 4 = 8.
  for (int i = 0; i < 8; ++i) juggler.advanceTime(0.125);
  EXPECT_EQ(counted, 3);
  EXPECT_EQ(forever, 8);
}

TEST(DelayedCallTest, CallAddedByARunningCallStartsWithTheNextStep) {
  Juggler juggler;
  std::vector<double> firedAt;
  juggler.delayCall(
      [&] {
        // The call was due at 0.5, but the elapsed time already reads 1.0, the end of the step.
        firedAt.push_back(juggler.elapsedTime());
        juggler.delayCall([&] { firedAt.push_back(juggler.elapsedTime()); }, 0.5);
      },
      0.5);
  juggler.advanceTime(1.0);  // the second call's time starts after this step
  EXPECT_EQ(firedAt, (std::vector<double>{1.0}));
  juggler.advanceTime(0.25);
  juggler.advanceTime(0.25);
  EXPECT_EQ(firedAt, (std::vector<double>{1.0, 1.5}));
}

TEST(DelayedCallTest, RepeatCallCancellingItselfStopsWithinTheStep) {
  Juggler juggler;
  int calls = 0;
  // Declared before the call is made because the lambda reads it by reference, once repeatCall has
  // filled it in.
  Juggler::CallId id = 0;
  id = juggler.repeatCall(
      [&] {
        if (++calls == 2) juggler.removeDelayedCall(id);
      },
      0.1);
  juggler.advanceTime(3.0);
  EXPECT_EQ(calls, 2);
}

TEST(DelayedCallTest, LastCallMayResetItForAnotherRound) {
  Juggler juggler;
  int calls = 0;
  DelayedCall call(nullptr, 0.5);
  call.reset(
      [&] {
        if (++calls == 1) {
          call.reset([&] { ++calls; }, 0.25);
          juggler.add(&call);
        }
      },
      0.5);
  juggler.add(&call);
  juggler.advanceTime(0.5);
  EXPECT_EQ(calls, 1);
  // The first round is over, but its callback has begun a new one, so the juggler must not drop
  // the call as completed.
  EXPECT_TRUE(juggler.contains(&call));
  juggler.advanceTime(0.25);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(call.isComplete());
  EXPECT_FALSE(juggler.contains(&call));
}
