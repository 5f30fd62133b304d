#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/DisplayObjectContainer.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace platform {
class Touch;
class TouchEvent;
}  // namespace platform

// A tick box whose check state survives touches: a completed press flips it and sends a
// bubbling Event::CHANGE. While ticked it keeps its down look in every state. The text is not
// shown; callers put a label beside it.
class myCheckButton : public platform::DisplayObjectContainer {
 public:
  static constexpr double MAX_DRAG_DIST = 50;
  static constexpr const char* UP = "up";
  static constexpr const char* DOWN = "down";
  static constexpr const char* OVER = "over";
  static constexpr const char* DISABLED = "disabled";

  // An empty up texture is refused with std::invalid_argument.
  explicit myCheckButton(platform::Texture upState, std::string text = "",
                         platform::Texture downState = {}, platform::Texture overState = {},
                         platform::Texture disabledState = {});

  bool isSelected() const { return isPressed; }
  // Changes the look only; sends no event.
  void setIsSelected(bool selected);
  bool enabled() const { return mEnabled; }
  void setEnabled(bool enabled);
  const std::string& state() const { return mState; }
  // Any name but the four states is refused with std::invalid_argument.
  void setState(const std::string& state);

  const platform::Texture& upState() const { return mUpState; }
  const platform::Texture& downState() const { return mDownState; }
  const platform::Texture& overState() const { return mOverState; }
  const platform::Texture& disabledState() const { return mDisabledState; }
  void setUpState(platform::Texture texture);
  void setDownState(platform::Texture texture);
  void setOverState(platform::Texture texture);
  void setDisabledState(platform::Texture texture);

  double scaleWhenDown() const { return mScaleWhenDown; }
  void setScaleWhenDown(double scale) { mScaleWhenDown = scale; }
  double scaleWhenOver() const { return mScaleWhenOver; }
  void setScaleWhenOver(double scale) { mScaleWhenOver = scale; }
  double alphaWhenDown() const { return mAlphaWhenDown; }
  void setAlphaWhenDown(double alpha) { mAlphaWhenDown = alpha; }
  double alphaWhenDisabled() const { return mAlphaWhenDisabled; }
  void setAlphaWhenDisabled(double alpha) { mAlphaWhenDisabled = alpha; }
  bool useHandCursor() const { return mUseHandCursor; }
  void setUseHandCursor(bool use) { mUseHandCursor = use; }
  std::uint32_t color() const { return mBody->color(); }
  void setColor(std::uint32_t rgb) { mBody->setColor(rgb); }
  // The layer above the body, made on first use.
  platform::Sprite& overlay();
  // Fits the body image to its texture.
  void readjustSize() { mBody->readjustSize(); }

  // The texture the body shows now.
  const platform::Texture& shownTexture() const { return mBody->texture(); }
  // Whether the pointer is a hand over the button now (desktop only).
  bool handCursor() const { return handCursor_; }
  const std::string& text() const { return text_; }

  void dispose() override;
  const char* typeName() const override { return "myCheckButton"; }

 private:
  void onTouch(platform::TouchEvent& event);
  void press();
  bool insideTriggerBounds(const platform::Touch& touch) const;
  bool scrolledAway() const;
  void applyState();
  const platform::Texture& textureFor(const std::string& state) const;
  void scaleContents(double scale);

  platform::Texture mUpState;
  platform::Texture mDownState;
  platform::Texture mOverState;
  platform::Texture mDisabledState;
  std::string text_;
  std::shared_ptr<platform::Sprite> mContents = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::Image> mBody;
  std::shared_ptr<platform::Sprite> mOverlay;
  double mScaleWhenDown;
  double mScaleWhenOver = 1;
  double mAlphaWhenDown = 1;
  double mAlphaWhenDisabled;
  bool mUseHandCursor = true;
  bool mEnabled = true;
  std::string mState = UP;
  std::optional<platform::Rectangle> mTriggerBounds;
  bool isPressed = false;
  bool handCursor_ = false;
};
