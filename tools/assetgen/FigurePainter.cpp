/*
 * Draws unit animation frames and portraits from vector shapes, seen from above. jobFor matches a
 * key's name to a kind and an action and returns a job that calls sequence or portrait when it is
 * run. sequence supplies a Pose for each step, headingBlocks repeats the steps for each heading,
 * and drawFrame sets up the canvas, shadow and transforms before drawFigure paints the parts.
 * Shapes are laid out with the body's centre at the origin and forward as negative y, so turning a
 * figure takes one rotation and no change to its shapes. The figure, name and action tables are
 * read and not changed.
 */
#include "FigurePainter.h"

#include <cmath>
#include <map>

#include "FrameCounts.h"
#include "Heading.h"
#include "Pen.h"

namespace {

using Kind = FigurePainter::Kind;
using Action = FigurePainter::Action;

// The weapon selects both the shape in drawWeapon and the attack timing in firePose, so a new
// value needs a case in each, unless the shared melee swing in firePose's default suits it.
enum class Weapon { Hammer, Pick, Sword, Lance, Bow, GreatSword, Club, Disk, Staff };
enum class Head { StrawHat, Helmet, Hood, Plume, Crown, Skull, Horned, Spiky, Cowl };
enum class Carry { None, Gold, Wood };

// The table in figureOf fills this struct by position. Adding or reordering fields shifts the
// values after them, and neighbours of the same type, such as two doubles or two colours, would
// swap without a compile error.
struct Figure {
  Faction faction;
  Weapon weapon;
  Head head;
  bool shield;
  bool mounted;
  bool cape;
  // Half-extents of the body ellipse, not full sizes. Shoulders, hands, shield, shadow and
  // portrait zoom are derived from bodyW, so widening a body moves them all.
  double bodyW;
  double bodyH;
  double headR;
  // What a colour paints depends on the equipment. The armour colour is also used for the bow and
  // the disk, skin is the horse's coat on a mounted figure, and extra serves for hats, hoods,
  // capes, horns and the human shield.
  Rgb cloth;
  Rgb armour;
  Rgb skin;
  Rgb extra;
  // Frame size in pixels, the same for each heading and action of a kind. The anchor is measured
  // inside it, so the two have to be changed together.
  int canvasW;
  int canvasH;
  // The figure's centre in its frame: over the side ring, which the game puts at a per-kind
  // offset from the unit's origin, and clear of the health bar at the body's top-left corner.
  // Where that bar covers the ring's middle, the figure stands at the ring's rim beside it.
  double anchorX;
  double anchorY;
};

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference, as the lambda for Fire does. A kind without a row makes at() throw std::out_of_range.
const Figure& figureOf(Kind kind) {
  static const std::map<Kind, Figure> figures = {
      {Kind::Peasant,
       {Faction::Human, Weapon::Hammer, Head::StrawHat, false, false, false, 7, 4.8, 3.3,
        Rgb::hex(0x9b6b3c), Rgb::hex(0x3d64b8), Rgb::hex(0xe8b48a), Rgb::hex(0xe6c65c), 40, 40, 20,
        20}},
      {Kind::Warrior,
       {Faction::Human, Weapon::Sword, Head::Helmet, true, false, false, 7.5, 5, 4,
        Rgb::hex(0x2f62c8), Rgb::hex(0xc4ccd6), Rgb::hex(0xe8b48a), Rgb::hex(0x2f62c8), 69, 45, 49,
        25}},
      {Kind::Archer,
       {Faction::Human, Weapon::Bow, Head::Hood, false, false, false, 6.5, 4.5, 3.8,
        Rgb::hex(0x2e8a6e), Rgb::hex(0xc8843a), Rgb::hex(0xe8b48a), Rgb::hex(0x1f5f4c), 52, 53, 32,
        33}},
      {Kind::Knight,
       {Faction::Human, Weapon::Lance, Head::Plume, true, true, false, 6.5, 4.5, 3.6,
        Rgb::hex(0x2f62c8), Rgb::hex(0xd4dbe3), Rgb::hex(0x8b5a33), Rgb::hex(0xf2f2f2), 59, 76, 29,
        46}},
      {Kind::Varik,
       {Faction::Human, Weapon::GreatSword, Head::Crown, false, false, true, 8, 5.5, 4.3,
        Rgb::hex(0xd9a520), Rgb::hex(0xf2d36b), Rgb::hex(0xe8b48a), Rgb::hex(0xc0262b), 70, 45, 50,
        25}},
      {Kind::Worker,
       {Faction::Necromant, Weapon::Pick, Head::Cowl, false, false, false, 6.5, 5, 3.8,
        Rgb::hex(0x4a2a5e), Rgb::hex(0x7d8a6a), Rgb::hex(0xa7b58c), Rgb::hex(0x6cff5a), 40, 40, 20,
        20}},
      {Kind::Skeleton,
       {Faction::Necromant, Weapon::Sword, Head::Skull, true, false, false, 7, 4.5, 4,
        Rgb::hex(0xe6e0c8), Rgb::hex(0x8a6a4a), Rgb::hex(0xe6e0c8), Rgb::hex(0x5c2378), 61, 56,
        40.5, 36}},
      {Kind::Brute,
       {Faction::Necromant, Weapon::Club, Head::Horned, false, false, false, 9.5, 6.5, 4.5,
        Rgb::hex(0x6d8552), Rgb::hex(0x5c2378), Rgb::hex(0x6d8552), Rgb::hex(0xe6e0c8), 56, 59,
        35.5, 39}},
      {Kind::Berserk,
       {Faction::Necromant, Weapon::Disk, Head::Spiky, false, false, false, 7.2, 4.8, 3.8,
        Rgb::hex(0x7a2f9c), Rgb::hex(0xdfe6ee), Rgb::hex(0xc7b6a0), Rgb::hex(0xd8352a), 68, 40,
        48.5, 20}},
      {Kind::Molral,
       {Faction::Necromant, Weapon::Staff, Head::Cowl, false, false, true, 8.5, 7, 4.3,
        Rgb::hex(0x3a1650), Rgb::hex(0x6cff5a), Rgb::hex(0xa7b58c), Rgb::hex(0x6a2c8c), 50, 61, 24,
        35}},
  };
  return figures.at(kind);
}

// Where the limbs and the weapon are in one frame.
struct Pose {
  double stride = 0;   // -1 .. 1: left foot forward .. right foot forward
  // The lance uses 0.3 of this angle, and the bow ignores it because it is held square across the
  // front.
  double weapon = 10;  // weapon angle in degrees from straight ahead, clockwise
  double reach = 0;    // how far the weapon hand is pushed forward
  double draw = 0;     // bow string pulled back, 0 .. 1
  bool loaded = true;  // arrow nocked, disk in hand
  // Not limited to 1: the thrown disk uses 2 for its second frame of flight. Values below 1 give
  // the staff a weaker glow and a shorter bolt.
  double shot = 0;     // projectile or spell flying ahead, 0 none
  double fall = 0;     // death: 0 standing .. 1 lying
  Carry carry = Carry::None;
};

double rad(double degrees) {
  return degrees * M_PI / 180;
}

void drawShield(Pen& pen, const Figure& s, const Pose& p) {
  // The shield sits at the left hand and swings against the weapon hand: a stride of 1 moves it
  // 0.8 forward while the weapon hand moves 1.2 back.
  const double x = -s.bodyW + 1, y = -3.5 - p.stride * 0.8;
  const FactionStyle& f = FactionStyle::of(s.faction);
  if (s.faction == Faction::Human) {
    pen.circle(x, y, 4.4);
    pen.fillStroke(s.extra, kOutline, 0.9);
    pen.circle(x, y, 3.4);
    pen.stroke(f.metal, 0.9);
    pen.circle(x, y, 1.2);
    pen.fill(f.metal);
  } else {
    pen.star(x, y, 5, 3.4, 6, 0.3);
    pen.fillStroke(Rgb::hex(0x3a3640), kOutline, 0.8);
    pen.circle(x, y, 1.6);
    pen.fill(f.glow);
  }
}

// Draws a blade with its grip at (x, y). The shape points along negative y before rotation, so
// angle 0 is straight ahead and 85 is almost square to the right. The guard and hand come last, to
// cover the root of the blade.
void blade(Pen& pen, double x, double y, double angle, double length, double width,
           const Rgb& metal, const Rgb& hilt) {
  pen.save();
  pen.translate(x, y);
  pen.rotate(rad(angle));
  pen.poly({{-width / 2, -1.5},
            {width / 2, -1.5},
            {width / 2, -length + 1.5},
            {0, -length},
            {-width / 2, -length + 1.5}});
  pen.fillStroke(metal, kOutline, 0.6);
  pen.line(-2.4, -1.5, 2.4, -1.5, hilt, 1.4);
  pen.circle(0, 0, 1.5);
  pen.fillStroke(Rgb::hex(0xe8b48a), kOutline, 0.5);
  pen.restore();
}

void drawWeapon(Pen& pen, const Figure& s, const Pose& p) {
  const FactionStyle& f = FactionStyle::of(s.faction);
  // The weapon hand. A positive reach moves it forward, and it swings opposite to the right foot:
  // at stride 1 that foot is forward and the hand 1.2 back. drawFigure ends the right arm at the
  // same point, so both formulas must change together.
  const double hx = s.bodyW - 1.6, hy = -3.5 - p.reach + p.stride * 1.2;
  switch (s.weapon) {
    case Weapon::Sword:
      blade(pen, hx, hy, p.weapon, 11, 1.8,
            s.faction == Faction::Human ? Rgb::hex(0xe4e9ee) : Rgb::hex(0xa0714a), f.trim);
      break;
    case Weapon::GreatSword:
      pen.save();
      pen.translate(hx, hy);
      pen.rotate(rad(p.weapon));
      // The glow goes under the blade and reaches 17 units out against the blade's 14, so a halo
      // remains visible past the tip.
      pen.poly({{-2, -2}, {2, -2}, {0, -17}});
      pen.fillRadial(0, -9, 10, Rgb::hex(0xfff7c0), 0.9, Rgb::hex(0xfff7c0), 0);
      pen.restore();
      blade(pen, hx, hy, p.weapon, 14, 2.4, Rgb::hex(0xf5f8ff), Rgb::hex(0xf2c230));
      break;
    case Weapon::Hammer:
    case Weapon::Pick: {
      pen.save();
      pen.translate(hx, hy);
      pen.rotate(rad(p.weapon));
      pen.line(0, 0, 0, -9, f.wood, 1.6);
      if (s.weapon == Weapon::Hammer) {
        pen.rect(-2.6, -11.5, 5.2, 3.2);
        pen.fillStroke(Rgb::hex(0x8a9096), kOutline, 0.6);
      } else {
        pen.poly({{-5, -8}, {0, -10.5}, {5, -8}, {0, -9.2}});
        pen.fillStroke(Rgb::hex(0x9aa08a), kOutline, 0.6);
      }
      pen.circle(0, 0, 1.5);
      pen.fillStroke(s.skin, kOutline, 0.5);
      pen.restore();
      break;
    }
    case Weapon::Lance: {
      pen.save();
      pen.translate(hx - 1, hy - 2);
      // The damped angle keeps the long lance pointing ahead. The running swing of 5 to 25 degrees
      // becomes 1.5 to 7.5.
      pen.rotate(rad(p.weapon * 0.3));
      pen.line(0, 4, 0, -22, Rgb::hex(0x9a6a3a), 1.8);
      pen.poly({{-1.4, -21}, {1.4, -21}, {0, -26}});
      pen.fillStroke(Rgb::hex(0xe4e9ee), kOutline, 0.5);
      pen.poly({{0, -19}, {4.5, -17.5}, {0, -16}});
      pen.fill(s.cloth);
      pen.restore();
      break;
    }
    case Weapon::Club: {
      pen.save();
      pen.translate(hx, hy);
      pen.rotate(rad(p.weapon));
      pen.poly({{-1.2, 0}, {1.2, 0}, {2.6, -11}, {-2.6, -11}});
      pen.fillStroke(Rgb::hex(0x6b4a2b), kOutline, 0.6);
      for (int i = 0; i < 3; ++i) {
        // Three pairs of spikes, starting 5, 7.6 and 10.2 units from the hand.
        const double y = -5 - i * 2.6;
        pen.poly({{2.2, y}, {4.6, y - 1}, {2.4, y - 1.6}});
        pen.poly({{-2.2, y}, {-4.6, y - 1}, {-2.4, y - 1.6}});
        pen.fill(s.extra);
      }
      pen.circle(0, 0, 1.9);
      pen.fillStroke(s.skin, kOutline, 0.5);
      pen.restore();
      break;
    }
    case Weapon::Disk: {
      pen.circle(hx, hy, 1.6);
      pen.fillStroke(s.skin, kOutline, 0.5);
      if (p.loaded) {
        pen.star(hx - 0.5, hy - 3, 5.4, 3.6, 6);
        pen.fillStroke(s.armour, kOutline, 0.7);
        pen.circle(hx - 0.5, hy - 3, 1.4);
        pen.fill(s.extra);
      }
      break;
    }
    case Weapon::Staff: {
      pen.save();
      pen.translate(hx, hy);
      pen.rotate(rad(p.weapon));
      pen.line(0, 3, 0, -13, Rgb::hex(0x2b2420), 1.6);
      // The glow grows with the shot: radius 5 at rest, 5.9 while charging at 0.3 and 8 at the
      // cast.
      pen.circle(0, -14, 5 + p.shot * 3);
      pen.fillRadial(0, -14, 5 + p.shot * 3, f.glow, 0.8, f.glow, 0);
      pen.circle(0, -14, 2.2);
      pen.fillStroke(Rgb::hex(0xc8ffc0), kOutline, 0.5);
      pen.restore();
      break;
    }
    case Weapon::Bow: {
      // The bow lies across the centre line and not at the right hand, so it uses its own y
      // instead of hy. The left hand at (-5, y) matches the arm end that drawFigure computes for
      // archers.
      const double y = -7.5 - p.reach;
      pen.save();
      // A wide, light bow: at 1x it is what tells an archer from a peasant.
      cairo_move_to(pen.cr(), -9, y + 2.5);
      cairo_curve_to(pen.cr(), -5, y - 6, 5, y - 6, 9, y + 2.5);
      // The same curve is stroked twice, wide and dark first, then narrower in colour, which
      // leaves an outline of 0.7 on each side.
      pen.stroke(kOutline, 3.6);
      cairo_move_to(pen.cr(), -9, y + 2.5);
      cairo_curve_to(pen.cr(), -5, y - 6, 5, y - 6, 9, y + 2.5);
      pen.stroke(s.armour, 2.2);
      // The middle of the string moves back by up to 5.5 units. With no reach it lies at -5 when
      // slack and at 0.5 when fully drawn. drawFigure moves the right hand by the same 5.5, which
      // keeps the hand on the string.
      const double pull = y + 2.5 + p.draw * 5.5;
      cairo_move_to(pen.cr(), -9, y + 2.5);
      cairo_line_to(pen.cr(), 0, pull);
      cairo_line_to(pen.cr(), 9, y + 2.5);
      pen.stroke(Rgb::hex(0xf0f0e0), 0.5);
      if (p.loaded) {
        pen.line(0, pull, 0, y - 6, Rgb::hex(0x5a3a1a), 0.9);
        pen.poly({{-1.2, y - 5.5}, {1.2, y - 5.5}, {0, y - 8}});
        pen.fill(Rgb::hex(0xd0d6dc));
      }
      pen.circle(-5, y, 1.4);
      pen.fillStroke(s.skin, kOutline, 0.5);
      pen.circle(0, pull, 1.4);
      pen.fillStroke(s.skin, kOutline, 0.5);
      pen.restore();
      break;
    }
  }
  if (p.shot > 0) {
    // Distance ahead of the body's centre: a shot of 1 puts the projectile at -20 and a shot of 2
    // at -28.
    const double d = -12 - p.shot * 8;
    if (s.weapon == Weapon::Bow) {
      pen.line(0, d + 6, 0, d, Rgb::hex(0xfafafa), 1, 0.8);
    } else if (s.weapon == Weapon::Disk) {
      pen.star(2, d, 3.4, 2.2, 6, p.shot);
      pen.fillStroke(s.armour, kOutline, 0.6);
    } else if (s.weapon == Weapon::Staff) {
      // The bolt starts 14 units ahead of the hand and runs in four segments towards the centre
      // line, zigzagging 2.5 to either side. At shot 1 it gains 16 units in length, at 0.3 only
      // 4.8. The divisor 4.0 has to stay a double, or i / 4 would be 0 for the first three points.
      cairo_move_to(pen.cr(), hx, hy - 14);
      for (int i = 1; i <= 4; ++i) {
        cairo_line_to(pen.cr(), hx * (1 - i / 4.0) + (i % 2 ? 2.5 : -2.5),
                      hy - 14 - i * 4 * p.shot);
      }
      pen.stroke(Rgb::hex(0xd8ffd0), 1.4);
    }
  }
}

void drawHead(Pen& pen, const Figure& s) {
  const FactionStyle& f = FactionStyle::of(s.faction);
  // The head is drawn at nine tenths of its table radius, and its centre lies a little ahead of
  // the body's, which helps to show the heading.
  const double r = s.headR * 0.9;
  const double y = -1.4;
  switch (s.head) {
    case Head::StrawHat:
      pen.circle(0, y - r - 0.6, 1.6);
      pen.fillStroke(s.skin, kOutline, 0.5);
      // A wide brim, the peasant's mark at 1x.
      pen.circle(0, y + 0.4, r + 2.6);
      pen.fillStroke(s.extra, kOutline, 0.8);
      pen.circle(0, y + 0.6, r - 0.6);
      pen.fillStroke(s.extra.shade(0.8), kOutline, 0.5);
      pen.circle(0, y + 0.6, r - 0.6);
      pen.stroke(Rgb::hex(0x8a5a2b), 1);
      break;
    case Head::Helmet:
    case Head::Plume:
      pen.circle(0, y, r);
      pen.fillStroke(s.armour, kOutline, 0.8);
      pen.rect(-0.7, y - r - 1.8, 1.4, 3.2);
      pen.fillStroke(s.armour.shade(0.8), kOutline, 0.4);
      if (s.head == Head::Plume) {
        pen.ellipse(0, y + 1.5, 1.4, r);
        pen.fill(s.cloth);
      } else {
        pen.line(-r + 0.8, y, r - 0.8, y, s.armour.shade(0.7), 0.6);
      }
      break;
    case Head::Hood:
      pen.circle(0, y, r);
      pen.fillStroke(s.extra, kOutline, 0.8);
      pen.ellipse(0, y - r * 0.45, r * 0.6, r * 0.45);
      pen.fill(s.skin);
      break;
    case Head::Crown:
      pen.circle(0, y, r);
      pen.fillStroke(Rgb::hex(0xe8b48a), kOutline, 0.8);
      pen.star(0, y, r + 1.2, r - 0.2, 5);
      pen.fillStroke(Rgb::hex(0xf7d040), kOutline, 0.6);
      pen.circle(0, y, r - 1.4);
      pen.fill(Rgb::hex(0xb07a40));
      pen.circle(0, y - r + 0.6, 0.9);
      pen.fill(Rgb::hex(0x3060ff));
      break;
    case Head::Skull:
    case Head::Horned:
    case Head::Spiky: {
      // Horns and spikes are painted before the head's circle, which then covers their roots.
      if (s.head == Head::Horned) {
        pen.poly({{-r + 0.5, y - 1}, {-r - 3, y - 4.5}, {-r + 1.5, y - 2.6}});
        pen.poly({{r - 0.5, y - 1}, {r + 3, y - 4.5}, {r - 1.5, y - 2.6}});
        pen.fillStroke(s.extra, kOutline, 0.5);
      }
      if (s.head == Head::Spiky) {
        pen.star(0, y + 0.8, r + 3.4, r - 0.5, 7);
        pen.fillStroke(s.extra, kOutline, 0.5);
      }
      // The skull takes its colour from the faction's style, while the horned and spiky heads use
      // the figure's own skin.
      const Rgb skull = s.head == Head::Skull ? f.skin : s.skin;
      pen.circle(0, y, r);
      pen.fillStroke(skull, kOutline, 0.8);
      pen.circle(-1.5, y - r * 0.45, 1.05);
      pen.circle(1.5, y - r * 0.45, 1.05);
      pen.fill(Rgb::hex(0x101010));
      pen.circle(-1.5, y - r * 0.5, 0.45);
      pen.circle(1.5, y - r * 0.5, 0.45);
      pen.fill(f.glow);
      break;
    }
    case Head::Cowl:
      pen.poly({{-r, y + 1}, {0, y - r - 1.5}, {r, y + 1}, {0, y + r}});
      pen.fillStroke(s.cloth.shade(1.25), kOutline, 0.7);
      pen.circle(-1.3, y - r * 0.35, 0.7);
      pen.circle(1.3, y - r * 0.35, 0.7);
      pen.fill(f.glow);
      break;
  }
}

// The load lies behind the body's centre. It is painted before the body, which hides its front
// edge, so the load looks carried on the back.
void drawCarry(Pen& pen, const Pose& p) {
  if (p.carry == Carry::Gold) {
    pen.circle(0, 6.2, 3.6);
    pen.fillStroke(Rgb::hex(0xb07a2a), kOutline, 0.7);
    pen.circle(-1, 5.4, 1.5);
    pen.circle(1.3, 6.6, 1.3);
    pen.fill(Rgb::hex(0xffd83a));
  } else if (p.carry == Carry::Wood) {
    for (int i = 0; i < 2; ++i) {
      const double y = 4 + i * 2.8;
      pen.roundRect(-7.5, y, 15, 2.6, 1.2);
      pen.fillStroke(Rgb::hex(0x8a5a2b), kOutline, 0.6);
      pen.circle(7, y + 1.3, 1.1);
      pen.fill(Rgb::hex(0xd8b078));
    }
  }
}

// Arrows on the back stick out behind the archer.
void drawQuiver(Pen& pen) {
  // The quiver starts 1 unit behind the centre, and the body painted later covers its upper part.
  pen.save();
  pen.rotate(rad(-25));
  pen.roundRect(-1.8, 1, 3.6, 9, 1.4);
  pen.fillStroke(Rgb::hex(0x6b4020), kOutline, 0.7);
  for (double dx : {-0.9, 0.9}) {
    pen.line(dx, 9.5, dx, 12, Rgb::hex(0xf4f4f0), 1.2);
  }
  pen.restore();
}

void drawHorse(Pen& pen, const Figure& s, const Pose& p) {
  const Rgb coat = s.skin;
  for (int i = 0; i < 4; ++i) {
    const double side = i % 2 ? 3.6 : -3.6;
    const double base = i < 2 ? -8 : 9;
    // Legs 0 and 3, front left and hind right, move together and against the other two, so
    // diagonal pairs alternate as in a trot.
    const double swing = (i == 0 || i == 3 ? 1 : -1) * p.stride * 3;
    pen.ellipse(side, base + swing, 1.5, 2.4);
    pen.fill(coat.shade(0.55));
  }
  pen.poly({{-1.2, 12}, {1.2, 12}, {0.6 + p.stride, 19}, {-0.6 + p.stride, 19}});
  pen.fill(Rgb::hex(0x2a1a10));
  pen.ellipse(0, 2, 5.6, 12);
  pen.fillStroke(coat, kOutline, 0.8);
  pen.ellipse(0, -12, 2.6, 5.2);
  pen.fillStroke(coat, kOutline, 0.8);
  pen.ellipse(0, -16, 2, 2.6);
  pen.fillStroke(coat.shade(0.9), kOutline, 0.7);
  pen.line(0, -14, 0, -7, Rgb::hex(0x2a1a10), 1.4);
  pen.rect(-5.8, -2, 11.6, 5);
  pen.fill(s.cloth, 0.9);
}

// Paints one figure from the ground up; the order decides what covers what. Legs or horse come
// first, then cape, load and quiver, the body with its wedge and arms, and last the weapon and the
// head. The caller sets position, rotation and scale beforehand.
void drawFigure(Pen& pen, const Figure& s, const Pose& p) {
  const FactionStyle& f = FactionStyle::of(s.faction);
  if (s.mounted) drawHorse(pen, s, p);
  if (!s.mounted) {
    pen.ellipse(-3, p.stride * 5, 2.1, 2.9);
    pen.ellipse(3, -p.stride * 5, 2.1, 2.9);
    pen.fill(s.faction == Faction::Human ? Rgb::hex(0x4a3220) : Rgb::hex(0x2a2430));
  }
  if (s.cape) {
    // The hem's corners move in opposite directions with the stride, so the cape sways while
    // running and hangs even at stride 0.
    pen.poly({{-s.bodyW + 1, 0},
              {s.bodyW - 1, 0},
              {s.bodyW + 1.5, 9 - p.stride},
              {0, 10},
              {-s.bodyW - 1.5, 9 + p.stride}});
    pen.fillStroke(s.extra, kOutline, 0.8);
  }
  drawCarry(pen, p);
  if (s.weapon == Weapon::Bow) drawQuiver(pen);
  if (f.spiky) {
    // The side factor mirrors the spike across the centre line. The body is painted over the inner
    // ends.
    for (double side : {-1.0, 1.0}) {
      pen.poly({{side * (s.bodyW - 2), -2},
                {side * (s.bodyW + 3.2), 1.5},
                {side * (s.bodyW - 1.5), 2.5}});
      pen.fillStroke(Rgb::hex(0xe6e0c8), kOutline, 0.5);
    }
  }
  pen.ellipse(0, 0, s.bodyW, s.bodyH);
  pen.fillStroke(s.cloth, kOutline, 0.9);
  // A wedge on the chest points along the heading.
  pen.poly({{-s.bodyW * 0.5, 0.5}, {s.bodyW * 0.5, 0.5}, {0, -s.bodyH - 1.6}});
  pen.fillStroke(s.faction == Faction::Human ? f.trim : f.glow.shade(0.7), kOutline, 0.6);
  if (!s.mounted) {
    // Both arms reach forward, so the figure reads as a V pointing along its heading.
    for (double side : {-1.0, 1.0}) {
      // Here side 1 is the weapon arm and -1 the free arm. Only the weapon arm follows reach, and
      // the stride swings the two in opposite directions.
      double hx = side * (s.bodyW - 1.6);
      double hy = -3.5 - (side > 0 ? p.reach : 0) + side * p.stride * 1.2;
      if (s.weapon == Weapon::Bow) {
        // The archer's right hand goes to the string on the centre line and the left to the bow.
        // At full draw the right arm ends at -0.5, within the hand circle that drawWeapon paints
        // around 0.5.
        hx = side > 0 ? 0 : -5;
        hy = side > 0 ? -6 - p.reach + p.draw * 5.5 : -7.5 - p.reach;
      }
      pen.line(side * (s.bodyW - 1), 0.5, hx, hy, kOutline, 2.8);
      pen.line(side * (s.bodyW - 1), 0.5, hx, hy, s.cloth.shade(0.85), 1.8);
    }
  }
  // A necromant with a sword gets three rib lines in place of the darker patch on the back.
  // Mounted figures get neither.
  if (s.weapon == Weapon::Sword && s.faction == Faction::Necromant) {
    for (int i = -1; i <= 1; ++i)
      pen.line(-s.bodyW + 2.5, i * 1.4, s.bodyW - 2.5, i * 1.4, kOutline, 0.5);
  } else if (!s.mounted) {
    pen.ellipse(0, 0.5, s.bodyW - 2, s.bodyH - 2);
    pen.fill(s.cloth.shade(0.8), 0.5);
  }
  if (s.shield) {
    drawShield(pen, s, p);
  } else if (s.weapon != Weapon::Bow && !s.mounted) {
    pen.circle(-s.bodyW + 1.6, -3.5 - p.stride * 1.2, 1.5);
    pen.fillStroke(s.skin, kOutline, 0.5);
  }
  drawWeapon(pen, s, p);
  drawHead(pen, s);
}

// The pool appears after 0.3 of the fall and grows until the end; for a human from 4 by 3 to 9 by
// 6. The early return also keeps the growth factor from going negative.
void drawDeathMark(Pen& pen, const Figure& s, double t) {
  if (t <= 0.3) return;
  const double a = (t - 0.3) / 0.7;
  if (s.faction == Faction::Human) {
    pen.ellipse(1, 4, 4 + 5 * a, 3 + 3 * a);
    pen.fill(Rgb::hex(0x7a0c0c), 0.7);
  } else {
    pen.ellipse(0, 3, 4 + 6 * a, 3 + 4 * a);
    pen.fill(Rgb::hex(0x3fbf30), 0.45);
  }
}

// The order of transforms matters: anchor, shadow, heading, zoom, then the squash of the fall.
// Each applies to what is drawn after it.
Canvas drawFrame(const Figure& s, double heading, const Pose& p) {
  Canvas canvas(s.canvasW, s.canvasH);
  Pen pen(canvas.cr());
  pen.translate(s.anchorX, s.anchorY);
  const double size = s.mounted ? 15 : (s.bodyW + 2) * 1.3;
  // Drawn before the rotation, so the shadow falls to the same side of the frame in each heading.
  // A body half-width of 7.5 gives a size of 12.35, which shrinks to 9.88 across when lying.
  pen.ellipse(1.5, 2.5, size * (1 - 0.2 * p.fall), size * 0.85);
  pen.fill(Rgb{}, 0.28 * (1 - p.fall * 0.5));
  pen.rotate(heading);
  const double zoom = s.mounted || s.bodyW > 9 ? 1.1 : 1.2;
  pen.scale(zoom, zoom);
  if (p.fall > 0) drawDeathMark(pen, s, p.fall);
  pen.save();
  // Falling slides the figure back along its heading and squashes it to half its length. The
  // squash sits inside save and restore so that the bone splinters below keep their shape.
  pen.translate(0, p.fall * 5);
  pen.scale(1, 1 - 0.5 * p.fall);
  // The figure is painted into a group and then laid down once with a single alpha, down to 0.55
  // at the end of the fall. Fading each part separately would let covered parts show through.
  cairo_push_group(canvas.cr());
  drawFigure(pen, s, p);
  cairo_pop_group_to_source(canvas.cr());
  cairo_paint_with_alpha(canvas.cr(), 1 - 0.45 * p.fall);
  pen.restore();
  if (p.fall > 0.2 && s.faction == Faction::Necromant) {
    // Three splinters about 120 degrees apart drift outwards as the fall goes on. They are painted
    // after the group, so they do not fade with the body.
    for (int i = 0; i < 3; ++i) {
      const double a = i * 2.1 + p.fall;
      pen.line(std::cos(a) * 6 * p.fall, 5 + std::sin(a) * 5 * p.fall,
               std::cos(a) * 6 * p.fall + 2.5, 5 + std::sin(a) * 5 * p.fall + 1, Rgb::hex(0xe6e0c8),
               1.2);
    }
  }
  return canvas;
}

// One full sine cycle over the steps, so the last frame leads back into the first. A quarter of
// the way through, stride is 1 and the weapon angle 25; at three quarters they are -1 and 5.
Pose runPose(int step, Carry carry) {
  Pose p;
  p.stride = std::sin(2 * M_PI * step / FrameCounts::kRunPerHeading);
  p.weapon = 15 + p.stride * 10;
  p.carry = carry;
  return p;
}

// Pose for one step of an attack. Apart from the tools, the tables have five entries and are
// indexed directly, so step must stay within 0 to 4. A larger kFirePerHeading needs longer tables.
Pose firePose(const Figure& s, int step) {
  Pose p;
  switch (s.weapon) {
    case Weapon::Hammer:
    case Weapon::Pick: {
      // The tool is raised through steps 0 to 3 and comes down through 90 to -15 degrees, where
      // the hand also pushes forward for the blow. The modulo repeats the angles for steps past 5.
      static const double angles[] = {20, 60, 110, 150, 90, -15};
      p.weapon = angles[step % 6];
      p.reach = step == 5 ? 2.5 : 0;
      break;
    }
    case Weapon::Bow: {
      // Frame 0 is fully drawn, frame 1 releases the arrow and frame 2 leaves the bow empty. A new
      // arrow is pulled back over frames 3 and 4, which leads into frame 0 again.
      static const double draw[] = {1, 0, 0, 0.3, 0.7};
      p.draw = draw[step];
      p.loaded = step != 1 && step != 2;
      p.shot = step == 1 ? 1 : 0;
      break;
    }
    case Weapon::Disk: {
      static const double angles[] = {80, -20, -10, 20, 50};
      p.weapon = angles[step];
      p.reach = step == 1 ? 3 : 0;
      p.loaded = step != 1 && step != 2;
      // The disk leaves the hand on step 1 and is farther out on step 2. The hand stays empty on
      // both, so there are not two disks in a frame.
      p.shot = step == 1 ? 1 : step == 2 ? 2 : 0;
      break;
    }
    case Weapon::Staff: {
      static const double angles[] = {-10, -30, -20, 0, 10};
      p.weapon = angles[step];
      p.reach = step == 1 ? 2 : 0;
      p.shot = step == 1 ? 1 : step == 0 ? 0.3 : 0;
      break;
    }
    case Weapon::Lance: {
      // The lance attacks by thrusting: drawn back 3, pushed out 6, then brought home.
      static const double reach[] = {-3, 6, 4, 0, -2};
      p.reach = reach[step];
      p.weapon = step == 1 ? -8 : 0;
      break;
    }
    default: {
      // Wind-up on frame 0, the blow across the front on frame 1, then follow-through.
      static const double angles[] = {85, -45, -70, -10, 40};
      p.weapon = angles[step];
      p.reach = step == 1 ? 3 : 0;
      break;
    }
  }
  return p;
}

// Frames are grouped by heading, so step i of heading d is at index d * perHeading + i. Whoever
// cuts the result into blocks relies on this order.
std::vector<Canvas> headingBlocks(const Figure& s, int perHeading,
                                  const std::function<Pose(int)>& pose) {
  std::vector<Canvas> frames;
  for (int d = 0; d < FrameCounts::kFootHeadings; ++d) {
    const double heading = Heading::shown(d, FrameCounts::kFootHeadings);
    for (int i = 0; i < perHeading; ++i) frames.push_back(drawFrame(s, heading, pose(i)));
  }
  return frames;
}

struct Naming {
  const char* name;
  Kind kind;
};

// These prefixes are compared with the key names letter for letter, so their spelling has to match
// the keys exactly.
constexpr Naming kNames[] = {
    {"unitsHumPeasant", Kind::Peasant},    {"unitsHumWarrior", Kind::Warrior},
    {"unitsHumArcher", Kind::Archer},      {"unitsHumKnigth", Kind::Knight},
    {"unitsHumVarik", Kind::Varik},        {"unitsNecrWorker", Kind::Worker},
    {"unitsNecrSkeleton", Kind::Skeleton}, {"unitsNecrBrute", Kind::Brute},
    {"unitsNecrBerserk", Kind::Berserk},   {"unitsNecrMolral", Kind::Molral},
};

constexpr std::pair<const char*, Action> kActions[] = {
    {"Stop_", Action::Stop},    {"Run_", Action::Run},   {"Rung_", Action::RunGold},
    {"Runw_", Action::RunWood}, {"Fire_", Action::Fire}, {"Death_", Action::Death},
};

// Has to agree with the tool branch in firePose: these two kinds carry the hammer and the pick,
// whose swing has six steps instead of five.
bool isWorker(Kind kind) {
  return kind == Kind::Peasant || kind == Kind::Worker;
}

// Frames per heading. jobFor puts this number into the job and sequence draws that many, so taking
// both from here keeps them equal. The default covers the three kinds of run.
int blockSize(Kind kind, Action action) {
  switch (action) {
    case Action::Stop:
      return 1;
    case Action::Fire:
      return isWorker(kind) ? FrameCounts::kWorkPerHeading : FrameCounts::kFirePerHeading;
    case Action::Death:
      return FrameCounts::kDeathPerHeading;
    default:
      return FrameCounts::kRunPerHeading;
  }
}

}  // namespace

