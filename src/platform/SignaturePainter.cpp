/*
 * Folds a walk's drawing into one running hash: a quad that reaches the target adds its bitmap,
 * transformed corners, alpha, blend mode and clip, while one outside leaves the number unchanged.
 */
#include "platform/SignaturePainter.h"

#include <bit>

#include "platform/Bitmap.h"
#include "platform/BlurFilter.h"

namespace platform {

SignaturePainter::SignaturePainter(const RenderState& start, const Rectangle& area) : area_(area) {
  state() = start;
}

void SignaturePainter::mix(std::uint64_t value) {
  // Shifted copies of the old hash go into the new one, so the order of the values counts as well
  // as the values.
  hash_ ^= value + 0x9E3779B97F4A7C15ull + (hash_ << 6) + (hash_ >> 2);
}

void SignaturePainter::mix(double value) {
  // Hashes the exact bits, so even 0.0 and -0.0 count as different.
  mix(std::bit_cast<std::uint64_t>(value));
}

void SignaturePainter::drawQuad(const QuadVertex (&corners)[4], const Bitmap* bitmap) {
  // What the renderer would skip cannot change the picture.
  if (!reaches(cornerBounds(corners))) return;
  const RenderState& s = state();
  mix(std::uint64_t(reinterpret_cast<std::uintptr_t>(bitmap)));
  // The address alone would miss a change of version in the same bitmap.
  if (bitmap) mix(bitmap->version());
  for (const QuadVertex& corner : corners) {
    const Point p = s.matrix.transform(corner.x, corner.y);
    mix(p.x);
    mix(p.y);
    mix(corner.u);
    mix(corner.v);
    mix(std::uint64_t(corner.color));
    mix(corner.alpha);
  }
  mix(s.alpha);
  mix(std::uint64_t(s.blendMode));
  if (s.clipped) {
    mix(s.clip.x);
    mix(s.clip.y);
    mix(s.clip.width);
    mix(s.clip.height);
  }
  countDraw();
}

void SignaturePainter::clear(std::uint32_t rgb, double alpha) {
  mix(std::uint64_t(rgb));
  mix(alpha);
}

bool SignaturePainter::drawBlurred(const DisplayObject&, const BlurFilter& blur) {
  mix(blur.blurX());
  mix(blur.blurY());
  return false;
}

}  // namespace platform
