#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace platform {
class Image;
}

// One picture repeated over the whole map in columns ("strips") that scroll to the left, as
// moving water or clouds under the terrain. The strip that leaves on the left comes back on the
// right, so nothing is made or freed while it runs.
class AnimatedBackGround : public platform::Sprite {
 public:
  using Strip = std::vector<std::shared_ptr<platform::Image>>;

  // Covers `width` x `height` map pixels; a picture without width or height covers nothing.
  AnimatedBackGround(int32_t width, int32_t height, const platform::Texture& texture);

  // One tick of scrolling.
  void Update();

  const std::vector<Strip>& strips() const { return strips_; }
  int32_t index() const { return index_; }

  const char* typeName() const override { return "AnimatedBackGround"; }

  // Pixels moved per tick.
  static constexpr int32_t step = 2;

 private:
  platform::Texture texture_;
  int32_t DX;
  int32_t DY;
  int32_t t_width;
  int32_t t_height;
  int32_t index_ = 0;
  std::vector<Strip> strips_;
};