std::vector<Canvas> FigurePainter::sequence(Kind kind, Action action) {
  const Figure& s = figureOf(kind);
  const int block = blockSize(kind, action);
  switch (action) {
    case Action::Stop:
      return headingBlocks(s, 1, [](int) { return Pose{}; });
    case Action::Run:
    case Action::RunGold:
    case Action::RunWood: {
      const Carry carry = action == Action::RunGold   ? Carry::Gold
                          : action == Action::RunWood ? Carry::Wood
                                                      : Carry::None;
      return headingBlocks(s, block, [carry](int i) { return runPose(i, carry); });
    }
    case Action::Fire:
      return headingBlocks(s, block, [&s](int i) { return firePose(s, i); });
    case Action::Death:
      return headingBlocks(s, block, [block](int i) {
        Pose p;
        // Runs from exactly 0 on the first frame to exactly 1 on the last. The divisor requires at
        // least two frames per heading.
        p.fall = static_cast<double>(i) / (block - 1);
        p.weapon = 40 + 60 * p.fall;
        return p;
      });
  }
  return {};
}

// Draws a 64 by 64 icon with drawFigure directly, so it has no ground shadow and does not depend
// on the kind's canvas size or anchor.
Canvas FigurePainter::portrait(Kind kind) {
  const Figure& s = figureOf(kind);
  const FactionStyle& f = FactionStyle::of(s.faction);
  Canvas canvas(64, 64);
  Pen pen(canvas.cr());
  pen.roundRect(1, 1, 62, 62, 8);
  pen.fillVertical(0, 64, f.cloth.shade(1.3), f.clothDark);
  pen.roundRect(1, 1, 62, 62, 8);
  pen.stroke(f.trim, 2);
  pen.save();
  // Dividing by the half-width brings bodies on foot to one size: 15.5 pixels from centre to side,
  // or 12.5 with a cape, to leave room for it. A bodyW of 7.5 gives a zoom of about 2.07.
  const double zoom = s.mounted ? 1.6 : (s.cape ? 12.5 : 15.5) / s.bodyW;
  pen.translate(32, s.mounted ? 30 : 34);
  pen.scale(zoom, zoom);
  // A turn of 144 degrees clockwise from straight up, so the figure faces down and to the right.
  pen.rotate(M_PI * 0.8);
  Pose p = firePose(s, 0);
  // Step 0 would hold the tool at 20 degrees; 60 shows it raised to the side.
  if (isWorker(kind)) p.weapon = 60;
  drawFigure(pen, s, p);
  pen.restore();
  return canvas;
}

