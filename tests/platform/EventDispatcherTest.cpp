/*
 * Pins down which listeners run, in what order, and what happens when the listeners change in the
 * middle of a dispatch. Node supplies the parent link that bubbling follows; the other tests need
 * only a plain dispatcher. Listeners record their calls in locals captured by reference, which are
 * checked as soon as dispatchEventWith returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EventDispatcher.h"

using platform::Event;
using platform::EventDispatcher;

namespace {

// A dispatcher with a parent, standing in for a display object.
class Node : public EventDispatcher {
 public:
  explicit Node(Node* parent = nullptr) : parent_(parent) {}
  EventDispatcher* bubbleParent() const override { return parent_; }

 private:
  // Not owned. The test declares root, middle and leaf in that order, so each parent outlives its
  // child.
  Node* parent_;
};

}  // namespace

TEST(EventDispatcherTest, BubblesFromTargetToRootAndStopsOnRequest) {
  Node root, middle(&root), leaf(&middle);
  std::vector<std::string> seen;
  root.addEventListener("ping", [&](Event& e) { seen.push_back("root"); });
  middle.addEventListener("ping", [&](Event& e) {
    seen.push_back("middle");
    // The target stays the leaf all the way up, while the current target is the node whose
    // listener is running.
    EXPECT_EQ(e.target(), &leaf);
    EXPECT_EQ(e.currentTarget(), &middle);
  });
  leaf.addEventListener("ping", [&](Event& e) { seen.push_back("leaf"); });

  leaf.dispatchEventWith("ping", true);
  EXPECT_EQ(seen, (std::vector<std::string>{"leaf", "middle", "root"}));

  seen.clear();
  leaf.dispatchEventWith("ping", false);
  EXPECT_EQ(seen, (std::vector<std::string>{"leaf"}));

  seen.clear();
  // Added after the recording listener, so "middle" is still seen and only root is cut off.
  middle.addEventListener("ping", [&](Event& e) { e.stopPropagation(); });
  leaf.dispatchEventWith("ping", true);
  EXPECT_EQ(seen, (std::vector<std::string>{"leaf", "middle"}));
  EXPECT_TRUE(leaf.willTrigger("ping"));
  EXPECT_FALSE(leaf.willTrigger("pong"));
}

TEST(EventDispatcherTest, ListenerRemovedDuringDispatchDoesNotRun) {
  EventDispatcher d;
  int first = 0, second = 0;
  platform::ListenerId secondId = 0;
  // The listener captures firstId by reference and reads it only during a dispatch, when
  // addEventListener has long assigned it.
  platform::ListenerId firstId = d.addEventListener("x", [&](Event&) {
    ++first;
    d.removeEventListener("x", firstId);
    d.removeEventListener("x", secondId);
  });
  secondId = d.addEventListener("x", [&](Event&) { ++second; });
  d.dispatchEventWith("x");
  d.dispatchEventWith("x");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(EventDispatcherTest, ListenerAddedDuringDispatchWaitsForTheNextOne) {
  EventDispatcher d;
  int late = 0;
  // Each dispatch adds one more listener. The second runs only the one added by the first, so late
  // is 1 and not 2.
  d.addEventListener("x", [&](Event&) { d.addEventListener("x", [&](Event&) { ++late; }); });
  d.dispatchEventWith("x");
  EXPECT_EQ(late, 0);
  d.dispatchEventWith("x");
  EXPECT_EQ(late, 1);
}

TEST(EventDispatcherTest, RemovesByOwnerAndSurvivesItsOwnDestruction) {
  auto* d = new EventDispatcher;
  int owned = 0, other = 0;
  // Only the address matters, as the mark of ownership for listeners of different event types.
  int key = 0;
  d->addEventListener(
      "a", [&](Event&) { ++owned; }, &key);
  d->addEventListener(
      "b", [&](Event&) { ++owned; }, &key);
  d->addEventListener("a", [&](Event&) { ++other; });
  d->removeEventListenersOf(&key);
  d->dispatchEventWith("a");
  d->dispatchEventWith("b");
  EXPECT_EQ(owned, 0);
  EXPECT_EQ(other, 1);

  int after = 0;
  // After the delete neither this listener nor the dispatch may touch d again, so the second
  // listener has to be skipped.
  d->addEventListener("die", [&](Event&) { delete d; });
  d->addEventListener("die", [&](Event&) { ++after; });
  d->dispatchEventWith("die");
  EXPECT_EQ(after, 0);
}
