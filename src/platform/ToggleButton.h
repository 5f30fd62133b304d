#pragma once

#include "platform/Button.h"

namespace platform {

class ToggleGroup;

// A button that keeps a selected state, flipped by each tap while it is a toggle. It sends
// Event::CHANGE whenever the state changes, by a tap or by code; a tap changes it before
// TRIGGERED is sent. Selected, it shows its selected textures (the down texture when it has
// none of its own).
class ToggleButton : public Button {
 public:
  explicit ToggleButton(Texture upState, std::string text = "", Texture downState = {});
  ~ToggleButton() override;

  bool isSelected() const { return selected_; }
  // Deselecting the selected item of a group that requires a selection is refused.
  void setSelected(bool selected);
  // When false, taps leave the selected state alone.
  bool isToggle() const { return toggle_; }
  void setIsToggle(bool toggle) { toggle_ = toggle; }

  const Texture& selectedUpState() const { return selectedUpState_; }
  const Texture& selectedDownState() const { return selectedDownState_; }
  void setSelectedUpState(Texture texture);
  void setSelectedDownState(Texture texture);

  ToggleGroup* toggleGroup() const { return group_; }
  // Leaves the old group and joins the new one (null: none).
  void setToggleGroup(ToggleGroup* group);

  const char* typeName() const override { return "ToggleButton"; }

 protected:
  const Texture& textureFor(State state) const override;
  void onTap() override;

 private:
  friend class ToggleGroup;

  bool selected_ = false;
  bool toggle_ = true;
  Texture selectedUpState_;
  Texture selectedDownState_;
  ToggleGroup* group_ = nullptr;
};

}  // namespace platform
