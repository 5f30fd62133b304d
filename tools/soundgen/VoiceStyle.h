#pragma once

#include <string>

#include "Samples.h"
#include "Speaker.h"

// How one kind of speaker of one faction sounds: an espeak-ng voice and what is done to it after.
struct VoiceStyle {
  enum class Colour {
    Plain,   // as spoken
    Hall,    // a short echo, as in a big room
    Radio,   // a narrow band, as shouted down from the air
    Growl,   // rough and driven, for the brutish ones
    Hollow,  // a ringing comb, as from an empty skull
    Ghost,   // trembling and echoing
  };

  const char* name;
  Speaker::Voice voice;
  double deeper;  // 1 keeps the pitch; above 1 plays slower and deeper
  Colour colour;

  // Throws std::invalid_argument for a name that has no style.
  static const VoiceStyle& Named(const std::string& name);
  static bool Knows(const std::string& name);

  // The spoken line as this speaker sounds.
  Samples Apply(Samples speech) const;
};
