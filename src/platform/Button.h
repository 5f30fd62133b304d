#pragma once

#include <memory>
#include <string>

#include "platform/DisplayObjectContainer.h"
#include "platform/Image.h"
#include "platform/PressTracker.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

namespace platform {

class TouchEvent;

// A picture with an optional label that sends a bubbling Event::TRIGGERED when a touch that
// began on it ends within its press area: its stage bounds grown by MAX_DRAG_DIST. Dragged out
// of that area the button lets go; dragged back in it is pressed again. A touch with which a
// scroll container around the button scrolls triggers nothing.
class Button : public DisplayObjectContainer {
 public:
  static constexpr double MAX_DRAG_DIST = 50;
  enum class State { Up, Down, Over, Disabled };

  // The state textures other than the up one may be empty; a state without its own texture
  // shows the up texture.
  explicit Button(Texture upState, std::string text = "", Texture downState = {},
                  Texture overState = {}, Texture disabledState = {});

  State state() const { return state_; }
  void setState(State state);
  bool enabled() const { return enabled_; }
  // Disabled, the button takes no touches and shows its disabled look.
  void setEnabled(bool enabled);

  const Texture& upState() const { return upState_; }
  const Texture& downState() const { return downState_; }
  const Texture& overState() const { return overState_; }
  const Texture& disabledState() const { return disabledState_; }
  void setUpState(Texture texture);
  void setDownState(Texture texture);
  void setOverState(Texture texture);
  void setDisabledState(Texture texture);

  // 0.9 by default when there is no down texture, else 1; pressed, the button shrinks about
  // its centre.
  double scaleWhenDown() const { return scaleWhenDown_; }
  void setScaleWhenDown(double scale);
  double scaleWhenOver() const { return scaleWhenOver_; }
  void setScaleWhenOver(double scale);
  double alphaWhenDown() const { return alphaWhenDown_; }
  void setAlphaWhenDown(double alpha);
  // 0.5 by default when there is no disabled texture, else 1.
  double alphaWhenDisabled() const { return alphaWhenDisabled_; }
  void setAlphaWhenDisabled(double alpha);

  // The label, centred on the up texture.
  const std::string& text() const { return label_->text(); }
  void setText(std::string text) { label_->setText(std::move(text)); }
  double fontSize() const { return label_->fontSize(); }
  void setFontSize(double size) { label_->setFontSize(size); }
  std::uint32_t fontColor() const { return label_->color(); }
  void setFontColor(std::uint32_t rgb) { label_->setColor(rgb); }
  bool fontBold() const { return label_->bold(); }
  void setFontBold(bool bold) { label_->setBold(bold); }
  TextField& label() { return *label_; }

  // The tint of the picture.
  std::uint32_t color() const { return body_->color(); }
  void setColor(std::uint32_t rgb) { body_->setColor(rgb); }

  // Shows the state's texture again, as when it changed.
  void refreshLook();
  void dispose() override;
  const char* typeName() const override { return "Button"; }

 protected:
  // The texture shown in a state; toggle buttons choose among their selected ones.
  virtual const Texture& textureFor(State state) const;
  // A completed tap, before TRIGGERED is sent.
  virtual void onTap() {}

 private:
  void onTouch(TouchEvent& event);
  void fitLabel();

  Texture upState_;
  Texture downState_;
  Texture overState_;
  Texture disabledState_;
  State state_ = State::Up;
  bool enabled_ = true;
  double scaleWhenDown_;
  double scaleWhenOver_ = 1;
  double alphaWhenDown_ = 1;
  double alphaWhenDisabled_;
  std::shared_ptr<Sprite> contents_ = std::make_shared<Sprite>();
  std::shared_ptr<Image> body_;
  std::shared_ptr<TextField> label_;
  PressTracker press_{MAX_DRAG_DIST};
};

}  // namespace platform
