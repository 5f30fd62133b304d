/*
 * Keeps a list of buttons it does not own and the index of the selected one. New selections go
 * through select, which pushes the state to every item, while a button changed from outside
 * reports back through itemChanged. Each item's back pointer is set and cleared here, and both
 * destructors undo the link.
 */
#include "platform/ToggleGroup.h"

#include <algorithm>

#include "platform/ToggleButton.h"

namespace platform {

ToggleGroup::~ToggleGroup() {
  for (ToggleButton* item : items_) item->group_ = nullptr;
}

void ToggleGroup::addItem(ToggleButton* item) {
  if (!item || getItemIndex(item) >= 0) return;
  // A button belongs to one group at a time, so the old group lets go first.
  if (item->group_) item->group_->removeItem(item);
  items_.push_back(item);
  item->group_ = this;
  const int index = numItems() - 1;
  if (item->isSelected() || (selectionRequired_ && selectedIndex_ < 0)) select(index);
}

void ToggleGroup::removeItem(ToggleButton* item) {
  const int index = getItemIndex(item);
  if (index < 0) return;
  items_.erase(items_.begin() + index);
  item->group_ = nullptr;
  // Removing a later item leaves the index right, and with nothing selected the index is -1, so
  // every removal ends here. Removing item 0 while item 2 is selected moves the index to 1.
  if (index > selectedIndex_) return;
  if (index < selectedIndex_) {
    --selectedIndex_;
    return;
  }
  selectedIndex_ = -1;
  if (selectionRequired_ && !items_.empty())
    select(0);
  else
    dispatchEventWith(Event::CHANGE);
}

void ToggleGroup::removeAllItems() {
  for (ToggleButton* item : items_) item->group_ = nullptr;
  items_.clear();
  if (selectedIndex_ < 0) return;
  selectedIndex_ = -1;
  dispatchEventWith(Event::CHANGE);
}

ToggleButton* ToggleGroup::getItemAt(int index) const {
  return index >= 0 && index < numItems() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

int ToggleGroup::getItemIndex(const ToggleButton* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void ToggleGroup::setSelectedIndex(int index) {
  if (index < 0 || index >= numItems()) {
    if (selectionRequired_ && !items_.empty()) return;
    index = -1;
  }
  if (index != selectedIndex_) select(index);
}

void ToggleGroup::setIsSelectionRequired(bool required) {
  selectionRequired_ = required;
  if (required && selectedIndex_ < 0 && !items_.empty()) select(0);
}

void ToggleGroup::itemChanged(ToggleButton* item) {
  // While select runs, each item it flips calls back here; those calls must not start another
  // selection.
  if (changing_) return;
  const int index = getItemIndex(item);
  if (item->isSelected() && index != selectedIndex_)
    select(index);
  else if (!item->isSelected() && index == selectedIndex_)
    select(-1);
}

// Selects the item at `index` (or none), deselects the others and tells the listeners.
void ToggleGroup::select(int index) {
  changing_ = true;
  // The index must change before the loop, or the old item would refuse to be deselected when a
  // selection is required.
  selectedIndex_ = index;
  // Listeners of an item may add or remove items, which would invalidate a walk over items_
  // itself.
  const std::vector<ToggleButton*> items = items_;
  for (std::size_t i = 0; i < items.size(); ++i)
    items[i]->setSelected(static_cast<int>(i) == index);
  // Cleared before the event, so that a listener's own change to an item is acted on.
  changing_ = false;
  dispatchEventWith(Event::CHANGE);
}

}  // namespace platform
