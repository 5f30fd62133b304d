#pragma once

#include "platform/ToggleButton.h"

namespace platform {

// A tick box: each tap flips it; it belongs to no group.
class Check : public ToggleButton {
 public:
  using ToggleButton::ToggleButton;

  const char* typeName() const override { return "Check"; }
};

}  // namespace platform
