#pragma once

#include <string>

#include "platform/PressTracker.h"
#include "platform/Sprite.h"

namespace platform {

class TouchEvent;

// One tappable piece of a link on a page: its words on one line, or its picture. A completed
// tap sends a bubbling Event::TRIGGERED; a touch that scrolls the page is no tap. Pressed, the
// piece dims.
class PageLink : public Sprite {
 public:
  static constexpr double DragDistance = 20;
  static constexpr double PressedAlpha = 0.6;

  // `href` as the page writes it.
  explicit PageLink(std::string href);

  const std::string& href() const { return href_; }
  const char* typeName() const override { return "PageLink"; }

 private:
  enum class State { Up, Over, Down };

  void onTouch(TouchEvent& event);
  void setState(State state);

  std::string href_;
  State state_ = State::Up;
  PressTracker press_{DragDistance};
};

}  // namespace platform
