/*
 * Holds the replaceable sound output and falls back to the shared mixer when none is installed.
 */
#include "platform/Audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/AudioMixer.h"

namespace platform {

namespace {

Audio* installed = nullptr;

}  // namespace

int Audio::level(double volume, int max) {
  // Written as a negation so that NaN also gives 0.
  if (!(volume > 0)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.0) * max));
}

Audio& Audio::instance() {
  return installed ? *installed : AudioMixer::shared();
}

Audio* Audio::install(Audio* audio) {
  return std::exchange(installed, audio);
}

}  // namespace platform
