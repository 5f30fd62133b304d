/*
 * Drives a ScrollContainer with drags, throws, wheel turns and timed scrolls, and checks where its
 * content comes to rest. Touches pass from the TouchDriver through the TouchProcessor to the
 * stage, while animations move on only when a test steps the juggler, so a test can stop between
 * two frames and look. Scroll positions grow as the content moves up or left, which is why the
 * column's y is normally the negative of the vertical position. Two listeners count the events,
 * and the count of completes shows whether a gesture or animation was told as finished exactly
 * once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Juggler.h"
#include "platform/Quad.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"
#include "platform/TouchProcessor.h"
#include "platform/VerticalLayout.h"
#include "platform/WheelEvent.h"
#include "support/TouchDriver.h"

using namespace platform;
using Policy = ScrollContainer::ScrollPolicy;

namespace {

// A 100x200 view at (0, 0) onto a 100x1000 column.
struct ScrollStage : testing::Test {
  // The order of the members matters: the touch processor takes the stage, the finger takes the
  // processor and the view takes the juggler, so what is used has to be built first. Destruction
  // runs the other way round, so the juggler is the last of them to go.
  Juggler juggler;
  Stage stage{300, 300};
  TouchProcessor touches{&stage};
  TouchDriver finger{touches};
  std::shared_ptr<ScrollContainer> view = std::make_shared<ScrollContainer>(100, 200, juggler);
  std::shared_ptr<Quad> column = std::make_shared<Quad>(100, 1000);
  int scrolls = 0;
  int completes = 0;

  ScrollStage() {
    stage.addChild(view);
    view->addChild(column);
    view->addEventListener(ScrollContainer::SCROLL, [this](Event&) { ++scrolls; });
    view->addEventListener(ScrollContainer::SCROLL_COMPLETE, [this](Event&) { ++completes; });
  }
  // Steps the juggler at 60 frames a second until nothing scrolls; the number of frames.
  int settle(int limit = 3000) {
    // The limit, 50 seconds of scrolling at 3000 frames, keeps a scroll that never ends from
    // hanging the test run. A caller that wants to tell the two apart checks that the result is
    // below the limit.
    int frames = 0;
    while (view->isScrolling() && frames < limit) {
      juggler.advanceTime(1.0 / 60);
      ++frames;
    }
    return frames;
  }
  // A slow drag: the finger rests before it lets go, so nothing is thrown.
  void slowDrag(double x0, double y0, double x1, double y1) {
    finger.begin(x0, y0);
    finger.move(x1, y1);
    finger.send(TouchPhase::Moved, x1, y1);
    // The long step falls between two moves to the same point, so the finger has no speed left
    // when it lifts. The step goes back to one frame before the end, or later gestures in the same
    // test would run on half-second steps.
    finger.step = 0.5;
    finger.send(TouchPhase::Moved, x1, y1);
    finger.step = 1.0 / 60;
    finger.end(x1, y1);
  }
};

TEST_F(ScrollStage, MeasuresTheContentAndClipsToTheView) {
  // The range is content less view: 1000 - 200 = 800 down and 100 - 100 = 0 across. After the
  // resize below it is 1000 - 500 = 500 and 100 - 50 = 50, so a change of view size has to be
  // measured again.
  EXPECT_DOUBLE_EQ(view->maxVerticalScrollPosition(), 800);
  EXPECT_DOUBLE_EQ(view->maxHorizontalScrollPosition(), 0);
  ASSERT_TRUE(view->clipRect());
  EXPECT_EQ(*view->clipRect(), (Rectangle{0, 0, 100, 200}));
  view->setViewSize(50, 500);
  EXPECT_DOUBLE_EQ(view->maxVerticalScrollPosition(), 500);
  EXPECT_DOUBLE_EQ(view->maxHorizontalScrollPosition(), 50);
}

TEST_F(ScrollStage, DragMovesTheContentAlongTheAxesThatScroll) {
  // The finger goes up 100 and left 30. Only the 100 counts, because the horizontal range is 0.
  slowDrag(50, 150, 20, 50);
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), 100);
  EXPECT_DOUBLE_EQ(view->horizontalScrollPosition(), 0) << "the content is not wider";
  EXPECT_DOUBLE_EQ(column->y(), -100);
  EXPECT_FALSE(view->isScrolling());
  EXPECT_GT(scrolls, 0);
  // A drag that ends without a throw still tells its end, once.
  EXPECT_EQ(completes, 1);
}

TEST_F(ScrollStage, PoliciesDecideWhichAxesDrag) {
  struct Case {
    Policy horizontal, vertical;
    double afterX, afterY;
  };
  for (const Case& c : {Case{Policy::Off, Policy::Off, 0, 0}, Case{Policy::Auto, Policy::Off, 0, 0},
                        Case{Policy::Auto, Policy::Auto, 0, 100}}) {
    // The cases share one view, so each starts again from the top; otherwise the 100 of one drag
    // would add to the next.
    view->scrollToPosition(0, 0);
    view->setHorizontalScrollPolicy(c.horizontal);
    view->setVerticalScrollPolicy(c.vertical);
    slowDrag(50, 150, 20, 50);
    EXPECT_DOUBLE_EQ(view->horizontalScrollPosition(), c.afterX);
    EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), c.afterY);
  }
}

TEST_F(ScrollStage, OnDragsPastTheEdgesElasticallyAndSpringsBack) {
  // With On the axis drags even though its range is 0; under Auto the same sideways move would do
  // nothing.
  view->setHorizontalScrollPolicy(Policy::On);
  finger.begin(50, 50);
  finger.move(80, 150);
  // The content follows the finger at the fraction ELASTICITY once it is past the edge, counted
  // from where the touch began: 30 to the right and 100 down give negative positions on both axes.
  EXPECT_NEAR(view->horizontalScrollPosition(), -30 * ScrollContainer::ELASTICITY, 1e-9);
  EXPECT_NEAR(view->verticalScrollPosition(), -100 * ScrollContainer::ELASTICITY, 1e-9);
  finger.end(80, 150);
  EXPECT_TRUE(view->isScrolling());
  settle();
  EXPECT_DOUBLE_EQ(view->horizontalScrollPosition(), 0);
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), 0);
  // The end is told after the spring back, not a second time for the release.
  EXPECT_EQ(completes, 1);
}

TEST_F(ScrollStage, WithoutElasticEdgesADragStopsAtTheEdge) {
  view->setHasElasticEdges(false);
  finger.begin(50, 50);
  finger.move(50, 150);
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), 0);
  finger.end(50, 150);
}

TEST_F(ScrollStage, SmallMovesDoNotDrag) {
  finger.begin(50, 50);
  // 2 across and 3 up is about 3.6 px, too short to count as a drag, so no scroll ends either.
  finger.move(52, 47);
  EXPECT_FALSE(view->isDragging());
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), 0);
  finger.end(52, 47);
  EXPECT_EQ(completes, 0);
}

TEST_F(ScrollStage, AThrowSlowsDownAndStops) {
  finger.drag(50, 190, 50, 90, 5);  // 20 px a frame: 1.2 px a millisecond
  const double released = view->verticalScrollPosition();
  EXPECT_DOUBLE_EQ(released, 100);
  ASSERT_TRUE(view->isScrolling());
  juggler.advanceTime(1.0 / 60);
  // Differences between frames give the distance covered in each, and the second has to be shorter
  // for the throw to be slowing down.
  const double first = view->verticalScrollPosition() - released;
  juggler.advanceTime(1.0 / 60);
  const double second = view->verticalScrollPosition() - released - first;
  EXPECT_GT(first, 0);
  EXPECT_LT(second, first);
  const int frames = settle();
  EXPECT_LT(frames, 3000);
  EXPECT_FALSE(view->isScrolling());
  // 1.2 px/ms at 0.998 per ms slides about 1.2 / -ln(0.998), some 600 px, less the tail.
  EXPECT_GT(view->verticalScrollPosition(), released + 400);
  // From 100 a slide of some 600 px ends near 700, short of 800, so it is the slowing down that
  // stops this throw and not the edge.
  EXPECT_LE(view->verticalScrollPosition(), 800);
  EXPECT_EQ(completes, 1);
}

TEST_F(ScrollStage, AThrowStopsAtTheEnd) {
  view->scrollToPosition(0, 700);
  // The jump to 700 has already told a complete, which must not count towards the throw.
  completes = 0;
  // 10 px a frame is 0.6 px/ms, enough for a slide of about 300 px with only 50 left after the
  // drag, so the throw has to be ended by the edge.
  finger.drag(50, 190, 50, 140, 5);
  settle();
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), 800);
  EXPECT_DOUBLE_EQ(column->y(), -800);
  EXPECT_EQ(completes, 1);
}

TEST_F(ScrollStage, ATouchCatchesAThrow) {
  finger.drag(50, 190, 50, 90, 5);
  juggler.advanceTime(1.0 / 60);
  // The touch alone stops the throw, before any move; the extra frame below shows that nothing is
  // left running.
  finger.begin(50, 100);
  EXPECT_FALSE(view->isScrolling());
  const double caught = view->verticalScrollPosition();
  juggler.advanceTime(1.0 / 60);
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), caught);
  finger.end(50, 100);
}

TEST_F(ScrollStage, ScrollToPositionAnimatesToAClampedTarget) {
  // The target is clamped from 5000 to 800 before the animation runs. Two steps of 0.5 s add up to
  // 1 s, just past the 0.998 s duration, so rounding can't leave the last step unfinished.
  view->scrollToPosition(0, 5000, 0.998);
  EXPECT_TRUE(view->isScrolling());
  juggler.advanceTime(0.5);
  const double halfway = view->verticalScrollPosition();
  EXPECT_GT(halfway, 400) << "an ease-out curve covers most of the way early";
  EXPECT_LT(halfway, 800);
  juggler.advanceTime(0.5);
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), 800);
  EXPECT_FALSE(view->isScrolling());
  EXPECT_EQ(completes, 1);
  // Without a duration the view jumps at once, clamped to 0 on both axes, and still tells a
  // complete.
  view->scrollToPosition(-5, -5);
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), 0);
  EXPECT_DOUBLE_EQ(column->y(), 0);
  EXPECT_EQ(completes, 2);
}

TEST_F(ScrollStage, ANewAnimationReplacesTheOld) {
  view->scrollToPosition(0, 800, 1);
  juggler.advanceTime(0.25);
  view->scrollToPosition(0, 100, 0.5);
  // 0.6 s outlasts the new animation but not the old one, which would still be pulling towards 800
  // had it stayed in the juggler. The replaced animation tells no complete, hence the single one.
  juggler.advanceTime(0.6);
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), 100);
  EXPECT_EQ(completes, 1);
}

TEST_F(ScrollStage, ContentThatMovedItselfCanBeDraggedBack) {
  column->setY(-300);  // as the world does when it centres a unit
  // Moving the content shifts the range but keeps its width of 800: it now runs from -300 to 500,
  // and the column's y is -300 less the position. Position -100 gives y -200, and the clamped -300
  // gives y 0.
  EXPECT_DOUBLE_EQ(view->minVerticalScrollPosition(), -300);
  EXPECT_DOUBLE_EQ(view->maxVerticalScrollPosition(), 500);
  slowDrag(50, 50, 50, 150);
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), -100);
  EXPECT_DOUBLE_EQ(column->y(), -200);
  view->scrollToPosition(0, -1000);
  EXPECT_DOUBLE_EQ(column->y(), 0);
  EXPECT_DOUBLE_EQ(view->minHorizontalScrollPosition(), 0);
}

// A turn of the wheel over the column, sent as the runtime sends it: to the object hit.
struct WheelStage : ScrollStage {
  // Whether the turn went on past the view.
  bool turn(double deltaY, double deltaX = 0, Point at = {50, 100}) {
    // The stage hears the wheel event only if it bubbles past the view, so a view that used the
    // turn leaves this false. The listener refers to this local variable and is registered under
    // the fixture as owner, so it must be removed before the function returns.
    bool passed = false;
    stage.addEventListener(
        WheelEvent::MOUSE_WHEEL, [&passed](Event&) { passed = true; }, this);
    WheelEvent wheel(at, deltaX, deltaY);
    stage.hitTest(at)->dispatchEvent(wheel);
    stage.removeEventListenersOf(this);
    return passed;
  }
};

TEST_F(WheelStage, TheWheelScrollsByItsStepUpToTheEdges) {
  EXPECT_FALSE(turn(-2)) << "turned towards the user: down the page";
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), 2 * ScrollContainer::WHEEL_STEP);
  EXPECT_DOUBLE_EQ(column->y(), -2 * ScrollContainer::WHEEL_STEP);
  EXPECT_EQ(completes, 1) << "the new place is told as the end of a scroll";
  turn(0.5);
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), 1.5 * ScrollContainer::WHEEL_STEP);
  turn(-100);
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), 800);
  EXPECT_TRUE(turn(-1)) << "at the end the turn is left to the views around";
  // Three turns moved the view and told a complete each; the turn at the end moved nothing and
  // told none.
  EXPECT_EQ(completes, 3);
  turn(100);
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), 0);
  EXPECT_FALSE(view->isScrolling());
}

TEST_F(WheelStage, OnlyAxesThatScrollTurn) {
  EXPECT_TRUE(turn(0, 3)) << "the column is no wider than the view";
  EXPECT_DOUBLE_EQ(view->horizontalScrollPosition(), 0);
  view->setVerticalScrollPolicy(Policy::Off);
  EXPECT_TRUE(turn(-1));
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), 0);
  EXPECT_EQ(scrolls, 0);
}

TEST_F(WheelStage, TheWheelStopsAThrowAndWaitsForADrag) {
  view->scrollToPosition(0, 400, 1);
  juggler.advanceTime(0.1);
  // Any turn that the view uses ends the running animation first; a full second later the position
  // is still the same.
  turn(1);
  EXPECT_FALSE(view->isScrolling());
  const double turned = view->verticalScrollPosition();
  juggler.advanceTime(1);
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), turned) << "the animation is over";
  finger.begin(50, 150);
  finger.move(50, 100);
  const double dragged = view->verticalScrollPosition();
  // While a finger drags, the wheel is ignored, so the two can't pull the content in different
  // directions.
  turn(-1);
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), dragged);
  finger.end(50, 100);
}

TEST_F(ScrollStage, EmptyPartsOfTheViewTakeTouches) {
  // The column now ends at x 30, so x 80 lies in the view but beside its content. The view itself
  // must be hit there, or a drag could not begin on the empty part.
  column->readjustSize(30, 1000);
  EXPECT_EQ(stage.hitTest({80, 100}), view.get());
  EXPECT_EQ(stage.hitTest({20, 100}), column.get());
  EXPECT_EQ(stage.hitTest({150, 100}), &stage);
}

TEST_F(ScrollStage, DisposedContainerLeavesTheJuggler) {
  view->scrollToPosition(0, 500, 1);
  // Nothing was stepped before the dispose, so a position of 0 after a whole second shows that the
  // animation never ran.
  view->dispose();
  EXPECT_FALSE(view->isScrolling());
  juggler.advanceTime(1);
  EXPECT_DOUBLE_EQ(view->verticalScrollPosition(), 0);
}

TEST(ScrollContainerLayout, LaysOutTilesAndKeepsThemInStepWithTheScroll) {
  Juggler juggler;
  ScrollContainer list(200, 700, juggler);
  list.setLayout(std::make_shared<VerticalLayout>());
  std::vector<std::shared_ptr<Quad>> tiles;
  for (int i = 0; i < 14; ++i) {
    tiles.push_back(std::make_shared<Quad>(200, 210));
    list.addChild(tiles.back());
  }
  EXPECT_DOUBLE_EQ(tiles[13]->y(), 13 * 210);
  EXPECT_DOUBLE_EQ(list.maxVerticalScrollPosition(), 14 * 210 - 700);
  // At 630 the tiles lie at their layout place less 630: tile 3 at 630 - 630 = 0, and the extra
  // one at 2940 - 630 = 2310. Children added or removed while scrolled must get this shift too, or
  // they would jump to their unscrolled place.
  list.scrollToPosition(0, 210 * 3);
  EXPECT_DOUBLE_EQ(tiles[3]->y(), 0);
  auto extra = std::make_shared<Quad>(200, 210);
  list.addChild(extra);
  EXPECT_DOUBLE_EQ(extra->y(), 14 * 210 - 210 * 3);
  list.removeChild(tiles[0].get());
  // With tile 0 gone, tile 1 becomes the first and takes its place at -630. Fourteen tiles remain,
  // so 630 is still within the range and the position stays.
  EXPECT_DOUBLE_EQ(tiles[1]->y(), -210 * 3);
  EXPECT_DOUBLE_EQ(list.verticalScrollPosition(), 630);
}

TEST(ScrollContainerTween, ScrollPositionsAreTweenProperties) {
  ScrollContainer view(10, 10);
  double value = -1;
  // The container has no content, yet the 7 it is given comes back unchanged. Names that are not
  // scroll positions, such as x below, still reach the ordinary display properties.
  EXPECT_TRUE(view.setTweenProperty("verticalScrollPosition", 7));
  EXPECT_TRUE(view.getTweenProperty("verticalScrollPosition", value));
  EXPECT_DOUBLE_EQ(value, 7);
  EXPECT_TRUE(view.setTweenProperty("x", 3));
  EXPECT_DOUBLE_EQ(view.x(), 3);
}

}  // namespace
