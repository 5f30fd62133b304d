#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform {

struct Point {
  double x = 0;
  double y = 0;
};

struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  bool contains(double px, double py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
  Rectangle intersection(const Rectangle& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  // The union of two rectangles; an empty one adds nothing.
  Rectangle united(const Rectangle& o) const {
    if (o.isEmpty()) return *this;
    if (isEmpty()) return o;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  bool operator==(const Rectangle&) const = default;
};

// The axis-aligned box around points of anything with an x and a y.
template <class P, std::size_t N>
Rectangle boundsOf(const P (&points)[N]) {
  double left = points[0].x, top = points[0].y, right = left, bottom = top;
  for (const P& p : points) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  return {left, top, right - left, bottom - top};
}

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix identity() { return {}; }

  // This matrix followed by `m`.
  Matrix concatenated(const Matrix& m) const {
    return {a * m.a + b * m.c, a * m.b + b * m.d,          c * m.a + d * m.c,
            c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
  }
  Matrix inverted() const {
    double det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, -tx, -ty};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
  Point transform(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
  Point transform(const Point& p) const { return transform(p.x, p.y); }
  // The axis-aligned box around a rectangle after the transform.
  Rectangle transform(const Rectangle& r) const {
    const Point corners[4] = {transform(r.x, r.y), transform(r.right(), r.y),
                              transform(r.x, r.bottom()), transform(r.right(), r.bottom())};
    return boundsOf(corners);
  }
  bool operator==(const Matrix&) const = default;
};

}  // namespace platform
