#pragma once

#include <cstdint>
#include <memory>

#include "Engine/myLifeBar.h"
#include "platform/Image.h"

// A bar of one picture per step: the health of a map object (type 2, frames 0 to 9) or the
// garrison of a tower (type 3, frames 0 to 6).
class myLife2 : public myLifeBar {
 public:
  static constexpr int32_t TypeHealth = 2;
  static constexpr int32_t TypePassengers = 3;

  explicit myLife2(const myUnit& object, int32_t count = 10, int32_t type = TypeHealth,
                   double scaleX = 0.7, int32_t scaleY = 2);

  // The picture on show, or null before the first one is drawn.
  const platform::Image* picture() const { return image_.get(); }
  const char* typeName() const override { return "myLife2"; }

 private:
  void draw(int32_t index) override;

  std::shared_ptr<platform::Image> image_;
};
