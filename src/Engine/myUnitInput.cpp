// The unit base where it meets the player and the outside: touches and taps, selection, damage,
// the save element and its reading back.
#include "Engine/myUnit.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "Engine/Ledger.h"
#include "Engine/Numbers.h"
#include "Engine/SaveFields.h"
#include "Engine/WARWorld.h"
#include "Engine/myCircle.h"
#include "Engine/myGameType.h"
#include "Menu/myOptions.h"
#include "Units/UnitSettings.h"
#include "framework/Sound/PanelSounds.h"
#include "platform/Juggler.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "platform/TouchEvent.h"
#include "platform/Transitions.h"
#include "platform/XmlText.h"

namespace {

constexpr int32_t kLocalSide = 1;
// The catalogue keeps the weapon rows under this side key.
constexpr int32_t kWeaponSideKey = 1;
// Below one per cent of its maximum health an object dies.
constexpr double kDeathPercentage = 1;
constexpr double kBounceScale = 0.9;
constexpr double kBounceSeconds = 0.5;

// The shortest text that reads back as the same number, never in exponent form: "3", "4.5".
std::string realText(double value) {
  std::array<char, 400> digits{};
  const auto end =
      std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed)
          .ptr;
  return std::string(digits.data(), end);
}

template <class Number>
bool parse(const pugi::xml_attribute& attribute, Number& out) {
  const std::string_view text = attribute.value();
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

void logBadAttribute(const pugi::xml_attribute& attribute) {
  platform::Log::warning(std::string("saved unit: attribute ") + attribute.name() +
                         " is not a number: \"" + attribute.value() + "\"");
}

myUnit* unitWithIndex(const WARWorld* world, int32_t index) {
  return world ? world->GetUnitIndex(index) : nullptr;
}

void setScroll(bool enabled) {
  WARWorld* world = WARWorld::getInstance();
  if (!world) return;
  if (enabled) {
    world->events().EnableScroll();
  } else {
    world->events().DisableScroll();
  }
}

}  // namespace

// --- Touches and taps ---

void myUnit::onTouch(platform::TouchEvent& event) {
  const platform::Touch* touch = event.getTouch(this);
  if (!touch) {
    state = TouchState::Up;
    setScroll(true);
    return;
  }
  switch (touch->phase()) {
    case platform::TouchPhase::Hover:
      state = TouchState::Over;
      break;
    case platform::TouchPhase::Began:
      if (state == TouchState::Down) break;
      state = TouchState::Down;
      pressX_ = touch->globalX();
      pressY_ = touch->globalY();
      setScroll(false);
      break;
    case platform::TouchPhase::Moved:
      if (state == TouchState::Down)
        touchMoved(*touch, event.shiftKey() || myOptions::ClassicalControl);
      else if (drawingRectangle_)
        dragRectangle(*touch);
      break;
    case platform::TouchPhase::Ended:
      if (drawingRectangle_) endRectangle();
      if (state != TouchState::Down) break;
      setScroll(true);
      state = TouchState::Up;
      OnMoveEnd(*touch);
      eMOUSE_CLICK();
      break;
    case platform::TouchPhase::Stationary:
      break;
  }
}

// A press dragged too far off the object is no tap any more: the view may scroll again, or,
// where a drag on the ground would draw the selection rectangle (Shift held, or the alternative
// scheme), the drag draws it from where the press began.
void myUnit::touchMoved(const platform::Touch& touch, bool drawsRectangle) {
  const platform::Rectangle bounds = getBounds(stage());
  const double x = touch.globalX(), y = touch.globalY();
  const bool away = x < bounds.x - MAX_DRAG_DIST || x > bounds.right() + MAX_DRAG_DIST ||
                    y < bounds.y - MAX_DRAG_DIST || y > bounds.bottom() + MAX_DRAG_DIST;
  if (away) {
    state = TouchState::Up;
    WARWorld* world = this->world();
    if (drawsRectangle && world) {
      drawingRectangle_ = true;
      world->MultiRectAdd(world->StageToMap({pressX_, pressY_}), world->StageToMap({x, y}));
    } else {
      setScroll(true);
    }
  }
  OnMoved(touch);
}

void myUnit::dragRectangle(const platform::Touch& touch) {
  if (WARWorld* world = this->world())
    world->MultiRectChangeSize(world->StageToMap({pressX_, pressY_}),
                               world->StageToMap({touch.globalX(), touch.globalY()}));
}

