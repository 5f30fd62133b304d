/*
 * Builds shapes on a cairo context and paints them with flat colours or gradients. Several shapes
 * may be gathered before one paint call, which then treats them as a single path. Paint calls set
 * their own source, and strokes their own width, so neither carries over from earlier calls;
 * transforms, clips and the fill rule do.
 */
#include "Pen.h"

#include <cmath>

void Pen::circle(double x, double y, double r) {
  // Without a new sub-path, cairo would draw a line from the current point to the start of the
  // arc.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x, y, r, 0, 2 * M_PI);
}

void Pen::ellipse(double x, double y, double rx, double ry) {
  // A scale of zero would put the context into an error state, after which it draws nothing more.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  cairo_scale(cr_, rx, ry);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  // Restoring before painting keeps the path but drops the scale, so outlines have an even width.
  cairo_restore(cr_);
}

void Pen::rect(double x, double y, double w, double h) {
  cairo_rectangle(cr_, x, y, w, h);
}

void Pen::roundRect(double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, so corner arcs cannot overlap: a 20 x 8 box asked
  // for 6 gets 4.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr_);
}

void Pen::poly(std::initializer_list<Point> points) {
  poly(std::vector<Point>(points));
}

void Pen::poly(const std::vector<Point>& points) {
  if (points.empty()) return;
  cairo_move_to(cr_, points[0].first, points[0].second);
  for (std::size_t i = 1; i < points.size(); ++i)
    cairo_line_to(cr_, points[i].first, points[i].second);
  cairo_close_path(cr_);
}

void Pen::star(double x, double y, double outer, double inner, int points, double turn) {
  std::vector<Point> corners;
  for (int i = 0; i < points * 2; ++i) {
    // -M_PI / 2 points the first tip upwards when turn is 0. Even corners are tips and odd ones
    // notches: 4 points make 8 corners, 45 degrees apart.
    const double a = turn + i * M_PI / points - M_PI / 2;
    const double r = i % 2 == 0 ? outer : inner;
    corners.emplace_back(x + r * std::cos(a), y + r * std::sin(a));
  }
  poly(corners);
}

void Pen::fill(const Rgb& c, double alpha) {
  cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
  cairo_fill(cr_);
}

void Pen::stroke(const Rgb& c, double width, double alpha) {
  cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
}

void Pen::fillStroke(const Rgb& c, const Rgb& line, double width, double alpha) {
  cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
  // Keeps the path for the outline, which is centred on the edge and so covers half its width of
  // the fill.
  cairo_fill_preserve(cr_);
  cairo_set_source_rgba(cr_, line.r, line.g, line.b, alpha);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
}

void Pen::fillRadial(double x, double y, double r, const Rgb& inner, double innerAlpha,
                     const Rgb& outer, double outerAlpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, innerAlpha);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outerAlpha);
  cairo_set_source(cr_, p);
  cairo_fill(cr_);
  // The context holds its own reference to the pattern, so ours can be released.
  cairo_pattern_destroy(p);
}

// Above y0 and below y1 the end colours simply continue.
void Pen::fillVertical(double y0, double y1, const Rgb& top, const Rgb& bottom, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr_, p);
  cairo_fill(cr_);
  cairo_pattern_destroy(p);
}

// Strokes at once, together with any path still waiting to be painted.
void Pen::line(double x1, double y1, double x2, double y2, const Rgb& c, double width,
               double alpha) {
  cairo_move_to(cr_, x1, y1);
  cairo_line_to(cr_, x2, y2);
  stroke(c, width, alpha);
}
