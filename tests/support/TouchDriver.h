#pragma once

#include "platform/TouchProcessor.h"

// Plays one touch (the mouse by default) into a touch processor, one step per input, each step
// `step` seconds after the last.
struct TouchDriver {
  platform::TouchProcessor& touches;
  int id = 0;
  double step = 1.0 / 60;

  void send(platform::TouchPhase phase, double x, double y) {
    touches.enqueue(id, phase, x, y);
    touches.advanceTime(step);
  }
  void hover(double x, double y) { send(platform::TouchPhase::Hover, x, y); }
  void begin(double x, double y) { send(platform::TouchPhase::Began, x, y); }
  void move(double x, double y) { send(platform::TouchPhase::Moved, x, y); }
  void end(double x, double y) { send(platform::TouchPhase::Ended, x, y); }
  void tap(double x, double y) {
    begin(x, y);
    end(x, y);
  }
  // Began at the start, Moved in `moves` equal steps, Ended at the end.
  void drag(double x0, double y0, double x1, double y1, int moves = 5) {
    begin(x0, y0);
    for (int i = 1; i <= moves; ++i) move(x0 + (x1 - x0) * i / moves, y0 + (y1 - y0) * i / moves);
    end(x1, y1);
  }
};