// As at the end of a rectangle on the ground: Shift alone lets the view scroll again.
void myUnit::endRectangle() {
  drawingRectangle_ = false;
  if (!myOptions::ClassicalControl) setScroll(true);
  if (WARWorld* world = this->world()) world->MultiRectEnd();
}

void myUnit::eMOUSE_CLICK() {
  // What the tap starts runs from the object's next tick.
  wake();
  const myUnit* lastTapped = oldSelectedUnit.get();
  const bool soon = static_cast<int64_t>(EventTime) - oldMouseEventTime < DOUBLE_TAP_TICKS;
  if (soon && (!lastTapped || lastTapped == this)) {
    eMOUSE_DOUBLECLICK();
  } else if (worldMouseClick) {
    worldMouseClick(this);
  }
  oldMouseEventTime = EventTime;
}

void myUnit::eMOUSE_DOUBLECLICK() {
  if (worldMouseDoubleClick) worldMouseDoubleClick(this);
}

void myUnit::ClickOn(myUnit* tapped) {
  if (oldSelectedUnit.get() != tapped) oldMouseEventTime = -100;
  oldSelectedUnit = tapped;
}

// --- Selection ---

void myUnit::Select(int32_t) {
  IsSelect = true;
  if (circle) circle->ShowHealth(*this);
  if (m_ready() && IdCommand == kLocalSide) selectionBounce();
  if (WARWorld* world = WARWorld::getInstance()) world->events().UnitSelected(this);
}

void myUnit::Deselect() {
  IsSelect = false;
  if (circle) circle->HideHealth();
}

void myUnit::selectionBounce() {
  WARWorld* world = this->world();
  platform::Juggler& juggler = world ? world->juggler() : platform::Juggler::main();
  setScale(kBounceScale);
  juggler.tween(this, kBounceSeconds,
                {.properties = {{"scaleX", 1}, {"scaleY", 1}},
                 .transition = platform::Transitions::EASE_OUT_BOUNCE});
}

// --- Damage ---

bool myUnit::DamageDistance(int32_t code, double distance) {
  if (IdCommand == 1)
    PanelSounds::ResourceNeeded(1,
                                isBuilding() ? Ledger::PTownUnderAttack : Ledger::PUnitUnderAttack);
  if (RadarWarning) {
    if (WARWorld* world = WARWorld::getInstance()) world->events().WarningHit(this);
  }
  myHealth.DamageDistance(UnitSettings::GetWeapon(code, kWeaponSideKey), distance);
  const double percentage = HealthPercentage();
  const bool destroyed = percentage < kDeathPercentage;
  if (destroyed) {
    // A watched or replayed building dies when the recorded death arrives.
    const int32_t type = WARWorld::GameType();
    if (isBuilding() &&
        (type == myGameType::GAME_MULTIPLEERVIEW || type == myGameType::GAME_REPLAY)) {
      return false;
    }
    if (!OrderExist(Order::DEAD)) {
      for (int32_t ended : {Order::FINDANDATTACK, Order::FINDANDATTACKMIN, Order::MOVE,
                            Order::MOVEAROUND, Order::FIRE}) {
        OrderRemove(ended);
      }
      AddOrder(this, Order::DEAD);
    }
  }
  if (circle) {
    // The first hit since the bar was last hidden.
    if (!OrderExist(Order::TIMER_HIDELIFE)) callIdleFightersForHelp();
    circle->ShowHealth(*this);
    if (!OrderExist(Order::TIMER_HIDELIFE)) AddOrder(this, Order::TIMER_HIDELIFE);
  }
  return destroyed;
}

void myUnit::callIdleFightersForHelp() {
  for (myUnit* unit : ownUnitsAround()) {
    const bool idle = unit->orderList.RealOrderLength() == 0;
    if (!unit->Dead() && idle && (unit->isSoldier() || unit->isVehicle())) {
      unit->AddOrder(nullptr, Order::FINDANDATTACKMIN);
    }
  }
}

// --- Save element ---

