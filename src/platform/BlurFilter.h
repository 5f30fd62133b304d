#pragma once

#include "platform/Filter.h"

namespace platform {

// A blur of the object's picture; its strength per axis is kept for the renderer.
class BlurFilter : public Filter {
 public:
  BlurFilter(double blurX, double blurY) : Filter("blur"), blurX_(blurX), blurY_(blurY) {}

  double blurX() const { return blurX_; }
  double blurY() const { return blurY_; }

 private:
  double blurX_;
  double blurY_;
};

}  // namespace platform
