/*
 * Supplies what the concrete layouts share: collecting the items, measuring them, moving them and
 * turning an alignment into a fraction of the free room.
 */
#include "platform/Layout.h"

#include "platform/DisplayObjectContainer.h"

namespace platform {

std::vector<DisplayObject*> Layout::itemsOf(const DisplayObjectContainer& container,
                                            const DisplayObject* except) {
  std::vector<DisplayObject*> items;
  for (int i = 0; i < container.numChildren(); ++i) {
    DisplayObject* child = container.getChildAt(i);
    if (child != except && child->visible()) items.push_back(child);
  }
  return items;
}

void Layout::setPadding(double padding) {
  paddingTop_ = paddingRight_ = paddingBottom_ = paddingLeft_ = padding;
}

// Measured in the parent's coordinates, the same space as the item's x and y, which lets place()
// mix the two.
Rectangle Layout::boundsOf(const DisplayObject& item) {
  return item.getBounds(item.parent());
}

void Layout::place(DisplayObject& item, const Rectangle& bounds, double x, double y) {
  // Moves by the distance between the bounds and the target, keeping the item's offset from its
  // own bounds: x 10 with bounds at 4 and target 20 becomes 26.
  item.setPosition(item.x() + x - bounds.x, item.y() + y - bounds.y);
}

double Layout::horizontalShare() const {
  return horizontalAlign_ == HorizontalAlign::Left     ? 0
         : horizontalAlign_ == HorizontalAlign::Center ? 0.5
                                                       : 1;
}

double Layout::verticalShare() const {
  return verticalAlign_ == VerticalAlign::Top      ? 0
         : verticalAlign_ == VerticalAlign::Middle ? 0.5
                                                   : 1;
}

}  // namespace platform
