#pragma once

#include <optional>

#include "platform/Geometry.h"

namespace platform {

class DisplayObject;
class Touch;
class TouchEvent;

// The press logic of a tappable object: a touch that began on it is a tap when it ends within
// the press area, the owner's stage bounds at the start grown by the drag distance. Dragged out
// of that area the owner lets go; dragged back in it is pressed again. A touch with which a
// scroll container around the owner scrolls is no tap. The owner keeps its own look.
class PressTracker {
 public:
  // The owner's look as the tracker sees it; any look that is neither up nor down counts as over.
  enum class Look { Up, Over, Down };
  // What a touch step asks of the owner. Tapped: show Up, then act on the tap.
  enum class Step { Stay, Up, Over, Down, Tapped };

  explicit PressTracker(double dragDistance) : dragDistance_(dragDistance) {}

  Step step(const TouchEvent& event, const DisplayObject& owner, Look current);

  // One touch step for an owner whose state enum has Up, Over and Down: `setState` shows the
  // look the step asks for; true when the step was a tap, after Up is shown.
  template <typename State, typename SetState>
  bool apply(const TouchEvent& event, const DisplayObject& owner, State current,
             SetState setState) {
    const Look look = current == State::Down ? Look::Down
                      : current == State::Up ? Look::Up
                                             : Look::Over;
    switch (step(event, owner, look)) {
      case Step::Stay:
        return false;
      case Step::Up:
        setState(State::Up);
        return false;
      case Step::Over:
        setState(State::Over);
        return false;
      case Step::Down:
        setState(State::Down);
        return false;
      case Step::Tapped:
        setState(State::Up);
        return true;
    }
    return false;
  }

 private:
  Step moved(const Touch& touch, const DisplayObject& owner, Look current) const;
  Step ended(const Touch& touch, const DisplayObject& owner, Look current) const;
  bool insidePressArea(const Touch& touch) const;
  static bool scrolledAway(const DisplayObject& owner);

  double dragDistance_;
  std::optional<Rectangle> pressArea_;
};

}  // namespace platform
