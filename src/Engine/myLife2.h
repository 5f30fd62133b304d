#pragma once

#include <cstdint>
#include <memory>

#include "platform/Image.h"
#include "platform/Sprite.h"

class myUnit;

// A bar of one picture per step: the health of a map object (type 2, frames 0 to 9) or the
// garrison of a tower (type 3, frames 0 to 6). It sits at the object's box corner and follows
// the art set of the object's layer, taken when the bar is made.
class myLife2 : public platform::Sprite {
 public:
  static constexpr int32_t TypeHealth = 2;
  static constexpr int32_t TypePassengers = 3;

  explicit myLife2(const myUnit& object, int32_t count = 10, int32_t type = TypeHealth,
                   double scaleX = 0.7, int32_t scaleY = 2);

  // A percentage, shown as the step count x p / 100 (at least 0).
  void SetLife(double percentage);
  // A step shown directly, for garrison counts.
  void ShowIndex(int32_t index);
  // Forgets the drawn picture and shows 100 per cent.
  void Reset();

  // The picture on show, or null before the first one is drawn.
  const platform::Image* picture() const { return image_.get(); }
  const char* typeName() const override { return "myLife2"; }

 private:
  void draw(int32_t index);

  int32_t count_;
  int32_t type_;
  int set_;
  double lastValue_ = 101;
  // A new bar counts step 0 as drawn, so it shows nothing until the step changes.
  int32_t drawn_ = 0;
  int32_t current_ = -1;
  std::shared_ptr<platform::Image> image_;
};
