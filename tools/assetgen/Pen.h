#pragma once

#include <cairo.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "Palette.h"

// Shapes and fills over a cairo context, in the few forms the art uses. Path calls add to the
// current path; fill and stroke calls paint it and clear it.
class Pen {
 public:
  using Point = std::pair<double, double>;

  explicit Pen(cairo_t* cr) : cr_(cr) {}

  cairo_t* cr() const { return cr_; }
  void save() { cairo_save(cr_); }
  void restore() { cairo_restore(cr_); }
  void translate(double x, double y) { cairo_translate(cr_, x, y); }
  void rotate(double radians) { cairo_rotate(cr_, radians); }
  void scale(double x, double y) { cairo_scale(cr_, x, y); }

  void circle(double x, double y, double r);
  void ellipse(double x, double y, double rx, double ry);
  void rect(double x, double y, double w, double h);
  void roundRect(double x, double y, double w, double h, double r);
  void poly(std::initializer_list<Point> points);
  void poly(const std::vector<Point>& points);
  // A star or spiky ring of `points` tips between the two radii.
  void star(double x, double y, double outer, double inner, int points, double turn = 0);

  void fill(const Rgb& c, double alpha = 1);
  void stroke(const Rgb& c, double width, double alpha = 1);
  void fillStroke(const Rgb& c, const Rgb& line, double width, double alpha = 1);
  // Fills the path with a radial fade from `inner` at the centre to `outer` at radius r.
  void fillRadial(double x, double y, double r, const Rgb& inner, double innerAlpha,
                  const Rgb& outer, double outerAlpha);
  // Fills the path with a vertical fade from y0 to y1.
  void fillVertical(double y0, double y1, const Rgb& top, const Rgb& bottom, double alpha = 1);
  void line(double x1, double y1, double x2, double y2, const Rgb& c, double width,
            double alpha = 1);

 private:
  cairo_t* cr_;
};
