/*
 * Paints war machines with vector strokes and offers each picture set as a job under its key name.
 * The shape functions draw one machine around the origin with its front towards -y; the sequence
 * builders place that drawing on canvases, turn it to each heading and add motion, shadow or
 * fading. A table ties names to builders, and the lookup only hands over the matching builder, so
 * nothing is painted until the job's function is called. Frames are ordered heading by heading,
 * with the animation steps of one heading next to each other.
 */
#include "MachinePainter.h"

#include <cmath>
#include <functional>

#include "FrameCounts.h"
#include "Heading.h"
#include "Palette.h"
#include "Pen.h"

namespace {

enum class Machine { Ballista, Catapult, Ship, Nship, Tanker, Ntanker, Airship, Nairship };

using DrawFn = std::function<void(Pen&)>;

// Moves the canvas in with push_back because a braced vector initializer can only copy its
// elements.
std::vector<Canvas> one(Canvas c) {
  std::vector<Canvas> v;
  v.push_back(std::move(c));
  return v;
}

double rad(double d) {
  return d * M_PI / 180;
}

// Draws a wheel seen almost edge-on, hence the narrow ellipse. The spikes go down first so that
// the wheel covers their middle.
void wheel(Pen& pen, double x, double y, double r, double phase, const Rgb& rim, bool spiky) {
  if (spiky) {
    pen.star(x, y, r + 1.2, r - 0.2, 6, phase);
    pen.fillStroke(Rgb::hex(0xe6e0c8), kOutline, 0.5);
  }
  pen.ellipse(x, y, r * 0.55, r);
  pen.fillStroke(rim, kOutline, 0.7);
  // Seen from above, each spoke flattens to a vertical line of half length |cos(a)| * r. With r
  // 3.4 and phase 0 the three are 3.4, 1.7 and 1.7 long; changing the phase is what makes the
  // wheel seem to roll.
  for (int i = 0; i < 3; ++i) {
    const double a = phase + i * M_PI / 3;
    pen.line(x, y - std::cos(a) * r, x, y + std::cos(a) * r, kOutline, 0.5);
  }
}

// Ballista from above, front towards -y. `load` 1 string drawn with a bolt, 0 released.
void ballista(Pen& pen, double phase, double load, double flash) {
  const Rgb wood = Rgb::hex(0x8a5a2b), metal = Rgb::hex(0xb8c2cc);
  // Wheels come before the chassis, which then hides their inner edges: they reach in to about x =
  // 6.1 and the body ends at 6.5.
  for (double sx : {-8.0, 8.0}) {
    for (double sy : {-6.0, 7.0}) wheel(pen, sx, sy, 3.4, phase + sx, wood.shade(0.8), false);
  }
  pen.rect(-6.5, -9, 13, 19);
  pen.fillStroke(wood, kOutline, 0.9);
  pen.line(-6.5, 0, 6.5, 0, wood.shade(0.7), 1);
  pen.rect(-1.5, -14, 3, 20);
  pen.fillStroke(wood.shade(1.2), kOutline, 0.6);
  cairo_move_to(pen.cr(), -12, -8);
  cairo_curve_to(pen.cr(), -6, -15, 6, -15, 12, -8);
  pen.stroke(metal.shade(0.7), 2.2);
  // The middle of the string sits at y = -11 when released, -7.8 at load 0.4 and -3 when fully
  // drawn. The bolt needs a load above 0.5, so a half-drawn string shows without one.
  const double pull = -11 + load * 8;
  cairo_move_to(pen.cr(), -12, -8);
  cairo_line_to(pen.cr(), 0, pull);
  cairo_line_to(pen.cr(), 12, -8);
  pen.stroke(Rgb::hex(0xf0f0e0), 0.6);
  if (load > 0.5) {
    pen.line(0, pull, 0, -17, Rgb::hex(0x5a3a1a), 1.3);
    pen.poly({{-1.6, -16}, {1.6, -16}, {0, -19.5}});
    pen.fill(metal);
  }
  pen.rect(-4, 3, 8, 3);
  pen.fill(Rgb::hex(0x2f62c8));
  if (flash > 0) {
    pen.circle(0, -18, 5 * flash);
    pen.fillRadial(0, -18, 5 * flash, Rgb::hex(0xffffff), 0.8, Rgb::hex(0xffffff), 0);
  }
}

// Catapult from above; `arm` in degrees: 0 down and loaded at the back, 180 thrown forward.
void catapult(Pen& pen, double phase, double arm, bool loaded) {
  const Rgb frame = Rgb::hex(0x4a3b33), bone = Rgb::hex(0xe6e0c8);
  for (double sx : {-8.5, 8.5}) {
    for (double sy : {-5.0, 8.0}) wheel(pen, sx, sy, 3.4, phase + sy, frame.shade(0.8), true);
  }
  // An arrow-shaped chassis with a horned ram in front.
  pen.poly({{0, -16}, {7, -8}, {8, 11}, {-8, 11}, {-7, -8}});
  pen.fillStroke(frame, kOutline, 0.9);
  pen.poly({{-4, -10}, {-7, -16}, {-2, -12}});
  pen.poly({{4, -10}, {7, -16}, {2, -12}});
  pen.fillStroke(bone, kOutline, 0.5);
  pen.line(-6, -6, 7, 10, bone, 0.9);
  pen.line(6, -6, -7, 10, bone, 0.9);
  pen.rect(-8, -3, 16, 2.4);
  pen.fillStroke(Rgb::hex(0x6a2c8c), kOutline, 0.5);
  // The throwing arm: at rest the bucket lies at the back, thrown it swings over to the front.
  const double len = 13 * std::cos(rad(arm));
  // The cosine both foreshortens the arm and flips its side: 0 degrees puts the bucket at y = 11,
  // 70 at about 2.4 and 150 at about -13.3, ahead of the chassis middle.
  pen.line(0, -2, 0, -2 + len, Rgb::hex(0x8a6a4a), 2.6);
  pen.circle(0, -2 + len, 3.4);
  pen.fillStroke(Rgb::hex(0x2a2430), Rgb::hex(0x6cff5a), 0.8);
  if (loaded) {
    pen.circle(0, -2 + len, 2.3);
    pen.fillStroke(Rgb::hex(0x9a9f96), kOutline, 0.4);
  }
}

// Shared by warships and tankers. The bow is at y = -length / 2 and the stern is flat; the deck
// repeats the outline, set in by 4 at the bow and 2.5 at the stern so that a rim of hull stays
// visible.
void hull(Pen& pen, double length, double width, const Rgb& wood, const Rgb& deck) {
  const double l = length / 2, w = width / 2;
  cairo_move_to(pen.cr(), 0, -l);
  cairo_curve_to(pen.cr(), w * 1.1, -l * 0.5, w, l * 0.6, w * 0.8, l);
  cairo_line_to(pen.cr(), -w * 0.8, l);
  cairo_curve_to(pen.cr(), -w, l * 0.6, -w * 1.1, -l * 0.5, 0, -l);
  pen.fillStroke(wood, kOutline, 1);
  cairo_move_to(pen.cr(), 0, -l + 4);
  cairo_curve_to(pen.cr(), w * 0.8, -l * 0.4, w * 0.75, l * 0.55, w * 0.6, l - 2.5);
  cairo_line_to(pen.cr(), -w * 0.6, l - 2.5);
  cairo_curve_to(pen.cr(), -w * 0.75, l * 0.55, -w * 0.8, -l * 0.4, 0, -l + 4);
  pen.fill(deck);
  // Plank seams start a little ahead of the middle, leaving the bow plain. A 44 long hull has l =
  // 22, so they run from -6.6 in steps of 4 to 17.4.
  for (double y = -l * 0.3; y < l - 3; y += 4)
    pen.line(-w * 0.6, y, w * 0.6, y, wood.shade(0.8), 0.4);
}

// Both sides share hull, guns and sails and differ in colours and bow. The longest part, the human
// bowsprit, ends 27 from the origin; anything beyond 32 could be cut off at some headings of the
// 64 pixel frames.
void warship(Pen& pen, bool necro) {
  const Rgb wood = necro ? Rgb::hex(0x3a3038) : Rgb::hex(0x8a5a2b);
  hull(pen, 44, 17, wood, necro ? Rgb::hex(0x5a4a52) : Rgb::hex(0xc79a5a));
  for (double y : {-4.0, 6.0}) {
    for (double s : {-1.0, 1.0}) {
      pen.rect(s * 7.5 - 1.5, y - 1, 3, 2);
      pen.fill(Rgb::hex(0x222222));
    }
  }
  const Rgb sail = necro ? Rgb::hex(0x6a2c8c) : Rgb::hex(0xf0ece0);
  for (double y : {-7.0, 5.0}) {
    cairo_move_to(pen.cr(), -11, y);
    cairo_curve_to(pen.cr(), -5, y - 4, 5, y - 4, 11, y);
    cairo_line_to(pen.cr(), 11, y + 2);
    cairo_curve_to(pen.cr(), 5, y - 2, -5, y - 2, -11, y + 2);
    pen.fillStroke(sail, kOutline, 0.7);
    pen.circle(0, y, 1.3);
    pen.fill(kOutline);
  }
  if (necro) {
    for (double s : {-1.0, 1.0}) {
      for (double y : {-12.0, 0.0, 12.0}) {
        pen.poly({{s * 7, y}, {s * 11.5, y - 1}, {s * 7.5, y + 2}});
        pen.fill(Rgb::hex(0xe6e0c8));
      }
    }
    pen.circle(0, -18, 2);
    pen.fillRadial(0, -18, 4, Rgb::hex(0x6cff5a), 1, Rgb::hex(0x6cff5a), 0);
  } else {
    pen.rect(-3, -1.5, 6, 3);
    pen.fill(Rgb::hex(0x2f62c8));
    pen.poly({{0, -22}, {-1.5, -27}, {1.5, -27}});
    pen.fill(wood);
  }
}

// Uses a shorter, slightly broader hull than the warship, with deck cargo in place of sails: six
// drums for humans, one glowing tank otherwise.
void tanker(Pen& pen, bool necro) {
  const Rgb wood = necro ? Rgb::hex(0x3a3038) : Rgb::hex(0x8a5a2b);
  hull(pen, 34, 18, wood, necro ? Rgb::hex(0x4b4554) : Rgb::hex(0xb08858));
  if (necro) {
    pen.ellipse(0, 2, 5.5, 9);
    pen.fillStroke(Rgb::hex(0x2a2430), Rgb::hex(0x6cff5a), 1);
    pen.circle(0, -9, 2);
    pen.fill(Rgb::hex(0x6cff5a));
  } else {
    for (double y : {-4.0, 2.5, 9.0}) {
      for (double s : {-2.8, 2.8}) {
        pen.circle(s, y, 2.6);
        pen.fillStroke(Rgb::hex(0x333333), kOutline, 0.6);
        pen.circle(s, y, 1);
        pen.fill(Rgb::hex(0x777777));
      }
    }
    pen.rect(-6, -11, 12, 3);
    pen.fill(Rgb::hex(0x2f62c8));
  }
}

// Airships point their nose towards -y; drawn at 2x the usual detail since they are big.
void airship(Pen& pen, bool necro, double prop) {
  const Rgb balloon = necro ? Rgb::hex(0x5c2378) : Rgb::hex(0x3b6fd6);
  // Wings or fins are painted before the balloon so that it covers their inner ends at x = 10.
  if (necro) {
    for (double s : {-1.0, 1.0}) {
      pen.poly({{s * 10, -8},
                {s * 34, -2},
                {s * 30, 6},
                {s * 24, 2},
                {s * 20, 10},
                {s * 14, 4},
                {s * 10, 10}});
      pen.fillStroke(Rgb::hex(0x2a1a30), kOutline, 1);
    }
  } else {
    for (double s : {-1.0, 1.0}) {
      pen.poly({{s * 10, 16}, {s * 20, 26}, {s * 8, 24}});
      pen.fillStroke(Rgb::hex(0xe8c547), kOutline, 0.8);
    }
  }
  pen.ellipse(0, 0, 14, 30);
  pen.fillStroke(balloon, kOutline, 1.2);
  pen.ellipse(-4, -6, 5, 16);
  pen.fill(Rgb::hex(0xffffff), 0.18);
  // The square root follows the balloon's ellipse, whose half length is 30 (30 squared is 900). At
  // y = 16 a band reaches 10.6 while the balloon reaches 11.8, so bands stay inside the edge.
  for (double y : {-16.0, 0.0, 16.0}) {
    pen.line(-12.5 * std::sqrt(1 - y * y / 900), y, 12.5 * std::sqrt(1 - y * y / 900), y,
             necro ? Rgb::hex(0xe6e0c8) : Rgb::hex(0xe8c547), 1.4);
  }
  if (necro) {
    pen.star(0, -30, 5, 2, 3);
    pen.fill(Rgb::hex(0xe6e0c8));
    pen.circle(0, -24, 2.5);
    pen.fillRadial(0, -24, 6, Rgb::hex(0x6cff5a), 1, Rgb::hex(0x6cff5a), 0);
  } else {
    pen.poly({{0, -34}, {-3, -28}, {3, -28}});
    pen.fillStroke(Rgb::hex(0xe8c547), kOutline, 0.8);
  }
  pen.roundRect(-5, -6, 10, 16, 3);
  pen.fillStroke(necro ? Rgb::hex(0x3a3038) : Rgb::hex(0x8a5a2b), kOutline, 0.8);
  // The propeller turns about its own hub just behind the tail at y = 30; save and restore keep
  // that turn away from later drawing.
  pen.save();
  pen.translate(0, 31);
  pen.rotate(prop);
  pen.ellipse(0, 0, 9, 1.8);
  pen.fillStroke(Rgb::hex(0x777777), kOutline, 0.6);
  pen.restore();
}

// Moving before rotating makes the drawing spin about (cx, cy). In the opposite order the centre
// itself would swing around the canvas corner.
Canvas frame(int w, int h, double cx, double cy, double heading, const DrawFn& draw) {
  Canvas canvas(w, h);
  Pen pen(canvas.cr());
  pen.translate(cx, cy);
  pen.rotate(heading);
  draw(pen);
  return canvas;
}

// Frame i of heading d lands at index d * block + i; with a block of 4, frame 1 of heading 2 is
// number 9. The block given here must match the one in the table entry. `turned` picks which
// heading order is used.
std::vector<Canvas> turning(int w, int h, double cx, double cy, int count, bool turned, int block,
                            const std::function<void(Pen&, int)>& draw) {
  std::vector<Canvas> frames;
  for (int d = 0; d < count; ++d) {
    const double heading = turned ? Heading::turned(d, count) : Heading::shown(d, count);
    for (int i = 0; i < block; ++i) {
      frames.push_back(frame(w, h, cx, cy, heading, [&](Pen& pen) { draw(pen, i); }));
    }
  }
  return frames;
}

void groundShadow(Pen& pen, double rx, double ry) {
  pen.ellipse(1.5, 2.5, rx, ry);
  pen.fill(Rgb{}, 0.28);
}

std::vector<Canvas> siege(bool necro, int block, int variant) {
  const int n = FrameCounts::kVehicleHeadings;
  return turning(40, 40, 20, 20, n, true, block, [=](Pen& pen, int i) {
    pen.save();
    // Drops the heading's rotation so that the shadow falls to the lower right at every heading.
    // The translation must then repeat the centre given to turning(), and restore brings the
    // heading back for the machine itself.
    cairo_identity_matrix(pen.cr());
    pen.translate(20, 20);
    groundShadow(pen, 13, 12);
    pen.restore();
    // Variants 1 and 2 are the two base pictures and differ only in wheel phase; variant 3 is the
    // firing block.
    const double phase = variant == 2 ? 0.5 : 0;
    if (!necro) {
      // Firing goes from drawn to released with a flash, then stays at 0.4 for every later frame.
      const double load = variant < 3 ? 1 : (i == 0 ? 1 : i == 1 ? 0 : 0.4);
      ballista(pen, phase, load, variant == 3 && i == 1 ? 1 : 0);
    } else {
      // The table holds four angles and i indexes it directly, so a catapult firing block must not
      // be longer than four. Only the first frame still carries the stone.
      static const double arm[] = {0, 70, 150, 60};
      catapult(pen, phase, variant < 3 ? 0 : arm[i], variant < 3 || i == 0);
    }
  });
}

std::vector<Canvas> shipBodies(Machine m) {
  const int n = FrameCounts::kVehicleHeadings;
  return turning(64, 64, 32, 32, n, true, 1, [m](Pen& pen, int) {
    if (m == Machine::Ship || m == Machine::Nship) {
      warship(pen, m == Machine::Nship);
    } else {
      tanker(pen, m == Machine::Ntanker);
    }
  });
}

// The wake has no hull in it but uses the same canvas, centre and headings as shipBodies(), so the
// two line up when laid over each other.
std::vector<Canvas> wake() {
  const int n = FrameCounts::kVehicleHeadings;
  return turning(64, 64, 32, 32, n, true, FrameCounts::kWakePerHeading, [](Pen& pen, int i) {
    for (int k = 0; k < 3; ++k) {
      // Each step pushes the three chevrons back and outwards, and those further back are fainter.
      // For k = 1, i = 2 the arms end at y = 22.4, 14.6 to either side.
      const double y = 14 + k * 5 + i * 1.7;
      const double spread = 8 + k * 4 + i * 1.3;
      pen.line(0, y - 6, -spread, y, Rgb::hex(0xffffff), 1.6, 0.7 - k * 0.18);
      pen.line(0, y - 6, spread, y, Rgb::hex(0xffffff), 1.6, 0.7 - k * 0.18);
    }
    // Foam sits at y = -22, the bow of the 44 long warship.
    pen.ellipse(0, -22, 4 + i, 2);
    pen.fill(Rgb::hex(0xffffff), 0.5);
  });
}

std::vector<Canvas> sinking(const DrawFn& body) {
  std::vector<Canvas> frames;
  const int n = FrameCounts::kSinking;
  for (int i = 0; i < n; ++i) {
    // Runs from exactly 0 to exactly 1, which requires at least two frames; a single one would
    // divide by zero.
    const double t = static_cast<double>(i) / (n - 1);
    Canvas canvas(64, 64);
    Pen pen(canvas.cr());
    pen.translate(32, 32);
    pen.circle(0, 0, 10 + t * 16);
    pen.stroke(Rgb::hex(0xffffff), 1.5, 0.5 * (1 - t));
    pen.save();
    pen.rotate(0.7 + t * 0.5);
    pen.scale(1 - t * 0.45, 1 - t * 0.25);
    // The body is collected in a group and painted once, so it fades as a whole from 1 to 0.15.
    // Fading shape by shape would let hidden parts show through the overlaps.
    cairo_push_group(canvas.cr());
    body(pen);
    pen.line(-8, -3, 8, 5, kOutline, 2);
    cairo_pop_group_to_source(canvas.cr());
    cairo_paint_with_alpha(canvas.cr(), 1 - t * 0.85);
    pen.restore();
    // Bubbles come after the restore, so they neither shrink nor fade with the wreck; t makes them
    // sway sideways and grow.
    for (int b = 0; b < 4; ++b) {
      pen.circle(std::sin(b * 2.3 + t * 5) * 12, std::cos(b * 1.7) * 10, 1.2 + t * 1.5);
      pen.stroke(Rgb::hex(0xffffff), 0.8, 0.7);
    }
    frames.push_back(std::move(canvas));
  }
  return frames;
}

// Body and shadow runs use the same count and heading order, so frame d of one belongs to frame d
// of the other.
std::vector<Canvas> airships(bool necro, bool shadow) {
  const int n = FrameCounts::kAirshipHeadings;
  std::vector<Canvas> frames;
  for (int d = 0; d < n; ++d) {
    const double heading = Heading::shown(d, n);
    // The shadow object shows its picture at twice its size, so the picture is half the body's
    // and its middle lands under the body's middle.
    Canvas canvas(shadow ? 70 : 140, shadow ? 51 : 102);
    Pen pen(canvas.cr());
    pen.translate(shadow ? 35 : 70, shadow ? 25.5 : 51);
    if (shadow) {
      pen.scale(0.5, 0.5);
      pen.rotate(heading);
      cairo_push_group(canvas.cr());
      airship(pen, necro, 0);
      cairo_pop_group(canvas.cr());
      // A flat oval, one unit larger than the balloon on each side, in the body's own coordinates
      // because the scale above halves it.
      pen.ellipse(0, 0, 15, 31);
      pen.fill(Rgb{}, 0.35);
      if (necro) {
        pen.poly({{-34, -2}, {34, -2}, {30, 8}, {-30, 8}});
        pen.fill(Rgb{}, 0.35);
      }
    } else {
      pen.rotate(heading);
      // With one frame per heading, the propeller angle moves on with the heading instead of over
      // time.
      airship(pen, necro, d * 0.6);
    }
    frames.push_back(std::move(canvas));
  }
  return frames;
}

// The tile and its border are painted before the scaling, so zoom affects only the machine,
// including its line widths.
Canvas portrait(bool necro, const DrawFn& draw, double zoom) {
  const FactionStyle& f = FactionStyle::of(necro ? Faction::Necromant : Faction::Human);
  Canvas canvas(64, 64);
  Pen pen(canvas.cr());
  pen.roundRect(1, 1, 62, 62, 8);
  pen.fillVertical(0, 64, f.cloth.shade(1.3), f.clothDark);
  pen.roundRect(1, 1, 62, 62, 8);
  pen.stroke(f.trim, 2);
  pen.translate(32, 32);
  pen.scale(zoom, zoom);
  // An eighth short of half a turn takes the front from straight up to the lower right, along the
  // tile's longest direction.
  pen.rotate(M_PI * 0.75);
  draw(pen);
  return canvas;
}

// `name` must equal the key name exactly, and `block` is the number of frames per heading that
// `draw` produces.
struct Entry {
  const char* name;
  std::function<std::vector<Canvas>()> draw;
  int block;
};

const std::vector<Entry>& entries() {
  const int fb = FrameCounts::kBallistaFirePerHeading, fc = FrameCounts::kCatapultFirePerHeading;
  // Built once on the first call and kept, so the lambdas copy fb and fc instead of referring to
  // locals that are gone later. The wreck names hide what they hold: Wat1 is the human tanker,
  // Wat2 the necromancer tanker and Wat3 the necromancer warship.
  static const std::vector<Entry> list = {
      {"unitsHumBallistaBase_", [] { return siege(false, 1, 1); }, 1},
      {"unitsHumBallistaBase2_", [] { return siege(false, 1, 2); }, 1},
      {"unitsHumBallistaFire_", [fb] { return siege(false, fb, 3); }, fb},
      {"unitsNecrCatapultBase_", [] { return siege(true, 1, 1); }, 1},
      {"unitsNecrCatapultBase2_", [] { return siege(true, 1, 2); }, 1},
      {"unitsNecrCatapultFire_", [fc] { return siege(true, fc, 3); }, fc},
      {"unitsHumShipBase_", [] { return shipBodies(Machine::Ship); }, 1},
      {"unitsNecrNshipBase_", [] { return shipBodies(Machine::Nship); }, 1},
      {"unitsHumTankerBase_", [] { return shipBodies(Machine::Tanker); }, 1},
      {"unitsNecrNtankerBase_", [] { return shipBodies(Machine::Ntanker); }, 1},
      {"unitsHumShipAnim_", [] { return wake(); }, FrameCounts::kWakePerHeading},
      {"unitsHumShipDestroyed_", [] { return sinking([](Pen& p) { warship(p, false); }); }, 1},
      {"unitsHumShipWat1_", [] { return sinking([](Pen& p) { tanker(p, false); }); }, 1},
      {"unitsHumShipWat2_", [] { return sinking([](Pen& p) { tanker(p, true); }); }, 1},
      {"unitsHumShipWat3_", [] { return sinking([](Pen& p) { warship(p, true); }); }, 1},
      {"unitsHumAirshipBase_", [] { return airships(false, false); }, 1},
      {"unitsHumAirshipShadow_", [] { return airships(false, true); }, 1},
      {"unitsNecrNairshipBase_", [] { return airships(true, false); }, 1},
      {"unitsNecrNairshipShadow_", [] { return airships(true, true); }, 1},
      {"unitsHumBallistaIcon",
       [] {
         return one(portrait(
             false, [](Pen& p) { ballista(p, 0, 1, 0); }, 2));
       },
       1},
      {"unitsNecrCatapultIcon",
       [] {
         return one(portrait(
             true, [](Pen& p) { catapult(p, 0, 0, true); }, 2));
       },
       1},
      {"unitsHumShipIcon",
       [] {
         // Zoom is chosen per machine to fit the tile: the bowsprit at 27 * 1.15 is 31 from the
         // centre, about 22 along each axis of the diagonal, within the 32 available.
         return one(portrait(
             false, [](Pen& p) { warship(p, false); }, 1.15));
       },
       1},
      {"unitsNecrNshipIcon",
       [] {
         return one(portrait(
             true, [](Pen& p) { warship(p, true); }, 1.15));
       },
       1},
      {"unitsHumTankerIcon",
       [] {
         return one(portrait(
             false, [](Pen& p) { tanker(p, false); }, 1.4));
       },
       1},
      {"unitsNecrNtankerIcon",
       [] {
         return one(portrait(
             true, [](Pen& p) { tanker(p, true); }, 1.4));
       },
       1},
      {"unitsHumAirshipIcon",
       [] {
         // The airship is the longest drawing, so it is shrunk: its nose at 34 comes to 27.2 from
         // the centre.
         return one(portrait(
             false, [](Pen& p) { airship(p, false, 0.5); }, 0.8));
       },
       1},
      {"unitsNecrNairshipIcon",
       [] {
         return one(portrait(
             true, [](Pen& p) { airship(p, true, 0.5); }, 0.8));
       },
       1},
  };
  return list;
}

}  // namespace

// Searches for an exact name match and returns nothing for names outside the table. A row in atlas
// 3 gives the sheet name "atlas3".
std::optional<ArtJob> MachinePainter::jobFor(const KeyRow& row) {
  for (const Entry& e : entries()) {
    if (row.name != e.name) continue;
    return ArtJob{row.value, "atlas" + std::to_string(row.atlas), row.sequence, e.block, e.draw};
  }
  return std::nullopt;
}
