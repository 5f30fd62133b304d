#pragma once

#include "platform/LinearLayout.h"

namespace platform {

// Items left to right, `gap` apart.
class HorizontalLayout : public LinearLayout {
 public:
  HorizontalLayout() : LinearLayout(Axis::Horizontal) {}
};

}  // namespace platform
