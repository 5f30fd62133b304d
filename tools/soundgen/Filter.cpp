/*
 * Turns a cutoff and a q into biquad coefficients, then feeds samples through a recurrence that
 * remembers the last two inputs and outputs, so one Filter object belongs to one sound.
 */
#include "Filter.h"

#include <cmath>
#include <numbers>

namespace {

struct Terms {
  double cosw, alpha;
};

// w is the cutoff as an angle per sample. Keep q above 0 and hz between 0 and 11025, half the
// sample rate: just past that alpha turns negative and the feedback in step() grows instead of
// dying away.
Terms termsOf(double hz, double q) {
  const double w = 2 * std::numbers::pi * hz / kSampleRate;
  return {std::cos(w), std::sin(w) / (2 * q)};
}

}  // namespace

Filter::Filter(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(static_cast<float>(b0 / a0)),
      b1_(static_cast<float>(b1 / a0)),
      b2_(static_cast<float>(b2 / a0)),
      a1_(static_cast<float>(a1 / a0)),
      a2_(static_cast<float>(a2 / a0)) {}

Filter Filter::LowPass(double hz, double q) {
  const Terms t = termsOf(hz, q);
  return Filter((1 - t.cosw) / 2, 1 - t.cosw, (1 - t.cosw) / 2, 1 + t.alpha, -2 * t.cosw,
                1 - t.alpha);
}

Filter Filter::HighPass(double hz, double q) {
  const Terms t = termsOf(hz, q);
  return Filter((1 + t.cosw) / 2, -(1 + t.cosw), (1 + t.cosw) / 2, 1 + t.alpha, -2 * t.cosw,
                1 - t.alpha);
}

Filter Filter::BandPass(double hz, double q) {
  const Terms t = termsOf(hz, q);
  return Filter(t.alpha, 0, -t.alpha, 1 + t.alpha, -2 * t.cosw, 1 - t.alpha);
}

float Filter::step(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void Filter::run(Samples& sound) {
  for (float& s : sound) s = step(s);
}
