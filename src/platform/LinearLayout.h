#pragma once

#include "platform/Layout.h"

namespace platform {

// Items one after another along one axis, `gap` apart, aligned across it within the view (or
// the widest item); when the items leave room along the axis, the whole row is aligned too.
class LinearLayout : public Layout {
 public:
  enum class Axis { Horizontal, Vertical };

  explicit LinearLayout(Axis axis) : axis_(axis) {}

  Point arrange(const std::vector<DisplayObject*>& items, double viewWidth,
                double viewHeight) const override;

 private:
  Axis axis_;
};

}  // namespace platform
