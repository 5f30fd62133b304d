/*
 * Turns touches into a two-picture toggle. The press tracker reports touch states to setState, and
 * a completed press flips the selection and sends "change". Touch state and selection both end in
 * showLook, which picks the texture from the two together.
 */
#include "Engine/Panel/UnitsButton.h"

#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Event.h"
#include "platform/TouchEvent.h"

namespace {

struct Pictures {
  const char* up;
  const char* down;
};

Pictures picturesOf(int32_t type) {
  switch (type) {
    case UnitsButton::Buildings:
      return {myTranslator::otheric_barr, myTranslator::otheric_barr2};
    case UnitsButton::IdleWorkers:
      return {myTranslator::otheric_freepeas, myTranslator::otheric_freepeas2};
    // A type outside the named ones also gets the all-units pictures.
    default:
      return {myTranslator::otheric_allunits, myTranslator::otheric_allunits2};
  }
}

}  // namespace

// body_ starts from up_, so up_ must stay declared before it: members are initialised in
// declaration order.
UnitsButton::UnitsButton(int32_t type)
    : type_(type),
      up_(myAtlases::getTexture(picturesOf(type).up)),
      down_(myAtlases::getTexture(picturesOf(type).down)),
      body_(std::make_shared<platform::Image>(up_)) {
  addChild(body_);
  addEventListener(
      platform::TouchEvent::TOUCH,
      [this](platform::Event& event) { onTouch(static_cast<platform::TouchEvent&>(event)); }, this);
}

void UnitsButton::onTouch(platform::TouchEvent& event) {
  if (!press_.apply(event, *this, state_, [this](State state) { setState(state); })) return;
  // Flipped before the event goes out, so a listener reads the new value from isSelected().
  setSelected(!selected_);
  dispatchEventWith(CHANGE, true);
}

void UnitsButton::setState(State state) {
  state_ = state;
  showLook();
}

void UnitsButton::setSelected(bool selected) {
  selected_ = selected;
  showLook();
}

void UnitsButton::showLook() {
  body_->setTexture(selected_ || state_ == State::Down ? down_ : up_);
}

void UnitsButton::dispose() {
  removeEventListenersOf(this);
  Sprite::dispose();
}
