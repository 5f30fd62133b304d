/*
 * Sorts SDL events by type and hands them to translators, which either dispatch an event on the
 * stage at once or queue a touch for the touch processor. Two pieces of state link one call to the
 * next: whether the left button is down, which decides if mouse motion is a drag or a hover, and
 * the map from SDL's device and finger pair to a touch id. Events therefore have to come in SDL's
 * order, and a mouse release or finger event whose press was not recorded is dropped.
 */
#include "platform/SdlInput.h"

#include <SDL.h>

#include "platform/KeyCodes.h"
#include "platform/KeyboardEvent.h"
#include "platform/Stage.h"
#include "platform/TextInputEvent.h"
#include "platform/TouchProcessor.h"
#include "platform/WheelEvent.h"

namespace platform {

// True means that the kind of event belongs here, even when its translator then drops it, as with
// a right click.
bool SdlInput::handle(const SDL_Event& event, int windowWidth, int windowHeight) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(event);
      return true;
    case SDL_TEXTINPUT: {
      TextInputEvent text(event.text.text);
      stage_.dispatchEvent(text);
      return true;
    }
    case SDL_MOUSEMOTION:
      mouseMotion(event);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouseButton(event);
      return true;
    case SDL_MOUSEWHEEL:
      wheel(event);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(event, windowWidth, windowHeight);
      return true;
    default:
      return false;
  }
}

void SdlInput::mouseLeft() {
  // A hover outside the stage hits nothing, which ends the hover of the object under it.
  if (!mouseDown_) touches_.enqueue(MOUSE_TOUCH_ID, TouchPhase::Hover, -1, -1);
}

void SdlInput::key(const SDL_Event& event) {
  const SDL_Keysym& sym = event.key.keysym;
  const bool shift = sym.mod & KMOD_SHIFT, ctrl = sym.mod & KMOD_CTRL, alt = sym.mod & KMOD_ALT;
  // The touch processor gets the modifiers before listeners hear of the key, on releases as well
  // as presses.
  touches_.setShiftDown(shift);
  touches_.setCtrlDown(ctrl);
  KeyboardEvent keyEvent(
      event.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP,
      KeyCodes::charCode(sym.sym, shift), KeyCodes::fromSdl(sym.sym, sym.scancode), ctrl, alt,
      shift);
  stage_.dispatchEvent(keyEvent);
}

void SdlInput::mouseMotion(const SDL_Event& event) {
  if (event.motion.which == SDL_TOUCH_MOUSEID) return;
  touches_.enqueue(MOUSE_TOUCH_ID, mouseDown_ ? TouchPhase::Moved : TouchPhase::Hover,
                   event.motion.x, event.motion.y);
}

void SdlInput::mouseButton(const SDL_Event& event) {
  if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  // A repeated press or an unmatched release changes nothing, so Began and Ended strictly
  // alternate for the mouse.
  if (down == mouseDown_) return;
  mouseDown_ = down;
  touches_.enqueue(MOUSE_TOUCH_ID, down ? TouchPhase::Began : TouchPhase::Ended, event.button.x,
                   event.button.y);
}

void SdlInput::wheel(const SDL_Event& event) {
  const SDL_MouseWheelEvent& w = event.wheel;
  if (w.which == SDL_TOUCH_MOUSEID) return;
  // A flipped wheel (natural scrolling) reports the turn of the fingers, not of the page.
  const double sign = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
  const Point at{double(w.mouseX), double(w.mouseY)};
  DisplayObject* target = stage_.hitTest(at);
  if (!target) return;
  WheelEvent turn(at, sign * w.preciseX, sign * w.preciseY);
  target->dispatchEvent(turn);
}

void SdlInput::finger(const SDL_Event& event, int windowWidth, int windowHeight) {
  const SDL_TouchFingerEvent& f = event.tfinger;
  if (f.touchId == SDL_MOUSE_TOUCHID) return;
  // A finger at 0.5 across a window 800 wide gives x = 400.
  const double x = double(f.x) * windowWidth, y = double(f.y) * windowHeight;
  const std::pair<std::int64_t, std::int64_t> key{f.touchId, f.fingerId};
  if (event.type == SDL_FINGERDOWN) {
    if (fingers_.count(key)) return;
    // Ids count up from 1 and start over on reaching MIRROR_TOUCH_ID, so a finger never gets that
    // id or the mouse's 0.
    if (nextFingerId_ >= TouchProcessor::MIRROR_TOUCH_ID) nextFingerId_ = 1;
    const int id = nextFingerId_++;
    fingers_[key] = id;
    touches_.enqueue(id, TouchPhase::Began, x, y);
    return;
  }
  auto it = fingers_.find(key);
  if (it == fingers_.end()) return;
  // Copied out first, because the erase below invalidates the iterator.
  const int id = it->second;
  if (event.type == SDL_FINGERUP) {
    fingers_.erase(it);
    touches_.enqueue(id, TouchPhase::Ended, x, y);
  } else {
    touches_.enqueue(id, TouchPhase::Moved, x, y);
  }
}

}  // namespace platform
