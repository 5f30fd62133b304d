#include "Menu/Controlls/mySpin.h"

#include <string>

#include "Menu/Controlls/myControlsOption.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Event.h"

namespace {

constexpr double kArrowY = -12;
constexpr double kLeftX = -10;
// The right arrow is the left one's mirror, so its origin is its right edge.
constexpr double kRightX = 195;
constexpr double kLabelX = 80;
constexpr double kLabelY = 10;
constexpr double kLabelHeight = 40;
constexpr double kLabelSize = 30;
// The label is as wide as three digits.
constexpr const char* kWidest = "999";

std::shared_ptr<platform::Button> arrow(const char* up, const char* down) {
  return std::make_shared<platform::Button>(myAtlases::getTexture(up), "",
                                            myAtlases::getTexture(down));
}

}  // namespace

mySpin::mySpin(int value, int step, int maximum, int minimum)
    : Value(value), Dx(step), Max(maximum), Min(minimum) {
  buttonLeft = arrow(myTranslator::dialogsspr_left0, myTranslator::dialogsspr_left1);
  buttonLeft->setPosition(kLeftX, kArrowY);
  addChild(buttonLeft);
  buttonRight = arrow(myTranslator::dialogsspr_right0, myTranslator::dialogsspr_right1);
  buttonRight->setScaleX(-1);
  buttonRight->setPosition(kRightX, kArrowY);
  addChild(buttonRight);
  label_ =
      myControlsOption::AddLabel(*this, kLabelX, kLabelY, 0, kLabelHeight, kWidest, kLabelSize);
  label_->setText(std::to_string(Value));
  buttonLeft->addEventListener(
      platform::Event::TRIGGERED, [this](platform::Event&) { stepBy(-Dx); }, this);
  buttonRight->addEventListener(
      platform::Event::TRIGGERED, [this](platform::Event&) { stepBy(Dx); }, this);
}

// Each arrow minds only the bound it moves towards, so a value from outside the range can be
// stepped back into it.
void mySpin::stepBy(int delta) {
  const long long next = static_cast<long long>(Value) + delta;
  if (delta < 0 ? next < Min : next > Max) return;
  Value = static_cast<int>(next);
  label_->setText(std::to_string(Value));
}

void mySpin::dispose() {
  buttonLeft->removeEventListenersOf(this);
  buttonRight->removeEventListenersOf(this);
  buttonLeft->removeFromParent(true);
  buttonRight->removeFromParent(true);
  label_->removeFromParent(true);
  Sprite::dispose();
}
