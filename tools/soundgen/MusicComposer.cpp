/*
 * Composes a named track from its row in a table. Compose() walks the bars and lets the pad, bass,
 * tune and drums each mix their notes into one growing buffer at times computed from the bar
 * index. The tune and the drums draw from the same generator, seeded by the track, so one more or
 * one fewer draw changes what follows it. At the end the overhang is folded onto the start and the
 * level is set.
 */
#include "MusicComposer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Filter.h"
#include "Random.h"
#include "Synth.h"

namespace {

using Wave = Synth::Wave;

struct Track {
  const char* name;
  double bpm;
  // Bars have four beats throughout, so 8 bars play the four chords twice.
  int bars;
  int root;          // MIDI note of the key
  int scale[7];      // semitones of the scale's degrees
  int chords[4];     // scale degree of each bar's chord, repeating every four bars
  int drums;         // 0 none, 1 light, 2 driving
  int notesPerBeat;  // how busy the tune is
  float restChance;  // share of tune steps left silent
  Wave lead;
  uint32_t seed;
};

const Track kTracks[] = {
    {.name = "menu-track",
     .bpm = 72,
     .bars = 8,
     .root = 57,
     .scale = {0, 2, 4, 5, 7, 9, 11},
     .chords = {0, 5, 3, 4},
     .drums = 0,
     .notesPerBeat = 1,
     .restChance = 0.35f,
     .lead = Wave::Triangle,
     .seed = 11},
    {.name = "gameplay-track",
     .bpm = 96,
     .bars = 8,
     .root = 50,
     .scale = {0, 2, 3, 5, 7, 9, 10},
     .chords = {0, 3, 6, 4},
     .drums = 1,
     .notesPerBeat = 2,
     .restChance = 0.45f,
     .lead = Wave::Triangle,
     .seed = 23},
    {.name = "fight-track",
     .bpm = 132,
     .bars = 8,
     .root = 45,
     .scale = {0, 2, 3, 5, 7, 8, 10},
     .chords = {0, 5, 6, 4},
     .drums = 2,
     .notesPerBeat = 2,
     .restChance = 0.25f,
     .lead = Wave::Square,
     .seed = 37},
};

// Equal temperament around A4, MIDI note 69: twelve notes lower, 57, gives 220 Hz.
double pitchOf(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The note `degree` steps up the scale from the key, wrapping into higher octaves.
int noteOf(const Track& track, int degree) {
  // Rounds down for negative degrees too, so that the index below stays in 0 to 6: degree -1 gives
  // octave -1 and scale[6]. Degree 9 of the gameplay track is octave 1 and scale[2], so 50 + 12 +
  // 3 = 65.
  const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  return track.root + 12 * octave + track.scale[degree - 7 * octave];
}

Samples note(double seconds, int midi, Wave wave, double attack, double decay) {
  Samples sound = Synth::Tone(seconds, pitchOf(midi), pitchOf(midi), wave);
  Synth::Envelope(sound, attack, decay);
  Synth::FadeOut(sound, std::min(0.05, seconds / 4));
  return sound;
}

void addPad(Samples& music, const Track& track, double bar, int index) {
  const int degree = track.chords[index % 4];
  // Every other scale step makes a triad that stays in key: the menu track's chord 5 uses degrees
  // 5, 7 and 9, which are notes 66, 69 and 73.
  for (int voice : {0, 2, 4}) {
    const int midi = noteOf(track, degree + voice);
    Samples tone = note(bar, midi, Wave::Saw, bar / 4, bar * 2);
    // A second copy 66 samples later thickens the sound. It also makes the tone slightly longer
    // than its bar.
    Synth::Mix(tone, note(bar, midi, Wave::Saw, bar / 4, bar * 2), 0.003, 0.7f);
    Filter::LowPass(1100).run(tone);
    Synth::Mix(music, tone, index * bar, 0.12f);
  }
}

void addBass(Samples& music, const Track& track, double beat, int index) {
  const int root = noteOf(track, track.chords[index % 4]) - 12;
  // Driving tracks get eighth notes in the bass, the others one note a beat.
  const int hits = track.drums == 2 ? 8 : 4;
  const double gap = beat * 4 / hits;
  for (int h = 0; h < hits; ++h) {
    // Each fourth hit jumps up a fifth, 7 semitones. Sounding for only 0.9 of the gap keeps the
    // hits apart.
    Samples tone = note(gap * 0.9, root + (h % 4 == 3 ? 7 : 0), Wave::Square, 0.005, gap / 2);
    Filter::LowPass(500).run(tone);
    Synth::Mix(music, tone, index * beat * 4 + h * gap, 0.3f);
  }
}

void addTune(Samples& music, const Track& track, double beat, int index, Random& random,
             int& degree) {
  const int steps = 4 * track.notesPerBeat;
  const double gap = beat / track.notesPerBeat;
  for (int s = 0; s < steps; ++s) {
    // A random walk of -2 to 2 steps, held between degrees 5 and 13. It moves before the rest is
    // drawn, so the tune drifts on through silent steps, and the reference carries it into the
    // next bar.
    degree = std::clamp(degree + random.below(5) - 2, 5, 13);
    if (random.unit() < track.restChance) continue;
    // Each note rings half a step into the next one; after the last step of the track this is the
    // tail that Compose() folds back.
    Samples tone = note(gap * 1.5, noteOf(track, degree), track.lead, 0.01, gap * 0.8);
    Filter::LowPass(2500).run(tone);
    Synth::Mix(music, tone, index * beat * 4 + s * gap, 0.16f);
  }
}

Samples kick() {
  return Synth::Thump(0.25, 120, 45);
}

Samples snare(Random& random) {
  Samples sound = Synth::Noise(0.18, random);
  Filter::BandPass(1800, 0.8).run(sound);
  Synth::Envelope(sound, 0.001, 0.04);
  return sound;
}

Samples hat(Random& random) {
  Samples sound = Synth::Noise(0.05, random);
  Filter::HighPass(6000).run(sound);
  Synth::Envelope(sound, 0.001, 0.012);
  return sound;
}

void addDrums(Samples& music, const Track& track, double beat, int index, Random& random) {
  const double start = index * beat * 4;
  for (int b = 0; b < 4; ++b) {
    const double at = start + b * beat;
    // Light drums kick on beats 0 and 2, driving ones on all four. The snare answers on 1 and 3,
    // and a hat falls between the beats.
    if (track.drums == 2 || b % 2 == 0) Synth::Mix(music, kick(), at, 0.6f);
    if (b % 2 == 1) Synth::Mix(music, snare(random), at, track.drums == 2 ? 0.4f : 0.25f);
    Synth::Mix(music, hat(random), at + beat / 2, 0.15f);
    if (track.drums == 2) Synth::Mix(music, hat(random), at, 0.1f);
  }
}

const Track& trackNamed(const std::string& name) {
  for (const Track& track : kTracks)
    if (name == track.name) return track;
  throw std::invalid_argument("no music named " + name);
}

}  // namespace

bool MusicComposer::Knows(const std::string& name) {
  for (const Track& track : kTracks)
    if (name == track.name) return true;
  return false;
}

Samples MusicComposer::Compose(const std::string& name) {
  const Track& track = trackNamed(name);
  Random random(track.seed);
  const double beat = 60.0 / track.bpm;
  Samples music;
  // Degree 7 is the key note one octave up, inside the range addTune() allows.
  int degree = 7;
  for (int bar = 0; bar < track.bars; ++bar) {
    addPad(music, track, beat * 4, bar);
    addBass(music, track, beat, bar);
    addTune(music, track, beat, bar, random, degree);
    if (track.drums > 0) addDrums(music, track, beat, bar, random);
  }
  // The loop length comes from the tempo, not from the buffer: 8 bars at 96 bpm are 20 seconds,
  // 441000 samples. Normalizing waits until after the fold, because adding the tail can raise the
  // peak.
  const size_t length = static_cast<size_t>(sampleCount(beat * 4 * track.bars));
  for (size_t i = length; i < music.size(); ++i) music[i - length] += music[i];
  music.resize(length);
  Synth::Normalize(music, 0.8f);
  return music;
}
