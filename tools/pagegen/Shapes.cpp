/*
 * Builds filled and outlined shapes on a cairo context the caller owns. Colours arrive as 0xRRGGBB
 * and are split into cairo's 0 to 1 channels. Polygon only lays a path, which FillAndStroke then
 * paints and clears; Sword combines both under its own transform and restores the caller's.
 */
#include "Shapes.h"

namespace {

// Picks one byte of the colour: for 0xd8dde6, shift 16 gives 0xd8 = 216, or about 0.85.
double channel(std::uint32_t rgb, int shift) {
  return ((rgb >> shift) & 0xff) / 255.0;
}

constexpr std::uint32_t kSteel = 0xd8dde6;
constexpr std::uint32_t kSteelEdge = 0x6b7280;
constexpr std::uint32_t kGold = 0xe3b341;
constexpr std::uint32_t kGoldEdge = 0x7a5a12;

}  // namespace

void Shapes::Colour(cairo_t* cr, std::uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), alpha);
}

void Shapes::FillAndStroke(cairo_t* cr, std::uint32_t fill, std::uint32_t line, double width) {
  Colour(cr, fill);
  // The plain fill would clear the path and leave nothing to outline. The stroke below does clear
  // it.
  cairo_fill_preserve(cr);
  Colour(cr, line);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Shapes::Polygon(cairo_t* cr, const Points& points) {
  cairo_new_path(cr);
  // On an empty path cairo treats the first line_to as a move_to, so no special case is needed for
  // the first point.
  for (const auto& [x, y] : points) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
}

// Measures the sword in hundredths of its length, so outlines scale with it: at length 96 one unit
// is 0.96 and the tip lies 96 from the origin. Blade, grip, guard and pommel are painted in that
// order, so the guard hides the joint between blade and grip.
void Shapes::Sword(cairo_t* cr, double x, double y, double angle, double length) {
  const double u = length / 100;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  Polygon(cr, {{-5 * u, 26 * u}, {5 * u, 26 * u}, {5 * u, 88 * u}, {0, 100 * u}, {-5 * u, 88 * u}});
  FillAndStroke(cr, kSteel, kSteelEdge, 1.5 * u);
  cairo_rectangle(cr, -3 * u, 4 * u, 6 * u, 16 * u);
  FillAndStroke(cr, 0x6b3f1d, kGoldEdge, 1.2 * u);
  cairo_rectangle(cr, -17 * u, 19 * u, 34 * u, 7 * u);
  FillAndStroke(cr, kGold, kGoldEdge, 1.5 * u);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 2 * u, 5 * u, 0, 6.2832);
  FillAndStroke(cr, kGold, kGoldEdge, 1.5 * u);
  cairo_restore(cr);
}

void Shapes::Backdrop(cairo_t* cr, double width, double height, std::uint32_t top,
                      std::uint32_t bottom) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgb(gradient, 0, channel(top, 16), channel(top, 8), channel(top, 0));
  cairo_pattern_add_color_stop_rgb(gradient, 1, channel(bottom, 16), channel(bottom, 8),
                                   channel(bottom, 0));
  cairo_set_source(cr, gradient);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  // The context holds its own reference to the gradient, so this only gives up ours.
  cairo_pattern_destroy(gradient);
}
