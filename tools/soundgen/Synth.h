#pragma once

#include "Random.h"
#include "Samples.h"

// The building blocks the effects and the music are made of. Lengths are in seconds, pitches in
// hertz; a sweep glides exponentially from its first pitch to its second.
class Synth {
 public:
  enum class Wave { Sine, Saw, Square, Triangle };

  static Samples Silence(double seconds);
  static Samples Noise(double seconds, Random& random);
  static Samples Tone(double seconds, double fromHz, double toHz, Wave wave = Wave::Sine);
  // A struck metal body: inharmonic partials that die away at different speeds.
  static Samples Metal(double seconds, double baseHz, Random& random);
  // A plucked string (Karplus-Strong), for bow strings and twangs.
  static Samples Pluck(double seconds, double hz, Random& random);
  // A low knock: a falling sine with a sharp start.
  static Samples Thump(double seconds, double fromHz, double toHz);

  // Fades in over `attack` and then decays by e every `decay` seconds.
  static void Envelope(Samples& sound, double attack, double decay);
  // Fades the last `seconds` out to silence, so that no file ends in a click.
  static void FadeOut(Samples& sound, double seconds);
  static void Gain(Samples& sound, float gain);
  // Adds `part` into `sound` starting at `at` seconds, growing `sound` when needed.
  static void Mix(Samples& sound, const Samples& part, double at, float gain = 1.0f);
  // Repeats of the sound, each `delay` later and `feedback` quieter.
  static void Echo(Samples& sound, double delay, float feedback, int repeats);
  // Plays the sound `factor` times slower: deeper and longer.
  static Samples Stretch(const Samples& sound, double factor);
  // Soft clipping, for growls and gritty hits.
  static void Drive(Samples& sound, float amount);
  // Scales the loudest sample to `peak`.
  static void Normalize(Samples& sound, float peak = 0.9f);
};
