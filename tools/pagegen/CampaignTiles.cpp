/*
 * Draws two banners with cairo, each by its own function that Png::Draw gets as an argument, and
 * stores the results under fixed names. A banner is painted from back to front: backdrop, cloth,
 * pole, then the emblem, so the order of the calls decides what covers what. The coordinates are
 * plain numbers for a canvas of 200 x 210, with x = 100 as the middle line, and do not follow a
 * change of kWidth or kHeight.
 */
#include "CampaignTiles.h"

#include "Png.h"
#include "Shapes.h"

namespace {

constexpr double kTurn = 6.283185307179586;
constexpr std::uint32_t kGold = 0xe3b341;
constexpr std::uint32_t kBone = 0xdcd3bb;
constexpr std::uint32_t kBoneEdge = 0x5c5240;
constexpr std::uint32_t kGlow = 0x8fe04a;

void pole(cairo_t* cr, std::uint32_t colour) {
  // The bar spans rows 6 to 14 and so hides the cloth's top edge at row 12. The knobs are centred
  // on row 10, the middle of the bar.
  cairo_rectangle(cr, 26, 6, 148, 8);
  Shapes::FillAndStroke(cr, colour, 0x2a1a08, 2);
  for (double x : {24.0, 176.0}) {
    // cairo_arc joins an existing current point to the arc with a line, so each circle starts on
    // an empty path.
    cairo_new_path(cr);
    cairo_arc(cr, x, 10, 7, 0, kTurn);
    Shapes::FillAndStroke(cr, colour, 0x2a1a08, 2);
  }
}

void humanShield(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 62, 48);
  cairo_line_to(cr, 138, 48);
  cairo_line_to(cr, 138, 98);
  cairo_curve_to(cr, 138, 124, 118, 138, 100, 150);
  cairo_curve_to(cr, 82, 138, 62, 124, 62, 98);
  cairo_close_path(cr);
  Shapes::FillAndStroke(cr, 0xf0e6d2, kGold, 5);
  // The shield's blue quarters.
  cairo_rectangle(cr, 66, 52, 34, 46);
  Shapes::Colour(cr, 0x2e55b8);
  cairo_fill(cr);
}

void human(cairo_t* cr) {
  Shapes::Backdrop(cr, CampaignTiles::kWidth, CampaignTiles::kHeight, 0x24386e, 0x0c1430);
  // The point (100, 166) lies above the two tips at row 192 and cuts the swallowtail.
  Shapes::Polygon(cr, {{40, 12}, {160, 12}, {160, 192}, {100, 166}, {40, 192}});
  Shapes::FillAndStroke(cr, 0x2e55b8, kGold, 5);
  pole(cr, kGold);
  humanShield(cr);
  Shapes::Sword(cr, 100, 36, 0, 120);
  for (double x : {58.0, 142.0}) {
    cairo_new_path(cr);
    // The studs end at row 173; the cloth's slanting edge is at about row 184 there, so they stay
    // on the cloth.
    cairo_arc(cr, x, 168, 5, 0, kTurn);
    Shapes::Colour(cr, kGold);
    cairo_fill(cr);
  }
}

void bone(cairo_t* cr, double x1, double y1, double x2, double y2) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_path(cr);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  Shapes::Colour(cr, kBoneEdge);
  cairo_set_line_width(cr, 12);
  // The path is kept for a second, narrower stroke: 8 over 12 leaves an edge 2 wide along each
  // side.
  cairo_stroke_preserve(cr);
  Shapes::Colour(cr, kBone);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // The knobs come after the shaft and cover its round ends.
  for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 7, 0, kTurn);
    Shapes::FillAndStroke(cr, kBone, kBoneEdge, 2);
  }
}

void skull(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc(cr, 100, 80, 34, 0, kTurn);
  Shapes::FillAndStroke(cr, kBone, kBoneEdge, 3);
  // The jaw starts at row 100, inside the head's circle that reaches down to row 114, so the two
  // join without a gap.
  cairo_rectangle(cr, 82, 100, 36, 26);
  Shapes::FillAndStroke(cr, kBone, kBoneEdge, 3);
  for (double x : {87.0, 113.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, x, 80, 10, 0, kTurn);
    Shapes::Colour(cr, 0x1a0a20);
    cairo_fill(cr);
    // No new path is needed here, as cairo_fill has just cleared the old one.
    cairo_arc(cr, x, 81, 3.5, 0, kTurn);
    Shapes::Colour(cr, kGlow);
    cairo_fill(cr);
  }
  Shapes::Polygon(cr, {{100, 92}, {94, 104}, {106, 104}});
  Shapes::Colour(cr, 0x1a0a20);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2);
  // Five lines, at 88, 94, 100, 106 and 112, gathered in one path and stroked together after the
  // loop.
  for (double x = 88; x <= 112; x += 6) {
    cairo_move_to(cr, x, 112);
    cairo_line_to(cr, x, 126);
  }
  cairo_stroke(cr);
}

void necromant(cairo_t* cr) {
  Shapes::Backdrop(cr, CampaignTiles::kWidth, CampaignTiles::kHeight, 0x3a1548, 0x0c0410);
  Shapes::Polygon(cr, {{40, 12},
                       {160, 12},
                       {160, 176},
                       {146, 192},
                       {132, 170},
                       {116, 196},
                       {100, 172},
                       {84, 196},
                       {68, 170},
                       {54, 192},
                       {40, 176}});
  Shapes::FillAndStroke(cr, 0x4b1d63, kGlow, 4);
  pole(cr, 0x5c5240);
  // The bones mirror each other and cross at (100, 140), below the jaw, which ends at row 126.
  bone(cr, 62, 120, 138, 160);
  bone(cr, 138, 120, 62, 160);
  skull(cr);
}

}  // namespace

void CampaignTiles::Draw(std::map<std::string, std::string>& pictures) {
  // An entry already stored under this name is replaced.
  pictures["ic_humside.png"] = Png::Draw(kWidth, kHeight, human);
  pictures["ic_necrside.png"] = Png::Draw(kWidth, kHeight, necromant);
}
