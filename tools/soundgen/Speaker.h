#pragma once

#include <string>

#include "Samples.h"

// Speech from espeak-ng's library. The library keeps one global state, so there is one speaker
// in the program and it speaks one line at a time.
class Speaker {
 public:
  struct Voice {
    const char* name;  // an espeak-ng voice with its variant, such as "en+m3"
    int pitch;         // 0 to 100
    int range;         // 0 to 100
    int rate;          // words per minute
  };

  Speaker();
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Throws std::runtime_error when espeak-ng cannot speak the line.
  Samples Say(const std::string& words, const Voice& voice);

 private:
  int rate_ = 0;
};
