#pragma once

#include <cstdint>

#include "img/atlas/ProgressAnimation.h"

// The busy spinner as the online windows show it: the progress frames without the first and
// the last four, turning at three frames a second while the window waits, hidden otherwise.
class WaitSpinner : public img::atlas::ProgressAnimation {
 public:
  static constexpr std::int32_t Fps = 3;

  WaitSpinner();

  // Shows it and turns it; again while it turns changes nothing.
  void Wait();
  // Stops it and hides it.
  void Done();
  bool waiting() const { return visible() && starting(); }

  const char* typeName() const override { return "WaitSpinner"; }
};
