/*
 * Tiles one texture over the map in columns and slides them to the left. The constructor puts each
 * picture both among the display children and into strips_; Update moves them through those shared
 * pointers and hands the front column to the back once index_ has reached a picture's width.
 */
#include "Engine/AnimatedBackGround.h"

#include <algorithm>

#include "Engine/Numbers.h"
#include "platform/Image.h"
#include "platform/Log.h"

AnimatedBackGround::AnimatedBackGround(int32_t width, int32_t height,
                                       const platform::Texture& texture)
    : texture_(texture),
      DX(width),
      DY(height),
      t_width(saturatingInt(texture.width())),
      t_height(saturatingInt(texture.height())) {
  setTouchable(false);
  // The strip waiting on the right lies past the map; the map's own size is all that shows.
  setClipRect(platform::Rectangle{0, 0, static_cast<double>(std::max(DX, 0)),
                                  static_cast<double>(std::max(DY, 0))});
  if (t_width <= 0 || t_height <= 0) {
    platform::Log::warning("AnimatedBackGround: the picture has no size; no background is drawn");
    return;
  }
  const int32_t count = std::max(DX, 0) / t_width + 1;
  const int32_t perStrip = std::max(DY, 0) / t_height;
  strips_.resize(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i)
    for (int32_t j = 0; j < perStrip; ++j) {
      auto picture = std::make_shared<platform::Image>(texture_);
      picture->setPosition(static_cast<double>(i) * t_width, static_cast<double>(j) * t_height);
      addChild(picture);
      strips_[static_cast<std::size_t>(i)].push_back(std::move(picture));
    }
}

void AnimatedBackGround::Update() {
  if (strips_.empty()) return;
  index_ += step;
  for (const Strip& strip : strips_)
    for (const auto& picture : strip) picture->setX(picture->x() - step);
  // With a picture 64 pixels wide and three columns, tick 32 brings index_ to 64 and the columns
  // to -64, 0 and 64. The front one jumps to 128, and the rotation keeps strips_ ordered from left
  // to right.
  if (index_ < t_width) return;
  index_ = 0;
  const double last = static_cast<double>(strips_.size() - 1) * t_width;
  for (const auto& picture : strips_.front()) picture->setX(last);
  std::rotate(strips_.begin(), strips_.begin() + 1, strips_.end());
}
