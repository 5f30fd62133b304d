/*
 * Paints six icons with cairo paths in a fixed 96 x 96 coordinate space and stores their PNG bytes
 * in the caller's map. Draw hands one painter function per icon to Png::Draw, which supplies the
 * context. The painters work back to front, so later shapes cover earlier ones, and they rely on
 * Shapes::FillAndStroke leaving an empty path for the next shape.
 */
#include "PageIcons.h"

#include "Png.h"
#include "Shapes.h"

namespace {

constexpr double kTurn = 6.283185307179586;
constexpr std::uint32_t kGold = 0xe8b830;
constexpr std::uint32_t kGoldEdge = 0x7a5a12;
constexpr std::uint32_t kWood = 0x8a5a2b;
constexpr std::uint32_t kDark = 0x2a1a08;

// Squashes a circle of radius 16 to 45 percent of its height, which gives an ellipse 32 wide and
// 14.4 high around (x, y).
void coin(cairo_t* cr, double x, double y) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, 0.45);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 16, 0, kTurn);
  // The path survives the restore, but the scale does not. Stroking after it keeps the outline
  // equally thick all round instead of flattened at top and bottom.
  cairo_restore(cr);
  Shapes::FillAndStroke(cr, kGold, kGoldEdge, 2);
}

// Stacks rows of 4, 3, 2 and 1 coins from the bottom up. A row moves 8 right, half a coin step,
// and 13 up: row 0 starts at (24, 78), row 3 is the single coin at (48, 39).
void gold(cairo_t* cr) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column <= 3 - row; ++column)
      coin(cr, 24 + column * 16 + row * 8, 78 - row * 13);
  Shapes::Polygon(cr,
                  {{74, 14}, {77, 24}, {87, 27}, {77, 30}, {74, 40}, {71, 30}, {61, 27}, {71, 24}});
  Shapes::Colour(cr, 0xfff4c0);
  cairo_fill(cr);
}

void farm(cairo_t* cr) {
  cairo_rectangle(cr, 20, 46, 56, 38);
  Shapes::FillAndStroke(cr, 0xd9c08c, kDark, 2);
  Shapes::Polygon(cr, {{12, 48}, {48, 16}, {84, 48}});
  Shapes::FillAndStroke(cr, 0xa8402a, kDark, 2);
  cairo_rectangle(cr, 40, 60, 16, 24);
  Shapes::FillAndStroke(cr, kWood, kDark, 2);
  cairo_set_line_width(cr, 3);
  Shapes::Colour(cr, 0xd8b040);
  // Nine slanted stalks, x = 8 to 88, gathered in one path and stroked together below the loop.
  for (double x = 8; x <= 88; x += 10) {
    cairo_move_to(cr, x, 94);
    cairo_line_to(cr, x + 3, 86);
  }
  cairo_stroke(cr);
}

// Draws an upright tool around the origin, then lets the transform turn it about the icon's centre
// (48, 48). A positive angle leans the head to the right. The head comes after the handle so that
// it covers the wood.
void tool(cairo_t* cr, double angle, bool axe) {
  cairo_save(cr);
  cairo_translate(cr, 48, 48);
  cairo_rotate(cr, angle);
  cairo_rectangle(cr, -3, -36, 6, 74);
  Shapes::FillAndStroke(cr, kWood, kDark, 1.5);
  cairo_new_path(cr);
  if (axe) {
    cairo_move_to(cr, 2, -34);
    cairo_curve_to(cr, 22, -40, 26, -20, 24, -12);
    cairo_line_to(cr, 2, -18);
  } else {
    cairo_move_to(cr, -30, -24);
    cairo_curve_to(cr, -14, -40, 14, -40, 30, -24);
    cairo_curve_to(cr, 14, -32, -14, -32, -30, -24);
  }
  cairo_close_path(cr);
  Shapes::FillAndStroke(cr, 0xb8c0cc, 0x4b5563, 1.5);
  cairo_restore(cr);
}

// The two tools cross at the centre, with the axe on top because it is drawn last.
void worker(cairo_t* cr) {
  tool(cr, -0.6, false);
  tool(cr, 0.6, true);
}

void barracks(cairo_t* cr) {
  cairo_rectangle(cr, 16, 40, 64, 48);
  Shapes::FillAndStroke(cr, 0x9ca3af, 0x374151, 2);
  // Four battlements at x = 16, 32, 48 and 64, each 10 wide with a gap of 6, standing on the
  // wall's top edge at y = 40.
  for (double x = 16; x < 80; x += 16) {
    cairo_rectangle(cr, x, 30, 10, 10);
    Shapes::FillAndStroke(cr, 0x9ca3af, 0x374151, 2);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 38, 88);
  cairo_line_to(cr, 38, 66);
  // With y pointing down, the arc from half a turn to a full turn is the upper half circle. It
  // runs from (38, 66) to (58, 66) and so joins both door posts.
  cairo_arc(cr, 48, 66, 10, kTurn / 2, kTurn);
  cairo_line_to(cr, 58, 88);
  cairo_close_path(cr);
  Shapes::FillAndStroke(cr, kDark, 0x374151, 2);
  cairo_rectangle(cr, 47, 6, 3, 26);
  Shapes::Colour(cr, kDark);
  cairo_fill(cr);
  Shapes::Polygon(cr, {{50, 6}, {72, 12}, {50, 18}});
  Shapes::FillAndStroke(cr, 0x2e55b8, 0x172a5c, 1.5);
}

// Mirrored about x = 48: the pommels are at the top and the blades point down and inwards,
// crossing near y = 44.
void swords(cairo_t* cr) {
  Shapes::Sword(cr, 20, 14, -0.75, 96);
  Shapes::Sword(cr, 76, 14, 0.75, 96);
}

void mouse(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 48, 26);
  cairo_curve_to(cr, 48, 14, 62, 14, 64, 4);
  cairo_set_line_width(cr, 3);
  Shapes::Colour(cr, 0x9ca3af);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 24, 48);
  cairo_curve_to(cr, 24, 20, 72, 20, 72, 48);
  cairo_line_to(cr, 72, 66);
  cairo_curve_to(cr, 72, 96, 24, 96, 24, 66);
  cairo_close_path(cr);
  Shapes::FillAndStroke(cr, 0xf0e6d2, 0x374151, 2.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 48, 26);
  cairo_line_to(cr, 48, 48);
  cairo_line_to(cr, 24, 48);
  cairo_curve_to(cr, 24, 32, 36, 26, 48, 26);
  cairo_close_path(cr);
  Shapes::FillAndStroke(cr, kGold, 0x374151, 2.5);
  // This line between button and body reuses the colour and width that the last FillAndStroke left
  // set in the context.
  cairo_move_to(cr, 72, 48);
  cairo_line_to(cr, 48, 48);
  cairo_stroke(cr);
}

}  // namespace

// Assigns by name, so an entry already in the map under one of these names is replaced and others
// stay.
void PageIcons::Draw(std::map<std::string, std::string>& pictures) {
  pictures["pic_gold.png"] = Png::Draw(kSize, kSize, gold);
  pictures["pic_farm.png"] = Png::Draw(kSize, kSize, farm);
  pictures["pic_worker.png"] = Png::Draw(kSize, kSize, worker);
  pictures["pic_barracks.png"] = Png::Draw(kSize, kSize, barracks);
  pictures["pic_swords.png"] = Png::Draw(kSize, kSize, swords);
  pictures["pic_mouse.png"] = Png::Draw(kSize, kSize, mouse);
}
