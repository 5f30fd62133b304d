/*
 * Checks how display objects are kept in a tree: child order, parent links, lifecycle events,
 * disposal and broadcasts. Most tests build a small tree of named objects, change it and compare a
 * string or list of names with the expected order. Containers share ownership of their children,
 * while the parent link is a plain pointer that has to be cleared or changed whenever a child
 * leaves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Quad.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

using namespace platform;

namespace {

std::shared_ptr<Quad> named(const std::string& name) {
  auto quad = std::make_shared<Quad>(10, 10);
  quad->setName(name);
  return quad;
}

// Joins the children's names in index order, so one-letter names give a short string such as "abc"
// to compare.
std::string order(const DisplayObjectContainer& c) {
  std::string out;
  for (int i = 0; i < c.numChildren(); ++i) out += c.getChildAt(i)->name();
  return out;
}

// Records the lifecycle events one object receives.
void recordLifecycle(DisplayObject& object, std::vector<std::string>& log) {
  for (const char* type :
       {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE})
    object.addEventListener(type, [&log, &object](Event& e) {
      // An event that bubbles up from a descendant is heard here too and would be logged under the
      // wrong name. It is kept only if this object is its target; events that do not bubble are
      // always kept.
      if (e.target() == &object || !e.bubbles()) log.push_back(object.name() + ":" + e.type());
    });
}

}  // namespace

TEST(DisplayObjectContainerTest, IndexOperationsKeepTheOrder) {
  Sprite s;
  auto a = named("a"), b = named("b"), c = named("c"), d = named("d");
  s.addChild(a);
  s.addChild(c);
  s.addChildAt(b, 1);
  EXPECT_EQ(order(s), "abc");
  s.addChildAt(d, 99);  // clamped to the end
  EXPECT_EQ(order(s), "abcd");
  // A negative index counts from the end, so -1 is the last child. An index past the end gives
  // null.
  EXPECT_EQ(s.getChildAt(-1), d.get());
  EXPECT_EQ(s.getChildAt(4), nullptr);
  EXPECT_EQ(s.getChildByName("c"), c.get());
  EXPECT_EQ(s.getChildIndex(c.get()), 2);

  // The child is taken out before it is put back: "abcd" without a is "bcd", and a at index 3 of
  // that gives "bcda".
  s.setChildIndex(a.get(), 3);
  EXPECT_EQ(order(s), "bcda");
  s.swapChildren(b.get(), a.get());
  EXPECT_EQ(order(s), "acdb");
  s.swapChildrenAt(0, 1);
  EXPECT_EQ(order(s), "cadb");
  s.addChildAt(b, 0);  // re-adding an own child moves it
  EXPECT_EQ(order(s), "bcad");

  EXPECT_EQ(s.removeChildAt(1).get(), c.get());
  EXPECT_EQ(c->parent(), nullptr);
  // c has already left, so removing it again finds nothing and returns null.
  EXPECT_EQ(s.removeChild(c.get()), nullptr);
  EXPECT_EQ(order(s), "bad");
  // Given only a start, this removes everything from index 1 to the end.
  s.removeChildren(1);
  EXPECT_EQ(order(s), "b");
}

TEST(DisplayObjectContainerTest, RefusesToAddItselfOrAnAncestor) {
  auto outer = std::make_shared<Sprite>();
  auto inner = std::make_shared<Sprite>();
  outer->addChild(inner);
  Log::startCapture();
  // outer already holds inner, so this would close a loop of parents, and walks up or down the
  // tree would not end.
  EXPECT_EQ(inner->addChild(outer), nullptr);
  EXPECT_EQ(inner->addChild(inner), nullptr);
  EXPECT_EQ(inner->addChild(std::shared_ptr<Quad>()), nullptr);
  EXPECT_NE(Log::stopCapture().find("cannot become a child of itself"), std::string::npos);
  EXPECT_EQ(outer->parent(), nullptr);
  EXPECT_EQ(inner->numChildren(), 0);
}

TEST(DisplayObjectContainerTest, AddingAChildOfAnotherParentMovesIt) {
  Sprite first, second;
  auto q = named("q");
  first.addChild(q);
  second.addChild(q);
  EXPECT_EQ(first.numChildren(), 0);
  EXPECT_EQ(q->parent(), &second);
  EXPECT_TRUE(second.contains(q.get()));
  EXPECT_FALSE(first.contains(q.get()));
}

TEST(DisplayObjectContainerTest, ContainsLooksDeep) {
  Sprite top;
  auto middle = std::make_shared<Sprite>();
  auto leaf = named("leaf");
  // addChild returns the child it added, so leaf goes into middle, not into top.
  top.addChild(middle)->addChild(leaf);
  EXPECT_TRUE(top.contains(leaf.get()));
  // An object counts as contained in itself.
  EXPECT_TRUE(top.contains(&top));
  EXPECT_FALSE(middle->contains(&top));
  EXPECT_EQ(leaf->base(), &top);
}

TEST(DisplayObjectContainerTest, SortIsStable) {
  Sprite s;
  const char* names[] = {"a", "b", "c", "d", "e"};
  double ys[] = {2, 1, 2, 0, 1};
  for (int i = 0; i < 5; ++i) {
    auto q = named(names[i]);
    q->setY(ys[i]);
    s.addChild(q);
  }
  s.sortChildren([](const DisplayObject& l, const DisplayObject& r) { return l.y() < r.y(); });
  // d has y 0, b and e have 1, a and c have 2. Equals keep the order they were added in, so b
  // stays before e and a before c.
  EXPECT_EQ(order(s), "dbeac");
}

TEST(DisplayObjectContainerTest, WalkByIndexSurvivesRemovalInHandlers) {
  Stage stage(100, 100);
  for (const char* n : {"a", "b", "c", "d"}) stage.addChild(named(n));
  // Each handler removes its object from the stage while the caller walks by index.
  std::vector<std::string> seen;
  for (int i = 0; i < stage.numChildren(); ++i) {
    DisplayObject* child = stage.getChildAt(i);
    child->addEventListener("ping", [&seen, child](Event&) {
      // The name is read before the removal, because the stage was given the only shared pointer
      // to the child and removing it may end its life.
      seen.push_back(child->name());
      child->removeFromParent();
    });
  }
  for (int i = 0; i < stage.numChildren();) {
    int before = stage.numChildren();
    stage.getChildAt(i)->dispatchEventWith("ping");
    // After a removal the next child has moved into index i, so the index goes on only when the
    // count is unchanged. Otherwise every second child would be skipped.
    if (stage.numChildren() == before) ++i;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(stage.numChildren(), 0);
}

TEST(DisplayObjectContainerTest, LifecycleEventsReachChildAndWholeSubtree) {
  Stage stage(100, 100);
  auto group = std::make_shared<Sprite>();
  group->setName("group");
  auto leaf = named("leaf");
  std::vector<std::string> log;
  recordLifecycle(*group, log);
  recordLifecycle(*leaf, log);

  group->addChild(leaf);
  // The group is not on a stage yet, so there is no addedToStage. The leaf's event may bubble to
  // the group, but the recorder drops it there.
  EXPECT_EQ(log, (std::vector<std::string>{"leaf:added"}));
  log.clear();

  stage.addChild(group);
  // Only the group has a new parent, so only it hears "added". Both are new to the stage and hear
  // that, the parent first.
  EXPECT_EQ(log,
            (std::vector<std::string>{"group:added", "group:addedToStage", "leaf:addedToStage"}));
  EXPECT_EQ(leaf->stage(), &stage);
  // The root is the object directly below the stage. Off the stage there is none, as the end of
  // this test shows.
  EXPECT_EQ(leaf->root(), group.get());
  log.clear();

  // Moving within the stage leaves and joins again.
  auto other = std::make_shared<Sprite>();
  stage.addChild(other);
  // The group still belongs to the stage here, so it is first removed completely and then added,
  // although it ends up on the same stage.
  other->addChild(group);
  EXPECT_EQ(log, (std::vector<std::string>{"group:removed", "group:removedFromStage",
                                           "leaf:removedFromStage", "group:added",
                                           "group:addedToStage", "leaf:addedToStage"}));
  log.clear();

  group->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"group:removed", "group:removedFromStage",
                                           "leaf:removedFromStage"}));
  EXPECT_EQ(leaf->stage(), nullptr);
  EXPECT_EQ(leaf->root(), nullptr);
}

TEST(DisplayObjectContainerTest, StageIsStillReachableWhenRemovedFromStageArrives) {
  Stage stage(100, 100);
  auto q = named("q");
  stage.addChild(q);
  Stage* seen = nullptr;
  // The stage is read inside the handler because the link is cleared once the removal is done.
  q->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { seen = q->stage(); });
  stage.removeChild(q.get());
  EXPECT_EQ(seen, &stage);
}

TEST(DisplayObjectContainerTest, DisposeDropsListenersOfTheSubtreeAndIsRepeatable) {
  auto group = std::make_shared<Sprite>();
  auto leaf = named("leaf");
  group->addChild(leaf);
  leaf->addEventListener("x", [](Event&) {});
  group->addEventListener("x", [](Event&) {});
  Sprite holder;
  holder.addChild(group);
  // The second argument asks for disposal, which reaches down to the leaf as well.
  holder.removeChild(group.get(), true);
  EXPECT_FALSE(leaf->hasEventListener("x"));
  EXPECT_FALSE(group->hasEventListener("x"));
  group->dispose();
  // Disposing drops listeners but does not empty the container: the leaf is still its child.
  EXPECT_EQ(group->numChildren(), 1);
}

TEST(DisplayObjectContainerTest, ChildrenOutlivingTheirContainerHaveNoParent) {
  auto leaf = named("leaf");
  {
    Sprite s;
    s.addChild(leaf);
  }
  // The leaf lives on through the pointer held here, so the dying container has to clear the
  // parent link or it would dangle.
  EXPECT_EQ(leaf->parent(), nullptr);
  EXPECT_EQ(leaf->stage(), nullptr);
}

TEST(DisplayObjectContainerTest, BroadcastReachesEveryObjectParentsFirst) {
  Sprite top;
  top.setName("top");
  auto mid = std::make_shared<Sprite>();
  mid->setName("mid");
  top.addChild(mid);
  mid->addChild(named("x"));
  top.addChild(named("y"));
  std::string seen;
  for (DisplayObject* o :
       {static_cast<DisplayObject*>(&top), static_cast<DisplayObject*>(mid.get()),
        mid->getChildAt(0), top.getChildAt(1)})
    o->addEventListener("b", [&seen, o](Event&) { seen += o->name(); });
  top.broadcastEventWith("b");
  // The walk goes depth first: x, inside mid, comes before y, which is mid's sibling.
  EXPECT_EQ(seen, "topmidxy");
}
