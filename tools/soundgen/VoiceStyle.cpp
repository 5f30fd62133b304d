/*
 * Holds the table of speaker styles and turns raw speech into the styled voice. A caller looks a
 * style up by name, speaks the line with its voice settings and passes the result to Apply(). That
 * slows the speech first, then runs the one effect chain chosen by the colour, then fades and
 * levels it. The chains change the buffer in place, and those with an echo also lengthen it.
 */
#include "VoiceStyle.h"

#include <cmath>
#include <iterator>
#include <stdexcept>

#include "Filter.h"
#include "Synth.h"

namespace {

using Colour = VoiceStyle::Colour;

// One style per kind of speaker and faction: the Humans sound like plain folk, the Necromants
// deeper, rougher and stranger.
const VoiceStyle kStyles[] = {
    {.name = "human-advisor",
     .voice = {"en+m1", 45, 40, 150},
     .deeper = 1.0,
     .colour = Colour::Hall},
    {.name = "human-peasant",
     .voice = {"en+m2", 55, 60, 165},
     .deeper = 1.0,
     .colour = Colour::Plain},
    {.name = "human-archer",
     .voice = {"en+f2", 55, 55, 170},
     .deeper = 1.0,
     .colour = Colour::Plain},
    {.name = "human-knight",
     .voice = {"en+m3", 35, 50, 150},
     .deeper = 1.0,
     .colour = Colour::Hall},
    {.name = "human-warrior",
     .voice = {"en+m4", 45, 60, 175},
     .deeper = 1.0,
     .colour = Colour::Plain},
    {.name = "human-airship",
     .voice = {"en+m6", 50, 50, 180},
     .deeper = 1.0,
     .colour = Colour::Radio},
    {.name = "human-ship", .voice = {"en+m7", 40, 70, 160}, .deeper = 1.0, .colour = Colour::Hall},
    {.name = "necromant-advisor",
     .voice = {"en+m3", 20, 30, 140},
     .deeper = 1.25,
     .colour = Colour::Ghost},
    {.name = "necromant-worker",
     .voice = {"en+croak", 40, 40, 160},
     .deeper = 1.1,
     .colour = Colour::Plain},
    {.name = "necromant-berserk",
     .voice = {"en+m5", 50, 90, 190},
     .deeper = 1.1,
     .colour = Colour::Growl},
    {.name = "necromant-brute",
     .voice = {"en+m1", 15, 20, 130},
     .deeper = 1.4,
     .colour = Colour::Growl},
    {.name = "necromant-skeleton",
     .voice = {"en+whisper", 60, 50, 150},
     .deeper = 1.0,
     .colour = Colour::Hollow},
    {.name = "necromant-airship",
     .voice = {"en+m8", 30, 40, 160},
     .deeper = 1.15,
     .colour = Colour::Radio},
    {.name = "necromant-ship",
     .voice = {"en+m2", 25, 40, 150},
     .deeper = 1.2,
     .colour = Colour::Ghost},
};

// Repeats at 0.09, 0.18 and 0.27 seconds, each a quarter as loud as the one before.
void hall(Samples& speech) {
  Synth::Echo(speech, 0.09, 0.25f, 3);
}

void radio(Samples& speech) {
  Filter::HighPass(500).run(speech);
  Filter::LowPass(2800).run(speech);
  // Filtering lowers the level by an amount that depends on the voice. Bringing the peak to a
  // fixed height first makes Drive() clip all voices alike.
  Synth::Normalize(speech);
  Synth::Drive(speech, 2.0f);
}

void growl(Samples& speech) {
  // A 35 Hz wobble moves the gain between 0.4 and 1.0, fast enough to be heard as roughness.
  for (size_t i = 0; i < speech.size(); ++i)
    speech[i] *= 0.7f + 0.3f * static_cast<float>(std::sin(2 * 3.14159 * 35 * i / kSampleRate));
  Synth::Normalize(speech);
  Synth::Drive(speech, 3.0f);
}

void hollow(Samples& speech) {
  // 22050 / 180 gives 122 whole samples, so the comb rings near 180 Hz.
  const size_t delay = kSampleRate / 180;
  // Reads samples this loop has already changed, so each one feeds back as 0.6, 0.36 and so on.
  // The factor must stay below 1 or the ringing would grow. Speech shorter than the delay is not
  // touched.
  for (size_t i = delay; i < speech.size(); ++i) speech[i] += 0.6f * speech[i - delay];
  Synth::Echo(speech, 0.07, 0.3f, 2);
}

void ghost(Samples& speech) {
  // A slow 6 Hz tremble between half and full gain. It runs before the echo, so the repeats carry
  // it too.
  for (size_t i = 0; i < speech.size(); ++i)
    speech[i] *= 0.75f + 0.25f * static_cast<float>(std::sin(2 * 3.14159 * 6 * i / kSampleRate));
  Synth::Echo(speech, 0.16, 0.35f, 3);
}

}  // namespace

bool VoiceStyle::Knows(const std::string& name) {
  for (const VoiceStyle& style : kStyles)
    if (name == style.name) return true;
  return false;
}

// The reference points into the static table and stays valid while the program runs.
const VoiceStyle& VoiceStyle::Named(const std::string& name) {
  for (const VoiceStyle& style : kStyles)
    if (name == style.name) return style;
  throw std::invalid_argument("no voice named " + name);
}

Samples VoiceStyle::Apply(Samples speech) const {
  // Stretching comes before the colour so that wobble rates and echo delays keep their values. A
  // factor of 1.25 makes the line a quarter longer and lowers its pitch to 0.8.
  if (deeper != 1.0) speech = Synth::Stretch(speech, deeper);
  switch (colour) {
    case Colour::Plain:
      break;
    case Colour::Hall:
      hall(speech);
      break;
    case Colour::Radio:
      radio(speech);
      break;
    case Colour::Growl:
      growl(speech);
      break;
    case Colour::Hollow:
      hollow(speech);
      break;
    case Colour::Ghost:
      ghost(speech);
      break;
  }
  // Follows the echoes, so it is their tail that fades. Levelling comes last because the colours
  // change the peak.
  Synth::FadeOut(speech, 0.02);
  Synth::Normalize(speech);
  return speech;
}
