/*
 * Draws building pictures of the two factions from a table of plans, each a list of simple pieces
 * placed on a footprint. A key's name selects the plan, and what is left of the name selects the
 * picture: construction stages, side colour, damage, work layers, firing, upgrades or the icon.
 * Apart from the icon, these pictures share one canvas size and origin per building, so the
 * transparent layers line up with the body. Drawing is deferred: jobs hold references into the
 * plan table and paint when their draw function is called.
 */
#include "BuildingPainter.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "FrameCounts.h"
#include "Heading.h"
#include "Palette.h"
#include "Pen.h"

namespace {

// Hall, Keep, Tower, Dome and Gate have drawing functions of their own; the smaller parts share
// smallParts.
enum class Part {
  Keep,
  Hall,
  Tower,
  Dome,
  Chimney,
  Field,
  Windmill,
  Saw,
  LogPile,
  Rune,
  Stalls,
  Dock,
  Crane,
  Tombs,
  Obelisk,
  Anvil,
  Gate,
  Turret,
  Cannon,
  FireOrb,
  Bones
};

// A piece of a building, in fractions of its footprint (x, y of the bottom centre; w, h).
struct Piece {
  Part part;
  // The Castle's keep {0.5, 0.62, 0.42, 0.55} on its 170 x 180 footprint is 71.4 wide and 99 high,
  // centred on x = 85, with its foot at y = 111.6 and its top at 12.6.
  double x, y, w, h;
};

enum class Sign { None, Swords, Anvil, Wheat, Saw, Coin, Anchor, Skull, Bone };

// Everything that sets one building apart from the others; the drawing code reads it and changes
// nothing in it.
struct Plan {
  // Compared with the start of a key's name once the faction prefix is removed.
  const char* kind;
  Faction faction;
  // dx is the margin left and right of the footprint and dy the one above it; w and h are the
  // footprint in pixels.
  int dx, dy, w, h;
  // The number that the key of the first side colour ends with; the side index is counted from
  // here.
  int firstColour;
  // Painted in this order, so a later piece covers an earlier one. In the Castle the gate comes
  // last to stand in front of the hall and keep.
  std::vector<Piece> pieces;
  // Roof colour of this building (0: the faction's) and the sign over its door.
  std::uint32_t roof = 0;
  Sign sign = Sign::None;
};

// The table is built on the first call and lives until the program ends. Jobs capture references
// to its entries, so it must stay static and unchanged.
const std::vector<Plan>& plans() {
  using P = Part;
  static const std::vector<Plan> list = {
      {"Castle",
       Faction::Human,
       10,
       25,
       170,
       180,
       11,
       {{P::Hall, 0.5, 0.78, 0.8, 0.42},
        {P::Keep, 0.5, 0.62, 0.42, 0.55},
        {P::Tower, 0.12, 0.88, 0.2, 0.62},
        {P::Tower, 0.88, 0.88, 0.2, 0.62},
        {P::Gate, 0.5, 0.9, 0.2, 0.2}}},
      {"Barracks",
       Faction::Human,
       10,
       10,
       190,
       160,
       11,
       {{P::Hall, 0.42, 0.85, 0.78, 0.55},
        {P::Tower, 0.86, 0.9, 0.2, 0.6},
        {P::Gate, 0.3, 0.88, 0.18, 0.2}},
       0x3b6fd6,
       Sign::Swords},
      {"Blacksmith",
       Faction::Human,
       10,
       40,
       160,
       160,
       16,
       {{P::Hall, 0.45, 0.85, 0.75, 0.55},
        {P::Chimney, 0.72, 0.45, 0.1, 0.35},
        {P::Anvil, 0.85, 0.93, 0.18, 0.12}},
       0x5a6068,
       Sign::Anvil},
      {"Farm",
       Faction::Human,
       10,
       30,
       140,
       130,
       7,
       {{P::Field, 0.5, 0.98, 0.95, 0.35},
        {P::Hall, 0.38, 0.66, 0.6, 0.5},
        {P::Windmill, 0.82, 0.7, 0.3, 0.65}},
       0xd8b048,
       Sign::Wheat},
      {"Sawmill",
       Faction::Human,
       10,
       20,
       140,
       120,
       11,
       {{P::Hall, 0.42, 0.8, 0.7, 0.55},
        {P::Saw, 0.78, 0.92, 0.3, 0.3},
        {P::LogPile, 0.2, 0.96, 0.35, 0.18}},
       0x8a5a2b,
       Sign::Saw},
      {"Magic",
       Faction::Human,
       10,
       10,
       97,
       99,
       14,
       {{P::Rune, 0.5, 0.95, 0.95, 0.3}, {P::Dome, 0.5, 0.84, 0.72, 0.78}},
       0x6a4ad0,
       Sign::None},
      {"Market",
       Faction::Human,
       10,
       10,
       169,
       185,
       7,
       {{P::Hall, 0.5, 0.6, 0.8, 0.45}, {P::Stalls, 0.5, 0.95, 0.95, 0.3}},
       0xc0262b,
       Sign::Coin},
      {"Shipyard",
       Faction::Human,
       10,
       10,
       171,
       121,
       19,
       {{P::Dock, 0.5, 1.0, 1.0, 0.4},
        {P::Hall, 0.35, 0.65, 0.55, 0.55},
        {P::Crane, 0.8, 0.7, 0.25, 0.65}},
       0x7a5030,
       Sign::Anchor},
      {"Tower", Faction::Human, 15, 29, 98, 116, 11, {{P::Tower, 0.5, 0.95, 0.55, 0.95}}},
      {"Tower2", Faction::Human, 20, 30, 110, 110, 40, {{P::Tower, 0.5, 0.95, 0.55, 0.75}}},
      {"Tower3", Faction::Human, 20, 30, 110, 110, 40, {{P::Tower, 0.5, 0.95, 0.6, 0.75}}},
      {"Ncastle",
       Faction::Necromant,
       10,
       10,
       159,
       148,
       25,
       {{P::Hall, 0.5, 0.8, 0.85, 0.45},
        {P::Keep, 0.5, 0.6, 0.42, 0.6},
        {P::Tower, 0.12, 0.85, 0.2, 0.7},
        {P::Tower, 0.88, 0.85, 0.2, 0.7},
        {P::Gate, 0.5, 0.92, 0.2, 0.22},
        {P::FireOrb, 0.5, 0.12, 0.16, 0.16}}},
      {"Nbarracks",
       Faction::Necromant,
       10,
       10,
       184,
       158,
       17,
       {{P::Hall, 0.45, 0.85, 0.8, 0.55},
        {P::Bones, 0.5, 0.4, 0.7, 0.2},
        {P::Gate, 0.35, 0.9, 0.2, 0.22},
        {P::Obelisk, 0.9, 0.92, 0.12, 0.55}},
       0x5c2378,
       Sign::Skull},
      {"Nblacksmith",
       Faction::Necromant,
       10,
       10,
       166,
       177,
       14,
       {{P::Hall, 0.45, 0.85, 0.75, 0.5},
        {P::Chimney, 0.7, 0.42, 0.12, 0.35},
        {P::Anvil, 0.86, 0.95, 0.2, 0.12}},
       0x2a3a2a,
       Sign::Anvil},
      {"Nfarm",
       Faction::Necromant,
       10,
       10,
       141,
       125,
       11,
       {{P::Tombs, 0.5, 0.98, 0.95, 0.35},
        {P::Hall, 0.4, 0.66, 0.6, 0.5},
        {P::Obelisk, 0.85, 0.7, 0.12, 0.5}},
       0x4a3a20,
       Sign::Bone},
      {"Nsawmill",
       Faction::Necromant,
       10,
       10,
       150,
       124,
       6,
       {{P::Hall, 0.42, 0.8, 0.7, 0.55},
        {P::Saw, 0.8, 0.92, 0.3, 0.3},
        {P::LogPile, 0.2, 0.96, 0.35, 0.18}},
       0x3a2a24,
       Sign::Saw},
      {"Nshipyard",
       Faction::Necromant,
       40,
       40,
       120,
       120,
       19,
       {{P::Dock, 0.5, 1.0, 1.0, 0.4},
        {P::Hall, 0.38, 0.66, 0.6, 0.55},
        {P::Crane, 0.82, 0.7, 0.25, 0.65}},
       0x2a2a3a,
       Sign::Anchor},
      {"Nmagic",
       Faction::Necromant,
       10,
       10,
       105,
       92,
       8,
       {{P::Rune, 0.5, 0.95, 0.95, 0.3},
        {P::Obelisk, 0.5, 0.82, 0.3, 0.85},
        {P::FireOrb, 0.5, 0.12, 0.3, 0.3}}},
      {"Ntower", Faction::Necromant, 10, 10, 104, 92, 11, {{P::Tower, 0.5, 0.95, 0.55, 0.95}}},
      {"Ntower2",
       Faction::Necromant,
       10,
       10,
       105,
       107,
       3,
       {{P::Tower, 0.5, 0.95, 0.55, 0.75}, {P::Cannon, 0.5, 0.2, 0.5, 0.2}}},
      {"Ntower3",
       Faction::Necromant,
       10,
       10,
       105,
       120,
       8,
       {{P::Tower, 0.5, 0.95, 0.55, 0.8}, {P::FireOrb, 0.5, 0.12, 0.3, 0.3}}},
  };
  return list;
}

// What the drawing functions need to know about a building. It holds references, so the plan and
// style must outlive it; w and h are the footprint as doubles, ready for the fractions in Piece.
struct Ctx {
  const Plan& plan;
  const FactionStyle& style;
  double w, h;
  bool human() const { return plan.faction == Faction::Human; }
  // Because 0 stands for the faction's colour, a plan cannot ask for a pure black roof.
  Rgb roof() const { return plan.roof ? Rgb::hex(plan.roof) : style.roof; }
};

// The Castle gets 10 * 2 + 170 = 190 pixels.
int canvasWidth(const Plan& p) {
  return p.dx * 2 + p.w;
}
// The 14 extra pixels lie below the footprint, where the ground shadow and the dock's water reach
// past it. The Castle gets 25 + 180 + 14 = 219.
int canvasHeight(const Plan& p) {
  return p.dy + p.h + 14;
}

// Human windows have a rounded top, the others are pointed triangles; `light` weighs the lit
// colour against the dark one, from 0 for dark to 1 for fully lit.
void window(Pen& pen, double x, double y, double w, double h, const Ctx& c, double light) {
  if (c.human()) {
    pen.roundRect(x, y, w, h, w / 2);
  } else {
    pen.poly({{x, y + h}, {x + w / 2, y}, {x + w, y + h}});
  }
  const Rgb lit = c.human() ? Rgb::hex(0xffd870) : Rgb::hex(0x7dff6a);
  pen.fillStroke(Rgb::hex(0x201810).mix(lit, light), kOutline, 0.8);
}

struct Box {
  double x, y, w, h;
};

// The windows of a hall, tower or keep, shared by the body and the lit windows of the work
// animation.
std::vector<Box> windowsOf(const Piece& p, const Ctx& c) {
  // The wall proportions below (0.55, 0.3, 0.42) repeat those in hall, tower and dome. Change them
  // together, or the windows leave their walls. Parts without windows give an empty list.
  const double w = p.w * c.w, h = p.h * c.h, bottom = p.y * c.h;
  std::vector<Box> boxes;
  if (p.part == Part::Hall) {
    const double x = p.x * c.w - w / 2, wallTop = bottom - h * 0.55;
    // One window per 30 pixels of wall, but at least one: the Castle's hall is 136 wide and gets
    // 4.
    const int count = std::max(1, static_cast<int>(w / 30));
    for (int i = 0; i < count; ++i) {
      // The wall is split into equal slots and a window is centred in each; 3.5 is half its width.
      // In the 136 pixel hall the slots are 34 wide, so the centres are 17, 51, 85 and 119 from
      // the left edge.
      boxes.push_back({x + w * (i + 0.5) / count - 3.5, wallTop + (bottom - wallTop) * 0.25, 7, 9});
    }
  } else if (p.part == Part::Tower) {
    const double bodyTop = bottom - h + h * 0.3;
    boxes.push_back({p.x * c.w - 3, bodyTop + (bottom - bodyTop) * 0.3, 6, 9});
  } else if (p.part == Part::Dome) {
    const double drumTop = bottom - h * 0.42;
    // Three windows spread evenly about the middle of the drum.
    for (double k : {-0.28, 0.0, 0.28}) {
      boxes.push_back({p.x * c.w + k * w - 3.5, drumTop + h * 0.1, 7, h * 0.2});
    }
  } else if (p.part == Part::Keep) {
    const double x = p.x * c.w - w / 2, top = bottom - h;
    // Centred at a quarter and three quarters of the width, which leaves the middle free for the
    // banner that drawColour hangs there.
    boxes.push_back({x + w * 0.25 - 4, top + h * 0.35, 8, 11});
    boxes.push_back({x + w * 0.75 - 4, top + h * 0.35, 8, 11});
  }
  return boxes;
}

// Every second window of a piece gets 0.8 of the light, so a lit row does not glow evenly.
void windows(Pen& pen, const Piece& p, const Ctx& c, double light) {
  int i = 0;
  for (const Box& b : windowsOf(p, c))
    window(pen, b.x, b.y, b.w, b.h, c, light * (i++ % 2 ? 0.8 : 1));
}

// Draws a hall's roof between y and y + h, overhanging the wall by 4 pixels on both sides. Human
// roofs are a trapezoid with rows of tiles, the others a jagged line of spikes that rises above y.
void roofGable(Pen& pen, double x, double y, double w, double h, const Ctx& c) {
  if (c.human()) {
    pen.poly({{x - 4, y + h}, {x + w * 0.15, y}, {x + w * 0.85, y}, {x + w + 4, y + h}});
    pen.fillVertical(y, y + h, c.roof().shade(1.2), c.roof().shade(0.7));
    // Traced a second time so the outline has a path of its own after the gradient fill.
    pen.poly({{x - 4, y + h}, {x + w * 0.15, y}, {x + w * 0.85, y}, {x + w + 4, y + h}});
    pen.stroke(kOutline, 1.2);
    for (double t = 0.25; t < 1; t += 0.25) {
      // Both ends move inwards with the slanted edges: at t = 0 a row would span the eaves, at t =
      // 1 the ridge from 0.15 to 0.85 of the width. The loop draws the three rows between them.
      pen.line(x - 4 + t * (w * 0.15 + 4), y + h - t * h, x + w + 4 - t * (w * 0.15 + 4),
               y + h - t * h, c.roof().shade(0.6), 0.8);
    }
  } else {
    std::vector<Pen::Point> pts{{x - 4, y + h}};
    // One spike per 18 pixels, at least three. A roof 100 wide gets 5 spikes, hence 11 points.
    const int spikes = std::max(3, static_cast<int>(w / 18));
    for (int i = 0; i <= spikes * 2; ++i) {
      const double px = x + w * i / (spikes * 2.0);
      // Odd points are the peaks and even ones the valleys, so the zigzag starts and ends low,
      // next to the eaves.
      pts.emplace_back(px, i % 2 ? y - h * 0.35 : y + h * 0.35);
    }
    pts.emplace_back(x + w + 4, y + h);
    pen.poly(pts);
    pen.fillStroke(c.roof(), kOutline, 1.2);
  }
}

// Paints an 18 x 16 board centred on (cx, cy) and the building's emblem on it; the emblem shapes
// are sized to stay inside the board.
void sign(Pen& pen, double cx, double cy, const Ctx& c) {
  if (c.plan.sign == Sign::None) return;
  pen.roundRect(cx - 9, cy - 8, 18, 16, 3);
  pen.fillStroke(c.human() ? Rgb::hex(0x5a3a1a) : Rgb::hex(0x1a141c),
                 c.human() ? Rgb::hex(0xe8c547) : c.style.glow, 1.2);
  const Rgb ink = c.human() ? Rgb::hex(0xf0ece0) : Rgb::hex(0xe6e0c8);
  switch (c.plan.sign) {
    case Sign::Swords:
      pen.line(cx - 5, cy + 5, cx + 5, cy - 5, ink, 1.8);
      pen.line(cx + 5, cy + 5, cx - 5, cy - 5, ink, 1.8);
      break;
    case Sign::Anvil:
      pen.poly({{cx - 6, cy - 3},
                {cx + 6, cy - 3},
                {cx + 3, cy + 1},
                {cx + 3, cy + 5},
                {cx - 3, cy + 5},
                {cx - 3, cy + 1}});
      pen.fill(ink);
      break;
    case Sign::Wheat:
      for (double dx : {-3.0, 0.0, 3.0}) {
        pen.line(cx + dx * 0.5, cy + 6, cx + dx, cy - 2, Rgb::hex(0xe6c65c), 1.2);
        pen.ellipse(cx + dx, cy - 3, 1.4, 3);
        pen.fill(Rgb::hex(0xe6c65c));
      }
      break;
    case Sign::Saw:
      pen.star(cx, cy, 6, 4.5, 10);
      pen.fill(ink);
      break;
    case Sign::Coin:
      pen.circle(cx, cy, 5.5);
      pen.fillStroke(Rgb::hex(0xffd83a), kOutline, 0.8);
      break;
    case Sign::Anchor:
      pen.line(cx, cy - 5, cx, cy + 5, ink, 1.6);
      pen.line(cx - 4, cy - 2, cx + 4, cy - 2, ink, 1.4);
      // With y pointing down, the angles from 0.3 to just under pi run through the lower half,
      // which gives the curved arms below the shank.
      cairo_arc(pen.cr(), cx, cy + 1, 4.5, 0.3, M_PI - 0.3);
      pen.stroke(ink, 1.4);
      break;
    case Sign::Skull:
      pen.circle(cx, cy - 1, 5);
      pen.fill(ink);
      pen.circle(cx - 2, cy - 1.5, 1.3);
      pen.circle(cx + 2, cy - 1.5, 1.3);
      pen.fill(c.style.glow);
      break;
    case Sign::Bone:
      pen.line(cx - 5, cy + 4, cx + 5, cy - 4, ink, 2);
      pen.circle(cx - 5, cy + 4, 1.8);
      pen.circle(cx + 5, cy - 4, 1.8);
      pen.fill(ink);
      break;
    // Already handled by the early return; listed so the switch names each sign.
    case Sign::None:
      break;
  }
}

// The wall takes the lower 55 percent of the piece and the roof the upper 45. The Barracks hall is
// 88 high, so its wall is 48.4 and its roof 39.6. The sign comes last so that neither windows nor
// roof cover it.
void hall(Pen& pen, const Piece& p, const Ctx& c, double light) {
  const double w = p.w * c.w, h = p.h * c.h;
  const double x = p.x * c.w - w / 2, bottom = p.y * c.h;
  const double wallTop = bottom - h * 0.55;
  pen.rect(x, wallTop, w, bottom - wallTop);
  pen.fillVertical(wallTop, bottom, c.style.wall.shade(1.1), c.style.wall.shade(0.75));
  pen.rect(x, wallTop, w, bottom - wallTop);
  pen.stroke(kOutline, 1.2);
  if (c.human()) {
    // Steps of 0.25 are exact in binary, so t reaches 1.0 and the fifth post at the right corner
    // is drawn.
    for (double t = 0.0; t <= 1.0; t += 0.25)
      pen.line(x + w * t, wallTop, x + w * t, bottom, c.style.wood, 2);
    pen.line(x, wallTop + 2, x + w, wallTop + 2, c.style.wood, 2);
  } else {
    for (double yy = wallTop + 6; yy < bottom; yy += 7)
      pen.line(x, yy, x + w, yy, c.style.wall.shade(0.6), 0.8);
  }
  windows(pen, p, c, light);
  roofGable(pen, x, bottom - h, w, h * 0.45, c);
  sign(pen, x + w * 0.72, wallTop + (bottom - wallTop) * 0.62, c);
}

// The body fills the lower 70 percent and the roof the rest, with a flagpole standing 12 pixels
// above the piece's top. windowsOf repeats the split and flagSpots the pole height.
void tower(Pen& pen, const Piece& p, const Ctx& c, double light) {
  const double w = p.w * c.w, h = p.h * c.h;
  const double cx = p.x * c.w, bottom = p.y * c.h, top = bottom - h;
  const double bodyTop = top + h * 0.3;
  pen.rect(cx - w / 2, bodyTop, w, bottom - bodyTop);
  // Filled together with the wall rectangle to give the tower a rounded foot. Just the two sides
  // are outlined afterwards, so no line crosses that curve.
  pen.ellipse(cx, bottom, w / 2, w * 0.18);
  pen.fillVertical(bodyTop, bottom, c.style.wall.shade(1.15), c.style.wall.shade(0.7));
  pen.line(cx - w / 2, bodyTop, cx - w / 2, bottom, kOutline, 1.2);
  pen.line(cx + w / 2, bodyTop, cx + w / 2, bottom, kOutline, 1.2);
  for (double yy = bodyTop + 8; yy < bottom - 2; yy += 8) {
    pen.line(cx - w / 2, yy, cx + w / 2, yy, c.style.wall.shade(0.6), 0.7);
  }
  windows(pen, p, c, light);
  if (c.human()) {
    for (int i = 0; i < 4; ++i) {
      // The tower's width plus 4 is divided into four slots, each half filled, which leaves gaps
      // between the battlements.
      pen.rect(cx - w / 2 - 2 + i * (w + 4) / 4, bodyTop - 5, (w + 4) / 8, 6);
      pen.fillStroke(c.style.wall.shade(1.05), kOutline, 0.8);
    }
    pen.rect(cx - w / 2 - 2, bodyTop, w + 4, 4);
    pen.fillStroke(c.style.wall.shade(0.9), kOutline, 0.8);
    pen.poly({{cx - w / 2 - 3, bodyTop - 4}, {cx, top}, {cx + w / 2 + 3, bodyTop - 4}});
    pen.fillVertical(top, bodyTop, c.roof().shade(1.25), c.roof().shade(0.75));
    pen.poly({{cx - w / 2 - 3, bodyTop - 4}, {cx, top}, {cx + w / 2 + 3, bodyTop - 4}});
    pen.stroke(kOutline, 1.1);
  } else {
    // Other factions get a seven-pointed collar with a bone-coloured spike through it instead of
    // battlements and a cone.
    pen.star(cx, bodyTop, w * 0.75, w * 0.45, 7);
    pen.fillStroke(c.roof(), kOutline, 1);
    pen.poly({{cx - w * 0.3, bodyTop}, {cx, top}, {cx + w * 0.3, bodyTop}});
    pen.fillStroke(Rgb::hex(0xe6e0c8), kOutline, 1);
  }
  pen.line(cx, top, cx, top - 12, kOutline, 1.2);
}

// The mage hall: a round drum under a ribbed dome that carries a crystal, wide and low where the
// towers are tall and narrow, so the two never read alike.
void dome(Pen& pen, const Piece& p, const Ctx& c, double light) {
  // The drum is the lower 42 percent of the piece, and the dome stands on it. In the Magic hall,
  // 77.2 high, the drum is 32.4 and the dome 34.8, with 10 left for the crystal's stem.
  const double w = p.w * c.w, h = p.h * c.h;
  const double cx = p.x * c.w, bottom = p.y * c.h, top = bottom - h;
  const double drumTop = bottom - h * 0.42, r = w / 2;
  const Rgb stone = Rgb::hex(0xd8d0e8);
  pen.rect(cx - r, drumTop, w, bottom - drumTop);
  pen.ellipse(cx, bottom, r, w * 0.14);
  pen.fillVertical(drumTop, bottom, stone.shade(1.05), stone.shade(0.65));
  pen.line(cx - r, drumTop, cx - r, bottom, kOutline, 1.2);
  pen.line(cx + r, drumTop, cx + r, bottom, kOutline, 1.2);
  for (double k : {-0.42, -0.14, 0.14, 0.42}) {
    pen.line(cx + k * w, drumTop, cx + k * w, bottom + 2, Rgb::hex(0xe8c547), 1.4);
  }
  windows(pen, p, c, light);
  const double domeH = drumTop - top - 10;
  cairo_move_to(pen.cr(), cx - r - 3, drumTop);
  // A Bezier curve with both control points at the same height rises to three quarters of it, so
  // 1.3 * 0.75 = 0.975 of domeH is the real top. That is why the ribs can meet at 0.98 and the
  // stem can start at domeH.
  cairo_curve_to(pen.cr(), cx - r - 3, drumTop - domeH * 1.3, cx + r + 3, drumTop - domeH * 1.3,
                 cx + r + 3, drumTop);
  cairo_close_path(pen.cr());
  pen.fillVertical(drumTop - domeH, drumTop, c.roof().shade(1.35), c.roof().shade(0.7));
  for (double k : {-0.5, 0.0, 0.5}) {
    // The ribs start spread along the rim and bend in to meet at the crown.
    cairo_move_to(pen.cr(), cx + k * r * 1.9, drumTop);
    cairo_curve_to(pen.cr(), cx + k * r * 1.5, drumTop - domeH * 0.7, cx + k * r * 0.4,
                   drumTop - domeH, cx, drumTop - domeH * 0.98);
    pen.stroke(Rgb::hex(0xe8c547), 1.1);
  }
  // The shell is outlined after the ribs, so its edge covers their lower ends.
  cairo_move_to(pen.cr(), cx - r - 3, drumTop);
  cairo_curve_to(pen.cr(), cx - r - 3, drumTop - domeH * 1.3, cx + r + 3, drumTop - domeH * 1.3,
                 cx + r + 3, drumTop);
  cairo_close_path(pen.cr());
  pen.stroke(kOutline, 1.2);
  const double tip = drumTop - domeH;
  // The stem ends at top + 6, inside the crystal, whose lower tip is at top + 9, so the two join
  // without a gap.
  pen.line(cx, tip, cx, top + 6, kOutline, 1.6);
  pen.poly({{cx, top - 4}, {cx + 4, top + 3}, {cx, top + 9}, {cx - 4, top + 3}});
  pen.fillStroke(Rgb::hex(0x9ff0ff), kOutline, 0.9);
}

// A square block with a toothed top and two windows; its flagpole ends 16 pixels above the piece's
// top, the height flagSpots relies on.
void keep(Pen& pen, const Piece& p, const Ctx& c, double light) {
  const double w = p.w * c.w, h = p.h * c.h;
  const double x = p.x * c.w - w / 2, bottom = p.y * c.h, top = bottom - h;
  // The wall starts 8 pixels below the top. The human teeth are 9 high and so overlap it by one
  // pixel, leaving no seam.
  pen.rect(x, top + 8, w, h - 8);
  pen.fillVertical(top, bottom, c.style.wall.shade(1.2), c.style.wall.shade(0.8));
  pen.rect(x, top + 8, w, h - 8);
  pen.stroke(kOutline, 1.2);
  const int teeth = 5;
  for (int i = 0; i < teeth; ++i) {
    // Teeth are w / 10 wide and start w / 4.5 apart, so the fifth runs from 0.889 to 0.989 of the
    // width and stays on the wall.
    const double tx = x + w * i / (teeth - 0.5);
    if (c.human()) {
      pen.rect(tx, top, w / (teeth * 2), 9);
    } else {
      pen.poly({{tx, top + 9}, {tx + w / (teeth * 4), top - 4}, {tx + w / (teeth * 2), top + 9}});
    }
    pen.fillStroke(c.style.wall.shade(1.1), kOutline, 0.8);
  }
  windows(pen, p, c, light);
  pen.line(x + w / 2, top, x + w / 2, top - 16, kOutline, 1.3);
}

// An arched doorway: straight sides with a half circle on top, closed along the ground. Human
// gates get a line down the middle for the two door leaves.
void gate(Pen& pen, const Piece& p, const Ctx& c) {
  const double w = p.w * c.w, h = p.h * c.h;
  const double x = p.x * c.w - w / 2, bottom = p.y * c.h;
  cairo_move_to(pen.cr(), x, bottom);
  // The sides stop w / 2 below the top, so that the arch of radius w / 2 peaks at the full height.
  // The Castle's gate is 34 wide and 36 high: 19 of side and 17 of arch.
  cairo_line_to(pen.cr(), x, bottom - h + w / 2);
  // From pi to 2 * pi the arc passes over the top, as y grows downwards.
  cairo_arc(pen.cr(), x + w / 2, bottom - h + w / 2, w / 2, M_PI, 2 * M_PI);
  cairo_line_to(pen.cr(), x + w, bottom);
  cairo_close_path(pen.cr());
  pen.fillStroke(c.human() ? Rgb::hex(0x5a3a1a) : Rgb::hex(0x151015), kOutline, 1.2);
  if (!c.human()) {
    for (int i = 0; i < 4; ++i) {
      pen.poly({{x + w * (i + 0.2) / 4, bottom - h + w / 2},
                {x + w * (i + 0.5) / 4, bottom - h * 0.45},
                {x + w * (i + 0.8) / 4, bottom - h + w / 2}});
      pen.fill(Rgb::hex(0xe6e0c8));
    }
  } else {
    pen.line(x + w / 2, bottom - h, x + w / 2, bottom, kOutline, 0.8);
  }
}

// The smaller pieces; with `movingOnly` just what a work animation moves, drawn over the body.
void smallParts(Pen& pen, const Piece& p, const Ctx& c, int frame, bool movingOnly) {
  // drawBody calls this for the still picture and drawAnim for the overlay. Fixed parts leave at
  // once when `movingOnly` is set; mixed ones such as the windmill, saw, rune and dock skip just
  // their fixed base.
  const double w = p.w * c.w, h = p.h * c.h;
  const double cx = p.x * c.w, bottom = p.y * c.h, x = cx - w / 2, top = bottom - h;
  // Runs from 0 to just below 1, so the frame after the last would equal frame 0. Motions below
  // that complete a whole period over t = 1 therefore loop without a jump.
  const double t = frame / static_cast<double>(FrameCounts::kWorkLoop);
  switch (p.part) {
    case Part::Chimney:
      if (movingOnly) break;
      pen.rect(x, top, w, h);
      pen.fillStroke(c.style.wall.shade(0.7), kOutline, 1);
      pen.rect(x - 1.5, top, w + 3, 4);
      pen.fillStroke(c.style.wall.shade(0.5), kOutline, 1);
      break;
    case Part::Field:
      if (movingOnly) break;
      pen.rect(x, top, w, h);
      pen.fill(c.human() ? Rgb::hex(0x7a5a30) : Rgb::hex(0x3a3030));
      for (int i = 0; i < 6; ++i) {
        pen.line(x + 3, top + h * (i + 0.5) / 6, x + w - 3, top + h * (i + 0.5) / 6,
                 c.human() ? Rgb::hex(0xe6c65c) : Rgb::hex(0x6a8a40), 2.5);
      }
      break;
    case Part::Tombs:
      if (movingOnly) break;
      pen.rect(x, top, w, h);
      pen.fill(Rgb::hex(0x3a3030));
      for (int i = 0; i < 5; ++i) {
        const double tx = x + w * (i + 0.5) / 5;
        // Every other stone stands 6 pixels lower, which breaks up the row.
        pen.roundRect(tx - 4, top + h * 0.3 + (i % 2) * 6, 8, 11, 3);
        pen.fillStroke(Rgb::hex(0x8a8f86), kOutline, 0.8);
      }
      break;
    case Part::Windmill: {
      if (!movingOnly) {
        pen.poly({{cx - w * 0.25, bottom},
                  {cx - w * 0.15, top + h * 0.3},
                  {cx + w * 0.15, top + h * 0.3},
                  {cx + w * 0.25, bottom}});
        pen.fillStroke(c.style.wall, kOutline, 1);
      }
      pen.save();
      pen.translate(cx, top + h * 0.3);
      // A quarter turn per loop is enough, because four equal sails look the same after 90
      // degrees.
      pen.rotate(t * M_PI / 2);
      for (int i = 0; i < 4; ++i) {
        // Rotations add up, so the same upright sail is painted at 90, 180, 270 and 360 degrees.
        pen.rotate(M_PI / 2);
        pen.rect(-2, -h * 0.32, 4, h * 0.3);
        pen.fillStroke(Rgb::hex(0xf0ece0), kOutline, 0.8);
      }
      pen.restore();
      pen.circle(cx, top + h * 0.3, 2.5);
      pen.fill(kOutline);
      break;
    }
    case Part::Saw: {
      if (!movingOnly) {
        pen.rect(x, bottom - h * 0.4, w, h * 0.4);
        pen.fillStroke(c.style.wood, kOutline, 1);
      }
      pen.save();
      pen.translate(cx, bottom - h * 0.45);
      // A sixth of a turn, 60 degrees, moves the twelve-toothed blade on by exactly two teeth, so
      // the loop closes.
      pen.rotate(t * M_PI / 3);
      pen.star(0, 0, h * 0.45, h * 0.36, 12);
      pen.fillStroke(c.human() ? Rgb::hex(0xc8d0d8) : Rgb::hex(0xe6e0c8), kOutline, 0.8);
      pen.circle(0, 0, 2);
      pen.fill(kOutline);
      pen.restore();
      break;
    }
    case Part::LogPile:
      if (movingOnly) break;
      for (int row = 0; row < 3; ++row) {
        // Rows of 3, 2 and 1 logs; each row is shifted by half a log, so its logs rest between
        // those below.
        for (int i = 0; i < 3 - row; ++i) {
          const double lx = x + w * (i + 0.5 + row * 0.5) / 3.5, ly = bottom - 4 - row * 6;
          pen.circle(lx, ly, 3.6);
          pen.fillStroke(Rgb::hex(0xd8b078), Rgb::hex(0x6b4a2b), 1.2);
        }
      }
      break;
    // Only drawAnim gets here, since drawBody hands domes to dome().
    case Part::Dome:
      // The crystal's halo pulses while the hall works.
      pen.circle(cx, top + 3, 7 + 3 * std::sin(t * 2 * M_PI));
      pen.fillRadial(cx, top + 3, 10, Rgb::hex(0xc8f8ff), 0.9, Rgb::hex(0x9ff0ff), 0);
      break;
    case Part::Rune: {
      if (!movingOnly) {
        pen.ellipse(cx, bottom - h / 2, w / 2, h / 2);
        pen.fill(c.human() ? Rgb::hex(0x9aa8c0) : Rgb::hex(0x2a2430));
      }
      pen.ellipse(cx, bottom - h / 2, w / 2 - 3, h / 2 - 2);
      // The ring fades between invisible and full strength once per loop.
      pen.stroke(c.style.glow, 1.6, 0.5 + 0.5 * std::sin(t * 2 * M_PI));
      for (int i = 0; i < 6; ++i) {
        // The six dots stand 60 degrees apart and move on by 60 degrees per loop, so each ends
        // where the next one began.
        const double a = i * M_PI / 3 + t * M_PI / 3;
        pen.circle(cx + std::cos(a) * w * 0.4, bottom - h / 2 + std::sin(a) * h * 0.38, 1.6);
        pen.fill(c.style.glow);
      }
      break;
    }
    case Part::Stalls:
      if (movingOnly) break;
      for (int i = 0; i < 3; ++i) {
        const double sx = x + w * i / 3 + 3, sw = w / 3 - 6;
        pen.rect(sx, top + h * 0.35, sw, h * 0.6);
        pen.fillStroke(c.style.wood, kOutline, 1);
        for (int s = 0; s < 4; ++s) {
          pen.rect(sx + sw * s / 4, top, sw / 4, h * 0.38);
          // Stripes alternate between white and a colour; the middle stall is red and the outer
          // two take the roof colour.
          pen.fill(s % 2 ? Rgb::hex(0xf0ece0) : (i == 1 ? Rgb::hex(0xc0262b) : c.roof()));
        }
        pen.rect(sx, top, sw, h * 0.38);
        pen.stroke(kOutline, 1);
        pen.circle(sx + sw / 2, top + h * 0.62, 3);
        pen.fillStroke(Rgb::hex(0xffd83a), kOutline, 0.6);
      }
      break;
    case Part::Dock:
      if (!movingOnly) {
        // The water spans the whole footprint whatever the piece's width, and reaches 8 pixels
        // below the piece.
        pen.rect(0, top, c.w, h + 8);
        pen.fillVertical(top, bottom, Rgb::hex(0x3a7ab8), Rgb::hex(0x1f4f88));
      }
      for (int i = 0; i < 4; ++i) {
        // Each wave bobs by up to 1.5 pixels, and the phase i keeps the four from moving together.
        const double wy = top + h * (i + 0.5) / 4 + std::sin(t * 2 * M_PI + i) * 1.5;
        pen.line(8 + i * 9, wy, 28 + i * 9, wy, Rgb::hex(0xffffff), 1, 0.5);
      }
      // Above are the moving waves; the jetty below belongs to the still body.
      if (movingOnly) break;
      pen.rect(x + w * 0.1, top, w * 0.55, h * 0.35);
      pen.fillStroke(c.style.wood, kOutline, 1);
      for (double px = x + w * 0.12; px < x + w * 0.65; px += 10) {
        pen.line(px, top + h * 0.35, px, top + h * 0.6, c.style.wood.shade(0.6), 2);
      }
      break;
    // Painted in full for both the body and the overlay, since the jib, rope and load all follow
    // the swing.
    case Part::Crane: {
      pen.line(cx, bottom, cx, top, c.style.wood, 3);
      // Up to 0.25 radians to either side, once there and back per loop; the rope then hangs
      // straight down from the tip of the jib.
      const double swing = std::sin(t * 2 * M_PI) * 0.25;
      const double ex = cx - w * 0.9 * std::cos(swing), ey = top + 4 + w * 0.3 * std::sin(swing);
      pen.line(cx, top + 4, ex, ey, c.style.wood, 2.5);
      pen.line(ex, ey, ex, ey + h * 0.35, kOutline, 0.8);
      pen.rect(ex - 4, ey + h * 0.35, 8, 6);
      pen.fillStroke(Rgb::hex(0x8a5a2b), kOutline, 0.8);
      break;
    }
    case Part::Obelisk:
      // The overlay repaints just the glowing strip, wider than in the body and pulsing; the stone
      // stays as it is.
      if (movingOnly) {
        pen.line(cx, top + h * 0.2, cx, top + h * 0.7, c.style.glow, 2.5,
                 0.5 + 0.5 * std::sin(t * 6.28));
        break;
      }
      pen.poly({{x, bottom},
                {cx - w * 0.25, top + w * 0.5},
                {cx, top},
                {cx + w * 0.25, top + w * 0.5},
                {x + w, bottom}});
      pen.fillVertical(top, bottom, Rgb::hex(0x5a5066), Rgb::hex(0x2a2430));
      pen.poly({{x, bottom},
                {cx - w * 0.25, top + w * 0.5},
                {cx, top},
                {cx + w * 0.25, top + w * 0.5},
                {x + w, bottom}});
      pen.stroke(kOutline, 1);
      pen.line(cx, top + h * 0.2, cx, top + h * 0.7, c.style.glow, 1.5,
               0.6 + 0.4 * std::sin(t * 6.28));
      break;
    case Part::Anvil:
      if (movingOnly) {
        for (int i = 0; i < 4; ++i) {
          const double a = i * 1.4 + t * 6.28;
          // The absolute value keeps the sparks between 4 and 12 pixels above the anvil; a plain
          // sine would send half of them into it.
          pen.circle(cx + std::cos(a) * w * 0.4, top - 4 - std::fabs(std::sin(a)) * 8, 1.5);
          pen.fill(c.human() ? Rgb::hex(0xffb030) : c.style.glow);
        }
        break;
      }
      pen.poly({{x, top + h * 0.3},
                {x + w, top + h * 0.3},
                {x + w * 0.8, top + h * 0.6},
                {x + w * 0.65, bottom},
                {x + w * 0.35, bottom},
                {x + w * 0.2, top + h * 0.6}});
      pen.fillStroke(Rgb::hex(0x4a4e52), kOutline, 1);
      break;
    case Part::Bones:
      if (movingOnly) break;
      for (int i = 0; i < 5; ++i) {
        const double bx = x + w * (i + 0.5) / 5;
        pen.poly({{bx - 3, bottom}, {bx, top - 6}, {bx + 3, bottom}});
        pen.fillStroke(Rgb::hex(0xe6e0c8), kOutline, 0.8);
      }
      break;
    case Part::Cannon:
      if (movingOnly) break;
      pen.rect(cx - w * 0.12, top, w * 0.24, h);
      pen.fillStroke(Rgb::hex(0x2a2430), kOutline, 1);
      pen.circle(cx, top, w * 0.12);
      pen.fill(Rgb::hex(0x101010));
      break;
    case Part::FireOrb: {
      // The radius breathes between 0.7 and 1.0 times half the width; halo and core both scale
      // with it.
      const double r = w / 2 * (0.85 + 0.15 * std::sin(t * 2 * M_PI));
      pen.circle(cx, bottom - h / 2, r * 1.8);
      pen.fillRadial(cx, bottom - h / 2, r * 1.8, c.style.glow, 0.7, c.style.glow, 0);
      pen.circle(cx, bottom - h / 2, r * 0.7);
      pen.fill(Rgb::hex(0xe0ffd8));
      break;
    }
    // drawAnim passes all pieces, so halls, towers, keeps and gates arrive here too; they have no
    // moving parts of this kind.
    default:
      break;
  }
}

// The finished building; `light` sets the window glow (work animations flicker it).
void drawBody(Pen& pen, const Ctx& c, double light, int frame) {
  // The shadow goes first so the pieces cover it; it is shifted 4 pixels right.
  pen.ellipse(c.w / 2 + 4, c.h * 0.9, c.w * 0.52, c.h * 0.16);
  pen.fill(Rgb{}, 0.25);
  for (const Piece& p : c.plan.pieces) {
    switch (p.part) {
      case Part::Hall:
        hall(pen, p, c, light);
        break;
      case Part::Tower:
        tower(pen, p, c, light);
        break;
      case Part::Dome:
        dome(pen, p, c, light);
        break;
      case Part::Keep:
        keep(pen, p, c, light);
        break;
      case Part::Gate:
        gate(pen, p, c);
        break;
      case Part::Turret:
        break;
      default:
        // `frame` sets the pose of the moving parts; both the icon and the construction stages
        // pass 0.
        smallParts(pen, p, c, frame, false);
        break;
    }
  }
}

// Tops of the flagpoles drawn by the body: the side colour goes there.
std::vector<Pen::Point> flagSpots(const Ctx& c) {
  // The offsets repeat the pole lengths in tower (12) and keep (16). On a dome the flag sits at
  // top + 10, where the shell ends and the crystal's stem begins. Change them together, or the
  // flags come off their poles.
  std::vector<Pen::Point> spots;
  for (const Piece& p : c.plan.pieces) {
    if (p.part == Part::Tower) spots.emplace_back(p.x * c.w, p.y * c.h - p.h * c.h - 12);
    if (p.part == Part::Dome) spots.emplace_back(p.x * c.w, p.y * c.h - p.h * c.h + 10);
    if (p.part == Part::Keep) spots.emplace_back(p.x * c.w, p.y * c.h - p.h * c.h - 16);
  }
  // A building without tower, dome or keep flies its flag from the hall roof, 15 percent in from
  // the left edge. With no hall either, as in Nmagic, the list stays empty.
  if (spots.empty()) {
    for (const Piece& p : c.plan.pieces) {
      if (p.part == Part::Hall)
        spots.emplace_back(p.x * c.w - p.w * c.w * 0.35, p.y * c.h - p.h * c.h);
    }
  }
  return spots;
}

// Paints just what shows the side: a flag at each spot and a banner on each hall and keep. The
// rest stays transparent, so the picture can lie over the body.
void drawColour(Pen& pen, const Ctx& c, const Rgb& side) {
  for (const auto& [fx, fy] : flagSpots(c)) {
    if (c.human()) {
      pen.poly({{fx, fy}, {fx + 13, fy + 3}, {fx, fy + 7}});
    } else {
      // Flags of the other faction have a notched edge instead of a plain point.
      pen.poly({{fx, fy}, {fx + 12, fy + 1}, {fx + 8, fy + 4}, {fx + 12, fy + 8}, {fx, fy + 8}});
    }
    pen.fillStroke(side, kOutline, 0.8);
  }
  for (const Piece& p : c.plan.pieces) {
    if (p.part != Part::Hall && p.part != Part::Keep) continue;
    const double w = p.w * c.w, x = p.x * c.w - w / 2, bottom = p.y * c.h;
    // The banner hangs from the top of the wall, which is 55 percent of the height in a hall and 8
    // pixels below the top in a keep, as in hall() and keep().
    const double y = p.part == Part::Hall ? bottom - p.h * c.h * 0.55 : bottom - p.h * c.h + 8;
    pen.rect(x + w * 0.5 - 5, y + 2, 10, 14);
    pen.fillStroke(side, kOutline, 0.8);
    pen.poly({{x + w * 0.5 - 5, y + 16}, {x + w * 0.5, y + 20}, {x + w * 0.5 + 5, y + 16}});
    pen.fillStroke(side, kOutline, 0.8);
  }
}

// An overlay of five cracks with soot and three flames with smoke. The places are fractions of the
// footprint and ignore the pieces, so the layout is alike on all buildings.
void drawDamage(Pen& pen, const Ctx& c) {
  for (int i = 0; i < 5; ++i) {
    const double x = c.w * (0.2 + 0.15 * i), y = c.h * (0.45 + 0.08 * (i % 3));
    cairo_move_to(pen.cr(), x, y);
    cairo_line_to(pen.cr(), x + 5, y + 7);
    cairo_line_to(pen.cr(), x + 1, y + 12);
    cairo_line_to(pen.cr(), x + 7, y + 20);
    pen.stroke(kOutline, 1.6, 0.9);
    pen.circle(x + 3, y + 8, 8);
    pen.fill(Rgb{}, 0.25);
  }
  for (int i = 0; i < 3; ++i) {
    const double x = c.w * (0.3 + 0.2 * i), y = c.h * (0.35 + 0.1 * (i % 2));
    // The flame spans y - 9 to y + 6, the same range its gradient covers, from yellow at the tips
    // to red at the base.
    pen.poly({{x - 5, y + 6}, {x - 2, y - 6}, {x, y}, {x + 3, y - 9}, {x + 5, y + 6}});
    pen.fillVertical(y - 9, y + 6, Rgb::hex(0xffe060), Rgb::hex(0xe03010), 0.9);
    pen.circle(x, y - 14, 6);
    pen.fill(Rgb::hex(0x333333), 0.45);
  }
}

// `cut` is the y where the built part ends; the poles rise 8 pixels above it.
void scaffold(Pen& pen, const Ctx& c, double cut) {
  const double left = c.w * 0.08, right = c.w * 0.92, bottom = c.h * 0.95;
  const Rgb wood = Rgb::hex(0xb08050);
  // The 0.1 absorbs rounding in the repeated additions, so the fifth pole at the right edge is not
  // lost.
  for (double x = left; x <= right + 0.1; x += (right - left) / 4) {
    pen.line(x, bottom, x, cut - 8, wood, 2);
  }
  for (double y = bottom - 14; y > cut - 8; y -= 16) pen.line(left - 3, y, right + 3, y, wood, 2.2);
  pen.line(left, bottom, left + (right - left) / 4, cut, wood, 1.2);
  pen.line(right, bottom, right - (right - left) / 4, cut, wood, 1.2);
}

// A strip of earth with a pale border and six stones, drawn under the building in progress.
void foundation(Pen& pen, const Ctx& c) {
  pen.rect(c.w * 0.06, c.h * 0.72, c.w * 0.88, c.h * 0.26);
  pen.fill(Rgb::hex(0x8a7050), 0.85);
  pen.rect(c.w * 0.06, c.h * 0.72, c.w * 0.88, c.h * 0.26);
  pen.stroke(Rgb::hex(0xf0ece0), 1.2, 0.8);
  for (int i = 0; i < 6; ++i) {
    pen.rect(c.w * (0.1 + 0.14 * i), c.h * 0.8, 8, 5);
    pen.fillStroke(Rgb::hex(0x9a9a9a), kOutline, 0.6);
  }
}

// Stages count down: 0 is the finished building, higher numbers show less of it, and the last is
// the bare foundation with a few planks.
void drawStage(Pen& pen, const Ctx& c, int stage) {
  const int last = FrameCounts::kConstructionStages - 1;
  if (stage == 0) {
    drawBody(pen, c, 0.6, 0);
    return;
  }
  foundation(pen, c);
  // With five stages, stage 1 would give 1 - 1/4 = 0.75 and stage 4 would give 0. A single stage
  // cannot divide by zero, because stage 0 has already returned.
  const double built = 1.0 - static_cast<double>(stage) / last;
  if (built > 0) {
    const double top = -20, bottom = c.h;
    // The range starts 20 pixels above the footprint to include roofs and poles, and 0.9 keeps the
    // top open. For a height of 180 and built = 0.75 the cut is 180 - 200 * 0.75 * 0.9 = 45, so
    // what lies below y = 45 is shown.
    const double cut = bottom - (bottom - top) * built * 0.9;
    pen.save();
    pen.rect(-20, cut, c.w + 40, c.h + 40);
    cairo_clip(pen.cr());
    // The body is painted into a group first, so the 0.9 opacity applies to the finished image;
    // applied shape by shape, covered pieces would show through.
    cairo_push_group(pen.cr());
    drawBody(pen, c, 0, 0);
    cairo_pop_group_to_source(pen.cr());
    cairo_paint_with_alpha(pen.cr(), 0.9);
    // Lifts the clip before the scaffold is drawn, as its poles stand above the cut.
    pen.restore();
    scaffold(pen, c, cut);
  }
  for (int i = 0; i < 3; ++i) {
    pen.rect(c.w * (0.15 + 0.3 * i), c.h * 0.9, 12, 5);
    pen.fillStroke(Rgb::hex(0xc09060), kOutline, 0.6);
  }
}

// Moving parts of a work animation layer: 0 the building's own machinery and windows, 1 smoke,
// 2 sparks or glow.
void drawAnim(Pen& pen, const Ctx& c, int layer, int frame) {
  // The overlay holds moving parts only and relies on the body being shown beneath it.
  const double t = frame / static_cast<double>(FrameCounts::kWorkLoop);
  if (layer == 0) {
    for (const Piece& p : c.plan.pieces) smallParts(pen, p, c, frame, true);
    // Counts on across the pieces, so windows of different parts flicker out of step as well.
    int i = 0;
    for (const Piece& p : c.plan.pieces) {
      for (const Box& b : windowsOf(p, c)) {
        // The light swings between 0.1 and 1.0, so a window never goes fully dark.
        window(pen, b.x, b.y, b.w, b.h, c, 0.55 + 0.45 * std::sin(t * 2 * M_PI + i++ * 1.7));
      }
    }
    return;
  }
  // Smoke and sparks rise from the top of the last chimney, obelisk or fire orb in the plan; in
  // Nmagic the orb comes after the obelisk and wins. Without any of them they start at the upper
  // middle of the building.
  double sx = c.w * 0.5, sy = c.h * 0.2;
  for (const Piece& p : c.plan.pieces) {
    if (p.part == Part::Chimney || p.part == Part::Obelisk || p.part == Part::FireOrb) {
      sx = p.x * c.w;
      sy = p.y * c.h - p.h * c.h;
    }
  }
  if (layer == 1) {
    for (int i = 0; i < 3; ++i) {
      // The age of a puff, 0 at birth and near 1 at its end; the three are a third of a loop
      // apart. At t = 0.5 the third puff has 0.5 + 0.667 = 1.167, which wraps to 0.167.
      const double k = std::fmod(t + i / 3.0, 1.0);
      pen.circle(sx + k * 10, sy - 4 - k * 26, 4 + k * 6);
      // Opacity falls to nothing as k nears 1, so the jump back to the source is not seen.
      pen.fill(Rgb::hex(0x8a8a8a), 0.6 * (1 - k));
    }
  } else {
    for (int i = 0; i < 5; ++i) {
      // The sparks circle the source once per loop on an ellipse 24 wide and 12 high.
      const double a = i * 1.3 + t * 2 * M_PI;
      pen.circle(sx + std::cos(a) * 12, sy + 6 + std::sin(a) * 6, 1.8);
      pen.fill(c.human() ? Rgb::hex(0xffb030) : c.style.glow, 0.9);
    }
  }
}

// Towers with a turret: the turret seen from above, turned to each heading.
void drawTurret(Pen& pen, const Ctx& c, double heading, int fire) {
  // The 0.95 and 0.75 are the foot and height of the tower in the Tower2 and Tower3 plans, which
  // puts the turret 4 pixels above the tower's top: y = 18 for a footprint 110 high. Keep them in
  // step with the plans.
  const double cx = c.w * 0.5, cy = c.h * 0.95 - c.h * 0.75 - 4;
  pen.save();
  pen.translate(cx, cy);
  pen.scale(1.6, 1.6);
  // The round base is painted before the rotation; all that follows turns with the heading. At
  // heading 0 the weapon points up, along negative y.
  pen.circle(0, 0, 11);
  pen.fillStroke(c.style.wall.shade(0.9), kOutline, 1);
  pen.rotate(heading);
  const bool cannon = c.plan.kind == std::string("Tower3");
  // Step 2 of the firing cycle is the shot: the weapon slides back 3 units, the flash appears and
  // the crossbow loses its bolt. Steps 0 and 1 look alike.
  const double recoil = fire == 2 ? 3 : 0;
  if (cannon) {
    pen.rect(-3, -16 + recoil, 6, 14);
    pen.fillStroke(Rgb::hex(0x3a3a3a), kOutline, 1);
  } else {
    cairo_move_to(pen.cr(), -10, -4);
    cairo_curve_to(pen.cr(), -5, -11, 5, -11, 10, -4);
    pen.stroke(c.style.wood, 2);
    pen.line(0, 2, 0, -15 + recoil, c.style.wood.shade(0.7), 2);
    if (fire != 2) pen.line(0, -6, 0, -16, Rgb::hex(0xe4e9ee), 1.2);
  }
  if (fire == 2) {
    pen.circle(0, -18, 5);
    pen.fillRadial(0, -18, 6, Rgb::hex(0xfff0a0), 1, Rgb::hex(0xff8020), 0);
  }
  pen.circle(0, 0, 4);
  pen.fill(Rgb::hex(0x2f62c8));
  pen.restore();
}

// Converting to std::string compares the text; two char pointers would be compared by address.
bool hasTurret(const Plan& plan) {
  return plan.kind == std::string("Tower2") || plan.kind == std::string("Tower3");
}

// A canvas for one picture of a building, with its origin moved to the footprint's top left
// corner. Members are built in the order declared, and the pen draws on the canvas, so the canvas
// must come first.
struct BuildingCanvas {
  Canvas canvas;
  Pen pen;
  Ctx ctx;
  explicit BuildingCanvas(const Plan& p)
      : canvas(canvasWidth(p), canvasHeight(p)),
        pen(canvas.cr()),
        ctx{p, FactionStyle::of(p.faction), static_cast<double>(p.w), static_cast<double>(p.h)} {
    pen.translate(p.dx, p.dy);
  }
};

// Runs `draw` once per frame on a new, empty canvas, so nothing carries over from one frame to the
// next.
std::vector<Canvas> frames(const Plan& plan, int count,
                           const std::function<void(Pen&, const Ctx&, int)>& draw) {
  std::vector<Canvas> out;
  for (int i = 0; i < count; ++i) {
    BuildingCanvas b(plan);
    draw(b.pen, b.ctx, i);
    // The canvas is moved out, so the pen must not be used after this.
    out.push_back(std::move(b.canvas));
  }
  return out;
}

// Paints the building at full size, then shrinks it onto a 64 x 64 tile with a frame in the
// faction's colours.
Canvas portrait(const Plan& plan) {
  const FactionStyle& f = FactionStyle::of(plan.faction);
  BuildingCanvas b(plan);
  drawBody(b.pen, b.ctx, 0.8, 0);
  // drawBody leaves the turret out, so towers that have one need it added here.
  if (hasTurret(plan)) drawTurret(b.pen, b.ctx, M_PI * 0.75, 0);
  Canvas canvas(64, 64);
  Pen pen(canvas.cr());
  pen.roundRect(1, 1, 62, 62, 8);
  pen.fillVertical(0, 64, f.cloth.shade(1.3), f.clothDark);
  pen.roundRect(1, 1, 62, 62, 8);
  pen.stroke(f.trim, 2);
  // The longer side is scaled to 58 pixels. The Castle's 190 x 219 canvas gets 58 / 219 = 0.265
  // and ends up about 50 x 58, from y = 5 to 63.
  const double zoom = 58.0 / std::max(b.canvas.width(), b.canvas.height());
  pen.translate(32 - b.canvas.width() * zoom / 2, 34 - b.canvas.height() * zoom / 2);
  pen.scale(zoom, zoom);
  cairo_set_source_surface(canvas.cr(), b.canvas.surface(), 0, 0);
  cairo_paint(canvas.cr());
  return canvas;
}

// Maps the rest of a key's name to a job, or to nothing when it is unknown. The lambdas capture
// the plan by reference, which holds because it lives in the static table; the row's values are
// copied into the job.
std::optional<ArtJob> jobForPart(const KeyRow& row, const Plan& plan, const std::string& part) {
  const std::string group = "atlas" + std::to_string(row.atlas);
  const bool turret = hasTurret(plan);
  auto job = [&](int block, std::function<std::vector<Canvas>()> draw) {
    return ArtJob{row.value, group, row.sequence, block, std::move(draw)};
  };
  if (part == "Make_") {
    return job(1, [&plan] {
      return frames(plan, FrameCounts::kConstructionStages,
                    [](Pen& pen, const Ctx& c, int i) { drawStage(pen, c, i); });
    });
  }
  if (part == "Icon") {
    return job(1, [&plan] {
      std::vector<Canvas> v;
      v.push_back(portrait(plan));
      return v;
    });
  }
  if (part == "Damage") {
    return job(1, [&plan] {
      return frames(plan, 1, [](Pen& p, const Ctx& c, int) { drawDamage(p, c); });
    });
  }
  if (part.rfind("Color", 0) == 0) {
    // With firstColour 11, "Color_13" gives side 2. When no number follows the last underscore,
    // std::stoi throws.
    const int number = std::stoi(part.substr(part.rfind('_') + 1));
    const Rgb side = sideColour(number - plan.firstColour);
    return job(1, [&plan, side] {
      return frames(plan, 1, [side](Pen& p, const Ctx& c, int) { drawColour(p, c, side); });
    });
  }
  // The turret cases must come before the plain "Fire_" and "Anim_" further down, which would
  // otherwise take these keys.
  if (turret && part == "Anim_") {
    return job(1, [&plan] {
      const int n = FrameCounts::kTurretHeadings;
      return frames(plan, n, [n](Pen& p, const Ctx& c, int i) {
        drawTurret(p, c, Heading::turned(i, n), 0);
      });
    });
  }
  if (turret && part == "Fire_") {
    const int per = FrameCounts::kTurretFirePerPair;
    return job(per, [&plan, per] {
      const int n = FrameCounts::kTurretHeadings;
      return frames(plan, n / 2 * per, [n, per](Pen& p, const Ctx& c, int i) {
        // Each block of `per` frames serves two neighbouring headings and aims halfway between
        // them; M_PI / n is half a step. With 16 headings and 3 frames a pair, frame 7 is in block
        // 2 at step 1 and aims between headings 4 and 5.
        drawTurret(p, c, Heading::turned((i / per) * 2, n) + M_PI / n, i % per);
      });
    });
  }
  // Towers without a turret: frame 0 is at rest, in frame 1 the barrel drops 2 pixels with a large
  // flash, in frame 2 the flash shrinks, and from then on smoke grows, rises and thins out.
  if (part == "Fire_") {
    return job(1, [&plan] {
      return frames(plan, FrameCounts::kGunTowerFire, [](Pen& p, const Ctx& c, int i) {
        const double cx = c.w * 0.5, cy = c.h * 0.2;
        p.rect(cx - 4, cy - 4 + (i == 1 ? 2 : 0), 8, 16);
        p.fillStroke(Rgb::hex(0x2a2430), kOutline, 1);
        if (i == 1 || i == 2) {
          p.circle(cx, cy - 8, i == 1 ? 9 : 5);
          p.fillRadial(cx, cy - 8, 10, Rgb::hex(0xd8ffb0), 1, Rgb::hex(0x40c020), 0);
        }
        if (i > 1) {
          p.circle(cx + i * 2, cy - 10 - i * 4, 3 + i);
          p.fill(Rgb::hex(0x777777), 0.5 - i * 0.06);
        }
      });
    });
  }
  if (part == "Up1_" || part == "Up2_") {
    const int level = part == "Up1_" ? 1 : 2;
    return job(1, [&plan, level] {
      return frames(plan, FrameCounts::kUpgradeLoop, [level](Pen& p, const Ctx& c, int i) {
        // Level 1 adds two small turrets at 0.3 of the height, level 2 those and two more at 0.12;
        // even k stands left, odd k right.
        for (int k = 0; k < level * 2; ++k) {
          const double x = c.w * (k % 2 ? 0.72 : 0.28), y = c.h * (k < 2 ? 0.3 : 0.12);
          p.rect(x - 7, y, 14, 20);
          p.fillStroke(c.style.wall.shade(1.2), kOutline, 1);
          p.poly({{x - 9, y}, {x, y - 14}, {x + 9, y}});
          p.fillStroke(c.human() ? Rgb::hex(0xe8c547) : Rgb::hex(0x7dff6a), kOutline, 1);
          // The pennant's tip moves by up to 2 pixels, and k shifts the phase so the pennants do
          // not wave together.
          p.poly({{x, y - 14}, {x + 9, y - 12 + std::sin(i * 1.6 + k) * 2}, {x, y - 9}});
          p.fill(c.human() ? Rgb::hex(0xf0ece0) : Rgb::hex(0x6a2c8c));
        }
      });
    });
  }
  // The three animation suffixes map to the layers of drawAnim; any other suffix ends as -1 and
  // yields no job.
  const int layer = part == "Anim_" ? 0 : part == "Anim2_" ? 1 : part == "Anim3_" ? 2 : -1;
  if (layer < 0) return std::nullopt;
  return job(1, [&plan, layer] {
    return frames(plan, FrameCounts::kWorkLoop,
                  [layer](Pen& p, const Ctx& c, int i) { drawAnim(p, c, layer, i); });
  });
}

}  // namespace

// Splits a key's name into faction prefix, building kind and picture suffix.
// "buildingsHumTower2Anim_" leaves "Tower2Anim_", then the plan Tower2 and the suffix "Anim_". An
// unknown prefix or kind gives nothing, so the caller can ask the next painter.
std::optional<ArtJob> BuildingPainter::jobFor(const KeyRow& row) {
  for (const char* faction : {"buildingsHum", "buildingsNecr"}) {
    const std::string prefix = faction;
    if (row.name.rfind(prefix, 0) != 0) continue;
    const std::string rest = row.name.substr(prefix.size());
    const Plan* best = nullptr;
    for (const Plan& plan : plans()) {
      const std::string kind = plan.kind;
      // The longest matching kind wins: "Tower2Anim_" also starts with "Tower", which would leave
      // the unknown suffix "2Anim_".
      if (rest.rfind(kind, 0) == 0 && (!best || kind.size() > std::string(best->kind).size())) {
        best = &plan;
      }
    }
    if (best) return jobForPart(row, *best, rest.substr(std::string(best->kind).size()));
  }
  return std::nullopt;
}
