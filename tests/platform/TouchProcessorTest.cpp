/*
 * Feeds touch inputs by hand to a processor on a small stage and checks which objects hear about
 * them. Inputs wait in a queue until advanceTime turns them into events, which start at the
 * touched object and bubble to its parents. The fixture's listeners count the events per object
 * and record what the two buttons saw, and the tests read both afterwards. Later tests cover
 * objects that vanish, handlers that throw and the simulated second touch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Quad.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/TouchProcessor.h"

using namespace platform;

namespace {

// One touch as an object saw it in one event.
struct Seen {
  std::string object;
  int id;
  TouchPhase phase;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << s.object << ":" << s.id << ":" << touchPhaseName(s.phase);
}

// A 200x100 stage with a panel holding two buttons side by side:
// left (10..50, 10..50) and right (60..100, 10..50).
struct TouchStage : testing::Test {
  Stage stage{200, 100};
  std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
  std::shared_ptr<Quad> left = std::make_shared<Quad>(40, 40);
  std::shared_ptr<Quad> right = std::make_shared<Quad>(40, 40);
  TouchProcessor touches{&stage};
  std::vector<Seen> seen;
  // Indexed by slot: 0 is left, 1 is right, 2 is the panel.
  std::vector<int> eventsPerObject = std::vector<int>(3);

  TouchStage() {
    panel->setName("panel");
    left->setName("left");
    right->setName("right");
    left->setPosition(10, 10);
    right->setPosition(60, 10);
    stage.addChild(panel);
    panel->addChild(left);
    panel->addChild(right);
    int slot = 0;
    for (DisplayObject* o :
         {static_cast<DisplayObject*>(left.get()), static_cast<DisplayObject*>(right.get()),
          static_cast<DisplayObject*>(panel.get())}) {
      // The slot is captured by value because the loop goes on changing it; a reference would also
      // dangle once the constructor returns.
      o->addEventListener(TouchEvent::TOUCH, [this, o, slot](Event& e) {
        ++eventsPerObject[slot];
        // The panel is counted but not recorded, since a bubbling event would otherwise put the
        // same touch into seen twice.
        if (o == panel.get()) return;
        // The list may be empty, as when a hover leaves the object. Such an event raises the count
        // above but adds nothing to seen.
        for (const Touch* t : static_cast<TouchEvent&>(e).getTouches(o))
          seen.push_back({o->name(), t->id(), t->phase()});
      });
      ++slot;
    }
  }

  void step(int id, TouchPhase phase, double x, double y) {
    touches.enqueue(id, phase, x, y);
    touches.advanceTime(0.016);
  }
  // Leaves seen empty, so the next check covers only what happened after this call.
  std::vector<Seen> take() { return std::exchange(seen, {}); }
};

}  // namespace

TEST_F(TouchStage, MovedAndEndedKeepTheBeganTargetEvenOffIt) {
  step(1, TouchPhase::Began, 20, 20);
  step(1, TouchPhase::Moved, 80, 20);   // over the right button now
  step(1, TouchPhase::Moved, 150, 80);  // over the bare stage
  step(1, TouchPhase::Ended, 150, 80);
  EXPECT_EQ(take(), (std::vector<Seen>{{"left", 1, TouchPhase::Began},
                                       {"left", 1, TouchPhase::Moved},
                                       {"left", 1, TouchPhase::Moved},
                                       {"left", 1, TouchPhase::Ended}}));
  // Right was under the touch at (80, 20) but must hear nothing, because the target is fixed when
  // the touch begins.
  EXPECT_EQ(eventsPerObject[1], 0);
  EXPECT_TRUE(touches.currentTouches().empty());
}

TEST_F(TouchStage, EventsBubbleToTheParentWithLocationsInAnySpace) {
  Point inPanel, inLeft, movement;
  panel->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
    auto& event = static_cast<TouchEvent&>(e);
    // The listener sits on the panel, but the target stays the object where the event started.
    EXPECT_EQ(event.target(), left.get());
    const Touch* t = event.getTouch(panel.get(), TouchPhase::Moved);
    // The began event comes through here too and has no moved touch, so only the second step fills
    // in the points.
    if (!t) return;
    inPanel = t->getLocation(panel.get());
    inLeft = t->getLocation(left.get());
    movement = t->getMovement(left.get());
  });
  // Shifts the panel so that its space differs from the stage's: global (25, 22) is x 20 in the
  // panel and, with left at (10, 10) inside it, (10, 12) in left.
  panel->setX(5);
  step(1, TouchPhase::Began, 20, 20);
  step(1, TouchPhase::Moved, 25, 22);
  EXPECT_EQ(eventsPerObject[2], 2);
  EXPECT_DOUBLE_EQ(inPanel.x, 20);
  EXPECT_DOUBLE_EQ(inLeft.x, 10);
  EXPECT_DOUBLE_EQ(inLeft.y, 12);
  EXPECT_DOUBLE_EQ(movement.x, 5);
  EXPECT_DOUBLE_EQ(movement.y, 2);
}

TEST_F(TouchStage, TwoTouchesAtOnceReachEachTargetAndTheParentOnce) {
  touches.enqueue(1, TouchPhase::Began, 20, 20);
  touches.enqueue(2, TouchPhase::Began, 70, 20);
  touches.advanceTime(0.016);
  EXPECT_EQ(take(),
            (std::vector<Seen>{{"left", 1, TouchPhase::Began}, {"right", 2, TouchPhase::Began}}));
  // The two touches have different targets but share the panel, which must hear one event for the
  // step, not one per touch.
  EXPECT_EQ(eventsPerObject, (std::vector<int>{1, 1, 1}));

  // Only touch 2 moves: touch 1 is reported stationary to whoever asks.
  std::vector<Seen> atPanel;
  panel->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
    for (const Touch* t : static_cast<TouchEvent&>(e).getTouches(panel.get()))
      atPanel.push_back({"panel", t->id(), t->phase()});
  });
  step(2, TouchPhase::Moved, 75, 20);
  EXPECT_EQ(atPanel, (std::vector<Seen>{{"panel", 1, TouchPhase::Stationary},
                                        {"panel", 2, TouchPhase::Moved}}));
  // Left stays at 1: a stationary touch is listed in the event but does not cause one to be sent
  // to its own target.
  EXPECT_EQ(eventsPerObject, (std::vector<int>{1, 2, 2}));
}

TEST_F(TouchStage, TwoInputsOfOneTouchMakeTwoSteps) {
  touches.enqueue(1, TouchPhase::Began, 20, 20);
  touches.enqueue(1, TouchPhase::Moved, 22, 20);
  touches.enqueue(1, TouchPhase::Ended, 22, 20);
  // A touch has one phase at a time, so the three waiting inputs of id 1 cannot be merged without
  // losing phases; this one call must work through them one after another.
  touches.advanceTime(0.016);
  EXPECT_EQ(take(), (std::vector<Seen>{{"left", 1, TouchPhase::Began},
                                       {"left", 1, TouchPhase::Moved},
                                       {"left", 1, TouchPhase::Ended}}));
}

TEST_F(TouchStage, HoverFollowsTheMouseAndTheLeftObjectHearsTheEnd) {
  step(0, TouchPhase::Hover, 20, 20);
  step(0, TouchPhase::Hover, 25, 20);
  EXPECT_EQ(take(),
            (std::vector<Seen>{{"left", 0, TouchPhase::Hover}, {"left", 0, TouchPhase::Hover}}));
  step(0, TouchPhase::Hover, 70, 20);
  // Left hears an event in which no touch is on it any more, then right hears the hover.
  EXPECT_EQ(eventsPerObject[0], 3);
  EXPECT_EQ(take(), (std::vector<Seen>{{"right", 0, TouchPhase::Hover}}));
  step(0, TouchPhase::Hover, 300, 20);  // off the stage
  // One event for the hover arriving and one for it leaving.
  EXPECT_EQ(eventsPerObject[1], 2);
  // The hover touch is still known when it is off the stage; it just has no target.
  EXPECT_EQ(touches.currentTouch(0)->target(), nullptr);
  // Pressing the button turns the hover touch into a began one.
  step(0, TouchPhase::Began, 70, 20);
  EXPECT_EQ(take(), (std::vector<Seen>{{"right", 0, TouchPhase::Began}}));
}

TEST_F(TouchStage, TapsNearEachOtherInQuickSuccessionCount) {
  std::vector<int> counts;
  left->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
    if (auto t = static_cast<TouchEvent&>(e).getTouch(left.get(), TouchPhase::Began))
      counts.push_back(t->tapCount());
  });
  for (int i = 0; i < 3; ++i) {
    // Each tap lands one unit beside the last and 0.016 after its end, close enough in place and
    // time to raise the count to 2 and 3.
    step(1, TouchPhase::Began, 20 + i, 20);
    step(1, TouchPhase::Ended, 20 + i, 20);
  }
  touches.advanceTime(0.5);  // too late for another tap
  step(1, TouchPhase::Began, 20, 20);
  step(1, TouchPhase::Ended, 20, 20);
  // Still inside left, which reaches to 50, but 28 away on both axes from the previous tap, so the
  // count starts again at 1.
  step(1, TouchPhase::Began, 48, 48);  // too far away
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1, 1}));
}

TEST_F(TouchStage, TargetDestroyedDuringATouchReadsAsNull) {
  step(1, TouchPhase::Began, 20, 20);
  // Both the panel and the fixture hold a shared pointer to left, so both have to let go for it to
  // be destroyed while the touch is still down.
  left->removeFromParent();
  left.reset();
  step(1, TouchPhase::Moved, 30, 20);
  step(1, TouchPhase::Ended, 30, 20);
  EXPECT_TRUE(touches.currentTouches().empty());
  EXPECT_EQ(eventsPerObject[2], 1);  // only the began step reached the panel
}

TEST_F(TouchStage, CancelEndsEveryTouchAndForgetsTheQueue) {
  step(1, TouchPhase::Began, 20, 20);
  // Queued but not yet processed when the cancel comes, so this move must never be heard.
  touches.enqueue(1, TouchPhase::Moved, 25, 20);
  take();
  // The ended event is sent within this call, at once and without waiting for advanceTime.
  touches.cancelTouches();
  EXPECT_EQ(take(), (std::vector<Seen>{{"left", 1, TouchPhase::Ended}}));
  touches.advanceTime(0.016);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(touches.currentTouches().empty());
}

TEST_F(TouchStage, CtrlWithMouseMirrorsASecondTouchAroundTheCentre) {
  touches.setSimulateMultitouch(true);
  touches.setCtrlDown(true);
  // A point is mirrored around the centre (100, 50): 2 * 100 - 70 = 130 and 2 * 50 - 20 = 80.
  step(0, TouchPhase::Began, 70, 20);  // the mirror lands at (130, 80): bare stage
  ASSERT_NE(touches.currentTouch(TouchProcessor::MIRROR_TOUCH_ID), nullptr);
  const Touch& mirror = *touches.currentTouch(TouchProcessor::MIRROR_TOUCH_ID);
  EXPECT_DOUBLE_EQ(mirror.globalX(), 130);
  EXPECT_DOUBLE_EQ(mirror.globalY(), 80);
  EXPECT_EQ(mirror.target(), &stage);
  // Shift moves both touches together.
  touches.setShiftDown(true);
  step(0, TouchPhase::Moved, 80, 20);
  // Mirroring (80, 20) afresh would give 120. With shift held, the mirror moves by the same +10 as
  // the real touch, from 130 to 140.
  EXPECT_DOUBLE_EQ(touches.currentTouch(TouchProcessor::MIRROR_TOUCH_ID)->globalX(), 140);
  touches.setCtrlDown(false);
  // No input is queued, yet the step must drop the mirror because ctrl is up; the real touch stays
  // down.
  touches.advanceTime(0.016);
  EXPECT_EQ(touches.currentTouch(TouchProcessor::MIRROR_TOUCH_ID), nullptr);
  EXPECT_NE(touches.currentTouch(0), nullptr);
}

TEST_F(TouchStage, AHandlerMayDestroyTheTouchedTreeOrFail) {
  left->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
    if (static_cast<TouchEvent&>(e).getTouch(left.get(), TouchPhase::Ended)) {
      // Runs in the middle of the dispatch, with the panel next in the event's path. Taking it off
      // the stage and resetting the three pointers drops the owners this fixture set up, so the
      // processor has to cope with its path being torn down.
      panel->removeFromParent();
      panel.reset();
      left.reset();
      right.reset();
    }
  });
  step(1, TouchPhase::Began, 20, 20);
  step(1, TouchPhase::Ended, 20, 20);
  EXPECT_EQ(stage.numChildren(), 0);
}

TEST_F(TouchStage, AFailingHandlerIsLoggedAndLaterEventsBubbleAsUsual) {
  right->addEventListener(TouchEvent::TOUCH, [](Event&) { throw std::runtime_error("bad"); });
  // The second touch's chain stops below the panel, which the first touch's event reached.
  touches.enqueue(1, TouchPhase::Began, 20, 20);
  touches.enqueue(2, TouchPhase::Began, 70, 20);
  Log::startCapture();
  touches.advanceTime(0.016);
  // The exception must not leave advanceTime; it is caught there and its text ends up in the log.
  EXPECT_NE(Log::stopCapture().find("touch handler failed: bad"), std::string::npos);
  bool bubbled = false;
  panel->addEventListener("other", [&](Event&) { bubbled = true; });
  // An unrelated event from right must climb to the panel again: whatever kept the touch event
  // from visiting the panel twice must not outlast that step.
  right->dispatchEventWith("other", true);
  EXPECT_TRUE(bubbled);
}

TEST_F(TouchStage, StopPropagationKeepsTheEventFromTheParent) {
  left->addEventListener(TouchEvent::TOUCH, [](Event& e) { e.stopPropagation(); });
  step(1, TouchPhase::Began, 20, 20);
  // The fixture's own listener on left still counts the event; only the objects further up miss
  // it.
  EXPECT_EQ(eventsPerObject[0], 1);
  EXPECT_EQ(eventsPerObject[2], 0);
}
