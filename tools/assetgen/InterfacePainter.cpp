/*
 * Draws the interface pictures as vector shapes: command icons, dialog panels and buttons, the
 * progress pie, crests, flags, cell marks and the end-of-game banners. jobFor tries a key's name
 * against the icon table, the progress name, dialogArt and then the remaining names; the first hit
 * gives a job whose function draws the picture when run. fileJobs adds the pictures that have no
 * key row. The canvas functions return a finished picture, while the small shape helpers near the
 * top paint onto their caller's Pen, so the order of calls decides what covers what.
 */
#include "InterfacePainter.h"

#include <cmath>
#include <map>

#include "FrameCounts.h"
#include "GlyphPainter.h"
#include "Palette.h"
#include "Pen.h"

namespace {

std::vector<Canvas> one(Canvas c) {
  std::vector<Canvas> v;
  v.push_back(std::move(c));
  return v;
}

const Rgb kGold = Rgb::hex(0xe8c547);
const Rgb kPanel = Rgb::hex(0x2a2230);

enum class Symbol {
  People,
  Army,
  Sword,
  Barracks,
  Hammer,
  Cross,
  Peasant,
  Glass,
  Coins,
  GoldMine,
  Mana,
  Map,
  NoHammer,
  NoPeople,
  Drop,
  OilRig,
  Wrench,
  PlusCoins,
  PlusDrop,
  PlusLogs,
  Star,
  Gear,
  Shield,
  Logs,
  Axe,
  Minus,
  Plus,
  Palette,
  CastleUp,
  NcastleUp,
  Anchor
};

// x and y give the middle of the figure: the head is centred 6 units above it and the body ends 8
// below, both times s. The outline stays 1 wide at any scale.
void person(Pen& pen, double x, double y, double s, const Rgb& c) {
  pen.circle(x, y - 6 * s, 4 * s);
  pen.fillStroke(c, kOutline, 1);
  pen.poly({{x - 6 * s, y + 8 * s},
            {x - 4 * s, y - 1 * s},
            {x + 4 * s, y - 1 * s},
            {x + 6 * s, y + 8 * s}});
  pen.fillStroke(c, kOutline, 1);
}

// Draws the blade upright from a guard at the origin and lets the transform place and turn it, so
// x and y are the pivot. len is the distance from guard to tip; the grip adds 6 on the other side.
// restore undoes the transform so that later shapes use the caller's coordinates again.
void sword(Pen& pen, double x, double y, double angle, double len) {
  pen.save();
  pen.translate(x, y);
  pen.rotate(angle);
  pen.poly({{-1.8, 0}, {1.8, 0}, {1.8, -len + 3}, {0, -len}, {-1.8, -len + 3}});
  pen.fillStroke(Rgb::hex(0xe4e9ee), kOutline, 1);
  pen.line(-5, 0, 5, 0, kGold, 2.5);
  pen.line(0, 0, 0, 6, Rgb::hex(0x6b4a2b), 2.5);
  pen.restore();
}

void coins(Pen& pen, double x, double y) {
  // Each coin lies 5 to the right of and 3 above the one before and covers part of it: for y = 26
  // the centres are at 30, 27 and 24.
  for (int i = 0; i < 3; ++i) {
    pen.ellipse(x + (i - 1) * 5, y + 4 - i * 3, 7, 4);
    pen.fillStroke(Rgb::hex(0xffd83a), Rgb::hex(0x8a6a10), 1.2);
  }
}

void drop(Pen& pen, double x, double y, const Rgb& c) {
  cairo_move_to(pen.cr(), x, y - 11);
  cairo_curve_to(pen.cr(), x + 10, y, x + 8, y + 9, x, y + 9);
  cairo_curve_to(pen.cr(), x - 8, y + 9, x - 10, y, x, y - 11);
  pen.fillStroke(c, kOutline, 1.2);
}

void logs(Pen& pen, double x, double y) {
  for (int i = 0; i < 3; ++i) {
    const double ly = y - 6 + i * 6;
    pen.roundRect(x - 11, ly - 2.5, 22, 5, 2.5);
    pen.fillStroke(Rgb::hex(0x8a5a2b), kOutline, 1);
    pen.circle(x + 10, ly, 2.2);
    pen.fill(Rgb::hex(0xd8b078));
  }
}

void plusMark(Pen& pen, double x, double y) {
  pen.circle(x, y, 6);
  pen.fillStroke(Rgb::hex(0x30b030), kOutline, 1);
  pen.line(x - 3.5, y, x + 3.5, y, Rgb::hex(0xffffff), 2);
  pen.line(x, y - 3.5, x, y + 3.5, Rgb::hex(0xffffff), 2);
}

// Fixed to the middle of a 48-pixel icon. The bar runs 11 across and 11 up or down from the
// centre, about 15.6 long each way, so its ends meet the ring of radius 15.
void slash(Pen& pen) {
  pen.circle(24, 24, 15);
  pen.stroke(Rgb::hex(0xe02020), 3);
  pen.line(13, 35, 35, 13, Rgb::hex(0xe02020), 3);
}

void castle(Pen& pen, bool necro) {
  const Rgb wall = necro ? Rgb::hex(0x5a5066) : Rgb::hex(0xc9b48f);
  pen.rect(12, 22, 24, 16);
  pen.fillStroke(wall, kOutline, 1.2);
  // The towers span 10 to 18 and 30 to 38 and are drawn after the wall, which spans 12 to 36, so
  // they hide its ends. The necro roofs rise 2 pixels higher.
  for (double x : {10.0, 30.0}) {
    pen.rect(x, 16, 8, 22);
    pen.fillStroke(wall, kOutline, 1.2);
    if (necro) {
      pen.poly({{x - 1, 16}, {x + 4, 6}, {x + 9, 16}});
    } else {
      pen.poly({{x - 1, 16}, {x + 4, 8}, {x + 9, 16}});
    }
    pen.fillStroke(necro ? Rgb::hex(0x5c2378) : Rgb::hex(0x3b6fd6), kOutline, 1);
  }
  pen.rect(21, 30, 6, 8);
  pen.fill(kOutline);
}

void upArrow(Pen& pen, double x, double y) {
  pen.poly(
      {{x, y - 8}, {x + 7, y}, {x + 3, y}, {x + 3, y + 7}, {x - 3, y + 7}, {x - 3, y}, {x - 7, y}});
  pen.fillStroke(Rgb::hex(0x40e040), kOutline, 1.2);
}

// Coordinates assume the 48 x 48 canvas that icon creates, and later shapes cover earlier ones.
// Symbols that differ in a single mark or colour scheme share a case and test s for the
// difference.
void drawSymbol(Pen& pen, Symbol s) {
  switch (s) {
    case Symbol::People:
      person(pen, 17, 26, 1, Rgb::hex(0x3b6fd6));
      person(pen, 31, 26, 1, Rgb::hex(0x6a2c8c));
      person(pen, 24, 30, 1.1, Rgb::hex(0xe0e0e0));
      break;
    case Symbol::Army:
      sword(pen, 24, 30, -0.6, 22);
      sword(pen, 24, 30, 0.6, 22);
      break;
    case Symbol::Sword:
      sword(pen, 24, 34, 0.7, 26);
      break;
    case Symbol::Barracks:
      pen.poly({{10, 22}, {24, 10}, {38, 22}});
      pen.fillStroke(Rgb::hex(0x3b6fd6), kOutline, 1.2);
      pen.rect(13, 22, 22, 16);
      pen.fillStroke(Rgb::hex(0xc9b48f), kOutline, 1.2);
      sword(pen, 24, 36, 0, 12);
      break;
    case Symbol::Hammer:
    case Symbol::NoHammer:
      pen.line(16, 34, 30, 18, Rgb::hex(0x8a5a2b), 3.5);
      // The head is tilted in its own coordinates. The crossing-out ring comes after restore, or
      // it would be turned and shifted as well.
      pen.save();
      pen.translate(31, 17);
      pen.rotate(-0.85);
      pen.rect(-7, -4, 14, 8);
      pen.fillStroke(Rgb::hex(0x9aa0a8), kOutline, 1.2);
      pen.restore();
      if (s == Symbol::NoHammer) slash(pen);
      break;
    case Symbol::Cross:
      pen.line(14, 14, 34, 34, Rgb::hex(0xe02020), 6);
      pen.line(34, 14, 14, 34, Rgb::hex(0xe02020), 6);
      break;
    case Symbol::Peasant:
      person(pen, 24, 28, 1.4, Rgb::hex(0x9b6b3c));
      // A ring round the head: at scale 1.4 the head's centre is 28 - 6 x 1.4 = 19.6 and its
      // radius 5.6, so radius 7 lies just outside it. If the scale changes, these numbers have to
      // follow.
      pen.circle(24, 19.6, 7);
      pen.stroke(Rgb::hex(0xe6c65c), 2.5);
      break;
    case Symbol::Glass:
      pen.poly({{14, 10}, {34, 10}, {24, 24}});
      pen.poly({{14, 38}, {34, 38}, {24, 24}});
      pen.fillStroke(Rgb::hex(0xe8d8a0), kOutline, 1.2);
      pen.poly({{19, 38}, {29, 38}, {24, 31}});
      pen.fill(Rgb::hex(0xc8a040));
      break;
    case Symbol::Coins:
      coins(pen, 24, 26);
      break;
    case Symbol::GoldMine:
      pen.poly({{8, 38}, {18, 14}, {30, 12}, {40, 38}});
      pen.fillStroke(Rgb::hex(0x8a7a68), kOutline, 1.2);
      pen.circle(24, 32, 6);
      pen.fill(kOutline);
      coins(pen, 30, 34);
      break;
    case Symbol::Mana:
      drop(pen, 24, 25, Rgb::hex(0x4080ff));
      break;
    case Symbol::Map:
      pen.poly({{10, 14}, {20, 10}, {28, 14}, {38, 10}, {38, 34}, {28, 38}, {20, 34}, {10, 38}});
      pen.fillStroke(Rgb::hex(0x8fbf60), kOutline, 1.2);
      pen.line(20, 10, 20, 34, kOutline, 1);
      pen.line(28, 14, 28, 38, kOutline, 1);
      break;
    case Symbol::NoPeople:
      person(pen, 24, 28, 1.3, Rgb::hex(0xe0e0e0));
      slash(pen);
      break;
    case Symbol::Drop:
      drop(pen, 24, 25, Rgb::hex(0x18141c));
      break;
    case Symbol::OilRig:
      pen.poly({{16, 38}, {24, 10}, {32, 38}});
      pen.stroke(Rgb::hex(0x9aa0a8), 2.5);
      pen.line(18, 30, 30, 30, Rgb::hex(0x9aa0a8), 2);
      drop(pen, 36, 30, Rgb::hex(0x18141c));
      break;
    case Symbol::Wrench:
      pen.line(15, 33, 30, 18, Rgb::hex(0x9aa0a8), 5);
      pen.circle(32, 16, 6);
      pen.fillStroke(Rgb::hex(0x9aa0a8), kOutline, 1);
      pen.circle(35, 13, 3);
      pen.fill(kPanel);
      break;
    case Symbol::PlusCoins:
      coins(pen, 22, 28);
      plusMark(pen, 35, 14);
      break;
    case Symbol::PlusDrop:
      drop(pen, 22, 27, Rgb::hex(0x18141c));
      plusMark(pen, 35, 14);
      break;
    case Symbol::PlusLogs:
      logs(pen, 22, 28);
      plusMark(pen, 35, 14);
      break;
    case Symbol::Star:
      pen.star(24, 25, 15, 6.5, 5);
      pen.fillStroke(Rgb::hex(0xffd83a), kOutline, 1.2);
      break;
    case Symbol::Gear:
      pen.star(24, 24, 15, 11, 8);
      pen.fillStroke(Rgb::hex(0xb8c2cc), kOutline, 1.2);
      pen.circle(24, 24, 5);
      pen.fill(kPanel);
      break;
    case Symbol::Shield:
      pen.poly({{12, 12}, {36, 12}, {34, 28}, {24, 38}, {14, 28}});
      pen.fillStroke(Rgb::hex(0x3b6fd6), kOutline, 1.4);
      pen.line(24, 14, 24, 34, kGold, 2);
      break;
    case Symbol::Logs:
      logs(pen, 24, 25);
      break;
    case Symbol::Axe:
      pen.line(16, 36, 30, 14, Rgb::hex(0x8a5a2b), 3.5);
      pen.poly({{27, 12}, {38, 14}, {34, 24}});
      pen.fillStroke(Rgb::hex(0xb8c2cc), kOutline, 1);
      logs(pen, 20, 38);
      break;
    case Symbol::Minus:
    case Symbol::Plus:
      pen.circle(21, 21, 11);
      pen.stroke(Rgb::hex(0xe0e0e0), 3);
      pen.line(29, 29, 38, 38, Rgb::hex(0xe0e0e0), 4);
      pen.line(15, 21, 27, 21, Rgb::hex(0xe0e0e0), 3);
      if (s == Symbol::Plus) pen.line(21, 15, 21, 27, Rgb::hex(0xe0e0e0), 3);
      break;
    case Symbol::Palette:
      pen.ellipse(24, 24, 15, 12);
      pen.fillStroke(Rgb::hex(0xd8b078), kOutline, 1.2);
      for (int i = 0; i < 4; ++i) {
        pen.circle(16 + i * 5, 20 + (i % 2) * 4, 2.6);
        pen.fill(sideColour(i));
      }
      break;
    case Symbol::CastleUp:
    case Symbol::NcastleUp:
      castle(pen, s == Symbol::NcastleUp);
      upArrow(pen, 36, 14);
      break;
    case Symbol::Anchor:
      pen.circle(24, 12, 3.5);
      pen.stroke(Rgb::hex(0xb8c2cc), 2.2);
      pen.line(24, 15, 24, 36, Rgb::hex(0xb8c2cc), 3);
      pen.line(17, 20, 31, 20, Rgb::hex(0xb8c2cc), 2.5);
      // Angles grow clockwise on screen because y points down, so 0.3 to pi - 0.3 is the lower
      // arc, cut short by 0.3 radians at either end.
      cairo_arc(pen.cr(), 24, 26, 11, 0.3, M_PI - 0.3);
      pen.stroke(Rgb::hex(0xb8c2cc), 3);
      upArrow(pen, 37, 12);
      break;
  }
}

Canvas icon(Symbol s, bool lit) {
  Canvas c(48, 48);
  Pen pen(c.cr());
  pen.roundRect(1, 1, 46, 46, 7);
  pen.fillVertical(0, 48, lit ? Rgb::hex(0x5a4a6a) : Rgb::hex(0x3a3040),
                   lit ? Rgb::hex(0x3a2a48) : Rgb::hex(0x1a1420));
  // The outline is laid again for the stroke instead of relying on the path to survive the
  // gradient fill.
  pen.roundRect(1, 1, 46, 46, 7);
  pen.stroke(lit ? Rgb::hex(0xfff0a0) : kGold, 2);
  drawSymbol(pen, s);
  return c;
}

// A framed panel of the interface.
Canvas panel(int w, int h, const Rgb& body, bool hollow) {
  Canvas c(w, h);
  Pen pen(c.cr());
  pen.roundRect(2, 2, w - 4, h - 4, 10);
  // Under the even-odd rule an area inside both rectangles counts twice and stays unfilled, so the
  // middle remains transparent. The hole starts 14 from the canvas edge; for 220 x 220 it measures
  // 192 x 192. Both frame lines below lie within that rim.
  if (hollow) {
    pen.rect(14, 14, w - 28, h - 28);
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
  }
  pen.fillVertical(0, h, body.shade(1.25), body.shade(0.7));
  pen.roundRect(2, 2, w - 4, h - 4, 10);
  pen.stroke(kGold, 3);
  pen.roundRect(7, 7, w - 14, h - 14, 7);
  pen.stroke(kGold.shade(0.6), 1.2);
  return c;
}

// The top-left quarter of a hollow frame twice the canvas's size: the minimap window mirrors it
// into its upper half and flips that into its lower one.
Canvas frameQuarter(int w, int h, int side, int top, const Rgb& body) {
  Canvas c(w, h);
  Pen pen(c.cr());
  // The shapes are laid out for the whole frame and the canvas clips them, so no border line runs
  // along its right and bottom edges, where the mirrored copies join. With w = 130, h = 200, side
  // = 28 and top = 14 the whole opening is 204 x 372, leaving 28 at either side and 14 above and
  // below.
  pen.roundRect(2, 2, 2 * w - 4, 2 * h - 4, 10);
  pen.rect(side, top, 2 * (w - side), 2 * (h - top));
  cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
  pen.fillVertical(0, top, body.shade(1.25), body.shade(0.8));
  pen.roundRect(2, 2, 2 * w - 4, 2 * h - 4, 10);
  pen.stroke(kGold, 3);
  pen.rect(side - 2, top - 2, 2 * (w - side) + 4, 2 * (h - top) + 4);
  pen.stroke(kGold.shade(0.6), 1.2);
  return c;
}

// Plain carries no mark. Round shows a tick only when pressed, which makes pressed the chosen
// state of a radio button.
enum class Face { Plain, Round, Down, Up, Left, Exit, Off, On, Glass };

Canvas button(int w, int h, const Rgb& colour, bool pressed, Face face) {
  Canvas c(w, h);
  Pen pen(c.cr());
  const Rgb body = pressed ? colour.shade(0.7) : colour;
  if (face == Face::Round) {
    pen.circle(w / 2.0, h / 2.0, w / 2.0 - 3);
  } else {
    pen.roundRect(3, 3, w - 6, h - 6, std::min(w, h) / 4.0);
  }
  // An idle button is lighter at the top and a pressed one at the bottom; the swapped shading, the
  // darker body and marks moved down by 2 make it look pushed in.
  pen.fillVertical(0, h, body.shade(pressed ? 0.9 : 1.35), body.shade(pressed ? 1.2 : 0.75));
  if (face == Face::Round) {
    pen.circle(w / 2.0, h / 2.0, w / 2.0 - 3);
  } else {
    pen.roundRect(3, 3, w - 6, h - 6, std::min(w, h) / 4.0);
  }
  pen.stroke(pressed ? kGold.shade(1.4) : kGold, 3);
  const double cx = w / 2.0, cy = h / 2.0 + (pressed ? 2 : 0), s = std::min(w, h) * 0.28;
  const Rgb mark = Rgb::hex(0xffffff);
  switch (face) {
    case Face::Down:
      pen.poly({{cx - s, cy - s * 0.5}, {cx + s, cy - s * 0.5}, {cx, cy + s * 0.7}});
      pen.fillStroke(mark, kOutline, 1.5);
      break;
    case Face::Up:
      pen.poly({{cx - s, cy + s * 0.5}, {cx + s, cy + s * 0.5}, {cx, cy - s * 0.7}});
      pen.fillStroke(mark, kOutline, 1.5);
      break;
    case Face::Left:
      pen.poly({{cx + s * 0.5, cy - s}, {cx + s * 0.5, cy + s}, {cx - s * 0.7, cy}});
      pen.fillStroke(mark, kOutline, 1.5);
      break;
    case Face::Exit:
      pen.line(cx - s, cy - s, cx + s, cy + s, mark, 5);
      pen.line(cx + s, cy - s, cx - s, cy + s, mark, 5);
      break;
    case Face::Off:
    case Face::On:
      // The lamp is placed from the button's middle, not from cx and cy, so it does not shift when
      // pressed. Its radius needs h above 24; a 60-pixel switch gets 18.
      pen.circle(w / 2.0, h / 2.0, h / 2.0 - 12);
      pen.fillStroke(face == Face::On ? Rgb::hex(0x40e040) : Rgb::hex(0x909090), kOutline, 1.5);
      break;
    case Face::Round:
      if (pressed) {
        pen.poly({{cx - s, cy},
                  {cx - s * 0.3, cy + s * 0.7},
                  {cx + s, cy - s * 0.7},
                  {cx - s * 0.3, cy + s * 0.25}});
        pen.fillStroke(mark, kOutline, 1.5);
      }
      break;
    case Face::Glass:
      pen.circle(cx, cy, s);
      pen.fillRadial(cx, cy, s, Rgb::hex(0xffffff), 0.6, Rgb::hex(0xffffff), 0.05);
      break;
    default:
      break;
  }
  return c;
}

Canvas progress(int frame) {
  // A pie that fills frame by frame, with a bright edge that also reads as a spinner.
  const int n = FrameCounts::kProgress;
  // Dividing by n - 1 lets the last frame reach a full turn: frame 0 gives t = 0 and frame 17
  // gives t = 1.
  const double t = static_cast<double>(frame) / (n - 1);
  Canvas c(48, 48);
  Pen pen(c.cr());
  const double start = -M_PI / 2, end = start + t * 2 * M_PI;
  cairo_move_to(c.cr(), 24, 24);
  // Darkens the part still to come, from the current edge to the end of the turn. Angles start at
  // twelve o'clock; frame 0 is dark all round and the last frame has an empty wedge.
  cairo_arc(c.cr(), 24, 24, 22, end, start + 2 * M_PI);
  cairo_close_path(c.cr());
  pen.fill(Rgb{}, 0.55);
  pen.line(24, 24, 24 + std::cos(end) * 22, 24 + std::sin(end) * 22, Rgb::hex(0xfff0a0), 2.5);
  pen.circle(24, 24, 22);
  pen.stroke(kGold, 2);
  return c;
}

Canvas crest(bool necro) {
  Canvas c(64, 64);
  Pen pen(c.cr());
  pen.poly({{8, 6}, {56, 6}, {54, 36}, {32, 60}, {10, 36}});
  pen.fillVertical(6, 60, necro ? Rgb::hex(0x7a3aa0) : Rgb::hex(0x3b6fd6),
                   necro ? Rgb::hex(0x2a1040) : Rgb::hex(0x1d3a78));
  pen.poly({{8, 6}, {56, 6}, {54, 36}, {32, 60}, {10, 36}});
  pen.stroke(necro ? Rgb::hex(0x6cff5a) : kGold, 3);
  if (necro) {
    pen.circle(32, 27, 12);
    pen.fillStroke(Rgb::hex(0xe6e0c8), kOutline, 1.5);
    pen.circle(27, 26, 3.5);
    pen.circle(37, 26, 3.5);
    pen.fill(Rgb::hex(0x101010));
    pen.rect(27, 38, 10, 6);
    pen.fillStroke(Rgb::hex(0xe6e0c8), kOutline, 1.2);
  } else {
    pen.rect(29, 12, 6, 38);
    pen.rect(16, 22, 32, 6);
    pen.fillStroke(kGold, kOutline, 1.2);
  }
  return c;
}

Canvas flag(const std::string& lang) {
  Canvas c(48, 32);
  Pen pen(c.cr());
  // Splits the canvas into equal bands in list order: two colours give bands 16 high, three give
  // 32 / 3 each. The division is done in floating point, so the last band still reaches the edge.
  auto bands = [&](std::initializer_list<Rgb> colours, bool vertical) {
    const int n = static_cast<int>(colours.size());
    int i = 0;
    for (const Rgb& col : colours) {
      if (vertical) {
        pen.rect(48.0 * i / n, 0, 48.0 / n, 32);
      } else {
        pen.rect(0, 32.0 * i / n, 48, 32.0 / n);
      }
      pen.fill(col);
      ++i;
    }
  };
  if (lang == "ch") {
    bands({Rgb::hex(0xde2910)}, false);
    pen.star(10, 9, 5, 2, 5);
    pen.fill(Rgb::hex(0xffde00));
  } else if (lang == "de") {
    bands({Rgb::hex(0x000000), Rgb::hex(0xdd0000), Rgb::hex(0xffce00)}, false);
  } else if (lang == "ru") {
    bands({Rgb::hex(0xffffff), Rgb::hex(0x0039a6), Rgb::hex(0xd52b1e)}, false);
  } else if (lang == "uk") {
    bands({Rgb::hex(0x0057b7), Rgb::hex(0xffd700)}, false);
  } else {
    // Any other code gets the striped flag: seven pairs of red and white, each stripe 32 / 14 or
    // about 2.3 high, with the blue field painted over them afterwards.
    for (int i = 0; i < 7; ++i) {
      pen.rect(0, i * 32.0 / 7, 48, 32.0 / 14);
      pen.fill(Rgb::hex(0xb22234));
      pen.rect(0, i * 32.0 / 7 + 32.0 / 14, 48, 32.0 / 14);
      pen.fill(Rgb::hex(0xffffff));
    }
    pen.rect(0, 0, 20, 17);
    pen.fill(Rgb::hex(0x3c3b6e));
  }
  // The half-pixel offset puts the 1-wide border on whole pixels, so it stays sharp.
  pen.rect(0.5, 0.5, 47, 31);
  pen.stroke(kOutline, 1);
  return c;
}

Canvas cellMark(const Rgb& colour) {
  Canvas c(32, 32);
  Pen pen(c.cr());
  pen.rect(1, 1, 30, 30);
  pen.fillStroke(colour, colour.shade(1.4), 1.5, 0.55);
  return c;
}

Canvas dialogQuarter() {
  // The top-left quarter of the dialog frame; the window mirrors it into the other three.
  Canvas c(858, 496);
  Pen pen(c.cr());
  // Only the top left corner is rounded. The right and bottom sides lie on the canvas edge so that
  // the mirrored quarters meet without a gap.
  cairo_move_to(c.cr(), 858, 496);
  cairo_line_to(c.cr(), 0, 496);
  cairo_line_to(c.cr(), 0, 60);
  cairo_arc(c.cr(), 60, 60, 60, M_PI, 3 * M_PI / 2);
  cairo_line_to(c.cr(), 858, 0);
  cairo_close_path(c.cr());
  pen.fillVertical(0, 496, Rgb::hex(0x6a1a1a), Rgb::hex(0x3a0c10));
  for (int i = 0; i < 3; ++i) {
    // The insets are 10, 19 and 28 and the corner radii 50, 41 and 32 about one centre, so the
    // three lines stay parallel round the bend. Their paths are left open, which keeps strokes off
    // the seams. The arc runs in the negative direction because the path arrives from the top
    // edge; cairo_arc would go the long way round.
    const double inset = 10 + i * 9;
    cairo_move_to(c.cr(), 858, inset);
    cairo_line_to(c.cr(), 60, inset);
    cairo_arc_negative(c.cr(), 60, 60, 60 - inset, 3 * M_PI / 2, M_PI);
    cairo_line_to(c.cr(), inset, 496);
    pen.stroke(i == 1 ? kGold : kGold.shade(0.55), i == 1 ? 5 : 2);
  }
  pen.star(44, 44, 22, 9, 8);
  pen.fillStroke(kGold, kOutline, 1.5);
  pen.circle(44, 44, 6);
  pen.fill(Rgb::hex(0xc0262b));
  // Gives five diamonds, at x = 160 to 720 in steps of 140, each centred on y = 19, the inset of
  // the thick gold line.
  for (double x = 160; x < 858; x += 140) {
    pen.poly({{x, 19}, {x + 9, 10}, {x + 18, 19}, {x + 9, 28}});
    pen.fillStroke(kGold, kOutline, 1);
  }
  return c;
}

Canvas banner(const std::u32string& text, const Rgb& ribbon, const Rgb& letters) {
  Canvas c(640, 200);
  Pen pen(c.cr());
  // The tails go first so that the ribbon's body, which spans 50 to 590, covers their inner edges
  // at 70 and 570.
  pen.poly({{10, 70}, {70, 60}, {70, 150}, {10, 160}, {35, 115}});
  pen.poly({{630, 70}, {570, 60}, {570, 150}, {630, 160}, {605, 115}});
  pen.fillStroke(ribbon.shade(0.7), kOutline, 3);
  pen.roundRect(50, 40, 540, 120, 20);
  pen.fillVertical(40, 160, ribbon.shade(1.3), ribbon.shade(0.75));
  pen.roundRect(50, 40, 540, 120, 20);
  pen.stroke(kGold, 5);
  // The text picture is as wide as its letters need, so half its width is taken off to centre it.
  // Placed at y = 52 and 96 high, its middle falls on y = 100, the middle of the ribbon.
  Canvas words =
      GlyphPainter::text(text, GlyphPainter::Font::Latin, 72, 96, letters, Rgb::hex(0x101010));
  cairo_set_source_surface(c.cr(), words.surface(), 320 - words.width() / 2.0, 52);
  cairo_paint(c.cr());
  return c;
}

// Maps a key name to its symbol and lit state. The names are spelled out because the suffix does
// not settle the state: otheric_attack2 is lit, otheric_glass_2 is not. The map is built once, on
// the first call.
const std::map<std::string, std::pair<Symbol, bool>>& iconTable() {
  using S = Symbol;
  static const std::map<std::string, std::pair<Symbol, bool>> table = {
      {"otheric_allunits", {S::People, false}},
      {"otheric_allunits2", {S::People, true}},
      {"otheric_army", {S::Army, false}},
      {"otheric_attack", {S::Sword, false}},
      {"otheric_attack2", {S::Sword, true}},
      {"otheric_barr", {S::Barracks, false}},
      {"otheric_barr2", {S::Barracks, true}},
      {"otheric_builder", {S::Hammer, false}},
      {"otheric_builder2", {S::Hammer, true}},
      {"otheric_cansel", {S::Cross, false}},
      {"otheric_cansel1", {S::Cross, true}},
      {"otheric_cansel3", {S::Cross, false}},
      {"otheric_cansel4", {S::Cross, true}},
      {"otheric_freepeas", {S::Peasant, false}},
      {"otheric_freepeas2", {S::Peasant, true}},
      {"otheric_glass", {S::Glass, false}},
      {"otheric_glass_1", {S::Glass, true}},
      {"otheric_glass_2", {S::Glass, false}},
      {"otheric_gold", {S::Coins, false}},
      {"otheric_goldm", {S::GoldMine, false}},
      {"otheric_goldm2", {S::GoldMine, true}},
      {"otheric_mana", {S::Mana, false}},
      {"otheric_minimap", {S::Map, false}},
      {"otheric_minimap2", {S::Map, true}},
      {"otheric_nobuilder", {S::NoHammer, false}},
      {"otheric_nobuilder2", {S::NoHammer, true}},
      {"otheric_nounit", {S::NoPeople, false}},
      {"otheric_nounit2", {S::NoPeople, true}},
      {"otheric_oil", {S::Drop, false}},
      {"otheric_oilm", {S::OilRig, false}},
      {"otheric_oilm2", {S::OilRig, true}},
      {"otheric_repair", {S::Wrench, false}},
      {"otheric_repair2", {S::Wrench, true}},
      {"otheric_rewgold", {S::PlusCoins, false}},
      {"otheric_rewgold2", {S::PlusCoins, true}},
      {"otheric_rewoil", {S::PlusDrop, false}},
      {"otheric_rewoil2", {S::PlusDrop, true}},
      {"otheric_rewwood", {S::PlusLogs, false}},
      {"otheric_rewwood2", {S::PlusLogs, true}},
      {"otheric_score", {S::Star, false}},
      {"otheric_settings", {S::Gear, false}},
      {"otheric_settings2", {S::Gear, true}},
      {"otheric_settings3", {S::Gear, false}},
      {"otheric_settings4", {S::Gear, true}},
      {"otheric_settings5", {S::Gear, false}},
      {"otheric_settings6", {S::Gear, true}},
      {"otheric_shield", {S::Shield, false}},
      {"otheric_shield2", {S::Shield, true}},
      {"otheric_wood", {S::Logs, false}},
      {"otheric_woodm", {S::Axe, false}},
      {"otheric_woodm2", {S::Axe, true}},
      {"otheric_zoomminus", {S::Minus, false}},
      {"otheric_zoomminus2", {S::Minus, true}},
      {"otheric_zoomplus", {S::Plus, false}},
      {"otheric_zoomplus2", {S::Plus, true}},
      {"otherpalicn", {S::Palette, false}},
      {"othericoic_shipyrd", {S::Anchor, false}},
      {"othericoic_shipyrd2", {S::Anchor, true}},
      {"othericocastlcastlup1", {S::CastleUp, false}},
      {"othericocastlcastlup2", {S::CastleUp, true}},
      {"othericoncatlcatlup1", {S::NcastleUp, false}},
      {"othericoncatlcastlup2", {S::NcastleUp, true}},
      {"dialogsic_glass_0", {S::Glass, false}},
      {"dialogsic_glass_1", {S::Glass, true}},
      {"dialogsic_upcastle", {S::CastleUp, false}},
      {"dialogsic_upgrade", {S::Shield, false}},
      {"dialogsic_upgrade2", {S::Shield, true}},
  };
  return table;
}

// Returns the drawing function for a dialog name, or nullopt for a name it does not know. The
// function runs after this call has returned, so it copies the local colours and sizes;
// buttonColours is static and needs no copy.
std::optional<std::function<Canvas()>> dialogArt(const std::string& name) {
  const Rgb wood = Rgb::hex(0x5a3a24), red = Rgb::hex(0x8a1c1c), blue = Rgb::hex(0x2a4a8a);
  static const Rgb buttonColours[] = {Rgb::hex(0x8a1c1c), Rgb::hex(0x2a4a8a), Rgb::hex(0x2a7a3a),
                                      Rgb::hex(0x7a5a1a), Rgb::hex(0x5a2a7a), Rgb::hex(0x3a3a3a)};
  if (name == "dialogsdn_panel") return [=] { return panel(420, 160, wood, false); };
  if (name == "dialogsdn_panel2") return [=] { return panel(420, 160, wood.shade(0.8), false); };
  if (name == "dialogsdn_pan_center") return [=] { return panel(140, 100, wood, false); };
  if (name == "dialogsdn_pan_left" || name == "dialogsdn_pan_right")
    return [=] { return panel(70, 100, wood, false); };
  if (name == "dialogsic_pan") return [=] { return panel(80, 80, Rgb::hex(0x3a3040), false); };
  if (name == "dialogsmnmap") return [=] { return frameQuarter(130, 200, 28, 14, wood); };
  if (name == "dialogsmnmap2") return [=] { return panel(220, 220, wood, true); };
  const std::string but = "dialogsspr_but", butt = "dialogsspr_butt";
  // The longer prefixes are tested first: butt and butdon names also begin with "dialogsspr_but"
  // and would otherwise be drawn as 280 x 80 coloured buttons.
  if (name.rfind(butt, 0) == 0) {
    const int k = name.back() - '0';
    return [=] { return button(300, 96, k % 2 ? red : red.shade(1.1), k % 2 == 1, Face::Plain); };
  }
  if (name.rfind("dialogsspr_butdon", 0) == 0) {
    const bool pressed = name.back() == '1';
    return [=] { return button(300, 96, Rgb::hex(0x2a7a3a), pressed, Face::Plain); };
  }
  if (name.rfind(but, 0) == 0) {
    // The last character must be a digit from 0 to 5, since it picks one of the six colours.
    const int k = name.back() - '0';
    return [=] { return button(280, 80, buttonColours[k], false, Face::Plain); };
  }
  // The spinner shows the right arrow as the left one's mirror, so it is drawn pointing left.
  static const std::map<std::string, Face> faces = {
      {"circle", Face::Round}, {"dn", Face::Down},   {"up", Face::Up},   {"left", Face::Left},
      {"right", Face::Left},   {"exit", Face::Exit}, {"off", Face::Off}, {"on", Face::On}};
  const std::string prefix = "dialogsspr_";
  if (name.rfind(prefix, 0) != 0) return std::nullopt;
  std::string rest = name.substr(prefix.size());
  bool pressed = false;
  // Takes off one trailing digit, with 1 meaning pressed: circle1 becomes a pressed circle, and
  // exit without a digit stays an idle exit.
  if (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.back()))) {
    pressed = rest.back() == '1';
    rest.pop_back();
  }
  auto face = faces.find(rest);
  if (face == faces.end()) return std::nullopt;
  const Face f = face->second;
  // Spinner arrows sit in rows 60 apart and radio labels start 80 to the right of the radio.
  const bool arrow = rest == "left" || rest == "right";
  // Arrows are 60 x 56, which leaves 4 pixels between rows; the on and off switches are 60 square
  // and the other faces 80 square.
  const int w = arrow ? 60 : f == Face::Off || f == Face::On ? 60 : 80;
  const int h = arrow ? 56 : w;
  return [=] { return button(w, h, f == Face::Round ? blue : red, pressed, f); };
}

}  // namespace

