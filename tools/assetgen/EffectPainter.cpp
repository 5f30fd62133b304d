/*
 * Turns the key names of effects, markers, projectiles, particles and small interface pictures
 * into drawing jobs. A table pairs a regular expression with a painter; jobFor takes the first
 * entry whose pattern fits the whole name and returns a job whose closure repeats the match and
 * calls that painter. Nothing is drawn until that closure runs. The painters read their variant
 * (colour, size, level) from the capture groups and let frames() make the canvases, while phase()
 * gives the timed effects their progress. The table is built once and stays unchanged, which the
 * closures depend on because they keep a reference to their entry.
 */
#include "EffectPainter.h"

#include <cmath>
#include <functional>
#include <regex>

#include "FrameCounts.h"
#include "Palette.h"
#include "Pen.h"

namespace {

using Draw = std::function<void(Pen&, int)>;

// Each frame starts on a fresh transparent canvas, so a painter has to draw its whole picture from
// the index alone and cannot build on the frame before.
std::vector<Canvas> frames(int count, int w, int h, const Draw& draw) {
  std::vector<Canvas> out;
  for (int i = 0; i < count; ++i) {
    Canvas c(w, h);
    Pen pen(c.cr());
    draw(pen, i);
    out.push_back(std::move(c));
  }
  return out;
}

// Progress from 0 in the first frame to exactly 1 in the last: with n = 5 the steps are 0, 0.25,
// 0.5, 0.75 and 1. A single frame counts as finished, which also avoids dividing by zero.
double phase(int i, int n) {
  return n > 1 ? static_cast<double>(i) / (n - 1) : 1;
}

// Any other name falls through to side 3; the pattern that supplies the name lets only yellow get
// that far.
Rgb ringColour(const std::string& name) {
  if (name == "blue") return sideColour(0);
  if (name == "green") return sideColour(1);
  if (name == "red") return sideColour(2);
  return sideColour(3);
}

void healthBar(Pen& pen, int level, int levels) {
  // Adding one keeps the lowest level visible: level 0 of 10 gives f = 0.1 and a bar 3.9 wide,
  // level 9 gives the full 39. A level at or above levels would run past the frame, so the caller
  // limits it.
  const double f = (level + 1.0) / levels;
  // The half-pixel offset puts the one-pixel outline on whole pixels, filling 0 to 42 across and 0
  // to 7 down.
  pen.rect(0.5, 0.5, 41, 6);
  pen.fillStroke(Rgb::hex(0x101010), Rgb::hex(0x000000), 1);
  const Rgb c = Rgb::hex(0xe02020).mix(Rgb::hex(0x30e030), f);
  pen.rect(1.5, 1.5, 39 * f, 4);
  pen.fill(c);
  pen.rect(1.5, 1.5, 39 * f, 1.5);
  pen.fill(Rgb::hex(0xffffff), 0.35);
}

// Six boxes are drawn whatever the count. The key supplies a single digit, so 7 to 9 look the same
// as 6, and 0 leaves all of them dark.
void garrison(Pen& pen, int filled) {
  for (int i = 0; i < 6; ++i) {
    pen.rect(0.5 + i * 7, 0.5, 6, 6);
    pen.fillStroke(i < filled ? Rgb::hex(0xf0d040) : Rgb::hex(0x303030), Rgb::hex(0x000000), 1);
  }
}

// The index goes straight into a table of seven colours without a check; the key pattern keeps it
// within 0 to 6. Index 0 covers the full 6 x 8 picture, the others leave a one-pixel transparent
// border.
void cell(Pen& pen, int index) {
  static const Rgb colours[] = {Rgb::hex(0x101010), Rgb::hex(0xf0f0f0), Rgb::hex(0xf0d040),
                                Rgb::hex(0x30d030), Rgb::hex(0xe02020), Rgb::hex(0x3070ff),
                                Rgb::hex(0x808080)};
  if (index == 0) {
    pen.rect(0, 0, 6, 8);
    pen.fill(Rgb::hex(0x000000));
  } else {
    pen.rect(1, 1, 4, 6);
    pen.fill(colours[index]);
  }
}

// The centre lies at the radius plus 2, which leaves a margin for the 2.2 wide stroke. The caller
// works out the canvas from the same radius formula, so the two must change together: size 1 gives
// rx 15, ry 6.75 and a canvas of 34 x 17.
void ring(Pen& pen, const Rgb& c, int size) {
  const double rx = 9 + size * 6, ry = rx * 0.45;
  pen.ellipse(rx + 2, ry + 2, rx, ry);
  pen.stroke(c, 2.2, 0.9);
  pen.ellipse(rx + 2, ry + 2, rx - 2.5, ry - 2);
  pen.stroke(c, 0.8, 0.5);
}

void rank(Pen& pen, int level) {
  pen.roundRect(1, 1, 22, 22, 4);
  pen.fillStroke(Rgb::hex(0x2a2a2a), Rgb::hex(0xe8c547), 1.2);
  // Chevrons stack upwards to four and each level beyond that adds a star: level 0 is the bare
  // plate, level 6 has four chevrons and stars at x = 6 and 12.
  const int chevrons = std::min(level, 4);
  for (int i = 0; i < chevrons; ++i) {
    const double y = 17 - i * 4;
    cairo_move_to(pen.cr(), 6, y);
    cairo_line_to(pen.cr(), 12, y - 3);
    cairo_line_to(pen.cr(), 18, y);
    pen.stroke(Rgb::hex(0xe8c547), 1.6);
  }
  for (int i = 4; i < level; ++i) {
    pen.star(6 + (i - 4) * 6, 5, 2.6, 1.1, 5);
    pen.fill(Rgb::hex(0xffffff));
  }
}

void explosion(Pen& pen, int i, int n, double size, const Rgb& hot, const Rgb& cool) {
  const double t = phase(i, n), c = size / 2;
  // The square root makes the blast grow fast and then slow down: the radius starts at 0.15 of the
  // size, has reached 0.325 at t = 0.25 and ends at 0.5.
  const double r = size * 0.15 + size * 0.35 * std::sqrt(t);
  // Seven smoke puffs at steps of 0.9 radians go almost once round. They are invisible at t = 0
  // and still have an opacity of 0.14 at t = 1, so smoke outlasts the sparks.
  for (int k = 0; k < 7; ++k) {
    const double a = k * 0.9 + t;
    const double d = r * 0.5 * t;
    pen.circle(c + std::cos(a) * d, c + std::sin(a) * d, r * (0.55 + 0.1 * (k % 3)));
    pen.fill(Rgb::hex(0x4a4440), 0.35 * t * (1 - t * 0.6));
  }
  // The core's circle shrinks relative to the blast while its gradient still spans the full
  // radius, so the edge is cut before the colour has faded out completely.
  pen.circle(c, c, r * (1 - 0.4 * t));
  pen.fillRadial(c, c, r, hot, 1 - t * 0.8, cool, 0);
  // The sparks end at 1.1 times the radius, beyond the canvas edge in places, but their opacity is
  // 0 by then and no cut shows.
  for (int k = 0; k < 6; ++k) {
    const double a = k * 1.05;
    pen.circle(c + std::cos(a) * r * 1.1 * t, c + std::sin(a) * r * 1.1 * t, 1.5 + size * 0.02);
    pen.fill(hot, 1 - t);
  }
}

void splash(Pen& pen, int i, int n) {
  const double t = phase(i, n);
  pen.ellipse(24, 34, 6 + 16 * t, 3 + 7 * t);
  pen.stroke(Rgb::hex(0xffffff), 1.6, 1 - t);
  for (int k = 0; k < 7; ++k) {
    // Angles from pi to two pi have a sine of zero or below, and y grows downwards, so the drops
    // rise from the water line at y = 34. Their height peaks at 18 for t = 0.5 and is back to zero
    // at the end.
    const double a = M_PI + k * M_PI / 6;
    const double h = std::sin(t * M_PI) * 18;
    pen.circle(24 + std::cos(a) * 10 * t, 34 + std::sin(a) * h, 2);
    pen.fill(Rgb::hex(0xd8ecff), 1 - t * 0.7);
  }
}

void marker(Pen& pen, int i, int n, const Rgb& c) {
  const double t = phase(i, n);
  pen.ellipse(20, 12, 18 * (1 - t * 0.7), 9 * (1 - t * 0.7));
  pen.stroke(c, 2, 1 - t * 0.5);
  // The tip stays on the target point while the upper edge sinks from y = -2 to 2, so the first
  // frames have the arrow's top cut off by the canvas.
  pen.poly({{20, 12}, {15, 2 - 4 * (1 - t)}, {25, 2 - 4 * (1 - t)}});
  pen.fillStroke(c, kOutline, 0.8, 1 - t * 0.3);
}

// The edge value is the opacity at the rim: 0 fades out fully, anything higher leaves a visible
// border to the dot.
void softDot(Pen& pen, double size, const Rgb& c, double edge) {
  pen.circle(size / 2, size / 2, size / 2);
  pen.fillRadial(size / 2, size / 2, size / 2, c, 1, c, edge);
}

// The painter reads capture groups by number, so adding or removing brackets in a pattern means
// renumbering the groups in its painter.
struct Entry {
  std::regex pattern;
  std::function<std::vector<Canvas>(const std::smatch&)> draw;
};

const std::vector<Entry>& entries() {
  static const std::vector<Entry> list = {
      {std::regex("otheratlas[012]lifeind0([0-6])"),
       [](const std::smatch& m) {
         return frames(1, 6, 8, [k = std::stoi(m[1])](Pen& p, int) { cell(p, k); });
       }},
      {std::regex("otheratlas[012]lifeanimind(\\d\\d)"),
       [](const std::smatch& m) {
         // Two digits allow up to 99, so the level is held at 9, the full bar.
         return frames(1, 42, 7,
                       [k = std::stoi(m[1])](Pen& p, int) { healthBar(p, std::min(k, 9), 10); });
       }},
      {std::regex("otheratlas[012]lifepassind1(\\d)"),
       [](const std::smatch& m) {
         return frames(1, 43, 7, [k = std::stoi(m[1])](Pen& p, int) { garrison(p, k); });
       }},
      {std::regex("othercircle[012](blue|green|red|yellow)([123])"),
       [](const std::smatch& m) {
         const int size = std::stoi(m[2]);
         // Must match the radius in ring(), which draws from the size alone and does not know the
         // canvas.
         const double rx = 9 + size * 6;
         return frames(1, static_cast<int>(rx * 2 + 4), static_cast<int>(rx * 0.9 + 4),
                       [c = ringColour(m[1]), size](Pen& p, int) { ring(p, c, size); });
       }},
      {std::regex("other(Atlas[02])?RankAnim_"),
       [](const std::smatch&) {
         return frames(FrameCounts::kRanks, 24, 24, [](Pen& p, int i) { rank(p, i); });
       }},
      {std::regex("other(Atlas[02])?Status_"),
       [](const std::smatch&) {
         // The frame number indexes a table of four colours, so the frame count must not exceed
         // four.
         return frames(FrameCounts::kStatus, 20, 20, [](Pen& p, int i) {
           static const Rgb c[] = {Rgb::hex(0x30d030), Rgb::hex(0xf0d040), Rgb::hex(0xe02020),
                                   Rgb::hex(0x3070ff)};
           p.circle(10, 10, 8);
           p.fillStroke(c[i], kOutline, 1.2);
           p.line(10, 5, 10, 11, kOutline, 2);
           p.circle(10, 14.5, 1.3);
           p.fill(kOutline);
         });
       }},
      {std::regex("otherLamp(Blue|Red)_"),
       [](const std::smatch& m) {
         const Rgb c = m[1] == "Blue" ? Rgb::hex(0x40a0ff) : Rgb::hex(0xff3030);
         return frames(FrameCounts::kLamp, 16, 16, [c](Pen& p, int i) {
           // One full sine turn is spread over the frame count, so the step after the last frame
           // would be the first again and the loop has no jump. The factor stays between 0.2 and
           // 1, a radius of 1.4 to 7.
           const double k = 0.6 + 0.4 * std::sin(i * 2 * M_PI / FrameCounts::kLamp);
           p.circle(8, 8, 7 * k);
           p.fillRadial(8, 8, 7 * k, c.shade(1.5), 1, c, 0);
         });
       }},
      {std::regex("(otherflags|buildingsother)flagpoint0([0-3])"),
       [](const std::smatch& m) {
         // The side number is group 2, because group 1 holds the prefix.
         return frames(1, 22, 32, [c = sideColour(std::stoi(m[2]))](Pen& p, int) {
           p.ellipse(6, 30, 4, 1.5);
           p.fill(Rgb{}, 0.3);
           p.line(5, 30, 5, 2, Rgb::hex(0x6b4a2b), 1.6);
           p.poly({{5, 2}, {20, 6}, {5, 12}});
           p.fillStroke(c, kOutline, 0.8);
         });
       }},
      {std::regex("otherexplosion_eff"),
       [](const std::smatch&) {
         return frames(1, 100, 100, [](Pen& p, int) {
           p.circle(50, 50, 49);
           // Opacity is 0 in the middle, full at 70 % of the radius and 0 again at the rim,
           // leaving a soft ring. Only red departs from 0.5 along the way. The source keeps its
           // own reference to the pattern, so ours is dropped after the fill.
           cairo_pattern_t* g = cairo_pattern_create_radial(50, 50, 0, 50, 50, 49);
           cairo_pattern_add_color_stop_rgba(g, 0, 0.5, 0.5, 0.5, 0);
           cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 0.5, 0.5, 1);
           cairo_pattern_add_color_stop_rgba(g, 1, 0.5, 0.5, 0.5, 0);
           cairo_set_source(p.cr(), g);
           cairo_fill(p.cr());
           cairo_pattern_destroy(g);
         });
       }},
      {std::regex("otherCommand(Green|Red)Anim_"),
       [](const std::smatch& m) {
         const Rgb c = m[1] == "Green" ? Rgb::hex(0x30e030) : Rgb::hex(0xff3030);
         return frames(FrameCounts::kCommandMarker, 40, 24,
                       [c](Pen& p, int i) { marker(p, i, FrameCounts::kCommandMarker, c); });
       }},
      {std::regex("otherDustAnim_"),
       [](const std::smatch&) {
         return frames(FrameCounts::kDust, 40, 40, [](Pen& p, int i) {
           // Five puffs, 1.25 radians apart, drift outwards and up by 6 while growing from radius
           // 5 to 11; the last frame is fully transparent.
           const double t = phase(i, FrameCounts::kDust);
           for (int k = 0; k < 5; ++k) {
             const double a = k * 1.25;
             p.circle(20 + std::cos(a) * 10 * t, 24 + std::sin(a) * 5 * t - t * 6, 5 + 6 * t);
             p.fill(Rgb::hex(0xc8b090), 0.7 * (1 - t));
           }
         });
       }},
      {std::regex("buildingsEffect_"),
       [](const std::smatch&) {
         return frames(FrameCounts::kWorkLoop, 64, 64, [](Pen& p, int i) {
           for (int k = 0; k < 6; ++k) {
             // The frame number turns the circle of stars by 0.3 radians a step, and the sine
             // below makes each star flicker out of step with its neighbours.
             const double a = k * 1.05 + i * 0.3;
             p.star(32 + std::cos(a) * 22, 32 + std::sin(a) * 22, 4, 1.5, 4);
             p.fill(Rgb::hex(0xfff2a0), 0.4 + 0.6 * std::fabs(std::sin(i + k)));
           }
         });
       }},
      {std::regex("explosionBoom([345])Anim_"),
       [](const std::smatch& m) {
         const int k = std::stoi(m[1]);
         // Sizes 32, 56 and 80 for the digits 3, 4 and 5; 5 also switches from orange to green.
         const double size = 32 + (k - 3) * 24;
         const Rgb hot = k == 5 ? Rgb::hex(0xd8ffb0) : Rgb::hex(0xfff0a0);
         const Rgb cool = k == 5 ? Rgb::hex(0x30c020) : Rgb::hex(0xe04010);
         return frames(
             FrameCounts::kExplosion, static_cast<int>(size), static_cast<int>(size),
             [=](Pen& p, int i) { explosion(p, i, FrameCounts::kExplosion, size, hot, cool); });
       }},
      {std::regex("explosionBuildings_"),
       [](const std::smatch&) {
         return frames(FrameCounts::kBuildingExplosion, 128, 128, [](Pen& p, int i) {
           explosion(p, i, FrameCounts::kBuildingExplosion, 128, Rgb::hex(0xfff0a0),
                     Rgb::hex(0xe04010));
           // The debris goes on top of the blast. The sine lifts each piece by up to 20 halfway
           // through and lets it drop again, and the pieces are still half opaque in the last
           // frame.
           const double t = phase(i, FrameCounts::kBuildingExplosion);
           for (int k = 0; k < 8; ++k) {
             const double a = k * 0.8;
             p.rect(64 + std::cos(a) * 50 * t, 64 + std::sin(a) * 50 * t - 20 * std::sin(t * M_PI),
                    5, 3);
             p.fill(Rgb::hex(0x6b4a2b), 1 - t * 0.5);
           }
         });
       }},
      {std::regex("explosionWatersplsh_"),
       [](const std::smatch&) {
         return frames(FrameCounts::kExplosion, 48, 48,
                       [](Pen& p, int i) { splash(p, i, FrameCounts::kExplosion); });
       }},
      {std::regex("explosionbul00"),
       [](const std::smatch&) {
         // Drawn big: the arrow shows it at a tenth of its width and 3 % of its height.
         return frames(1, 200, 300, [](Pen& p, int) {
           p.rect(0, 140, 160, 20);
           p.fill(Rgb::hex(0x7a5230));
           p.poly({{160, 110}, {200, 150}, {160, 190}});
           p.fill(Rgb::hex(0xd0d6dc));
           p.poly({{0, 110}, {30, 140}, {30, 160}, {0, 190}});
           p.fill(Rgb::hex(0xf0f0f0));
         });
       }},
      {std::regex("explosionbul01"),
       [](const std::smatch&) {
         return frames(1, 24, 24, [](Pen& p, int) {
           p.star(12, 12, 11, 4, 8);
           p.fillRadial(12, 12, 11, Rgb::hex(0xffffff), 1, Rgb::hex(0xffa020), 0.2);
         });
       }},
      {std::regex("explosionelectro"),
       [](const std::smatch&) {
         return frames(1, 64, 16, [](Pen& p, int) {
           cairo_move_to(p.cr(), 0, 8);
           // Eight steps of 8 reach the right edge at 64, with y jumping between 2 and 14. The
           // zigzag is traced twice: a wide translucent stroke for the glow, then a thin white one
           // over it.
           for (int k = 1; k <= 8; ++k) cairo_line_to(p.cr(), k * 8, k % 2 ? 2 : 14);
           p.stroke(Rgb::hex(0x9fff90), 3, 0.6);
           cairo_move_to(p.cr(), 0, 8);
           for (int k = 1; k <= 8; ++k) cairo_line_to(p.cr(), k * 8, k % 2 ? 2 : 14);
           p.stroke(Rgb::hex(0xffffff), 1);
         });
       }},
      {std::regex("bulletcore2?"),
       [](const std::smatch& m) {
         // Group 0 is the whole name, as this pattern has no groups of its own.
         const bool small = m[0] == "bulletcore2";
         return frames(1, small ? 10 : 14, small ? 10 : 14, [small](Pen& p, int) {
           const double r = small ? 4.5 : 6.5;
           p.circle(r + 0.5, r + 0.5, r);
           p.fillStroke(Rgb::hex(0x8a8680), kOutline, 1);
           p.circle(r - 1, r - 1, r * 0.35);
           p.fill(Rgb::hex(0xc8c4bc));
         });
       }},
      {std::regex("bulletdsk"),
       [](const std::smatch&) {
         return frames(1, 12, 12, [](Pen& p, int) {
           p.star(6, 6, 5.8, 3.8, 6);
           p.fillStroke(Rgb::hex(0xb9c0c8), kOutline, 0.8);
           p.circle(6, 6, 1.5);
           p.fill(Rgb::hex(0x6cff5a));
         });
       }},
      {std::regex("bullet(soldier|twr)arrow"),
       [](const std::smatch& m) {
         const bool bolt = m[1] == "twr";
         return frames(1, bolt ? 26 : 18, 7, [bolt](Pen& p, int) {
           const double len = bolt ? 26 : 18;
           p.line(1, 3.5, len - 5, 3.5, Rgb::hex(0x6b4a2b), bolt ? 2 : 1.2);
           p.poly({{len - 6, 0.5}, {len, 3.5}, {len - 6, 6.5}});
           p.fill(Rgb::hex(0xd0d6dc));
           p.poly({{0, 1}, {4, 3.5}, {0, 6}});
           p.fill(Rgb::hex(0xf0f0f0));
         });
       }},
      {std::regex("bulletz_fog"),
       [](const std::smatch&) {
         return frames(1, 24, 24, [](Pen& p, int) { softDot(p, 24, Rgb::hex(0xd0d0d0), 0); });
       }},
      {std::regex("particles(particle|VFX_0_Circle)"),
       [](const std::smatch&) {
         return frames(1, 32, 32, [](Pen& p, int) { softDot(p, 32, Rgb::hex(0xffffff), 0); });
       }},
      {std::regex("particles(smokeparticle|VFX_0_Smoke_2)"),
       [](const std::smatch&) {
         return frames(1, 48, 48, [](Pen& p, int) {
           // The puffs sit 8 from the centre with a radius of 12, so all five overlap in the
           // middle, where the smoke is densest, and none reaches the canvas edge.
           for (int k = 0; k < 5; ++k) {
             p.circle(24 + std::cos(k * 1.3) * 8, 24 + std::sin(k * 1.3) * 8, 12);
             p.fillRadial(24 + std::cos(k * 1.3) * 8, 24 + std::sin(k * 1.3) * 8, 12,
                          Rgb::hex(0xffffff), 0.5, Rgb::hex(0xffffff), 0);
           }
         });
       }},
      {std::regex("particles(particle2|particle3|texture|sonic)"),
       [](const std::smatch& m) {
         const int ring = m[1] == "sonic" ? 1 : 0;
         return frames(1, 32, 32, [ring](Pen& p, int) {
           if (ring) {
             p.circle(16, 16, 12);
             p.stroke(Rgb::hex(0xffffff), 3, 0.8);
           } else {
             softDot(p, 32, Rgb::hex(0xffffff), 0.1);
           }
         });
       }},
      {std::regex("particles(diamond|smallsquare|squareparticle2?|triangle)"),
       [](const std::smatch& m) {
         const std::string shape = m[1];
         return frames(1, 16, 16, [shape](Pen& p, int) {
           if (shape == "diamond") p.poly({{8, 0}, {16, 8}, {8, 16}, {0, 8}});
           if (shape == "triangle") p.poly({{8, 1}, {15, 15}, {1, 15}});
           if (shape == "smallsquare") p.rect(5, 5, 6, 6);
           // Tests for a name that begins with "square", which takes in squareparticle and
           // squareparticle2 but not smallsquare.
           if (shape.rfind("square", 0) == 0) p.rect(1, 1, 14, 14);
           p.fill(Rgb::hex(0xffffff));
         });
       }},
      {std::regex("particlesVFX_[012]_Star"),
       [](const std::smatch&) {
         return frames(1, 32, 32, [](Pen& p, int) {
           p.star(16, 16, 15, 5, 5);
           p.fillRadial(16, 16, 15, Rgb::hex(0xffffff), 1, Rgb::hex(0xffffff), 0.3);
         });
       }},
      {std::regex("pictopicto([12])"),
       [](const std::smatch& m) {
         return frames(1, 48, 48, [k = std::stoi(m[1])](Pen& p, int) {
           p.circle(24, 24, 22);
           p.fillStroke(Rgb::hex(0x2a2a2a), Rgb::hex(0xe8c547), 2);
           if (k == 1) {
             p.poly({{18, 12}, {34, 24}, {25, 26}, {30, 36}, {26, 38}, {21, 28}, {16, 33}});
           } else {
             p.star(24, 24, 14, 6, 5);
           }
           p.fill(Rgb::hex(0xffffff));
         });
       }},
  };
  return list;
}

}  // namespace

std::optional<ArtJob> EffectPainter::jobFor(const KeyRow& row) {
  for (const Entry& e : entries()) {
    std::smatch match;
    // The whole name has to match, so a name with extra characters before or after a pattern is
    // passed over; a row that fits no entry gives nullopt.
    if (!std::regex_match(row.name, match, e.pattern)) continue;
    // A match result points into the string it was made from, and the closure may run after the
    // row is gone. It therefore owns a copy of the name and matches again when it runs.
    const std::string name = row.name;
    return ArtJob{row.value, "atlas" + std::to_string(row.atlas), row.sequence, 1, [name, &e] {
                    std::smatch m;
                    std::regex_match(name, m, e.pattern);
                    return e.draw(m);
                  }};
  }
  return std::nullopt;
}