// Returns a job for a known unit key and nullopt for the rest. Nothing is painted here; the job's
// function does that when called.
std::optional<ArtJob> FigurePainter::jobFor(const KeyRow& row) {
  for (const Naming& n : kNames) {
    const std::string prefix = n.name;
    if (row.name.rfind(prefix, 0) != 0) continue;
    // The remainder must equal a suffix in full, so Run_ and Rung_ cannot be confused. For
    // example, unitsHumPeasantRung_ leaves Rung_ and gives the peasant running with gold.
    const std::string rest = row.name.substr(prefix.size());
    const Kind kind = n.kind;
    if (rest == "Icon") {
      return ArtJob{row.value, "atlas" + std::to_string(row.atlas), false, 1, [kind] {
                      // An initializer list would have to copy the canvas, while push_back can
                      // take over the temporary.
                      std::vector<Canvas> one;
                      one.push_back(portrait(kind));
                      return one;
                    }};
    }
    for (const auto& [suffix, action] : kActions) {
      if (rest != suffix) continue;
      // A plain copy, because lambdas cannot portably capture a structured binding before C++20.
      // The lambda holds its values itself and stays valid after this call returns.
      const Action a = action;
      return ArtJob{row.value, "atlas" + std::to_string(row.atlas), true, blockSize(kind, a),
                    [kind, a] { return sequence(kind, a); }};
    }
  }
  return std::nullopt;
}
