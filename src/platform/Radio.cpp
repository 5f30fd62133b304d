/*
 * A tap sets the selection instead of flipping it, and does nothing unless the button is a toggle.
 */
#include "platform/Radio.h"

namespace platform {

Radio::Radio(Texture upState, std::string text, Texture downState)
    : ToggleButton(std::move(upState), std::move(text), std::move(downState)) {}

void Radio::onTap() {
  if (isToggle()) setSelected(true);
}

}  // namespace platform
