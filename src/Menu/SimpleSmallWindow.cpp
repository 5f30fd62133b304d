/*
 * Shows short messages in a strip that a timer slides in and out. Message shows the strip and
 * starts the timer if it was hidden; onTick then moves it down to y 0, holds it, moves it up by
 * its own height, and finally stops the timer and hides it. state_ decides what a tick does.
 */
#include "Menu/SimpleSmallWindow.h"

#include "Engine/Game.h"
#include "Menu/Controlls/myControlsOption.h"
#include "platform/Event.h"
#include "platform/Quad.h"

namespace {

constexpr double kWidth = 400;
constexpr double kHeight = 160;
// The strip's grey; the alpha byte of the original colour is not used.
constexpr std::uint32_t kColor = 0x90CCCCCC & 0xFFFFFF;
constexpr double kLabelX = 2;
constexpr double kLabelY = 10;
constexpr double kLabelSize = 24;

}  // namespace

SimpleSmallWindow::SimpleSmallWindow() : myTimer(std::make_unique<platform::Timer>(TickMs)) {
  auto body = std::make_shared<platform::Quad>(kWidth, kHeight, kColor);
  body->setBlendMode(platform::BlendMode::Multiply);
  addChild(body);
  setTouchable(false);
  setVisible(false);
  myTimer->addEventListener(
      platform::Event::TIMER, [this](platform::Event&) { onTick(); }, this);
}

SimpleSmallWindow::~SimpleSmallWindow() {
  myTimer->removeEventListenersOf(this);
}

void SimpleSmallWindow::Message(const std::string& text) {
  // A text arriving while the strip is out replaces the label only; it neither restarts the slide
  // nor lengthens the hold.
  if (state_ == Hidden) {
    setVisible(true);
    state_ = SlidingDown;
    myTimer->start();
  }
  Game::Chat(text);
  replaceLabel(text);
  text_ = text;
}

void SimpleSmallWindow::replaceLabel(const std::string& text) {
  if (label_) label_->removeFromParent(true);
  // As wide as its letters, so a long text runs beyond the strip.
  label_ = myControlsOption::AddLabel(*this, kLabelX, kLabelY, 0, kHeight, text, kLabelSize);
}

void SimpleSmallWindow::onTick() {
  switch (state_) {
    case SlidingDown:
      // The position is tested before the step, so the strip may pass 0 by less than DY.
      if (y() < 0) {
        setY(y() + DY);
        break;
      }
      index = 0;
      state_ = Holding;
      break;
    case Holding:
      // Counting before comparing makes the hold end on tick HoldTicks + 1.
      if (++index > HoldTicks) state_ = SlidingUp;
      break;
    case SlidingUp:
      if (y() > -height()) {
        setY(y() - DY);
        break;
      }
      myTimer->stop();
      state_ = Hidden;
      setVisible(false);
      break;
    case Hidden:
      break;
  }
}
