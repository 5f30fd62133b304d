/*
 * Drives timers by hand and records the order in which their handlers run. The tests move the
 * clock with Timer::advance, and the handlers due in that span run inside the call, so exact times
 * can be checked. The last test does the same for a queue whose posted work waits for run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DeferredQueue.h"
#include "platform/Timer.h"

using platform::Event;
using platform::Timer;

class TimerTest : public testing::Test {
 protected:
  // The clock is static and outlives a single test, so a time left over from one would shift the
  // due times of the next.
  void SetUp() override { Timer::resetClock(); }
  void TearDown() override { Timer::resetClock(); }
};

TEST_F(TimerTest, OneShotFiresOnceAtItsDelayThenCompletes) {
  Timer timer(400, 1);
  std::vector<std::string> seen;
  timer.addEventListener(
      Event::TIMER, [&](Event&) { seen.push_back("timer@" + std::to_string(int(Timer::now()))); });
  timer.addEventListener(Event::TIMER_COMPLETE, [&](Event&) { seen.push_back("complete"); });
  timer.start();
  Timer::advance(399);
  EXPECT_TRUE(seen.empty());
  // This step goes from 399 to 432, yet the handler must read 400: while a timer fires, the clock
  // stands at its due time, not at the end of the step.
  Timer::advance(33);
  EXPECT_EQ(seen, (std::vector<std::string>{"timer@400", "complete"}));
  EXPECT_FALSE(timer.running());
  Timer::advance(1000);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TimerTest, RepeatingTimersFireInDueOrderAndCatchUp) {
  Timer fast(100), slow(250, 2);
  std::vector<std::string> seen;
  fast.addEventListener(Event::TIMER, [&](Event&) { seen.push_back("f"); });
  slow.addEventListener(Event::TIMER, [&](Event&) { seen.push_back("s"); });
  fast.start();
  slow.start();
  Timer::advance(600);
  // At 500 both are due; the one started first fires first.
  EXPECT_EQ(seen, (std::vector<std::string>{"f", "f", "s", "f", "f", "f", "s", "f"}));
  EXPECT_EQ(fast.currentCount(), 6);
  EXPECT_FALSE(slow.running());
}

TEST_F(TimerTest, TimerStoppedOrDestroyedInsideAHandlerIsSafe) {
  auto* first = new Timer(100);
  Timer second(100);
  int secondFired = 0;
  first->addEventListener(Event::TIMER, [&](Event&) {
    // Both timers are due at 100 and this one started first, so second is stopped when it is
    // already due and must still not fire.
    delete first;
    second.stop();
  });
  second.addEventListener(Event::TIMER, [&](Event&) { ++secondFired; });
  first->start();
  second.start();
  Timer::advance(500);
  EXPECT_EQ(secondFired, 0);
}

TEST(DeferredQueueTest, RunsPostedWorkInOrderIncludingWorkPostedWhileRunning) {
  std::vector<int> seen;
  platform::DeferredQueue::post([&] {
    seen.push_back(1);
    // Lands behind the 2 that is already queued, and the same run call must still drain it.
    platform::DeferredQueue::post([&] { seen.push_back(3); });
  });
  platform::DeferredQueue::post([&] { seen.push_back(2); });
  EXPECT_TRUE(seen.empty());
  platform::DeferredQueue::run();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(platform::DeferredQueue::pending(), 0u);
}
