/*
 * Synthesizes the game's sound effects from noise, tones, plucks and metallic rings, and offers
 * them by name. Small builders such as noiseBurst, whoosh and chop return a sample buffer, and
 * larger effects mix these at chosen offsets and levels. The table in book() ties names to
 * functions of one signature. Make looks a name up, runs its function, then fades and levels the
 * result, so the recipes need only care about the balance between their layers. The random source
 * is passed by reference through the recipes, and each draw moves it on.
 */
#include "EffectBook.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "Filter.h"
#include "Synth.h"

namespace {

using Wave = Synth::Wave;

// Both arguments are copies, so a caller can filter one sound several ways, as deathCry does, and
// each run has its own filter state.
Samples filtered(Samples sound, Filter filter) {
  filter.run(sound);
  return sound;
}

// The common percussive layer: noise narrowed around hz, then shaped with a 2 ms attack and the
// given decay. A higher q gives a more pitched burst.
Samples noiseBurst(double seconds, double hz, double q, double decay, Random& random) {
  Samples burst = filtered(Synth::Noise(seconds, random), Filter::BandPass(hz, q));
  Synth::Envelope(burst, 0.002, decay);
  return burst;
}

// The pitch is drawn anew for each footstep, so a row of them does not sound mechanical. A quiet
// tick at 2500 Hz follows 5 ms later as the scuff of the sole.
Samples step(Random& random) {
  Samples thud = noiseBurst(0.09, random.between(180, 260), 1.2, 0.025, random);
  Synth::Mix(thud, noiseBurst(0.05, 2500, 0.8, 0.01, random), 0.005, 0.25f);
  return thud;
}

// With a gap of 0.22 the steps start at 0.05, 0.27 and 0.49 seconds. Mix lengthens the empty
// buffer as they are added.
Samples steps(int count, double gap, Random& random) {
  Samples sound;
  for (int i = 0; i < count; ++i) Synth::Mix(sound, step(random), 0.05 + i * gap);
  return sound;
}

Samples explosion(Random& random) {
  Samples sound = filtered(Synth::Noise(1.6, random), Filter::LowPass(900));
  Synth::Envelope(sound, 0.004, 0.35);
  Synth::Mix(sound, Synth::Thump(1.0, 90, 28), 0, 1.6f);
  Samples crackle = noiseBurst(0.6, 3000, 0.7, 0.12, random);
  Synth::Mix(sound, crackle, 0.02, 0.4f);
  // Drive comes after the mixing, so it works on noise, thump and crackle as one sound rather than
  // on separate layers.
  Synth::Drive(sound, 2.0f);
  return sound;
}

// The pitch glides down to 70 percent, from 880 to 616 Hz for example, and the decay follows the
// length, so longer clicks also ring longer.
Samples click(double hz, double seconds) {
  Samples tick = Synth::Tone(seconds, hz, hz * 0.7, Wave::Triangle);
  Synth::Envelope(tick, 0.001, seconds / 4);
  return tick;
}

// Two falling notes. The second starts at 0.08 seconds, just before the first ends at 0.09, so
// there is no gap. The random source goes unused but belongs to the table's signature.
Samples menuCancel(Random&) {
  Samples sound = click(880, 0.09);
  Synth::Mix(sound, click(587, 0.14), 0.08);
  return sound;
}

Samples menuClick(Random& random) {
  Samples sound = click(1800, 0.04);
  Synth::Mix(sound, noiseBurst(0.03, 4000, 1.0, 0.004, random), 0, 0.4f);
  return sound;
}

// The counterpart of menuCancel with rising notes: 660 to 990 Hz, a fifth up.
Samples menuSwitch(Random&) {
  Samples sound = click(660, 0.07);
  Synth::Mix(sound, click(990, 0.1), 0.06);
  return sound;
}

Samples crush(Random& random) {
  Samples sound;
  // The start factor is drawn per grain, so spacing is uneven and neighbours can swap places:
  // grain 2 falls between 0.04 and 0.10 seconds, grain 3 between 0.06 and 0.15.
  for (int i = 0; i < 7; ++i)
    Synth::Mix(sound, noiseBurst(0.12, random.between(300, 1500), 1.5, 0.03, random),
               i * random.between(0.02f, 0.05f));
  Synth::Mix(sound, Synth::Thump(0.3, 120, 50), 0, 0.8f);
  Synth::Drive(sound, 3.0f);
  return sound;
}

// A dying cry: a buzzing voice through two vowel formants with a falling pitch.
Samples deathCry(double fromHz, double toHz, double seconds, double formant, Random& random) {
  // The saw wave is rich in overtones, which gives the band filters below something to pick out.
  Samples buzz = Synth::Tone(seconds, fromHz, toHz, Wave::Saw);
  Samples sound = filtered(buzz, Filter::BandPass(formant, 4));
  // The second formant sits at 1.7 times the first, so 600 Hz is paired with 1020 Hz. A little
  // noise in the same band adds breath.
  Synth::Mix(sound, filtered(buzz, Filter::BandPass(formant * 1.7, 5)), 0, 0.6f);
  Synth::Mix(sound, filtered(Synth::Noise(seconds, random), Filter::BandPass(formant, 3)), 0,
             0.05f);
  Synth::Envelope(sound, 0.03, seconds / 2.5);
  return sound;
}

// The two pitch ranges do not overlap, so the cry falls whatever is drawn.
Samples death(Random& random) {
  return deathCry(random.between(160, 320), random.between(70, 110), random.between(0.6f, 1.0f),
                  random.between(550, 900), random);
}

Samples bunkerDoor(Random& random) {
  Samples sound = Synth::Thump(0.3, 110, 60);
  Synth::Mix(sound, noiseBurst(0.2, 700, 1.0, 0.05, random), 0, 0.5f);
  return sound;
}

// The last step starts at 0.49 seconds and lasts 0.09, so the door at 0.75 comes after the
// walking.
Samples toBunker(Random& random) {
  Samples sound = steps(3, 0.22, random);
  Synth::Mix(sound, bunkerDoor(random), 0.75);
  return sound;
}

// The same parts in reverse: the door takes 0.3 seconds, and the steps are laid in from there, the
// first one at 0.35.
Samples outOfBunker(Random& random) {
  Samples sound = bunkerDoor(random);
  Synth::Mix(sound, steps(3, 0.22, random), 0.3);
  return sound;
}

Samples woodCrack(Random& random) {
  Samples crack = noiseBurst(0.15, random.between(900, 2200), 2.5, 0.03, random);
  Synth::Mix(crack, Synth::Thump(0.15, random.between(140, 220), 80), 0, 0.5f);
  return crack;
}

// Six cracks spread unevenly over at most 0.6 seconds, with a low rumble from 0.3 to 1.2 seconds
// that carries on after them.
Samples destroyedWood(Random& random) {
  Samples sound;
  for (int i = 0; i < 6; ++i)
    Synth::Mix(sound, woodCrack(random), i * random.between(0.05f, 0.12f));
  Samples rumble = filtered(Synth::Noise(0.9, random), Filter::LowPass(300));
  Synth::Envelope(rumble, 0.05, 0.25);
  Synth::Mix(sound, rumble, 0.3, 0.8f);
  return sound;
}

Samples electricArc(Random& random) {
  Samples buzz = Synth::Tone(0.7, 110, 95, Wave::Saw);
  Samples noise = filtered(Synth::Noise(0.7, random), Filter::HighPass(2000));
  // Buzz and noise are made with the same length, so one index serves both; change their durations
  // together.
  for (size_t i = 0; i < buzz.size(); ++i) {
    // Works in blocks of 300 samples: 0 to 299 get a new random factor per sample, 300 to 899 stay
    // at full level, then the pattern repeats. This gives the arc its sputter.
    const float flicker = (i / 300) % 3 == 0 ? random.unit() : 1.0f;
    buzz[i] = (buzz[i] * 0.6f + noise[i] * 0.4f) * flicker;
  }
  Synth::Envelope(buzz, 0.01, 0.35);
  Synth::Drive(buzz, 2.5f);
  return buzz;
}

// A 1 ms attack makes the crack, while the thump falling from 160 to 45 Hz gives the shot its
// weight.
Samples gunFire(Random& random) {
  Samples sound = filtered(Synth::Noise(0.5, random), Filter::LowPass(3000));
  Synth::Envelope(sound, 0.001, 0.06);
  Synth::Mix(sound, Synth::Thump(0.4, 160, 45), 0, 1.2f);
  Synth::Drive(sound, 2.5f);
  return sound;
}

// Sweeps a band filter through noise in slices of 256 samples, with one fixed frequency and level
// per slice. Both frequencies must be above zero, because the sweep uses their ratio.
Samples whoosh(double seconds, double fromHz, double toHz, Random& random) {
  Samples noise = Synth::Noise(seconds, random);
  Samples sound(noise.size());
  const int slice = 256;
  for (size_t start = 0; start < noise.size(); start += slice) {
    const double part = static_cast<double>(start) / noise.size();
    // The sweep moves by equal ratios, which the ear hears as even: from 2500 to 900 Hz the
    // halfway point is 1500, not 1700.
    Filter band = Filter::BandPass(fromHz * std::pow(toHz / fromHz, part), 2);
    for (size_t i = start; i < std::min(noise.size(), start + slice); ++i)
      sound[i] = band.step(noise[i]) * static_cast<float>(std::sin(part * 3.14159));
  }
  return sound;
}

// The plucked string is the bow; the falling whoosh 30 ms later is the arrow flying off.
Samples arrow(Random& random) {
  Samples sound = Synth::Pluck(0.3, 180, random);
  Synth::Envelope(sound, 0.001, 0.08);
  Synth::Mix(sound, whoosh(0.35, 2500, 900, random), 0.03, 0.9f);
  return sound;
}

// Built like arrow, but with a string an octave lower, a longer decay and an added thump for the
// heavier machine.
Samples ballistaFire(Random& random) {
  Samples sound = Synth::Pluck(0.5, 90, random);
  Synth::Envelope(sound, 0.001, 0.15);
  Synth::Mix(sound, Synth::Thump(0.3, 200, 70), 0, 0.8f);
  Synth::Mix(sound, whoosh(0.5, 1500, 500, random), 0.05, 0.8f);
  return sound;
}

// The end pitch lies between 0.8 and 1.3 times the start, so a creak may fall or rise. The filter
// sits at six times the pitch, 300 Hz for a 50 Hz creak, and brings out the overtones.
Samples creak(double seconds, double hz, Random& random) {
  Samples sound = Synth::Tone(seconds, hz, hz * random.between(0.8f, 1.3f), Wave::Saw);
  sound = filtered(sound, Filter::BandPass(hz * 6, 3));
  Synth::Envelope(sound, seconds / 3, seconds / 3);
  return sound;
}

Samples ballistaMove(Random& random) {
  Samples sound = filtered(Synth::Noise(1.2, random), Filter::LowPass(250));
  Synth::Gain(sound, 0.6f);
  // The creaks start at 0.10, 0.37, 0.64 and 0.91 seconds. The last ends at 1.11, inside the 1.2
  // seconds of rumble, and the fade afterwards covers both.
  for (int i = 0; i < 4; ++i)
    Synth::Mix(sound, creak(0.2, random.between(40, 70), random), 0.1 + i * 0.27, 0.7f);
  Synth::FadeOut(sound, 0.3);
  return sound;
}

// The metallic ring lacks a hard onset of its own here, so a short, bright noise burst marks the
// contact.
Samples sword(double baseHz, Random& random) {
  Samples sound = Synth::Metal(0.6, baseHz, random);
  Synth::Mix(sound, noiseBurst(0.05, 5000, 0.7, 0.01, random), 0, 1.5f);
  return sound;
}

// The clash at 0.15 seconds overlaps the end of the 0.18 second whoosh, which ties swing and hit
// together.
Samples swordSwing(double baseHz, Random& random) {
  Samples sound = whoosh(0.18, 700, 2500, random);
  Synth::Mix(sound, sword(baseHz, random), 0.15);
  return sound;
}

// Knight and warrior differ only in the ring of the blade, the knight's being lower.
Samples knightWeapon(Random& random) {
  return swordSwing(720, random);
}
Samples warriorWeapon(Random& random) {
  return swordSwing(960, random);
}

// Two swings in quick succession, with clashes at 0.15 and 0.33 seconds. The slightly different
// base pitches keep the second from sounding like an echo.
Samples berserkWeapon(Random& random) {
  Samples sound = swordSwing(520, random);
  Synth::Mix(sound, swordSwing(560, random), 0.18, 0.7f);
  Synth::Drive(sound, 1.8f);
  return sound;
}

// Thump and noise both land at 0.22 seconds, just before the whoosh ends, so they are heard as one
// blunt blow without metal.
Samples bruteWeapon(Random& random) {
  Samples sound = whoosh(0.25, 300, 1200, random);
  Synth::Mix(sound, Synth::Thump(0.4, 120, 40), 0.22, 1.5f);
  Synth::Mix(sound, noiseBurst(0.2, 400, 1.0, 0.04, random), 0.22, 0.7f);
  Synth::Drive(sound, 2.0f);
  return sound;
}

// The narrow filter gives each tiny burst a pitch, so it knocks like bone instead of hissing.
Samples boneRattle(Random& random) {
  Samples sound;
  for (int i = 0; i < 6; ++i)
    Synth::Mix(sound, noiseBurst(0.05, random.between(1500, 3000), 6, 0.008, random),
               i * random.between(0.02f, 0.04f));
  return sound;
}

Samples skeletonWeapon(Random& random) {
  Samples sound = swordSwing(1100, random);
  Synth::Mix(sound, boneRattle(random), 0.05, 0.8f);
  return sound;
}

// The body of the blow follows the pitch of its noise: at 420 Hz the thump falls from 210 to 126.
// The random woodCrack layer makes repeated chops differ.
Samples chop(double hz, Random& random) {
  Samples sound = noiseBurst(0.18, hz, 3, 0.03, random);
  Synth::Mix(sound, Synth::Thump(0.2, hz * 0.5, hz * 0.3), 0, 1.2f);
  Synth::Mix(sound, woodCrack(random), 0.01, 0.3f);
  return sound;
}

// The four woodcutting sounds share one recipe; peasants use higher pitches than workers.
Samples peasantWood1(Random& random) {
  return chop(420, random);
}
Samples peasantWood2(Random& random) {
  return chop(480, random);
}
Samples workerWood1(Random& random) {
  return chop(360, random);
}
Samples workerWood2(Random& random) {
  return chop(330, random);
}

// A higher chop with a second, short thump, so the hit sounds harder than an axe stroke.
Samples impactWood(Random& random) {
  Samples sound = chop(600, random);
  Synth::Mix(sound, Synth::Thump(0.15, 300, 150), 0, 0.6f);
  return sound;
}

// Follows the machine's movement: the arm creaks, strikes its stop at 0.25 seconds, and the stone
// flies off from 0.3.
Samples catapultFire(Random& random) {
  Samples sound = creak(0.3, 50, random);
  Synth::Mix(sound, Synth::Thump(0.4, 140, 50), 0.25, 1.5f);
  Synth::Mix(sound, whoosh(0.6, 600, 200, random), 0.3, 1.0f);
  return sound;
}

Samples bubbles(Random& random) {
  Samples sound;
  for (int i = 0; i < 8; ++i) {
    const double hz = random.between(500, 1200);
    // Each bubble rises to 1.8 times its pitch, such as 500 to 900 Hz, within 60 ms. That upward
    // chirp is what makes it sound like water.
    Samples bubble = Synth::Tone(0.06, hz, hz * 1.8);
    Synth::Envelope(bubble, 0.005, 0.02);
    Synth::Mix(sound, bubble, random.between(0.05f, 0.5f), 0.3f);
  }
  return sound;
}

Samples waterSplash(Random& random) {
  Samples sound = whoosh(0.6, 3000, 600, random);
  Samples body = filtered(Synth::Noise(0.7, random), Filter::LowPass(1500));
  Synth::Envelope(body, 0.01, 0.15);
  Synth::Mix(sound, body, 0, 0.8f);
  // The bubbles have offsets of at least 0.05 seconds themselves, so the first is heard no earlier
  // than 0.15.
  Synth::Mix(sound, bubbles(random), 0.1);
  return sound;
}

// Each blow is detuned by up to 3 percent, so 1250 Hz varies from 1212.5 to 1287.5. A blow lasts
// 0.4 seconds, and with a shorter gap its ring runs into the next one.
Samples hammering(int blows, double gap, double baseHz, Random& random) {
  Samples sound;
  for (int i = 0; i < blows; ++i) {
    Samples blow = Synth::Metal(0.4, baseHz * random.between(0.97f, 1.03f), random);
    Synth::Mix(blow, noiseBurst(0.04, 3000, 1, 0.006, random), 0, 0.8f);
    Synth::Mix(sound, blow, i * gap);
  }
  return sound;
}

Samples blacksmith(Random& random) {
  return hammering(3, 0.28, 1250, random);
}

// Pitch, start and level are all drawn per coin, so the twelve coins fall as an irregular shower
// within about 0.75 seconds.
Samples coins(Random& random) {
  Samples sound;
  for (int i = 0; i < 12; ++i) {
    Samples coin = Synth::Metal(0.25, random.between(2500, 4200), random);
    Synth::Mix(sound, coin, random.between(0.0f, 0.5f), random.between(0.3f, 0.7f));
  }
  return sound;
}

// An animal call: a buzzing voice through one vowel, pitch gliding over the call.
Samples call(double seconds, double fromHz, double toHz, double formant, Random& random) {
  Samples sound = deathCry(fromHz, toHz, seconds, formant, random);
  // Comes on top of the envelope in deathCry and softens its 0.03 second attack to a quarter of
  // the call, 0.225 seconds for a call of 0.9.
  Synth::Envelope(sound, seconds / 4, seconds / 2);
  return sound;
}

// The first call rises to 140 Hz and the second starts there as the first ends, so both join into
// one long call that falls at the end.
Samples humanFarm(Random& random) {
  Samples sound = call(0.9, 110, 140, 500, random);
  Synth::Mix(sound, call(0.4, 140, 100, 450, random), 0.9);
  return sound;
}

// Three short grunts of 0.18 seconds, 0.22 apart, which leaves a pause of 0.04 between them.
Samples necromantFarm(Random& random) {
  Samples sound;
  for (int i = 0; i < 3; ++i) Synth::Mix(sound, call(0.18, 90, 70, 700, random), i * 0.22);
  Synth::Drive(sound, 2.0f);
  return sound;
}

Samples sawing(double strokeSeconds, double hz, Random& random) {
  Samples sound;
  for (int i = 0; i < 4; ++i) {
    Samples stroke = filtered(Synth::Noise(strokeSeconds, random), Filter::BandPass(hz, 2));
    Samples teeth = Synth::Tone(strokeSeconds, 60, 70, Wave::Saw);
    // The low saw wave modulates the noise like teeth catching the wood: a tone value of 1 gives
    // full level, -1 gives 0.2. Both buffers must have the same length.
    for (size_t s = 0; s < stroke.size(); ++s) stroke[s] *= 0.6f + 0.4f * teeth[s];
    Synth::Envelope(stroke, strokeSeconds / 3, strokeSeconds / 3);
    // Strokes are spaced at 90 percent of their length, so a stroke of 0.25 seconds is followed
    // after 0.225 and the sawing has no breaks.
    Synth::Mix(sound, stroke, i * strokeSeconds * 0.9);
  }
  return sound;
}

Samples humanSawmill(Random& random) {
  return sawing(0.25, 3200, random);
}
// Longer strokes and a lower band make this saw slower and duller than the human one.
Samples necromantSawmill(Random& random) {
  return sawing(0.3, 2000, random);
}

// The overtone lies slightly off the octave, at 1768.8 Hz for a note of 880, which makes the bell
// shimmer.
Samples chime(double hz) {
  Samples bell = Synth::Tone(1.0, hz, hz);
  Synth::Mix(bell, Synth::Tone(1.0, hz * 2.01, hz * 2.01), 0, 0.3f);
  Synth::Envelope(bell, 0.005, 0.3);
  return bell;
}

Samples magic(Random& random) {
  Samples sound;
  static constexpr double kNotes[] = {880, 1109, 1319, 1760, 1319};
  // The notes start 80 ms apart but ring for a second, so they build up into a chord. The echo is
  // added to the whole run afterwards.
  for (int i = 0; i < 5; ++i) Synth::Mix(sound, chime(kNotes[i]), i * 0.08, 0.5f);
  Synth::Echo(sound, 0.12, 0.4f, 3);
  return sound;
}

Samples makeBuildings(Random& random) {
  Samples sound;
  for (int i = 0; i < 4; ++i) {
    // A new pitch for each knock makes it sound as if different beams are struck.
    Samples knock = chop(random.between(500, 700), random);
    Synth::Mix(sound, knock, i * 0.25);
  }
  return sound;
}

Samples magicTower(Random& random) {
  Samples drone = Synth::Tone(1.4, 55, 52, Wave::Saw);
  // The second tone is a fifth above the first and stays so through the glide: 82.5 to 55 and 78
  // to 52 are both 1.5.
  Synth::Mix(drone, Synth::Tone(1.4, 82.5, 78, Wave::Saw), 0, 0.7f);
  drone = filtered(drone, Filter::LowPass(600));
  Synth::Envelope(drone, 0.3, 0.5);
  Synth::Mix(drone, whoosh(1.2, 400, 2000, random), 0.1, 0.6f);
  return drone;
}

// Metal and stone together: a high ring for the tool and a band of noise at 1200 Hz for the rock,
// three times at 0.3 second intervals.
Samples pickaxe(Random& random) {
  Samples sound;
  for (int i = 0; i < 3; ++i) {
    Samples hit = Synth::Metal(0.25, random.between(1800, 2100), random);
    Synth::Mix(hit, noiseBurst(0.1, 1200, 1.5, 0.02, random), 0, 1.2f);
    Synth::Mix(sound, hit, i * 0.3);
  }
  return sound;
}

Samples waves(double seconds, Random& random) {
  Samples sound = filtered(Synth::Noise(seconds, random), Filter::LowPass(700));
  for (size_t i = 0; i < sound.size(); ++i)
    sound[i] *= static_cast<float>(0.5 - 0.5 * std::cos(2 * 3.14159 * i / sound.size()));
  return sound;
}

// The waves are the base; the creak and the two hammer blows, at 0.5 and 0.8 seconds, are kept
// quieter so they seem to come from the yard behind.
Samples shipyard(Random& random) {
  Samples sound = waves(1.3, random);
  Synth::Mix(sound, creak(0.35, 60, random), 0.3, 0.6f);
  Synth::Mix(sound, hammering(2, 0.3, 900, random), 0.5, 0.4f);
  return sound;
}

// The filter follows the note at four times its pitch, 784 Hz for 196, so both horns keep the same
// tone colour. The decay is as long as the note, so the level holds until the fade closes it.
Samples horn(double hz, double seconds) {
  Samples note = filtered(Synth::Tone(seconds, hz, hz, Wave::Saw), Filter::LowPass(hz * 4));
  Synth::Envelope(note, 0.06, seconds);
  Synth::FadeOut(note, 0.1);
  return note;
}

// Two horn notes, the second a fifth higher and starting just as the first ends at 0.35 seconds.
Samples tower(Random&) {
  Samples sound = horn(196, 0.35);
  Synth::Mix(sound, horn(294, 0.6), 0.35);
  return sound;
}

// Tells the sinking in order: the hull breaks, the splash follows at 0.4 seconds and more bubbles
// rise from 0.9.
Samples shipDeath(Random& random) {
  Samples sound = destroyedWood(random);
  Synth::Mix(sound, waterSplash(random), 0.4);
  Synth::Mix(sound, bubbles(random), 0.9);
  return sound;
}

// The table is built on the first call and shared from then on. A new effect needs a function
// taking Random& and an entry here; without the entry Knows denies it and Make throws.
const std::map<std::string, std::function<Samples(Random&)>>& book() {
  static const std::map<std::string, std::function<Samples(Random&)>> effects = {
      {"explosion", explosion},
      {"menu-cancel", menuCancel},
      {"menu-click", menuClick},
      {"menu-switch", menuSwitch},
      {"crush", crush},
      {"death", death},
      {"to-bunker", toBunker},
      {"out-of-bunker", outOfBunker},
      {"destroyed-wood", destroyedWood},
      {"electric-arc", electricArc},
      {"gun-fire", gunFire},
      {"arrow", arrow},
      {"ballista-fire", ballistaFire},
      {"ballista-move", ballistaMove},
      {"knight-weapon", knightWeapon},
      {"warrior-weapon", warriorWeapon},
      {"berserk-weapon", berserkWeapon},
      {"brute-weapon", bruteWeapon},
      {"skeleton-weapon", skeletonWeapon},
      {"peasant-wood-1", peasantWood1},
      {"peasant-wood-2", peasantWood2},
      {"worker-wood-1", workerWood1},
      {"worker-wood-2", workerWood2},
      {"impact-wood", impactWood},
      {"catapult-fire", catapultFire},
      {"water-splash", waterSplash},
      {"blacksmith", blacksmith},
      {"coins", coins},
      {"human-farm", humanFarm},
      {"necromant-farm", necromantFarm},
      {"human-sawmill", humanSawmill},
      {"necromant-sawmill", necromantSawmill},
      {"magic", magic},
      {"make-buildings", makeBuildings},
      {"magic-tower", magicTower},
      {"pickaxe", pickaxe},
      {"shipyard", shipyard},
      {"tower", tower},
      {"ship-death", shipDeath},
  };
  return effects;
}

}  // namespace

// Lets a caller test a name without running the effect or catching the exception from Make.
bool EffectBook::Knows(const std::string& name) {
  return book().count(name) > 0;
}

// Finishes each effect the same way. Random is the caller's, so an effect that draws from it
// influences the ones made after it with the same source.
Samples EffectBook::Make(const std::string& name, Random& random) {
  auto it = book().find(name);
  if (it == book().end()) throw std::invalid_argument("no effect named " + name);
  Samples sound = it->second(random);
  // The 20 ms fade keeps the end from clicking. It comes before levelling, so the level is set on
  // the sound as it will be heard.
  Synth::FadeOut(sound, 0.02);
  Synth::Normalize(sound);
  return sound;
}
