#pragma once

#include <vector>

#include "platform/EventDispatcher.h"

namespace platform {

class ToggleButton;

// Keeps at most one of its toggle buttons selected and sends Event::CHANGE when the selection
// moves. While a selection is required (the default) the first item added is selected and the
// selected item cannot be deselected. Items and group may be destroyed in any order.
class ToggleGroup : public EventDispatcher {
 public:
  ToggleGroup() = default;
  ~ToggleGroup() override;

  void addItem(ToggleButton* item);
  void removeItem(ToggleButton* item);
  void removeAllItems();
  int numItems() const { return static_cast<int>(items_.size()); }
  // Null when out of range.
  ToggleButton* getItemAt(int index) const;
  // -1 when not an item.
  int getItemIndex(const ToggleButton* item) const;

  // -1 when nothing is selected.
  int selectedIndex() const { return selectedIndex_; }
  // An index out of range selects nothing, unless a selection is required.
  void setSelectedIndex(int index);
  ToggleButton* selectedItem() const { return getItemAt(selectedIndex_); }
  void setSelectedItem(ToggleButton* item) { setSelectedIndex(getItemIndex(item)); }

  bool isSelectionRequired() const { return selectionRequired_; }
  void setIsSelectionRequired(bool required);

 private:
  friend class ToggleButton;

  // An item's selected state changed.
  void itemChanged(ToggleButton* item);
  void select(int index);

  std::vector<ToggleButton*> items_;
  int selectedIndex_ = -1;
  bool selectionRequired_ = true;
  bool changing_ = false;
};

}  // namespace platform
