/*
 * Adds a selected flag to a button and keeps its group in step. Taps and code both go through
 * setSelected, which updates the look, sends the event and then informs the group. The group
 * pointer is written only by ToggleGroup, so joining and leaving go through its methods.
 */
#include "platform/ToggleButton.h"

#include "platform/ToggleGroup.h"

namespace platform {

ToggleButton::ToggleButton(Texture upState, std::string text, Texture downState)
    : Button(std::move(upState), std::move(text), std::move(downState)) {}

ToggleButton::~ToggleButton() {
  if (group_) group_->removeItem(this);
}

void ToggleButton::setSelected(bool selected) {
  if (selected == selected_) return;
  // The group moves its index before it deselects the old item, so this refusal does not block a
  // move to another item.
  if (!selected && group_ && group_->isSelectionRequired() && group_->selectedItem() == this)
    return;
  selected_ = selected;
  refreshLook();
  // A listener may destroy this button, so its members are read again only if the watch has not
  // expired.
  const auto life = watch();
  dispatchEventWith(Event::CHANGE);
  if (!life.expired() && group_) group_->itemChanged(this);
}

void ToggleButton::setSelectedUpState(Texture texture) {
  selectedUpState_ = std::move(texture);
  refreshLook();
}

void ToggleButton::setSelectedDownState(Texture texture) {
  selectedDownState_ = std::move(texture);
  refreshLook();
}

void ToggleButton::setToggleGroup(ToggleGroup* group) {
  if (group == group_) return;
  if (group_) group_->removeItem(this);
  if (group) group->addItem(this);
}

const Texture& ToggleButton::textureFor(State state) const {
  if (!selected_) return Button::textureFor(state);
  const Texture& own = state == State::Down ? selectedDownState_ : selectedUpState_;
  if (!own.isEmpty()) return own;
  return downState().isEmpty() ? upState() : downState();
}

void ToggleButton::onTap() {
  if (toggle_) setSelected(!selected_);
}

}  // namespace platform
