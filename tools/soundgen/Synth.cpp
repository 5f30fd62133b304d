/*
 * Generates and reshapes sounds as plain sample buffers. The generators return a new buffer,
 * mostly starting from Silence() for the length, while most of the shaping functions change the
 * given one in place. Metal() and Thump() show the usual path: Tone() makes the wave, Envelope()
 * shapes it and Mix() lays parts together. Levels may pass 1 on the way, so callers finish with
 * Normalize().
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

float waveAt(Synth::Wave wave, double phase) {
  // Only the fraction of the phase counts, so it may grow without limit. The triangle starts at
  // -1, crosses 0 at a quarter, peaks at 1 halfway and falls back.
  const double cycle = phase - std::floor(phase);
  switch (wave) {
    case Synth::Wave::Sine:
      return static_cast<float>(std::sin(kTwoPi * cycle));
    case Synth::Wave::Saw:
      return static_cast<float>(2 * cycle - 1);
    case Synth::Wave::Square:
      return cycle < 0.5 ? 1.0f : -1.0f;
    case Synth::Wave::Triangle:
      return static_cast<float>(cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle);
  }
  return 0;
}

}  // namespace

Samples Synth::Silence(double seconds) {
  // A negative count would turn into a huge size, so it becomes an empty sound.
  return Samples(std::max(0, sampleCount(seconds)), 0.0f);
}

Samples Synth::Noise(double seconds, Random& random) {
  Samples sound = Silence(seconds);
  for (float& s : sound) s = random.signedUnit();
  return sound;
}

Samples Synth::Tone(double seconds, double fromHz, double toHz, Wave wave) {
  Samples sound = Silence(seconds);
  const double n = std::max<double>(1, sound.size());
  double phase = 0;
  for (size_t i = 0; i < sound.size(); ++i) {
    sound[i] = waveAt(wave, phase);
    // Adding up the phase keeps the wave unbroken while the pitch glides. Both pitches must be
    // above 0. Halfway from 120 to 45 Hz the pitch is 120 * sqrt(0.375), about 73 Hz.
    phase += fromHz * std::pow(toHz / fromHz, i / n) / kSampleRate;
  }
  return sound;
}

Samples Synth::Metal(double seconds, double baseHz, Random& random) {
  static constexpr double kRatios[] = {1.0, 2.76, 5.40, 8.93, 13.34, 3.17};
  Samples sound = Silence(seconds);
  for (double ratio : kRatios) {
    Samples partial = Tone(seconds, baseHz * ratio * random.between(0.98f, 1.02f),
                           baseHz * ratio * random.between(0.98f, 1.02f));
    // Higher partials die sooner and are mixed in more softly: ratio 1 decays over seconds / 1.6
    // at gain 0.77, ratio 13.34 over seconds / 9 at gain 0.2.
    Envelope(partial, 0.001, seconds / (1.0 + ratio * 0.6));
    Mix(sound, partial, 0, 1.0f / static_cast<float>(1.0 + ratio * 0.3));
  }
  return sound;
}

Samples Synth::Pluck(double seconds, double hz, Random& random) {
  // The length of the noise line sets the pitch: 220 Hz gives 100 samples. At least two are needed
  // for a sample to have a neighbour.
  const size_t period = std::max<size_t>(2, static_cast<size_t>(kSampleRate / hz));
  Samples line(period);
  for (float& s : line) s = random.signedUnit();
  Samples sound = Silence(seconds);
  for (size_t i = 0; i < sound.size(); ++i) {
    const size_t at = i % period;
    sound[i] = line[at];
    // Averaging neighbours on each pass wears off the high tones first, and 0.498 instead of 0.5
    // makes the rest fade too.
    line[at] = 0.498f * (line[at] + line[(at + 1) % period]);
  }
  return sound;
}

Samples Synth::Thump(double seconds, double fromHz, double toHz) {
  Samples sound = Tone(seconds, fromHz, toHz);
  Envelope(sound, 0.002, seconds / 4);
  return sound;
}

void Synth::Envelope(Samples& sound, double attack, double decay) {
  for (size_t i = 0; i < sound.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // An attack of 0 starts at full level and avoids the division. decay must be above 0.
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    sound[i] *= static_cast<float>(rise * std::exp(-std::max(0.0, t - attack) / decay));
  }
}

void Synth::FadeOut(Samples& sound, double seconds) {
  // n is at least 1 for a sound with samples, so its last sample always becomes 0. With n = 4 the
  // gains, counted from the end, are 0, 0.25, 0.5 and 0.75.
  const size_t n = std::min(sound.size(), static_cast<size_t>(std::max(1, sampleCount(seconds))));
  for (size_t i = 0; i < n; ++i) sound[sound.size() - 1 - i] *= static_cast<float>(i) / n;
}

void Synth::Gain(Samples& sound, float gain) {
  for (float& s : sound) s *= gain;
}

void Synth::Mix(Samples& sound, const Samples& part, double at, float gain) {
  // A start before 0 is moved to 0. part must not be sound itself, since the resize would change
  // both.
  const size_t start = static_cast<size_t>(std::max(0, sampleCount(at)));
  if (sound.size() < start + part.size()) sound.resize(start + part.size(), 0.0f);
  for (size_t i = 0; i < part.size(); ++i) sound[start + i] += part[i] * gain;
}

void Synth::Echo(Samples& sound, double delay, float feedback, int repeats) {
  // The copy keeps each repeat free of the earlier ones. A feedback of 0.25 gives gains of 0.25,
  // 0.0625 and about 0.016.
  const Samples dry = sound;
  float gain = 1;
  for (int r = 1; r <= repeats; ++r) {
    gain *= feedback;
    Mix(sound, dry, delay * r, gain);
  }
}

Samples Synth::Stretch(const Samples& sound, double factor) {
  if (sound.empty()) return sound;
  Samples out(static_cast<size_t>(sound.size() * factor));
  for (size_t i = 0; i < out.size(); ++i) {
    // Blends the two nearest input samples: with factor 1.25, output 4 reads position 3.2, so 0.8
    // of sample 3 and 0.2 of sample 4. The clamps hold the last sample at the end.
    const double from = i / factor;
    const size_t at = std::min(static_cast<size_t>(from), sound.size() - 1);
    const size_t after = std::min(at + 1, sound.size() - 1);
    const float part = static_cast<float>(from - at);
    out[i] = sound[at] * (1 - part) + sound[after] * part;
  }
  return out;
}

void Synth::Drive(Samples& sound, float amount) {
  // Dividing by tanh(amount) keeps an input of 1 at 1, so quieter samples are lifted towards it.
  for (float& s : sound) s = std::tanh(s * amount) / std::tanh(amount);
}

void Synth::Normalize(Samples& sound, float peak) {
  float loudest = 0;
  for (float s : sound) loudest = std::max(loudest, std::fabs(s));
  // Silence has no peak to scale by and stays as it is.
  if (loudest > 0) Gain(sound, peak / loudest);
}