std::optional<ArtJob> InterfacePainter::jobFor(const KeyRow& row) {
  const std::string group = "atlas" + std::to_string(row.atlas);
  auto job = [&](std::function<Canvas()> draw) {
    return ArtJob{row.value, group, false, 1, [draw] { return one(draw()); }};
  };
  if (auto it = iconTable().find(row.name); it != iconTable().end()) {
    const auto [symbol, lit] = it->second;
    // The init captures copy the structured bindings, which C++17 does not allow a lambda to
    // capture by name alone.
    return job([symbol = symbol, lit = lit] { return icon(symbol, lit); });
  }
  // The one key here with several frames, so it builds its own job instead of using the helper,
  // which wraps a single canvas.
  if (row.name == "dialogsProgress_") {
    return ArtJob{row.value, group, true, 1, [] {
                    std::vector<Canvas> frames;
                    for (int i = 0; i < FrameCounts::kProgress; ++i) frames.push_back(progress(i));
                    return frames;
                  }};
  }
  if (auto art = dialogArt(row.name)) return job(*art);
  if (row.name == "gerbsic_human_small") return job([] { return crest(false); });
  if (row.name == "gerbsic_necro_small") return job([] { return crest(true); });
  if (row.name.rfind("language", 0) == 0) {
    // "language" has 8 letters, so languagede leaves de. flag accepts any remainder.
    const std::string lang = row.name.substr(8);
    return job([lang] { return flag(lang); });
  }
  if (row.name == "otherbuild_off") return job([] { return cellMark(Rgb::hex(0xe02020)); });
  if (row.name == "otherbuild_on") return job([] { return cellMark(Rgb::hex(0x30d030)); });
  if (row.name == "otherbuild_on_2") return job([] { return cellMark(Rgb::hex(0x3070ff)); });
  return std::nullopt;
}

// These jobs are identified by a fixed name instead of a key row's value and share the group
// "file". Their drawing functions capture nothing, as the texts and colours are written in place.
std::vector<ArtJob> InterfacePainter::fileJobs() {
  std::vector<ArtJob> jobs;
  jobs.push_back({"SimpleRedQuart", "file", false, 1, [] { return one(dialogQuarter()); }});
  jobs.push_back({"winner", "file", false, 1,
                  [] { return one(banner(U"VICTORY", Rgb::hex(0x2f62c8), Rgb::hex(0xffd83a))); }});
  jobs.push_back({"foiler", "file", false, 1,
                  [] { return one(banner(U"DEFEAT", Rgb::hex(0x5a1010), Rgb::hex(0xd0d0d0))); }});
  return jobs;
}
