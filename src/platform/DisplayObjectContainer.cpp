/*
 * Owns an ordered list of children and keeps it, their parent pointers and their stage membership
 * in step. Adding and removing send events whose handlers may change the tree again, so the code
 * holds shared pointers and checks the parent anew after each dispatch. An added child is linked
 * first and then told; a removed one is told while still linked, so its events can bubble through
 * the old parents. Drawing walks the list forwards and hit testing backwards, so the child drawn
 * last is hit first.
 */
#include "platform/DisplayObjectContainer.h"

#include "platform/Log.h"
#include "platform/Stage.h"

namespace platform {

DisplayObjectContainer::~DisplayObjectContainer() {
  // Children held elsewhere outlive the container; they must not point back at it.
  for (auto& child : children_) child->parent_ = nullptr;
}

// `size` is itself allowed: addChildAt() passes the child count, where an insertion appends, and
// setChildIndex() passes the last valid index.
int DisplayObjectContainer::clampIndex(int index, int size, const char* what) const {
  if (index >= 0 && index <= size) return index;
  Log::warning(std::string(what) + ": index " + std::to_string(index) + " out of 0.." +
               std::to_string(size) + " in \"" + name() + "\"");
  return std::clamp(index, 0, size);
}

DisplayObject* DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
  if (!child) {
    Log::error("addChild: no child given to \"" + name() + "\"");
    return nullptr;
  }
  // Adding an ancestor would close a loop in the parent chain, and the walks up to the stage would
  // never end.
  for (const DisplayObject* ancestor = this; ancestor; ancestor = ancestor->parent_)
    if (ancestor == child.get()) {
      Log::error("addChild: \"" + child->name() + "\" cannot become a child of itself");
      return nullptr;
    }
  if (child->parent_ == this) {
    // A child already here is just reordered, without events. It fills one of the slots, so the
    // end is one lower: addChild() on a container of 3 passes 3, which becomes 2 without a
    // warning.
    setChildIndex(child.get(), std::min(index, numChildren() - 1));
    return child.get();
  }
  index = clampIndex(index, numChildren(), "addChildAt");
  child->removeFromParent();
  // The old parent's handlers may have changed this container.
  index = std::min(index, numChildren());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  child->dispatchEventWith(Event::ADDED, true);
  // A handler of ADDED may have taken the child away again; then it must not be announced on this
  // stage.
  if (child->parent_ == this && stage()) joinStage(child);
  return child.get();
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child,
                                                                   bool dispose) {
  int index = getChildIndex(child);
  return index < 0 ? nullptr : removeChildAt(index, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
  if (index < 0 || index >= numChildren()) return nullptr;
  // This reference keeps the child alive through the handlers and after it leaves the list.
  std::shared_ptr<DisplayObject> child = children_[index];
  child->dispatchEventWith(Event::REMOVED, true);
  if (child->parent_ == this && stage()) leaveStage(child);
  // A handler may have moved the child elsewhere already.
  if (child->parent_ == this) {
    // Erased by pointer, not by index, because the handlers may have shifted the list.
    std::erase(children_, child);
    child->parent_ = nullptr;
  }
  if (dispose) child->dispose();
  return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
  begin = std::max(begin, 0);
  if (end < 0 || end >= numChildren()) end = numChildren() - 1;
  // Each removal closes the gap, so the same index is removed again and `i` just counts the
  // rounds: 1..2 removes index 1 twice. The second test ends the loop if handlers have emptied the
  // range meanwhile.
  for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
  // No shared copy: the layer walks call this for every child on every tick.
  if (index < 0) index += numChildren();
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index].get();
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildPtrAt(int index) const {
  if (index < 0) index += numChildren();
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index];
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name() == name) return child.get();
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i)
    if (children_[i].get() == child) return i;
  return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
  int old = getChildIndex(child);
  if (old < 0) {
    Log::warning("setChildIndex: not a child of \"" + name() + "\"");
    return;
  }
  // The index is the child's final place, counted after it has been taken out: in A B C, moving A
  // to 2 gives B C A.
  index = clampIndex(index, numChildren() - 1, "setChildIndex");
  std::shared_ptr<DisplayObject> moved = std::move(children_[old]);
  children_.erase(children_.begin() + old);
  children_.insert(children_.begin() + index, std::move(moved));
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
  int ia = getChildIndex(a), ib = getChildIndex(b);
  if (ia < 0 || ib < 0) {
    Log::warning("swapChildren: not a child of \"" + name() + "\"");
    return;
  }
  swapChildrenAt(ia, ib);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
  if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) {
    Log::warning("swapChildrenAt: index out of range in \"" + name() + "\"");
    return;
  }
  std::swap(children_[a], children_[b]);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
  for (; object; object = object->parent_)
    if (object == this) return true;
  return false;
}

