#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Menu/Controlls/myBitmapNumericalFont.h"
#include "platform/Image.h"
#include "platform/Sprite.h"

// One counter of the top bar: the icon of a ledger kind over its background, and a number that
// counts up or down to its target a step per frame, faster while the target is far. A second
// value (the army in use beside the army limit) is shown after a "/" and jumps to its target.
// The number stays within the room the bar gives each counter, drawn smaller when too long.
class PointsControll : public platform::Sprite {
 public:
  explicit PointsControll(int32_t type);
  ~PointsControll() override;

  void SetValue(int32_t value) { neededValue = value; }
  void SetValue2(int32_t value) { neededValue2 = value; }
  // One animation step.
  void Update();

  // The step a shown value takes toward a target that lies `distance` away.
  static int32_t StepFor(int64_t distance);

  const myBitmapNumericalFont* number() const { return number_.get(); }
  // True while the background shows the limit texture.
  bool atLimit() const { return atLimit_; }
  int32_t type() const { return _type; }

  const char* typeName() const override { return "PointsControll"; }

  int32_t currentValue = 0;
  int32_t neededValue = 0;
  int32_t currentValue2 = 0;
  int32_t neededValue2 = 0;
  bool isInit = false;
  // Runs when the pop-in's growth ends.
  std::function<void()> onComplete;

 private:
  void build();
  void popIn();
  void showNumber();
  void fitNumber();

  int32_t _type;
  std::shared_ptr<platform::Sprite> group_;
  std::shared_ptr<platform::Image> background_;
  std::shared_ptr<platform::Image> icon_;
  std::shared_ptr<myBitmapNumericalFont> number_;
  bool atLimit_ = false;
};
