#pragma once

#include <string>

#include "Samples.h"

// MP3 through libmp3lame: mono, a low average bit rate, with the LAME info frame at the start so
// that players know the exact length.
class Mp3Encoder {
 public:
  // Throws std::runtime_error when the encoder fails.
  static std::string Encode(const Samples& sound, int kilobitsPerSecond);
};
