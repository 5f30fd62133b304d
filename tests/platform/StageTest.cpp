/*
 * Steps and renders small display trees on a Stage and checks what comes out. advanceTime sends
 * one enter-frame step to the listeners in the tree, which FrameCounter counts; render walks the
 * same tree into a RecordingPainter, whose recorded clears and draws hold the corners, transforms
 * and painter state to compare. The tests share ownership of their objects with the stage, so an
 * object dies only when both have let go of it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/EnterFrameEvent.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Quad.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "support/RecordingPainter.h"

using namespace platform;

namespace {

// Counts the enter-frame events one object hears.
struct FrameCounter {
  int frames = 0;
  double lastPassed = 0;
  // The lambda keeps a pointer to this counter, so the counter must stay in place for as long as
  // the object can still hear a step. Keep the returned id if the listener has to be removed
  // later.
  ListenerId listen(DisplayObject& object) {
    return object.addEventListener(Event::ENTER_FRAME, [this](Event& e) {
      ++frames;
      // The cast is unchecked and relies on ENTER_FRAME being dispatched with an EnterFrameEvent.
      lastPassed = static_cast<EnterFrameEvent&>(e).passedTime();
    });
  }
};

}  // namespace

TEST(StageTest, EnterFrameReachesOnlyListenersOnTheStage) {
  Stage stage(100, 100);
  auto onStage = std::make_shared<Sprite>();
  auto offStage = std::make_shared<Sprite>();
  auto laterChild = std::make_shared<Quad>(1, 1);
  FrameCounter a, b, c, s;
  a.listen(*onStage);
  b.listen(*offStage);
  c.listen(*laterChild);
  s.listen(stage);
  // The listener was added before the object joined, so joining has to pick up listeners that
  // already exist.
  stage.addChild(onStage);

  stage.advanceTime(0.25);
  EXPECT_EQ(a.frames, 1);
  EXPECT_DOUBLE_EQ(a.lastPassed, 0.25);
  EXPECT_EQ(b.frames, 0);
  EXPECT_EQ(s.frames, 1);

  // Joining with a subtree registers the whole subtree.
  offStage->addChild(laterChild);
  // The quad is a grandchild of the stage here and was never added to it directly, yet it must
  // hear the next step.
  stage.addChild(offStage);
  stage.advanceTime(0.1);
  EXPECT_EQ(b.frames, 1);
  EXPECT_EQ(c.frames, 1);

  // Only the parent is removed, but the quad below it must fall silent too.
  offStage->removeFromParent();
  stage.advanceTime(0.1);
  EXPECT_EQ(b.frames, 1);
  EXPECT_EQ(c.frames, 1);
  // The object that stayed heard all three steps: 0.25, 0.1 and 0.1.
  EXPECT_EQ(a.frames, 3);
}

TEST(StageTest, EnterFrameFollowsListenersAddedAndRemovedOnTheStage) {
  Stage stage(100, 100);
  auto q = std::make_shared<Quad>(1, 1);
  stage.addChild(q);
  FrameCounter counter;
  ListenerId id = counter.listen(*q);
  stage.advanceTime(0.1);
  // The middle step of the three finds no listener, which is why the count ends at 2 and not 3.
  q->removeEventListener(Event::ENTER_FRAME, id);
  stage.advanceTime(0.1);
  counter.listen(*q);
  stage.advanceTime(0.1);
  EXPECT_EQ(counter.frames, 2);

  // A listener added through the plain dispatcher interface is found as well.
  auto other = std::make_shared<Quad>(1, 1);
  stage.addChild(other);
  // The call goes through the base class reference, so the stage must learn of the listener on
  // this path too. Both quads then count into the same counter: 2 + 2 = 4.
  EventDispatcher& plain = *other;
  plain.addEventListener(Event::ENTER_FRAME, [&](Event&) { ++counter.frames; });
  stage.advanceTime(0.1);
  EXPECT_EQ(counter.frames, 4);
}

TEST(StageTest, EnterFrameSurvivesHandlersThatRemoveOrDestroyOthers) {
  Stage stage(100, 100);
  auto killer = std::make_shared<Quad>(1, 1);
  auto victim = std::make_shared<Quad>(1, 1);
  auto late = std::make_shared<Quad>(1, 1);
  stage.addChild(killer);
  stage.addChild(victim);
  FrameCounter victimCounter, lateCounter;
  // A weak pointer watches the object without keeping it alive.
  std::weak_ptr<Quad> watch = victim;
  // The victim is captured by reference so that the handler can drop the test's own pointer.
  // Removal gives up the stage's share and reset gives up the test's; with either one missing the
  // object would live on. The condition makes the handler do its work in the first step only.
  killer->addEventListener(Event::ENTER_FRAME, [&](Event&) {
    if (victim) {
      victim->removeFromParent();
      victim.reset();  // destroyed inside the step
      stage.addChild(late);
      lateCounter.listen(*late);
    }
  });
  victimCounter.listen(*victim);  // after the killer, so it would hear the step after it
  stage.advanceTime(0.1);
  // Expiry also shows that the running step held no owning pointer to an object still waiting for
  // its turn.
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(victimCounter.frames, 0);
  EXPECT_EQ(lateCounter.frames, 0);  // started listening during the step
  stage.advanceTime(0.1);
  EXPECT_EQ(lateCounter.frames, 1);
}

TEST(StageTest, AFailingEnterFrameHandlerIsLoggedAndOthersStillRun) {
  Stage stage(100, 100);
  auto bad = std::make_shared<Quad>(1, 1);
  auto good = std::make_shared<Quad>(1, 1);
  bad->setName("bad");
  stage.addChild(bad);
  stage.addChild(good);
  // The failing handler is registered before the good one, so an exception that ended the step
  // would leave the counter at 0.
  bad->addEventListener(Event::ENTER_FRAME, [](Event&) { throw std::runtime_error("boom"); });
  FrameCounter counter;
  counter.listen(*good);
  Log::startCapture();
  stage.advanceTime(0.1);
  // The log line has to carry both the object's name and the exception's text.
  EXPECT_NE(Log::stopCapture().find("\"bad\" failed: boom"), std::string::npos);
  EXPECT_EQ(counter.frames, 1);
}

TEST(StageTest, RenderDrawsInOrderWithTransformsAlphaAndBlendMode) {
  Stage stage(200, 100, 0x336699);
  auto group = std::make_shared<Sprite>();
  group->setPosition(10, 20);
  group->setAlpha(0.5);
  group->setBlendMode(BlendMode::Add);
  auto first = std::make_shared<Quad>(4, 4, 0xFF0000);
  auto second = std::make_shared<Quad>(4, 4, 0x00FF00);
  second->setPosition(5, 0);
  second->setScale(2);
  second->setAlpha(0.5);
  second->setBlendMode(BlendMode::Multiply);
  auto hidden = std::make_shared<Quad>(4, 4);
  // Neither the invisible quad nor the one with alpha 0 may reach the painter, so four children
  // give two draws, in child order.
  hidden->setVisible(false);
  auto transparent = std::make_shared<Quad>(4, 4);
  transparent->setAlpha(0);
  stage.addChild(group);
  group->addChild(first);
  group->addChild(hidden);
  group->addChild(transparent);
  group->addChild(second);

  RecordingPainter painter;
  stage.render(painter);
  ASSERT_EQ(painter.clears.size(), 1u);
  EXPECT_EQ(painter.clears[0].rgb, 0x336699u);
  ASSERT_EQ(painter.draws.size(), 2u);
  const auto& a = painter.draws[0];
  const auto& b = painter.draws[1];
  EXPECT_EQ(a.corners[0].color, 0xFF0000u);
  EXPECT_EQ(b.corners[3].color, 0x00FF00u);
  EXPECT_EQ(a.bitmap, nullptr);
  // Corner 3 is the one opposite the origin: the group's (10, 20) plus the quad's size of 4 gives
  // (14, 24).
  EXPECT_DOUBLE_EQ(a.target(3).x, 14);
  EXPECT_DOUBLE_EQ(a.target(3).y, 24);
  // The second quad is scaled by 2, so its 4 units become 8, added to its own offset of 5 and the
  // group's 10.
  EXPECT_DOUBLE_EQ(b.target(3).x, 10 + 5 + 8);
  EXPECT_DOUBLE_EQ(b.target(3).y, 20 + 8);
  EXPECT_DOUBLE_EQ(a.state.alpha, 0.5);
  // Alpha multiplies down the tree: 0.5 * 0.5 = 0.25.
  EXPECT_DOUBLE_EQ(b.state.alpha, 0.25);
  // Blend modes do not combine: the first quad sets none and takes the group's, the second
  // replaces it with its own.
  EXPECT_EQ(a.state.blendMode, BlendMode::Add);
  EXPECT_EQ(b.state.blendMode, BlendMode::Multiply);
  EXPECT_FALSE(a.state.clipped);
  EXPECT_EQ(painter.state().matrix, Matrix::identity());  // every state popped
}

TEST(StageTest, ClipRectNarrowsDrawingOfTheObjectAndItsChildren) {
  Stage stage(200, 100);
  auto scroller = std::make_shared<Sprite>();
  scroller->setPosition(50, 10);
  scroller->setScale(2);
  // The clip is in the object's own coordinates, so position and scale apply to it: 20 x 10 at the
  // origin becomes 40 x 20 at (50, 10) on the stage.
  scroller->setClipRect(Rectangle{0, 0, 20, 10});
  auto content = std::make_shared<Sprite>();
  // Moving the content shifts what is drawn, while the clip of its parent stays where it is.
  content->setY(-3);
  content->addChild(std::make_shared<Quad>(100, 100));
  scroller->addChild(content);
  auto outside = std::make_shared<Quad>(5, 5);
  // This clip starts at x = 50 + 2 * (30 + 10) = 130 on the stage, past the parent's right edge at
  // 50 + 40 = 90, so the two do not overlap.
  outside->setClipRect(Rectangle{10, 10, 5, 5});
  outside->setX(30);
  scroller->addChild(outside);
  stage.addChild(scroller);

  RecordingPainter painter;
  stage.render(painter);
  ASSERT_EQ(painter.draws.size(), 1u);  // the other quad's clip leaves nothing to draw
  const auto& draw = painter.draws[0];
  ASSERT_TRUE(draw.state.clipped);
  EXPECT_EQ(draw.state.clip, (Rectangle{50, 10, 40, 20}));
}

TEST(StageTest, ImageDrawsItsRegionAtTheTrimOffset) {
  auto page = Texture::fromSize(64, 64);
  Texture trimmed = Texture::sub(page, {8, 16, 10, 12}, Rectangle{3, 4, 20, 20});
  auto image = std::make_shared<Image>(trimmed);
  image->setColor(0x808080);
  EXPECT_EQ(image->width(), 20);
  EXPECT_EQ(image->height(), 20);
  // The point lies left of and above the trimmed pixels, which start at (3, 4).
  EXPECT_EQ(image->hitTest({1, 1}), image.get());  // the whole frame takes touches
  Stage stage(100, 100);
  stage.addChild(image);

  RecordingPainter painter;
  stage.render(painter);
  ASSERT_EQ(painter.draws.size(), 1u);
  const auto& c = painter.draws[0].corners;
  EXPECT_EQ(painter.draws[0].bitmap, page.bitmap().get());
  // The 10 x 12 region is drawn at the trim offset, from (3, 4) to (13, 16), and samples page
  // pixels (8, 16) to (18, 28).
  EXPECT_EQ(c[0].x, 3);
  EXPECT_EQ(c[0].y, 4);
  EXPECT_EQ(c[3].x, 13);
  EXPECT_EQ(c[3].y, 16);
  EXPECT_EQ(c[0].u, 8);
  EXPECT_EQ(c[0].v, 16);
  EXPECT_EQ(c[3].u, 18);
  EXPECT_EQ(c[3].v, 28);
  EXPECT_EQ(c[1].color, 0x808080u);

  // A new texture keeps the size until readjusted.
  image->setTexture(Texture::sub(page, {0, 0, 40, 10}));
  EXPECT_EQ(image->width(), 20);
  image->readjustSize();
  EXPECT_EQ(image->width(), 40);
}

TEST(StageTest, ObjectsMayOutliveTheirStage) {
  auto survivor = std::make_shared<Quad>(1, 1);
  {
    Stage stage(10, 10);
    stage.addChild(survivor);
    FrameCounter counter;
    counter.listen(*survivor);
    stage.advanceTime(0.1);
    EXPECT_EQ(counter.frames, 1);
  }
  // The stage's end must clear the link in its former child; adding a listener or destroying the
  // quad afterwards would otherwise reach a dead stage.
  EXPECT_EQ(survivor->stage(), nullptr);
  survivor->addEventListener(Event::ENTER_FRAME, [](Event&) {});
  survivor.reset();
}
