/*
 * Feeds touch events to the press tracker, which picks the state to show through setState; only
 * when it reports a tap does the link dispatch its trigger event.
 */
#include "platform/PageLink.h"

#include <utility>

#include "platform/TouchEvent.h"

namespace platform {

PageLink::PageLink(std::string href) : href_(std::move(href)) {
  addEventListener(
      TouchEvent::TOUCH, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); }, this);
}

void PageLink::onTouch(TouchEvent& event) {
  if (!press_.apply(event, *this, state_, [this](State state) { setState(state); })) return;
  dispatchEventWith(Event::TRIGGERED, true);
}

void PageLink::setState(State state) {
  state_ = state;
  setAlpha(state == State::Down ? PressedAlpha : 1);
}

}  // namespace platform
