#pragma once

#include <memory>

#include "platform/Button.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

// An integer with a left and a right arrow that lower and raise it by a step; a step that
// would cross a bound is not taken.
class mySpin : public platform::Sprite {
 public:
  explicit mySpin(int value, int step = 5, int maximum = 100, int minimum = 0);

  int Value;
  const int Dx;
  const int Max;
  const int Min;

  platform::Button& leftButton() { return *buttonLeft; }
  platform::Button& rightButton() { return *buttonRight; }
  const platform::TextField& label() const { return *label_; }

  void dispose() override;
  const char* typeName() const override { return "mySpin"; }

 private:
  void stepBy(int delta);

  std::shared_ptr<platform::Button> buttonLeft;
  std::shared_ptr<platform::Button> buttonRight;
  std::shared_ptr<platform::TextField> label_;
};
