#pragma once

#include <cmath>

// The screen angle (clockwise from north, radians) a heading frame is drawn at. Frame k of n
// stands for the headings from k x 2pi/n to (k + 1) x 2pi/n, so it is drawn at the middle of that
// range; sets turned one frame at a time pick frames 10 degrees early and are drawn 10 degrees
// earlier to match.
struct Heading {
  static double shown(int frame, int count) { return (frame + 0.5) * 2 * M_PI / count; }
  static double turned(int frame, int count) {
    return (frame + 0.5) * 2 * M_PI / count - M_PI / 18;
  }
};
