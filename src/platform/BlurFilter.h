#pragma once

#include "platform/Filter.h"

namespace platform {

// A blur of the object's picture; its strength per axis is kept for the renderer.
class BlurFilter : public Filter {
 public:
  BlurFilter(double blurX, double blurY) : Filter("blur"), blurX_(blurX), blurY_(blurY) {}

  double blurX() const { return blurX_; }
  double blurY() const { return blurY_; }
  // A filter without strength on either axis draws the object as if it had none.
  bool blurs() const { return blurX_ > 0 || blurY_ > 0; }

 private:
  double blurX_;
  double blurY_;
};

}  // namespace platform
