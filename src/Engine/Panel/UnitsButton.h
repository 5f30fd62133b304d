#pragma once

#include <cstdint>
#include <memory>

#include "platform/Image.h"
#include "platform/PressTracker.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace platform {
class TouchEvent;
}

// A selection-group button of the top bar: a press flips its mark and sends the bubbling event
// "change". While marked it keeps showing its pressed picture.
class UnitsButton : public platform::Sprite {
 public:
  enum class State { Up, Down, Over, Disabled };
  // 1 all units, 2 buildings, 3 idle workers.
  static constexpr int32_t AllUnits = 1;
  static constexpr int32_t Buildings = 2;
  static constexpr int32_t IdleWorkers = 3;
  static constexpr const char* CHANGE = "change";

  explicit UnitsButton(int32_t type = AllUnits);

  int32_t type() const { return type_; }
  State state() const { return state_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  // The picture shown now.
  const platform::Texture& shownTexture() const { return body_->texture(); }
  void dispose() override;

  const char* typeName() const override { return "UnitsButton"; }

  // The top bar's frame of the previous press.
  int32_t EventTime = -1000;

 private:
  void onTouch(platform::TouchEvent& event);
  void setState(State state);
  void showLook();

  int32_t type_;
  platform::Texture up_;
  platform::Texture down_;
  std::shared_ptr<platform::Image> body_;
  platform::PressTracker press_{50};
  State state_ = State::Up;
  bool selected_ = false;
};
