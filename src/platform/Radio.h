#pragma once

#include "platform/ToggleButton.h"

namespace platform {

// A toggle button that a tap only selects: a selected radio stays selected until another one
// of its group is chosen. Its four looks are the up, down, selected-up and selected-down
// textures.
class Radio : public ToggleButton {
 public:
  explicit Radio(Texture upState, std::string text = "", Texture downState = {});

  const char* typeName() const override { return "Radio"; }

 protected:
  void onTap() override;
};

}  // namespace platform
