/*
 * Checks how display objects combine their transforms, measure their bounds, find the object under
 * a point and expose properties by name. Tests on NestedTree share one four-level tree that the
 * constructor builds afresh for each test; the others make their own small objects. Points and
 * rectangles go through the expectNear overloads, which allow 1e-9 of error because a turn by kPi
 * / 2 gives sines and cosines that are not exact. Hit tests compare raw pointers, so they check
 * which object was found and not merely one that looks alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "platform/Quad.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

using namespace platform;

namespace {

constexpr double kPi = std::numbers::pi;

// A mismatch is reported at the lines of this helper and not at the calling line; the printed
// values have to tell which call it was.
void expectNear(Point p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

void expectNear(const Rectangle& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-9);
  EXPECT_NEAR(r.y, y, 1e-9);
  EXPECT_NEAR(r.width, w, 1e-9);
  EXPECT_NEAR(r.height, h, 1e-9);
}

// stage > outer (at 100,50, scale 2) > inner (pivot 5,5 at 10,10, rotated a quarter turn) >
// quad 10x20.
struct NestedTree : testing::Test {
  Stage stage{400, 300};
  std::shared_ptr<Sprite> outer = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> inner = std::make_shared<Sprite>();
  std::shared_ptr<Quad> quad = std::make_shared<Quad>(10, 20);

  NestedTree() {
    // addChild hands back the child, so each link of the chain goes one level deeper. Adding all
    // three to the stage directly would make them siblings.
    stage.addChild(outer)->addChild(inner)->addChild(quad);
    outer->setPosition(100, 50);
    outer->setScale(2);
    inner->setPosition(10, 10);
    // With this pivot and the quarter turn, a point (x, y) of inner lands at (15 - y, 5 + x) in
    // outer, and from there at (130 - 2y, 60 + 2x) on the stage. The numbers expected in the tests
    // below follow from these two formulas, so changing a value here changes them all.
    inner->setPivotX(5);
    inner->setPivotY(5);
    inner->setRotation(kPi / 2);
  }
};

}  // namespace

TEST(DisplayObjectTest, MatrixAppliesPivotScaleRotationThenPosition) {
  Quad q(10, 10);
  q.setPivotX(5);
  q.setPivotY(5);
  // Only x is scaled, so the order of scale and rotation shows in the result.
  q.setScaleX(2);
  q.setRotation(kPi / 2);
  q.setPosition(100, 200);
  // The pivot lands on the position; +x of the object points down after the quarter turn.
  expectNear(q.transformationMatrix().transform(5, 5), 100, 200);
  // One unit right of the pivot becomes two by the scale, then points down: (100, 202). Rotating
  // first would give (100, 201), since scaleX would no longer reach that unit.
  expectNear(q.transformationMatrix().transform(6, 5), 100, 202);
  q.setX(0);  // the cache follows changes
  expectNear(q.transformationMatrix().transform(5, 5), 0, 200);
}

TEST(DisplayObjectTest, RotationIsNormalisedAndAlphaClamped) {
  Quad q(1, 1);
  // Whole turns are added or taken away until the angle lies between -pi and pi: 3pi/2 - 2pi =
  // -pi/2, and 7pi - 6pi = pi. Both ends of the range stay as they are, so -pi does not become pi.
  struct Case {
    double in, out;
  } cases[] = {
      {0.5, 0.5},    {kPi, kPi}, {-kPi, -kPi}, {3 * kPi / 2, -kPi / 2}, {-5 * kPi / 2, -kPi / 2},
      {7 * kPi, kPi}};
  for (const Case& c : cases) {
    q.setRotation(c.in);
    EXPECT_NEAR(q.rotation(), c.out, 1e-9) << c.in;
  }
  q.setAlpha(1.5);
  EXPECT_EQ(q.alpha(), 1);
  q.setAlpha(-1);
  EXPECT_EQ(q.alpha(), 0);
}

TEST_F(NestedTree, GlobalAndLocalPointsRoundTrip) {
  // Quad point (0,0): inner maps it to (15,5) in outer space, outer to (130,60).
  expectNear(quad->localToGlobal({0, 0}), 130, 60);
  // Ten units down in the quad are twenty to the left on the stage: 130 - 2 * 10 = 110.
  expectNear(quad->localToGlobal({0, 10}), 110, 60);
  expectNear(quad->globalToLocal({110, 60}), 0, 10);
  // The matrix stops at outer's space, so outer's own position and scale are not part of it.
  Matrix toOuter = quad->getTransformationMatrix(outer.get());
  expectNear(toOuter.transform(0, 0), 15, 5);
  // Between siblings' spaces: through the common ancestor.
  auto sibling = std::make_shared<Quad>(1, 1);
  // This is where the quad's origin lands on the stage, so the two origins must coincide.
  sibling->setPosition(130, 60);
  stage.addChild(sibling);
  expectNear(quad->getTransformationMatrix(sibling.get()).transform(0, 0), 0, 0);
}

TEST_F(NestedTree, BoundsFollowNestedTransforms) {
  // Measured in its own space an object is free of any transform, and the quad has none of its
  // own, so inner sees the same rectangle.
  expectNear(quad->getBounds(quad.get()), 0, 0, 10, 20);
  expectNear(quad->getBounds(inner.get()), 0, 0, 10, 20);
  // The quarter turn around the pivot swaps the sides: x from -5 to 15, y 5..15.
  expectNear(inner->getBounds(outer.get()), -5, 5, 20, 10);
  // Here nullptr gives stage coordinates: the rectangle (-5, 5, 20, 10) is doubled and moved by
  // (100, 50), which makes (90, 60, 40, 20).
  expectNear(outer->getBounds(nullptr), 90, 60, 40, 20);
  // Width and height are measured in the parent's space, after the object's own scale and
  // rotation. Inner's height is therefore the quad's width of 10.
  EXPECT_NEAR(outer->width(), 40, 1e-9);
  EXPECT_NEAR(inner->height(), 10, 1e-9);
}

TEST_F(NestedTree, SettingWidthScalesTheObject) {
  // The width is 40 at scale 2, so 80 needs scale 4.
  outer->setWidth(80);
  EXPECT_NEAR(outer->scaleX(), 4, 1e-9);
  EXPECT_NEAR(outer->width(), 80, 1e-9);
  // At scale 0 the current height is 0 and cannot serve as a divisor; the new scale has to come
  // from the unscaled height, 40 / 20 = 2.
  quad->setScaleY(0);
  quad->setHeight(40);
  EXPECT_NEAR(quad->scaleY(), 2, 1e-9);
}

TEST_F(NestedTree, HitTestFindsTheDeepestObjectThroughTransforms) {
  // On the stage the quad covers x 90 to 130 and y 60 to 80; these two points lie just within
  // opposite parts of it.
  EXPECT_EQ(stage.hitTest({111, 61}), quad.get());
  EXPECT_EQ(stage.hitTest({129, 79}), quad.get());
  EXPECT_EQ(stage.hitTest({131, 61}), &stage);  // right of the quad, inside the stage
  // Outside its 400 x 300 area not even the stage is hit.
  EXPECT_EQ(stage.hitTest({-1, 10}), nullptr);
  EXPECT_EQ(stage.hitTest({401, 10}), nullptr);
}

TEST_F(NestedTree, InvisibleUntouchableAndClippedObjectsAreNotHit) {
  // This is point (5, 5) of both inner and the quad. The clips below end at y = 2 for inner and at
  // x = 2 for the quad, so each leaves it out.
  Point inside{120, 70};
  ASSERT_EQ(stage.hitTest(inside), quad.get());

  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"invisible leaf", [&] { quad->setVisible(false); }},
      {"untouchable leaf", [&] { quad->setTouchable(false); }},
      {"invisible parent", [&] { inner->setVisible(false); }},
      {"untouchable parent", [&] { outer->setTouchable(false); }},
      {"clip of the parent",
       [&] {
         inner->setClipRect(Rectangle{0, 0, 10, 2});
       }},
      {"clip of the leaf",
       [&] {
         quad->setClipRect(Rectangle{0, 0, 2, 20});
       }},
  };
  for (const Case& c : cases) {
    c.change();
    // The touch falls through to the stage, not to outer or inner: containers are not hit on their
    // own account.
    EXPECT_EQ(stage.hitTest(inside), &stage) << c.what;
    // Everything a case may have changed is put back, and the ASSERT ends the test if that failed,
    // so no case can pass because of an earlier one.
    quad->setVisible(true);
    quad->setTouchable(true);
    quad->setClipRect(std::nullopt);
    inner->setVisible(true);
    inner->setClipRect(std::nullopt);
    outer->setTouchable(true);
    ASSERT_EQ(stage.hitTest(inside), quad.get()) << c.what;
  }
  // A transparent object still takes touches.
  quad->setAlpha(0);
  EXPECT_EQ(stage.hitTest(inside), quad.get());
}

TEST(DisplayObjectTest, FrontChildIsHitFirstAndEmptyContainersAreNever) {
  Sprite group;
  auto back = std::make_shared<Quad>(10, 10);
  auto front = std::make_shared<Quad>(10, 10);
  group.addChild(back);
  group.addChild(front);
  EXPECT_EQ(group.hitTest({5, 5}), front.get());
  // The later child lies in front, so swapping the two places also swaps which one is hit.
  group.swapChildren(back.get(), front.get());
  EXPECT_EQ(group.hitTest({5, 5}), back.get());
  EXPECT_EQ(group.hitTest({15, 5}), nullptr);
  Sprite empty;
  EXPECT_EQ(empty.hitTest({0, 0}), nullptr);
}

TEST(DisplayObjectTest, ClipNarrowsTheBounds) {
  Sprite s;
  s.addChild(std::make_shared<Quad>(100, 100));
  // The clip is in the sprite's own coordinates and lies wholly inside the quad, so the narrowed
  // bounds equal the clip itself.
  s.setClipRect(Rectangle{10, 20, 30, 40});
  expectNear(s.getBounds(&s), 10, 20, 30, 40);
}

TEST(DisplayObjectTest, TweenPropertiesByName) {
  Quad q(10, 20);
  struct Case {
    const char* name;
    double value;
    std::function<double()> read;
  } cases[] = {
      {"x", 3, [&] { return q.x(); }},
      {"y", 4, [&] { return q.y(); }},
      {"pivotX", 1, [&] { return q.pivotX(); }},
      {"pivotY", 2, [&] { return q.pivotY(); }},
      {"scaleX", 1.5, [&] { return q.scaleX(); }},
      {"scaleY", 0.5, [&] { return q.scaleY(); }},
      {"rotation", 1, [&] { return q.rotation(); }},
      {"alpha", 0.25, [&] { return q.alpha(); }},
  };
  for (const Case& c : cases) {
    // The value set by name is read through the plain getter too; otherwise a name tied to the
    // wrong property in both directions would go unnoticed.
    ASSERT_TRUE(q.setTweenProperty(c.name, c.value)) << c.name;
    EXPECT_DOUBLE_EQ(c.read(), c.value) << c.name;
    double back = -1;
    ASSERT_TRUE(q.getTweenProperty(c.name, back));
    EXPECT_DOUBLE_EQ(back, c.value) << c.name;
  }
  // With the object still turned, width and height would each depend on both scales, and setting
  // the height would disturb the width just set.
  q.setRotation(0);
  ASSERT_TRUE(q.setTweenProperty("scale", 2));
  EXPECT_EQ(q.scaleY(), 2);
  ASSERT_TRUE(q.setTweenProperty("width", 40));
  ASSERT_TRUE(q.setTweenProperty("height", 10));
  double width = 0, height = 0;
  q.getTweenProperty("width", width);
  q.getTweenProperty("height", height);
  EXPECT_NEAR(width, 40, 1e-9);
  EXPECT_NEAR(height, 10, 1e-9);
  double unused;
  // An unknown name is answered with false both ways, and the output variable is not looked at
  // afterwards.
  EXPECT_FALSE(q.getTweenProperty("colour", unused));
  EXPECT_FALSE(q.setTweenProperty("colour", 1));
}

TEST(DisplayObjectTest, TreeDumpShowsTypesNamesPositionsAndVisibility) {
  Stage stage(100, 100);
  auto menu = std::make_shared<Sprite>();
  menu->setName("menu");
  menu->setPosition(10, 20.5);
  auto button = std::make_shared<Quad>(5, 5);
  button->setName("ok");
  button->setVisible(false);
  stage.addChild(menu)->addChild(button);
  // Each level is indented by two spaces, an empty name still gets its quotes, and whole numbers
  // are printed without decimals.
  EXPECT_EQ(stage.treeDump(),
            "Stage \"\" (0, 0)\n"
            "  Sprite \"menu\" (10, 20.5)\n"
            "    Quad \"ok\" (0, 0) hidden\n");
}
