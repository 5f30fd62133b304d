#pragma once

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/DisplayObject.h"

namespace platform {

// A display object with children, drawn in order (the last on top) and hit-tested front to
// back. The container holds its children; adding a child that has another parent moves it.
class DisplayObjectContainer : public DisplayObject {
 public:
  ~DisplayObjectContainer() override;

  // Returns the child, or null (with a log line) when it cannot be added: null, the container
  // itself or one of its ancestors.
  template <class T>
  T* addChild(std::shared_ptr<T> child) {
    return static_cast<T*>(addChildAt(std::move(child), numChildren()));
  }
  // An index out of 0..numChildren() is clamped, with a log line.
  DisplayObject* addChildAt(std::shared_ptr<DisplayObject> child, int index);
  // Null when `child` is not a child of this container.
  std::shared_ptr<DisplayObject> removeChild(DisplayObject* child, bool dispose = false);
  // Null when the index is out of range.
  std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
  // Removes children begin..end, both included; end -1 means the last child.
  void removeChildren(int begin = 0, int end = -1, bool dispose = false);

  // A negative index counts from the end; null when out of range.
  DisplayObject* getChildAt(int index) const;
  std::shared_ptr<DisplayObject> getChildPtrAt(int index) const;
  DisplayObject* getChildByName(std::string_view name) const;
  // -1 when `child` is not a child of this container.
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(DisplayObject* child, int index);
  void swapChildren(DisplayObject* a, DisplayObject* b);
  void swapChildrenAt(int a, int b);
  int numChildren() const { return static_cast<int>(children_.size()); }
  // Whether `object` is this container or lies anywhere below it.
  bool contains(const DisplayObject* object) const;
  // Stable sort by a "less than" predicate on two display objects.
  template <class Less>
  void sortChildren(Less less) {
    std::stable_sort(children_.begin(), children_.end(),
                     [&](const auto& a, const auto& b) { return less(*a, *b); });
  }

  // Dispatches the event to this container and every object below it, parents first. The set
  // of receivers is fixed before the first listener runs.
  void broadcastEvent(Event& event);
  void broadcastEventWith(const std::string& type);

  DisplayObject* hitTest(Point local) override;
  void render(Painter& painter) const override;
  void dispose() override;
  void drawTree(std::string& out, int depth = 0) const override;
  const char* typeName() const override { return "DisplayObjectContainer"; }

 protected:
  Rectangle boundsIn(const Matrix& toTarget) const override;
  void collectDescendants(std::vector<std::shared_ptr<DisplayObject>>& out) const override;

 private:
  void joinStage(const std::shared_ptr<DisplayObject>& child);
  void leaveStage(const std::shared_ptr<DisplayObject>& child);
  int clampIndex(int index, int size, const char* what) const;

  std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace platform
