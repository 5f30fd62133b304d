/*
 * Lays the children out again whenever its own listeners report a direct child coming or going, or
 * a setter changes the layout or view.
 */
#include "platform/LayoutGroup.h"

namespace platform {

LayoutGroup::LayoutGroup() {
  addEventListener(
      Event::ADDED, [this](Event& e) { onChildEvent(e, false); }, this);
  addEventListener(
      Event::REMOVED, [this](Event& e) { onChildEvent(e, true); }, this);
}

void LayoutGroup::setLayout(std::shared_ptr<Layout> layout) {
  layout_ = std::move(layout);
  validate();
}

void LayoutGroup::setViewSize(double width, double height) {
  viewWidth_ = width;
  viewHeight_ = height;
  validate();
}

void LayoutGroup::onChildEvent(Event& event, bool leaving) {
  auto* child = dynamic_cast<DisplayObject*>(event.target());
  // The parent test passes over events from deeper descendants. A leaving child still has this
  // parent here, so it is excluded by hand.
  if (child && child->parent() == this) arrange(leaving ? child : nullptr);
}

void LayoutGroup::arrange(const DisplayObject* leaving) {
  if (layout_)
    contentSize_ = layout_->arrange(Layout::itemsOf(*this, leaving), viewWidth_, viewHeight_);
}

}  // namespace platform
