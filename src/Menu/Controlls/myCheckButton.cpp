/*
 * Runs a tick box as two separate pieces of state: mState follows the touch (up, over, down,
 * disabled), while isPressed holds the tick and outlasts it. Changes to either end in applyState,
 * which works out the texture, scale, position and alpha afresh. A press records the trigger
 * bounds, later moves switch between down and up against them, and only a touch that ends while
 * down can flip the tick and send the event.
 */
#include "Menu/Controlls/myCheckButton.h"

#include <stdexcept>
#include <utility>

#include "platform/Event.h"
#include "platform/ScrollContainer.h"
#include "platform/Touch.h"
#include "platform/TouchEvent.h"

namespace {

void requireUpState(const platform::Texture& texture) {
  if (texture.isEmpty()) throw std::invalid_argument("Texture 'upState' cannot be null");
}

}  // namespace

// The two default factors read the members, not the moved-from parameters, so the textures must
// stay declared before them in the class. Without a down picture the box shrinks to 0.9 when
// pressed, and with one it keeps its size. The choice is made once; later texture setters leave
// the factors alone.
myCheckButton::myCheckButton(platform::Texture upState, std::string text,
                             platform::Texture downState, platform::Texture overState,
                             platform::Texture disabledState)
    : mUpState(std::move(upState)),
      mDownState(std::move(downState)),
      mOverState(std::move(overState)),
      mDisabledState(std::move(disabledState)),
      text_(std::move(text)),
      mScaleWhenDown(mDownState.isEmpty() ? 0.9 : 1),
      mAlphaWhenDisabled(mDisabledState.isEmpty() ? 0.5 : 1) {
  requireUpState(mUpState);
  mBody = std::make_shared<platform::Image>(mUpState);
  mContents->addChild(mBody);
  addChild(mContents);
  addEventListener(
      platform::TouchEvent::TOUCH,
      [this](platform::Event& e) { onTouch(static_cast<platform::TouchEvent&>(e)); }, this);
}

void myCheckButton::setIsSelected(bool selected) {
  if (selected == isPressed) return;
  isPressed = selected;
  applyState();
}

void myCheckButton::setEnabled(bool enabled) {
  if (enabled == mEnabled) return;
  mEnabled = enabled;
  // Enabling always restarts from UP, whatever the state was before; the tick is untouched.
  setState(enabled ? UP : DISABLED);
}

void myCheckButton::setState(const std::string& state) {
  if (state != UP && state != DOWN && state != OVER && state != DISABLED)
    throw std::invalid_argument("Invalid button state: " + state);
  mState = state;
  applyState();
}

void myCheckButton::setUpState(platform::Texture texture) {
  requireUpState(texture);
  mUpState = std::move(texture);
  applyState();
}

void myCheckButton::setDownState(platform::Texture texture) {
  mDownState = std::move(texture);
  applyState();
}

void myCheckButton::setOverState(platform::Texture texture) {
  mOverState = std::move(texture);
  applyState();
}

void myCheckButton::setDisabledState(platform::Texture texture) {
  mDisabledState = std::move(texture);
  applyState();
}

platform::Sprite& myCheckButton::overlay() {
  if (!mOverlay) {
    mOverlay = std::make_shared<platform::Sprite>();
    // The overlay is a child of the button, not of mContents, so it neither shrinks nor fades with
    // the body.
    addChild(mOverlay);
  }
  return *mOverlay;
}

const platform::Texture& myCheckButton::textureFor(const std::string& state) const {
  // Ticked, only the down look can show.
  if (isPressed || state == DOWN) return mDownState.isEmpty() ? mUpState : mDownState;
  if (state == OVER && !mOverState.isEmpty()) return mOverState;
  if (state == DISABLED && !mDisabledState.isEmpty()) return mDisabledState;
  return mUpState;
}

void myCheckButton::applyState() {
  mBody->setTexture(textureFor(mState));
  // Everything is reset first because the branches below set only what differs; otherwise the
  // shrink of DOWN would survive into UP.
  mContents->setPosition(0, 0);
  mContents->setScale(1);
  mContents->setAlpha(1);
  if (mState == DOWN) {
    mContents->setAlpha(mAlphaWhenDown);
    scaleContents(mScaleWhenDown);
  } else if (mState == OVER) {
    scaleContents(mScaleWhenOver);
  } else if (mState == DISABLED) {
    mContents->setAlpha(mAlphaWhenDisabled);
  }
}

void myCheckButton::scaleContents(double scale) {
  mContents->setScale(scale);
  // Keeps the body centred: at scale 0.9 a body 100 wide moves right by 5, leaving 5 free on both
  // sides.
  mContents->setPosition((1 - scale) / 2 * mBody->width(), (1 - scale) / 2 * mBody->height());
}

bool myCheckButton::insideTriggerBounds(const platform::Touch& touch) const {
  // False until the first press has stored some bounds.
  return mTriggerBounds && mTriggerBounds->contains(touch.globalX(), touch.globalY());
}

bool myCheckButton::scrolledAway() const {
  for (DisplayObject* p = parent(); p; p = p->parent())
    if (auto* scroller = dynamic_cast<platform::ScrollContainer*>(p);
        scroller && scroller->isDragging())
      return true;
  return false;
}

void myCheckButton::press() {
  // Measured before setState(DOWN), whose shrinking would change the result. A button spanning x
  // 200 to 300 accepts the finger from 150 to 350.
  platform::Rectangle bounds = getBounds(nullptr);
  bounds.x -= MAX_DRAG_DIST;
  bounds.y -= MAX_DRAG_DIST;
  bounds.width += 2 * MAX_DRAG_DIST;
  bounds.height += 2 * MAX_DRAG_DIST;
  mTriggerBounds = bounds;
  setState(DOWN);
}

void myCheckButton::onTouch(platform::TouchEvent& event) {
  // Worked out before the early return, so a disabled button also drops the hand.
  handCursor_ = mEnabled && mUseHandCursor && event.interactsWith(this);
  if (!mEnabled) return;
  const platform::Touch* touch = event.getTouch(this);
  // An event without a touch on this button ends a hover or a press.
  if (!touch) {
    setState(UP);
    return;
  }
  switch (touch->phase()) {
    case platform::TouchPhase::Hover:
      setState(OVER);
      break;
    case platform::TouchPhase::Began:
      if (mState != DOWN) press();
      break;
    case platform::TouchPhase::Moved:
    case platform::TouchPhase::Stationary:
      if (mState == DOWN && !insideTriggerBounds(*touch))
        setState(UP);
      else if (mState == UP && insideTriggerBounds(*touch))
        setState(DOWN);
      break;
    case platform::TouchPhase::Ended:
      if (mState != DOWN) break;
      // The release is shown before the scroll test, so a cancelled press does not leave the
      // button down.
      setState(UP);
      // A touch taken over by a scroll container counts as cancelled.
      if (scrolledAway()) break;
      isPressed = !isPressed;
      // setState(UP) drew the old tick, so the look is renewed before listeners hear of the
      // change.
      applyState();
      dispatchEventWith(platform::Event::CHANGE, true);
      break;
  }
}

void myCheckButton::dispose() {
  removeEventListenersOf(this);
  DisplayObjectContainer::dispose();
}
