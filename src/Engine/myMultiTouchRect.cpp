/*
 * Shows a dragged rectangle and, once its countdown has run out, has the world select what lies
 * inside and dies. `ShowRect` restarts the countdown, `End` zeroes it, and the timer order in `Do`
 * tests it.
 */
#include "Engine/myMultiTouchRect.h"

#include <algorithm>

#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "platform/Quad.h"

namespace {

// The timer acts on every tenth of the rectangle's own ticks.
constexpr int32_t kTimerPeriod = 10;

}  // namespace

myMultiTouchRect::myMultiTouchRect(int32_t x, int32_t y, int32_t width, int32_t height)
    : myUnit(x, y, 0, 0, width, height, -1) {
  myTransparent = true;
  mySortDown = true;
  Speed = kTimerPeriod;
  setName("myMultiTouchRect");
}

void myMultiTouchRect::OnCreate() {
  myUnit::OnCreate();
  AddOrder(this, Order::TIMER);
  ShowRect();
}

void myMultiTouchRect::ShowRect() {
  // One that has selected is out of the layers and stays undrawn.
  if (Dead()) return;
  // At least one pixel each way, so a drag without extent still gives the quad a valid size.
  const double width = std::max(_DDX, 1);
  const double height = std::max(_DDY, 1);
  if (!quad_) {
    quad_ = std::make_shared<platform::Quad>(width, height, FillValue & 0xFFFFFF);
    quad_->setBlendMode(platform::BlendMode::Multiply);
    quad_->setTouchable(false);
    addChild(quad_);
  } else {
    quad_->readjustSize(width, height);
  }
  countdown_ = RestingSteps;
}

void myMultiTouchRect::End() {
  countdown_ = 0;
}

bool myMultiTouchRect::Do(Order& order) {
  if (order._type == Order::TIMER && everyNTicks(EventTime, Speed)) {
    // Tested before the decrement: a countdown of 4 passes four timer steps and selects on the
    // fifth, while after `End` the very next step selects.
    if (countdown_ < 1 && !Dead()) selectAndVanish();
    --countdown_;
  }
  return myUnit::Do(order);
}

void myMultiTouchRect::selectAndVanish() {
  if (WARWorld* world = this->world())
    world->SelectUnitsRect({x(), y(), static_cast<double>(_DDX), static_cast<double>(_DDY)});
  if (quad_) {
    quad_->removeFromParent(true);
    quad_.reset();
  }
  // This runs within the object's own order tick, so the removal from the layer waits until that
  // tick ends.
  setDead(true);
}
