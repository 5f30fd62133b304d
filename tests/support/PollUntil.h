#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/FramePolls.h"

// Runs the frame polls until `done` holds, with short sleeps and a bounded number of rounds.
inline bool pollUntil(const std::function<bool()>& done, int rounds = 2000) {
  for (int i = 0; i < rounds; ++i) {
    if (done()) return true;
    platform::FramePolls::runAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

// Steps `frame` until `done` holds, with a short sleep each so that servers' answers can arrive.
inline bool stepUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                      int rounds = 600) {
  for (int i = 0; i < rounds; ++i) {
    if (done()) return true;
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}