// Each child is followed by its own subtree before the next sibling. The shared pointers keep the
// objects alive while the caller runs listeners on them.
void DisplayObjectContainer::collectDescendants(
    std::vector<std::shared_ptr<DisplayObject>>& out) const {
  for (const auto& child : children_) {
    out.push_back(child);
    child->collectDescendants(out);
  }
}

void DisplayObjectContainer::broadcastEvent(Event& event) {
  std::vector<std::shared_ptr<DisplayObject>> receivers;
  collectDescendants(receivers);
  dispatchEvent(event);
  for (auto& receiver : receivers) receiver->dispatchEvent(event);
}

void DisplayObjectContainer::broadcastEventWith(const std::string& type) {
  Event event(type);
  broadcastEvent(event);
}

// Registers objects that got their enter-frame listeners off stage, where listenerAdded() could
// not do it. A listener added during ADDED_TO_STAGE needs no further pass: the stage can be
// reached by then and the object registers itself.
void DisplayObjectContainer::joinStage(const std::shared_ptr<DisplayObject>& child) {
  Stage* s = stage();
  std::vector<std::shared_ptr<DisplayObject>> subtree{child};
  child->collectDescendants(subtree);
  for (auto& object : subtree)
    if (!object->enterFrameStage_ && object->hasEventListener(Event::ENTER_FRAME))
      s->registerEnterFrame(object.get());
  Event event(Event::ADDED_TO_STAGE);
  for (auto& object : subtree) object->dispatchEvent(event);
}

// Sends the events before unregistering, while the stage is still reachable. An enter-frame
// listener added by one of these handlers registers its object again, and the second loop takes
// that out too.
void DisplayObjectContainer::leaveStage(const std::shared_ptr<DisplayObject>& child) {
  std::vector<std::shared_ptr<DisplayObject>> subtree{child};
  child->collectDescendants(subtree);
  Event event(Event::REMOVED_FROM_STAGE);
  for (auto& object : subtree) object->dispatchEvent(event);
  for (auto& object : subtree)
    if (object->enterFrameStage_) object->enterFrameStage_->unregisterEnterFrame(object.get());
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
  if (!acceptsHitAt(local)) return nullptr;
  // From the topmost child down, the first hit wins. The container never returns itself, so gaps
  // between children hit nothing.
  for (int i = numChildren() - 1; i >= 0; --i) {
    DisplayObject& child = *children_[i];
    // Spares the matrix inversion for children that could not be hit anyway.
    if (!child.visible_ || !child.touchable_) continue;
    Point inChild = child.transformationMatrix().inverted().transform(local);
    if (DisplayObject* hit = child.hitTest(inChild)) return hit;
  }
  return nullptr;
}

void DisplayObjectContainer::render(Painter& painter) const {
  for (const auto& pointer : children_) {
    const DisplayObject& child = *pointer;
    // Children that would leave no mark are skipped: fully transparent ones and those squeezed to
    // nothing on an axis.
    if (!child.visible_ || child.alpha_ <= 0 || child.scaleX_ == 0 || child.scaleY_ == 0) continue;
    painter.drawObject(child);
  }
}

void DisplayObjectContainer::dispose() {
  // Works on a copy because disposal may run code that changes children_. The children go before
  // the container and stay in its list.
  std::vector<std::shared_ptr<DisplayObject>> children = children_;
  for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->dispose();
  DisplayObject::dispose();
}

void DisplayObjectContainer::drawTree(std::string& out, int depth) const {
  DisplayObject::drawTree(out, depth);
  for (const auto& child : children_) child->drawTree(out, depth + 1);
}

Rectangle DisplayObjectContainer::boundsIn(const Matrix& toTarget) const {
  // An empty container still has a place, so it gives a rectangle of no size at its origin.
  // Without this the infinities below would end up in the result.
  if (children_.empty()) {
    Point origin = toTarget.transform(0, 0);
    return {origin.x, origin.y, 0, 0};
  }
  double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
  for (const auto& child : children_) {
    // Each child is measured straight in the target space. Uniting the boxes in the container's
    // own space and transforming the union could give a larger box than needed under rotation.
    Rectangle box = child->boundsIn(child->transformationMatrix().concatenated(toTarget));
    l = std::min(l, box.x);
    t = std::min(t, box.y);
    r = std::max(r, box.right());
    b = std::max(b, box.bottom());
  }
  Rectangle united{l, t, r - l, b - t};
  if (!clipRect()) return united;
  return united.intersection(toTarget.transform(*clipRect()));
}

}  // namespace platform
