#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/FramePolls.h"

// Waits for what another thread or a loopback server does. A wait ends when its condition
// holds; the guard only stops a hang, so it is far beyond what a loaded machine ever needs.
inline constexpr std::chrono::seconds kHangGuard{90};

// Runs `step` until `done` holds, with a short pause each time so that the other side can run;
// false when the guard ran out first.
inline bool waitUntil(const std::function<void()>& step, const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + kHangGuard;
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Runs the frame polls until `done` holds.
inline bool pollUntil(const std::function<bool()>& done) {
  return waitUntil([] { platform::FramePolls::runAll(); }, done);
}

// Steps `frame` until `done` holds.
inline bool stepUntil(const std::function<void()>& frame, const std::function<bool()>& done) {
  return waitUntil(frame, done);
}

// Runs the frame polls `rounds` times with the same pauses, for checks that something does not
// come: a fault shows up there at least on an idle machine.
inline void pollRounds(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    platform::FramePolls::runAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}
