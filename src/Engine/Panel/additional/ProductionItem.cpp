/*
 * Builds a card inside _contents and turns touches into presses. build() draws through the virtual
 * CreateBody and then adds the listeners. A touch goes through the press tracker to setState,
 * which redraws the look, and a completed one also calls Click. Click sends "triggered", and the
 * card's own listener for it runs the callback. Looks move and scale _contents, not the card
 * itself.
 */
#include "Engine/Panel/additional/ProductionItem.h"

#include <stdexcept>

#include "Engine/Panel/DownPanel.h"
#include "Engine/myUnit.h"
#include "Menu/Controlls/myBitmapFont.h"
#include "Menu/Controlls/myBitmapNumericalFont.h"
#include "Units/MemoryManager.h"
#include "Units/UnitSettings.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/TouchEvent.h"

namespace {

constexpr const char* kBackground = "412a000";
constexpr const char* kGold = "733a000";
constexpr const char* kWood = "763a000";
constexpr int32_t kNumberSize = 15;
constexpr int32_t kNumberColour = 7;
constexpr double kNameScale = 0.8;
constexpr double kNameCentre = 80;
constexpr double kNameY = 95;

}  // namespace

ProductionItem::ProductionItem(myUnit* owner, int32_t code, Callback callback)
    : ProductionItem(Undrawn{}, owner, code, std::move(callback)) {
  // While this constructor runs, virtual calls stop at this class, so the standard body is drawn
  // even for a derived kind. A kind with its own body uses the Undrawn constructor and calls
  // build() itself.
  build();
}

ProductionItem::ProductionItem(Undrawn, myUnit* owner, int32_t code, Callback callback)
    : Code(code), ownerUnit(owner), _functionClick(std::move(callback)) {}

myUnit* ProductionItem::owner() const {
  // The handle can still yield a unit that is dead, hence the second test.
  myUnit* unit = ownerUnit.get();
  return unit && !unit->Dead() ? unit : nullptr;
}

void ProductionItem::build() {
  addChild(_contents);
  CreateBody();
  // The card's background fills the card, whatever the size of its picture.
  if (_body) _body->readjustSize(Width, Height);
  addEventListener(
      platform::TouchEvent::TOUCH,
      [this](platform::Event& e) { onTouch(static_cast<platform::TouchEvent&>(e)); }, this);
  addEventListener(
      platform::Event::TRIGGERED,
      [this](platform::Event&) {
        // Calling an empty std::function throws, and the callback may be empty.
        if (_functionClick) _functionClick();
      },
      this);
}

void ProductionItem::CreateBody() {
  // The background must come first, because addPicture takes the first picture as _body, which
  // build() then stretches to the card's size.
  addPicture(kBackground, 0, 0);
  // A code without an icon still gets its costs and name.
  if (auto icon = MemoryManager::GetUnitIcon(Code)) addPicture(*icon, 0, 0);
  CreateCosts();
  addName();
}

void ProductionItem::CreateCosts() {
  addPicture(kGold, 10, 10, 0.5);
  addPicture(kWood, 80, 10, 0.5);
  // Cost index 0 is gold and 1 is wood, matching the pictures above.
  addNumber(std::to_string(UnitSettings::GetCost(Code, 0)), 20, -5);
  addNumber(std::to_string(UnitSettings::GetCost(Code, 1)), 87, -5);
}

void ProductionItem::addPicture(const std::string& key, double x, double y, double scale) {
  auto picture = std::make_shared<platform::Image>(myAtlases::getTexture(key));
  picture->setPosition(x, y);
  picture->setScale(scale);
  picture->setName(key);
  if (!_body) _body = picture;
  _contents->addChild(picture);
}

void ProductionItem::addNumber(const std::string& text, double x, double y) {
  auto number = std::make_shared<myBitmapNumericalFont>(text, kNumberSize, kNumberColour);
  number->setPosition(x, y);
  _contents->addChild(number);
}

void ProductionItem::addName() {
  auto name = std::make_shared<myBitmapFont>(MemoryManager::GetUnitName(Code));
  name->setScale(kNameScale);
  // Centres the name on x 80, using the width read after scaling: a name 60 wide starts at 80 - 30
  // = 50.
  name->setPosition(kNameCentre - name->width() / 2, kNameY);
  _contents->addChild(name);
}

void ProductionItem::Click() {
  // The callback runs from this event, ahead of the sound.
  dispatchEventWith(platform::Event::TRIGGERED, true);
  PlayTileSound(S_menu_cancel);
}

void ProductionItem::PlayTileSound(int32_t id) {
  // The hook may be unset, and the card is then silent.
  if (DownPanel::soundPlayer) DownPanel::soundPlayer(id);
}

void ProductionItem::setState(const std::string& state) {
  // Checked before anything changes, so a bad name leaves the old state and look in place.
  if (state != "up" && state != "down" && state != "over" && state != "disabled")
    throw std::invalid_argument("Invalid button state: " + state);
  _state = state;
  showState();
}

void ProductionItem::showState() {
  // Each look starts from the neutral one, so nothing of the previous state carries over.
  _contents->setPosition(0, 0);
  _contents->setScale(1);
  _contents->setAlpha(1);
  if (_state == "down") {
    const double width = _body ? _body->width() : Width;
    const double height = _body ? _body->height() : Height;
    _contents->setScale(_scaleWhenDown);
    // Keeps the shrunken card centred: at scale 0.9 a body of 150 x 114 moves by 0.05 of its size,
    // 7.5 right and 5.7 down.
    _contents->setPosition((1 - _scaleWhenDown) / 2 * width, (1 - _scaleWhenDown) / 2 * height);
    _contents->setAlpha(_alphaWhenDown);
  } else if (_state == "over") {
    _contents->setScale(_scaleWhenOver);
  } else if (_state == "disabled") {
    _contents->setAlpha(_alphaWhenDisabled);
  }
}

void ProductionItem::onTouch(platform::TouchEvent& event) {
  if (!_enabled) return;
  using Look = platform::PressTracker::Look;
  // The tracker has no look for "disabled" or for the empty first state, so both count as Up.
  const Look look = _state == "down" ? Look::Down : _state == "over" ? Look::Over : Look::Up;
  switch (press_.step(event, *this, look)) {
    case platform::PressTracker::Step::Stay:
      return;
    case platform::PressTracker::Step::Up:
      setState("up");
      return;
    case platform::PressTracker::Step::Over:
      setState("over");
      return;
    case platform::PressTracker::Step::Down:
      setState("down");
      return;
    case platform::PressTracker::Step::Tapped:
      // Set before Click(), so that handlers find the card already "up".
      setState("up");
      Click();
      return;
  }
}
