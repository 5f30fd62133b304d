#pragma once

#include "Samples.h"

// A second-order filter (the usual cookbook biquad), run in place over a sound.
class Filter {
 public:
  static Filter LowPass(double hz, double q = 0.707);
  static Filter HighPass(double hz, double q = 0.707);
  static Filter BandPass(double hz, double q);

  void run(Samples& sound);
  float step(float x);

 private:
  Filter(double b0, double b1, double b2, double a0, double a1, double a2);

  float b0_, b1_, b2_, a1_, a2_;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
