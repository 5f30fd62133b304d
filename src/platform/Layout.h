#pragma once

#include <vector>

#include "platform/Geometry.h"

namespace platform {

class DisplayObject;
class DisplayObjectContainer;

// Places the visible children of a container; invisible ones take no room. An item is placed
// by its bounds in the container, so a pivot or a scale does not shift it.
class Layout {
 public:
  enum class HorizontalAlign { Left, Center, Right };
  enum class VerticalAlign { Top, Middle, Bottom };

  virtual ~Layout() = default;

  // Places the items within a view of the given size (0: as large as the content needs) and
  // returns the size of the content, paddings included.
  virtual Point arrange(const std::vector<DisplayObject*>& items, double viewWidth,
                        double viewHeight) const = 0;

  // The visible children of a container, in order, without `except`.
  static std::vector<DisplayObject*> itemsOf(const DisplayObjectContainer& container,
                                             const DisplayObject* except = nullptr);

  // The space between neighbours.
  double gap() const { return gap_; }
  void setGap(double gap) { gap_ = gap; }
  double paddingTop() const { return paddingTop_; }
  double paddingRight() const { return paddingRight_; }
  double paddingBottom() const { return paddingBottom_; }
  double paddingLeft() const { return paddingLeft_; }
  void setPaddingTop(double padding) { paddingTop_ = padding; }
  void setPaddingRight(double padding) { paddingRight_ = padding; }
  void setPaddingBottom(double padding) { paddingBottom_ = padding; }
  void setPaddingLeft(double padding) { paddingLeft_ = padding; }
  void setPadding(double padding);
  HorizontalAlign horizontalAlign() const { return horizontalAlign_; }
  void setHorizontalAlign(HorizontalAlign align) { horizontalAlign_ = align; }
  VerticalAlign verticalAlign() const { return verticalAlign_; }
  void setVerticalAlign(VerticalAlign align) { verticalAlign_ = align; }

 protected:
  static Rectangle boundsOf(const DisplayObject& item);
  // Moves the item so that its bounds start at (x, y).
  static void place(DisplayObject& item, const Rectangle& bounds, double x, double y);
  // 0, 0.5 or 1: the share of the free room that goes before an item.
  double horizontalShare() const;
  double verticalShare() const;

 private:
  double gap_ = 0;
  double paddingTop_ = 0;
  double paddingRight_ = 0;
  double paddingBottom_ = 0;
  double paddingLeft_ = 0;
  HorizontalAlign horizontalAlign_ = HorizontalAlign::Left;
  VerticalAlign verticalAlign_ = VerticalAlign::Top;
};

}  // namespace platform
