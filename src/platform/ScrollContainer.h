#pragma once

#include "platform/Sprite.h"

namespace platform {

// A view port onto content larger than itself, as the map and the menu's demo map use it. It
// keeps the view size, the deceleration of a throw and whether each axis may be dragged; the
// content is moved by whoever scrolls it.
class ScrollContainer : public Sprite {
 public:
  // Auto scrolls when the content is larger than the view; On always, Off never.
  enum class ScrollPolicy { Auto, On, Off };

  ScrollContainer(double viewWidth, double viewHeight)
      : viewWidth_(viewWidth), viewHeight_(viewHeight) {}

  double viewWidth() const { return viewWidth_; }
  double viewHeight() const { return viewHeight_; }
  void setViewSize(double width, double height) {
    viewWidth_ = width;
    viewHeight_ = height;
  }

  // The share of its speed a throw keeps per millisecond.
  double decelerationRate() const { return decelerationRate_; }
  void setDecelerationRate(double rate) { decelerationRate_ = rate; }

  ScrollPolicy horizontalScrollPolicy() const { return horizontal_; }
  ScrollPolicy verticalScrollPolicy() const { return vertical_; }
  void setHorizontalScrollPolicy(ScrollPolicy policy) { horizontal_ = policy; }
  void setVerticalScrollPolicy(ScrollPolicy policy) { vertical_ = policy; }

  const char* typeName() const override { return "ScrollContainer"; }

 private:
  double viewWidth_;
  double viewHeight_;
  double decelerationRate_ = 0.998;
  ScrollPolicy horizontal_ = ScrollPolicy::Auto;
  ScrollPolicy vertical_ = ScrollPolicy::Auto;
};

}  // namespace platform
