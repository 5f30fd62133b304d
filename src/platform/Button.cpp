/*
 * Shows one of four looks for a button and turns touches into taps. Touch events go to press_,
 * which asks for state changes through setState() and reports a completed tap; each change ends in
 * refreshLook(), which rebuilds the look from state_ alone. Scaling and fading act on contents_,
 * so the button's own position, scale and alpha stay with its user.
 */
#include "platform/Button.h"

#include "platform/TouchEvent.h"

namespace platform {

// The parameters are moved from, so the later initialisers read the members, which are declared in
// that order. The default scale and alpha are settled here once: a down texture set later does not
// change the 0.9.
Button::Button(Texture upState, std::string text, Texture downState, Texture overState,
               Texture disabledState)
    : upState_(std::move(upState)),
      downState_(std::move(downState)),
      overState_(std::move(overState)),
      disabledState_(std::move(disabledState)),
      scaleWhenDown_(downState_.isEmpty() ? 0.9 : 1),
      alphaWhenDisabled_(disabledState_.isEmpty() ? 0.5 : 1),
      body_(std::make_shared<Image>(upState_)),
      label_(std::make_shared<TextField>(upState_.width(), upState_.height(), std::move(text))) {
  label_->setTouchable(false);
  addChild(contents_);
  contents_->addChild(body_);
  contents_->addChild(label_);
  addEventListener(
      TouchEvent::TOUCH, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); }, this);
}

void Button::setState(State state) {
  state_ = state;
  refreshLook();
}

void Button::setEnabled(bool enabled) {
  // Enabling an enabled button must not reset a press in progress to Up.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  setState(enabled ? State::Up : State::Disabled);
}

void Button::setUpState(Texture texture) {
  upState_ = std::move(texture);
  // The label is sized by the up texture, whichever state is showing.
  fitLabel();
  refreshLook();
}

void Button::setDownState(Texture texture) {
  downState_ = std::move(texture);
  refreshLook();
}

void Button::setOverState(Texture texture) {
  overState_ = std::move(texture);
  refreshLook();
}

void Button::setDisabledState(Texture texture) {
  disabledState_ = std::move(texture);
  refreshLook();
}

void Button::setScaleWhenDown(double scale) {
  scaleWhenDown_ = scale;
  refreshLook();
}

void Button::setScaleWhenOver(double scale) {
  scaleWhenOver_ = scale;
  refreshLook();
}

void Button::setAlphaWhenDown(double alpha) {
  alphaWhenDown_ = alpha;
  refreshLook();
}

void Button::setAlphaWhenDisabled(double alpha) {
  alphaWhenDisabled_ = alpha;
  refreshLook();
}

const Texture& Button::textureFor(State state) const {
  const Texture* own = state == State::Down       ? &downState_
                       : state == State::Over     ? &overState_
                       : state == State::Disabled ? &disabledState_
                                                  : &upState_;
  // Returns a reference to a member, valid while the button lives.
  return own->isEmpty() ? upState_ : *own;
}

void Button::refreshLook() {
  body_->setTexture(textureFor(state_));
  body_->readjustSize();
  // Undoes what the previous state applied, so looks do not add up.
  contents_->setPosition(0, 0);
  contents_->setScale(1);
  contents_->setAlpha(1);
  double scale = 1;
  if (state_ == State::Down) {
    scale = scaleWhenDown_;
    contents_->setAlpha(alphaWhenDown_);
  } else if (state_ == State::Over) {
    scale = scaleWhenOver_;
  } else if (state_ == State::Disabled) {
    contents_->setAlpha(alphaWhenDisabled_);
  }
  if (scale == 1) return;
  contents_->setScale(scale);
  // Keeps the centre in place: at scale 0.9 a 100 wide button moves in by 0.1 / 2 * 100 = 5 and
  // spans 5 to 95.
  contents_->setPosition((1 - scale) / 2 * upState_.width(), (1 - scale) / 2 * upState_.height());
}

void Button::fitLabel() {
  label_->setFieldSize(upState_.width(), upState_.height());
}

void Button::onTouch(TouchEvent& event) {
  if (!enabled_) return;
  if (!press_.apply(event, *this, state_, [this](State state) { setState(state); })) return;
  // Runs first, so listeners of TRIGGERED see what a subclass changed on the tap.
  onTap();
  dispatchEventWith(Event::TRIGGERED, true);
}

void Button::dispose() {
  removeEventListenersOf(this);
  DisplayObjectContainer::dispose();
}

}  // namespace platform
