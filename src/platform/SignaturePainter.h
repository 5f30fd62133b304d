#pragma once

#include <cstdint>

#include "platform/Painter.h"

namespace platform {

// Walks what a display object would draw and sums it up in one number, drawing nothing: two walks
// give the same number when they would draw the same quads in the same states. A picture made of
// the object earlier is still good while its number stays.
class SignaturePainter : public Painter {
 public:
  // Starts in `start`, the state the object's own drawing begins in, on a target of `area`.
  SignaturePainter(const RenderState& start, const Rectangle& area);

  void drawQuad(const QuadVertex (&corners)[4], const Bitmap* bitmap) override;
  void clear(std::uint32_t rgb, double alpha) override;

  std::uint64_t signature() const { return hash_; }

 protected:
  Rectangle targetArea() const override { return area_; }
  // A blur inside counts with its strength; what it blurs is walked as if sharp.
  bool drawBlurred(const DisplayObject& object, const BlurFilter& blur) override;

 private:
  void mix(std::uint64_t value);
  void mix(double value);

  Rectangle area_;
  std::uint64_t hash_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace platform
