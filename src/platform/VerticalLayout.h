#pragma once

#include "platform/LinearLayout.h"

namespace platform {

// Items top to bottom, `gap` apart.
class VerticalLayout : public LinearLayout {
 public:
  VerticalLayout() : LinearLayout(Axis::Vertical) {}
};

}  // namespace platform