std::optional<std::string> myUnit::GetXMLState() {
  using SaveFields::Field;
  std::string text = "<i";
  text += Field("typ", toString());
  text += Field("x", saturatingInt(x()));
  text += Field("y", saturatingInt(y()));
  text += Field("idc", IdCommand);
  text += Field("ind", ItemIndex());
  text += Field("lf", realText(myHealth.CurrentHealth));
  text += Field("Dead", Dead() ? "1" : "0");
  text += Field("EventTime", EventTime);
  // The identifier comes from a map or the server.
  if (!ID.empty()) text += Field("guid", platform::XmlText::escapeAttribute(ID));
  text += exactState();
  text += SaveAdditionalData();
  text += ">";
  for (int slot = 0; slot < OrderList::SlotCount; ++slot) {
    const std::optional<Order> order = orderList.GetOrder(slot);
    if (!order) continue;
    text += "<o";
    text += Field("t", order->_type);
    text += Field("s", slot);
    if (order->Net) text += Field("net", "1");
    if (const myUnit* target = order->_atom.get()) {
      text += Field("a", target->ItemIndex());
    }
    if (order->_point) {
      text += Field("x", realText(order->_point->x));
      text += Field("y", realText(order->_point->y));
    }
    text += "/>";
  }
  text += "</i>";
  return text;
}

// What the next ticks depend on beyond the common attributes: the exact position, the detour
// counters, the waypoint and the parking place.
std::string myUnit::exactState() const {
  using SaveFields::Field;
  std::string text = Field("px", SaveFields::Real(x())) + Field("py", SaveFields::Real(y()));
  if (MoveAroundIndex != 0) text += Field("detours", MoveAroundIndex);
  if (MoveAroundIndexError != 0) text += Field("detourErrors", MoveAroundIndexError);
  if (lastMoveAround) text += Field("waypoint", SaveFields::Point(*lastMoveAround));
  if (parkingPlace) text += Field("parking", SaveFields::Point(*parkingPlace));
  // The vertical move not yet followed by a new place in the layer's depth order.
  if (zSortDy_ != 0) text += Field("depthMove", SaveFields::Real(zSortDy_));
  return text;
}

bool myUnit::ExactSave(const pugi::xml_node& element) {
  return element.attribute("px") && element.attribute("py");
}

void myUnit::restoreExactState(const pugi::xml_node& element) {
  double px = x(), py = y();
  SaveFields::Read(element, "px", px);
  SaveFields::Read(element, "py", py);
  if (px != x() || py != y()) {
    setPosition(px, py);
    if (!isBuilding()) SetCurrentTile(GetCenterPoint());
  }
  SaveFields::Read(element, "detours", MoveAroundIndex);
  SaveFields::Read(element, "detourErrors", MoveAroundIndexError);
  lastMoveAround = SaveFields::ReadPoint(element, "waypoint");
  parkingPlace = SaveFields::ReadPoint(element, "parking");
  SaveFields::Read(element, "depthMove", zSortDy_);
  // The saved orders take their own slots; the creation and restore steps the reader queued
  // belong to a game that starts anew, not to one that goes on.
  orderList.RemoveAllOrders();
}

void myUnit::RestoreAdditionalData(const pugi::xml_node& element) {
  const bool exact = ExactSave(element);
  if (exact) restoreExactState(element);
  if (const pugi::xml_attribute index = element.attribute("ind")) {
    int32_t value = 0;
    if (parse(index, value)) {
      setItemIndex(value);
    } else {
      logBadAttribute(index);
    }
  }
  for (const pugi::xml_node& saved : element.children("o")) {
    int32_t code = 0;
    const pugi::xml_attribute type = saved.attribute("t");
    if (!parse(type, code)) {
      logBadAttribute(type);
      continue;
    }
    Order order(nullptr, code);
    const pugi::xml_attribute x = saved.attribute("x");
    if (x) {
      myPoint point;
      if (parse(x, point.x) && parse(saved.attribute("y"), point.y)) {
        order._point = point;
      } else {
        logBadAttribute(x);
      }
    }
    if (const pugi::xml_attribute target = saved.attribute("a")) {
      int32_t targetIndex = 0;
      if (parse(target, targetIndex)) {
        order._atom = unitWithIndex(world(), targetIndex);
      } else {
        logBadAttribute(target);
      }
    }
    order.Net = !saved.attribute("net").empty();
    int32_t slot = 0;
    if (exact && parse(saved.attribute("s"), slot)) {
      wake();
      orderList.PutOrder(slot, order);
    } else {
      AddOrderObject(order);
    }
  }
}
