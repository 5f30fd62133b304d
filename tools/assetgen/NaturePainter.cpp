/*
 * Turns key table rows and tile names into art jobs and paints their pictures. The public
 * functions pick a drawer and bind its parameters in a lambda; the painting happens later, when
 * drawAll calls draw, possibly on several threads at once. The drawers therefore share no changing
 * state: a job makes its own canvases, and whatever looks random comes from noise with repeatable
 * seeds. Shapes go through Pen, while fog, sea, veil and ground write pixels straight into the
 * surface, between a flush and cairo_surface_mark_dirty. In terrain the pixel pass comes first and
 * the Pen strokes go on top.
 */
#include "NaturePainter.h"

#include <cmath>
#include <cstdint>
#include <map>

#include "FrameCounts.h"
#include "Palette.h"
#include "Pen.h"

namespace {

// Wraps a single picture as the frame list a job must return. The canvas is moved in with
// push_back because an initializer list would copy it.
std::vector<Canvas> one(Canvas c) {
  std::vector<Canvas> v;
  v.push_back(std::move(c));
  return v;
}

// A repeatable pseudo-random number in [0, 1) for a pixel, so tiles look the same on every run.
double noise(int x, int y, std::uint32_t seed) {
  // Unsigned arithmetic wraps on overflow by definition, so large products are fine here; the same
  // sums in int would be undefined.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Keeps 24 bits and divides by 2^24, so the largest result is 0xffffff / 0x1000000, just below
  // 1.
  return ((h ^ (h >> 16)) & 0xffffff) / static_cast<double>(0x1000000);
}

// FNV-1a hash of the name. It is written out because std::hash may differ between libraries, which
// would change the tiles.
std::uint32_t seedOf(const std::string& name) {
  std::uint32_t h = 2166136261u;
  // The cast keeps bytes above 127 from being sign-extended where char is signed, so the seed is
  // the same on every platform.
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// Tree looks: 0-3 the normal trees, 4-7 the dead-land ones.
void treeCrown(Pen& pen, int kind, double k, double cx, double base) {
  // The crown is laid out downwards from this line. k scales its shapes, and the (1 - k) terms
  // lower it as the trunk in tree() gets shorter; at k = 1 they vanish.
  const double top = base - 58;
  switch (kind) {
    case 0:
      // The first entry names the tuple type; the braces after it take the same type.
      for (const auto& [dx, dy, r] :
           {std::tuple{-8.0, 12.0, 10.0}, {8.0, 12.0, 10.0}, {0.0, 4.0, 12.0}, {0.0, 16.0, 11.0}}) {
        pen.circle(cx + dx * k, top + 16 + (dy - 10) * k + (1 - k) * 26, r * k);
        pen.fillStroke(Rgb::hex(0x3f8f32), Rgb::hex(0x1f4f1a), 1);
      }
      pen.circle(cx - 3 * k, top + 10 + (1 - k) * 26, 4 * k);
      pen.fill(Rgb::hex(0x6fbf52));
      break;
    case 1:
    case 5:
      // Three triangles from top to bottom with half-widths 8, 13 and 18 at k = 1. Each is 20 high
      // but only 12 below the last, so a lower tier is painted over the foot of the one above.
      for (int i = 0; i < 3; ++i) {
        const double y = top + 6 + i * 12 * k + (1 - k) * 30, half = (8 + i * 5) * k;
        pen.poly({{cx, y - 8 * k}, {cx + half, y + 12 * k}, {cx - half, y + 12 * k}});
        pen.fillStroke(kind == 1 ? Rgb::hex(0x23643a) : Rgb::hex(0x4a2a5e), kOutline, 1);
      }
      break;
    case 2:
      for (const auto& [dx, dy, r] :
           {std::tuple{-6.0, 8.0, 8.0}, {6.0, 10.0, 8.0}, {0.0, 0.0, 9.0}}) {
        pen.circle(cx + dx * k, top + 14 + (dy - 6) * k + (1 - k) * 26, r * k);
        pen.fillStroke(Rgb::hex(0x9ccf4a), Rgb::hex(0x4f7a20), 1);
      }
      break;
    case 3:
      pen.ellipse(cx, top + 22 + (1 - k) * 18, 18 * k, 16 * k);
      pen.fillStroke(Rgb::hex(0x2c6a2a), kOutline, 1);
      for (int i = 0; i < 5; ++i) {
        // i - 2 centres the five dots on cx, and i % 2 drops every second one to a lower row.
        pen.circle(cx + (i - 2) * 6 * k, top + 16 + (i % 2) * 8 * k + (1 - k) * 18, 3 * k);
        pen.fill(Rgb::hex(0x4c9a3a));
      }
      break;
    case 4:
      for (int i = 0; i < 5; ++i) {
        // Angles run from -2.4 to -0.4 radians. As y grows downwards, negative angles point up, so
        // the branches fan from upper left to upper right.
        const double a = -2.4 + i * 0.5;
        const double len = 20 * k;
        const double sy = base - 22 - i * 5 * k;
        pen.line(cx, sy, cx + std::cos(a) * len, sy + std::sin(a) * len, Rgb::hex(0x3a2a24), 2.2);
        // The twig starts exactly where the branch ends and bends away, because its end uses
        // different factors for x and y.
        pen.line(cx + std::cos(a) * len, sy + std::sin(a) * len, cx + std::cos(a) * len * 1.2 + 3,
                 sy + std::sin(a) * len * 1.3, Rgb::hex(0x3a2a24), 1.2);
      }
      break;
    case 6:
      pen.ellipse(cx, top + 24 + (1 - k) * 20, 20 * k, 10 * k);
      pen.fillStroke(Rgb::hex(0x7a2f9c), kOutline, 1.2);
      for (int i = 0; i < 5; ++i) {
        pen.circle(cx + (i - 2) * 7 * k, top + 21 + (i % 2) * 4 * k + (1 - k) * 20, 2 * k);
        pen.fill(Rgb::hex(0x7dff6a));
      }
      break;
    case 7:
      for (int i = 0; i < 5; ++i) {
        // i % 3 varies the heights: at k = 1 the spikes stand 28, 36, 44, 28 and 36 above their
        // foot, counting the extra 14 at the tip.
        const double x = cx + (i - 2) * 6 * k, h = (14 + (i % 3) * 8) * k;
        pen.poly({{x - 4 * k, base - 10}, {x, base - 10 - h - 14 * k}, {x + 4 * k, base - 10}});
        pen.fillStroke(Rgb::hex(0x3fbf70), Rgb::hex(0x104020), 1);
      }
      break;
  }
}

// One felling stage of a tree: stage 0 is the full tree, the last one a stump, and the one before
// it a trunk without a crown. Kinds 6 and 7 do not use the common trunk: 6 has a wider pale stem,
// 7 has none.
Canvas tree(int kind, int stage) {
  Canvas canvas(56, 76);
  Pen pen(canvas.cr());
  const double cx = 28, base = 70;
  const int last = FrameCounts::kTreeStages - 1;
  pen.ellipse(cx + 3, base, 16, 5);
  pen.fill(Rgb{}, 0.3);
  const Rgb bark = kind == 2   ? Rgb::hex(0xe8e4d8)
                   : kind >= 4 ? Rgb::hex(0x3a2a24)
                               : Rgb::hex(0x6b4a2b);
  // The stump returns early because k below is meant for the standing stages; at the last stage it
  // would fall under 0.4.
  if (stage == last) {
    pen.ellipse(cx, base - 3, 5, 3);
    pen.fillStroke(bark, kOutline, 1);
    pen.ellipse(cx, base - 4, 3.5, 1.8);
    pen.fill(Rgb::hex(0xd8b078));
    return canvas;
  }
  // Runs from 1 at stage 0 to 0.4 at stage last - 1. With six stages last is 5, giving 1, 0.85,
  // 0.7, 0.55 and 0.4. The divisor needs kTreeStages to be at least 3.
  const double k = 1.0 - 0.6 * stage / (last - 1.0);
  const double trunkTop = stage == last - 1 ? base - 14 : base - 30 * k;
  if (kind != 6 && kind != 7) {
    pen.rect(cx - 3, trunkTop, 6, base - trunkTop);
    pen.fillStroke(bark, kOutline, 1);
  } else if (kind == 6) {
    pen.rect(cx - 3.5, base - 34 * k, 7, 34 * k);
    pen.fillStroke(Rgb::hex(0xd8d0c0), kOutline, 1);
  }
  // Must follow the trunk, so that the crown covers the trunk's upper end.
  if (stage < last - 1) treeCrown(pen, kind, k, cx, base);
  if (stage > 0 && stage < last) {
    pen.ellipse(cx + 8, base - 2, 5, 2);
    pen.fill(Rgb::hex(0xd8b078), 0.9);
  }
  return canvas;
}

// The patch shrinks around a fixed centre as stages advance.
Canvas oil(int stage) {
  Canvas canvas(50, 70);
  Pen pen(canvas.cr());
  // Runs from 1 at stage 0 to 0.25 at the last stage, so some oil is still visible at the end. The
  // divisor needs at least two stages.
  const double k = 1.0 - 0.75 * stage / (FrameCounts::kOilStages - 1.0);
  pen.ellipse(25, 40, 22 * k, 14 * k);
  pen.fillStroke(Rgb::hex(0x15131a), Rgb::hex(0x3a3340), 1.5);
  pen.ellipse(20, 37, 10 * k, 5 * k);
  // The sheen fades to zero opacity at the same radius as the ellipse's half-width, so its left
  // and right ends blend into the oil.
  pen.fillRadial(20, 37, 10 * k, Rgb::hex(0x8a5ad0), 0.6, Rgb::hex(0x30c0a0), 0);
  pen.circle(30, 42, 2 * k);
  pen.fill(Rgb::hex(0xffffff), 0.6);
  return canvas;
}

// Shared by the working loop and the construction stages. The entrance appears only when built
// reaches 1, and a negative frame leaves out the cart, which gives a still picture.
void mine(Pen& pen, double built, int frame) {
  pen.ellipse(54, 88, 46, 10);
  pen.fill(Rgb{}, 0.3);
  pen.poly({{8, 90}, {22, 40}, {45, 18}, {70, 22}, {92, 55}, {98, 90}});
  pen.fillVertical(18, 90, Rgb::hex(0x9a8a78), Rgb::hex(0x5a4a3a));
  // The outline is given again because fillVertical has already used up the path.
  pen.poly({{8, 90}, {22, 40}, {45, 18}, {70, 22}, {92, 55}, {98, 90}});
  pen.stroke(kOutline, 1.5);
  for (const auto& [x, y] : {std::pair{30.0, 45.0}, {70.0, 40.0}, {80.0, 70.0}, {25.0, 75.0}}) {
    pen.star(x, y, 4, 1.8, 4, frame * 0.4);
    // Opacity swings between 0.2 and 1. Adding x shifts the phase, so the nuggets do not all flash
    // together.
    pen.fill(Rgb::hex(0xffd83a), 0.6 + 0.4 * std::sin(frame + x));
  }
  if (built >= 1) {
    cairo_move_to(pen.cr(), 40, 90);
    cairo_line_to(pen.cr(), 40, 66);
    // From pi to 2 pi the arc passes over the top, as y grows downwards, and joins the two door
    // posts at x = 40 and x = 70. The fill closes the open bottom by itself.
    cairo_arc(pen.cr(), 55, 66, 15, M_PI, 2 * M_PI);
    cairo_line_to(pen.cr(), 70, 90);
    pen.fill(Rgb::hex(0x100c08));
    pen.line(40, 90, 40, 60, Rgb::hex(0x8a5a2b), 4);
    pen.line(70, 90, 70, 60, Rgb::hex(0x8a5a2b), 4);
    pen.line(36, 58, 74, 58, Rgb::hex(0x8a5a2b), 5);
  }
  // The cart moves 3 pixels a frame and wraps after 8: frame 7 puts it at 63, frame 8 back at 42.
  const double cartX = 42 + std::fmod(frame * 3.0, 24.0);
  if (frame >= 0) {
    pen.rect(cartX, 80, 14, 8);
    pen.fillStroke(Rgb::hex(0x6b4a2b), kOutline, 1);
    pen.circle(cartX + 4, 82, 3);
    pen.circle(cartX + 10, 81, 3);
    pen.fill(Rgb::hex(0xffd83a));
  }
}

// Construction frames in falling order: frame 0 is the finished mine without a cart, and the last
// frame has the least of it. Code that plays the building process has to count down.
std::vector<Canvas> minerMake() {
  std::vector<Canvas> frames;
  const int n = FrameCounts::kConstructionStages;
  for (int s = 0; s < n; ++s) {
    Canvas canvas(100, 100);
    Pen pen(canvas.cr());
    if (s == 0) {
      mine(pen, 1, -1);
    } else {
      // The cast avoids integer division. With n = 5 the values are 0.75, 0.5, 0.25 and 0. n - 1
      // cannot be zero here, since s >= 1 means n >= 2.
      const double built = 1.0 - static_cast<double>(s) / (n - 1);
      pen.save();
      // Only what lies below this rectangle's top edge is shown, so the mine seems to grow out of
      // the ground. At built = 0.5 the edge is at y = 52.5.
      pen.rect(0, 90 - 75 * built, 100, 100);
      cairo_clip(pen.cr());
      mine(pen, 0, -1);
      // A cairo clip can only get smaller, so restoring the state is what removes it. The scaffold
      // poles and the ring after this must not be cut.
      pen.restore();
      for (double x = 20; x <= 85; x += 16)
        pen.line(x, 92, x, 92 - 70 * built - 6, Rgb::hex(0xb08050), 2);
      pen.ellipse(52, 90, 40, 6);
      pen.stroke(Rgb::hex(0xf0ece0), 1.2, 0.8);
    }
    frames.push_back(std::move(canvas));
  }
  return frames;
}

// Looks 0 to 2 are burn marks, 3 to 5 broken crates, and anything higher a heap of stones. Only
// look 1 uses the large canvas.
Canvas crater(int look) {
  const bool big = look == 1;
  Canvas canvas(big ? 80 : 44, big ? 48 : 30);
  Pen pen(canvas.cr());
  const double cx = canvas.width() / 2.0, cy = canvas.height() / 2.0;
  if (look <= 2) {
    pen.ellipse(cx, cy, cx - 2, cy - 3);
    pen.fillRadial(cx, cy, cx, Rgb::hex(0x1a1410), 0.85, Rgb::hex(0x3a2a1a), 0);
    for (int i = 0; i < 7; ++i) {
      // Seven steps of 0.9 radians go almost once around, and adding look turns the cracks so that
      // the burn marks differ.
      const double a = i * 0.9 + look;
      pen.line(cx, cy, cx + std::cos(a) * (cx - 4), cy + std::sin(a) * (cy - 4), Rgb::hex(0x100c08),
               1.2, 0.5);
    }
  } else if (look <= 5) {
    for (int i = 0; i < 4; ++i) {
      pen.save();
      // Move first, then rotate: the plank then turns about its own middle. The other way round,
      // the rotation would swing its position about the canvas corner.
      pen.translate(8 + i * 8 + look, 10 + (i % 2) * 9);
      pen.rotate(i * 0.7 + look);
      pen.rect(-5, -1.5, 10, 3);
      pen.fillStroke(Rgb::hex(0x8a5a2b), kOutline, 0.6);
      pen.restore();
    }
    pen.rect(cx - 4, cy - 4, 8, 8);
    pen.fillStroke(Rgb::hex(0xa07040), kOutline, 0.8);
  } else {
    for (int i = 0; i < 8; ++i) {
      // The second argument picks separate numbers for x, y and radius. Centres stay within 6 to
      // 38 and 6 to 24 with radii below 5, so the stones fit on the 44 x 30 canvas.
      pen.circle(6 + noise(i, 1, 7) * 32, 6 + noise(i, 2, 7) * 18, 2 + noise(i, 3, 7) * 3);
      pen.fillStroke(Rgb::hex(0x8a8a86), kOutline, 0.6);
    }
  }
  return canvas;
}

// Paints black whose opacity is blended between the four corners. Along an edge it depends almost
// only on that edge's two corners, so neighbours that agree on them join smoothly.
Canvas fog(int picture) {
  // Fog corners per picture: bit 1 top-right, 2 top-left, 4 bottom-right, 8 bottom-left.
  static const int masks[16] = {15, 11, 3, 7, 10, 0, 5, 14, 12, 13, 2, 1, 8, 4, 6, 9};
  // picture must be 0 to 15. Picture 2, for example, has mask 3: fog at both top corners, fading
  // out downwards.
  const int mask = masks[picture];
  Canvas canvas(32, 32);
  // Cairo must finish pending drawing before its pixels are touched directly, and must be told
  // afterwards that they changed.
  canvas.flush();
  unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  // The stride is in bytes and may exceed width * 4, so rows are addressed through it.
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  const double tr = mask & 1, tl = (mask >> 1) & 1, br = (mask >> 2) & 1, bl = (mask >> 3) & 1;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const double u = (x + 0.5) / 32, v = (y + 0.5) / 32;
      // The four weights add up to 1. They are taken at pixel centres, hence the half-pixel offset
      // in u and v.
      double a = tl * (1 - u) * (1 - v) + tr * u * (1 - v) + bl * (1 - u) * v + br * u * v;
      if (mask == 15) a = 1;
      // Smoothstep: 0, 0.5 and 1 stay as they are, but the slope is flat at both ends, so no
      // visible crease forms where the fog begins.
      a = a * a * (3 - 2 * a);
      // Black has zero colour channels even when premultiplied, so the opacity in the top byte is
      // the whole pixel.
      const auto alpha = static_cast<std::uint32_t>(std::lround(a * 255));
      *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4) = alpha << 24;
    }
  }
  cairo_surface_mark_dirty(canvas.surface());
  return canvas;
}

// The colours of a ground tile. grain is the share of pixels that get a strong speck: 0.25 means
// about one in four.
struct Ground {
  Rgb base;
  Rgb speck;
  double grain;
};

// Matches by the start of the name, so numbered variants share their colours. A name that matches
// nothing gets the grass colours.
Ground groundOf(const std::string& name) {
  if (name.rfind("grass", 0) == 0) return {Rgb::hex(0x4f8a34), Rgb::hex(0x6fae48), 0.25};
  if (name.rfind("deadgrass", 0) == 0) return {Rgb::hex(0x5e5646), Rgb::hex(0x766a52), 0.25};
  if (name.rfind("dirt", 0) == 0) return {Rgb::hex(0x8a6a44), Rgb::hex(0xa5845a), 0.3};
  if (name.rfind("rock", 0) == 0) return {Rgb::hex(0x7a7670), Rgb::hex(0x9a968e), 0.3};
  if (name.rfind("water", 0) == 0) return {Rgb::hex(0x2a64a8), Rgb::hex(0x3a7cc4), 0.15};
  // Must come before "snow", which is also the start of "snowrock".
  if (name.rfind("snowrock", 0) == 0) return {Rgb::hex(0x9aa0a8), Rgb::hex(0xe8eef4), 0.35};
  if (name.rfind("snow", 0) == 0) return {Rgb::hex(0xe4ecf4), Rgb::hex(0xffffff), 0.2};
  if (name.rfind("ice", 0) == 0) return {Rgb::hex(0xa8d4ec), Rgb::hex(0xd8f0fc), 0.2};
  return {Rgb::hex(0x4f8a34), Rgb::hex(0x6fae48), 0.25};
}

// Fills the whole 32 x 32 tile with opaque pixels, so anything drawn on the canvas before it would
// be lost.
void speckle(Canvas& canvas, const Ground& g, std::uint32_t seed) {
  canvas.flush();
  unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const double n = noise(x, y, seed);
      // Integer division gives all pixels of a 4 x 4 block the same value, which makes soft
      // patches under the fine grain. seed + 1 keeps them independent of it.
      const double coarse = noise(x / 4, y / 4, seed + 1);
      Rgb c = g.base.mix(g.speck, n < g.grain ? 0.8 : coarse * 0.35);
      // The factor lies between 0.92 and 1.04. shade blends towards white above 1, so channels
      // stay within 0 to 1 and cannot spill into the neighbouring byte.
      c = c.shade(0.92 + 0.12 * coarse);
      const auto r = static_cast<std::uint32_t>(std::lround(c.r * 255));
      const auto gg = static_cast<std::uint32_t>(std::lround(c.g * 255));
      const auto b = static_cast<std::uint32_t>(std::lround(c.b * 255));
      *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4) =
          0xff000000u | r << 16 | gg << 8 | b;
    }
  }
  // Needed before terrain draws its strokes over these pixels with cairo.
  cairo_surface_mark_dirty(canvas.surface());
}

// Water over part of a shore tile: side n/e/s/w, outer corner ne/nw/se/sw, inner corner i*.
void shoreWater(Pen& pen, const std::string& where) {
  // "ine" is the inner corner at ne, while "ne" alone is the outer one; after the i is cut off,
  // both use the same direction.
  const bool inner = where.size() == 3 && where[0] == 'i';
  const std::string dir = inner ? where.substr(1) : where;
  std::vector<Pen::Point> shape;
  if (dir == "n") shape = {{0, 0}, {32, 0}, {32, 12}, {0, 12}};
  if (dir == "s") shape = {{0, 20}, {32, 20}, {32, 32}, {0, 32}};
  if (dir == "e") shape = {{20, 0}, {32, 0}, {32, 32}, {20, 32}};
  if (dir == "w") shape = {{0, 0}, {12, 0}, {12, 32}, {0, 32}};
  // The corner as a point: e puts it at x = 32 and s at y = 32, otherwise 0. Only two-letter
  // directions use it.
  const double cx = dir.find('e') != std::string::npos ? 32 : 0;
  const double cy = dir.find('s') != std::string::npos ? 32 : 0;
  if (dir.size() == 2) {
    cairo_new_path(pen.cr());
    if (inner) {
      pen.rect(0, 0, 32, 32);
      cairo_new_sub_path(pen.cr());
      cairo_arc_negative(pen.cr(), cx, cy, 18, 2 * M_PI, 0);
      // With the even-odd rule the circle is cut out of the full tile, so water covers everything
      // but a rounded piece of land at the corner. The rule stays set on the context, which
      // terrain does not paint with again.
      cairo_set_fill_rule(pen.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    } else {
      cairo_new_sub_path(pen.cr());
      cairo_arc(pen.cr(), cx, cy, 14, 0, 2 * M_PI);
    }
  } else {
    pen.poly(shape);
  }
  // Stroking and filling clear the path, and it is needed three times, so a copy is kept and
  // released at the end.
  cairo_path_t* path = cairo_copy_path(pen.cr());
  // The order makes the beach. For side n the sand covers y 9.5 to 14.5, the water then hides it
  // down to 12, and the thin foam line goes on that edge, leaving 2.5 pixels of sand.
  pen.stroke(Rgb::hex(0xd8c890), 5);
  cairo_append_path(pen.cr(), path);
  pen.fillVertical(0, 32, Rgb::hex(0x3a7cc4), Rgb::hex(0x2a64a8));
  cairo_append_path(pen.cr(), path);
  pen.stroke(Rgb::hex(0xffffff), 1, 0.5);
  cairo_path_destroy(path);
}

// Writes one pixel of a colour at an opacity, premultiplied as cairo keeps it.
void putPixel(unsigned char* data, int stride, int x, int y, const Rgb& c, double alpha) {
  // Each channel is scaled by the opacity, so it cannot exceed the alpha byte, as the
  // premultiplied format demands. White at 0.2 gives 51 in all four bytes. Inputs must lie within
  // 0 to 1.
  const auto channel = [alpha](double v) {
    return static_cast<std::uint32_t>(std::lround(v * alpha * 255));
  };
  *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4) =
      static_cast<std::uint32_t>(std::lround(alpha * 255)) << 24 | channel(c.r) << 16 |
      channel(c.g) << 8 | channel(c.b);
}

// The open sea that scrolls under a water map: every wave is a whole number of periods across
// the picture, so copies of it meet without a seam on all four sides.
Canvas waves(int size) {
  Canvas canvas(size, size);
  canvas.flush();
  unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  const Rgb deep = Rgb::hex(0x24589a), light = Rgb::hex(0x3a7cc4), crest = Rgb::hex(0xa8d0f0);
  // The angle of one pixel: x = size is a full turn. Factors on x and y have to stay whole
  // numbers, or the seams would show.
  const double turn = 2 * M_PI / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The two sines together reach at most 0.5 either way, so swell stays within 0 to 1 as a
      // mixing weight.
      const double swell =
          0.5 + 0.25 * std::sin(turn * (2 * x + y)) + 0.25 * std::sin(turn * (3 * y - x));
      // Eight crests down the picture, 32 pixels apart at size 256. The inner sine bends them by
      // up to 1.5 pixels and repeats across the width itself, so the seam stays closed.
      const double line = std::sin(turn * (8 * y + 12 * std::sin(turn * 2 * x)));
      // A slanting wave interrupts the crests, which would otherwise run across the whole picture.
      const bool broken = std::sin(turn * (3 * x + 5 * y)) < -0.2;
      // Foam grows from 0 to 1 as line goes from 0.93 to 1; at 0.965 it is 0.5, which mixes in 35
      // percent of the crest colour.
      const double foam = !broken && line > 0.93 ? (line - 0.93) / 0.07 : 0;
      putPixel(data, stride, x, y, deep.mix(light, swell).mix(crest, foam * 0.7), 1);
    }
  }
  cairo_surface_mark_dirty(canvas.surface());
  return canvas;
}

// A thin veil of water over the scrolling sea, so that open water moves but keeps the shores'
// colour.
Canvas waterVeil() {
  Canvas canvas(32, 32);
  canvas.flush();
  unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  // Takes the colour from the normal water tiles, so a change in groundOf carries over to the
  // veil.
  const Ground water = groundOf("water");
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) putPixel(data, stride, x, y, water.base, 0.3);
  cairo_surface_mark_dirty(canvas.surface());
  return canvas;
}

// Dirt, snow and deadgrass get the speckled ground alone; the branches below add details to the
// other kinds.
Canvas terrain(const std::string& name) {
  Canvas canvas(32, 32);
  // Seeding by name gives "grass" variants with different names different patterns in the same
  // colours.
  const std::uint32_t seed = seedOf(name);
  const bool shore = name.rfind("shore_", 0) == 0;
  speckle(canvas, groundOf(shore ? "grass" : name), seed);
  Pen pen(canvas.cr());
  if (shore) {
    // Cuts off the six characters of "shore_": "shore_ine" passes on "ine".
    shoreWater(pen, name.substr(6));
  } else if (name.rfind("water", 0) == 0) {
    for (int i = 0; i < 3; ++i) {
      // Ripples start near y = 6, 16 and 26 and shift down by less than 4; x stays below 16 and
      // the curve is 12 long, so each fits inside the tile.
      const double y = 6 + i * 10 + noise(i, 0, seed) * 4, x = noise(i, 1, seed) * 16;
      cairo_move_to(pen.cr(), x, y);
      cairo_curve_to(pen.cr(), x + 4, y - 2, x + 8, y + 2, x + 12, y);
      pen.stroke(Rgb::hex(0xa8d0f0), 1, 0.7);
    }
  } else if (name.rfind("rock", 0) == 0 || name.rfind("snowrock", 0) == 0 ||
             name.rfind("ice", 0) == 0) {
    for (int i = 0; i < 3; ++i) {
      const double x = noise(i, 3, seed) * 28, y = noise(i, 4, seed) * 28;
      pen.line(x, y, x + 6, y + 4 - noise(i, 5, seed) * 8, Rgb::hex(0x3a3a3a), 0.8, 0.6);
    }
  } else if (name.rfind("grass", 0) == 0) {
    for (int i = 0; i < 6; ++i) {
      // y is at least 3 and the blades rise by 3, so none is cut off at the top edge.
      const double x = noise(i, 6, seed) * 30, y = 3 + noise(i, 7, seed) * 28;
      pen.line(x, y, x + 1, y - 3, Rgb::hex(0x8fd060), 0.8);
    }
  }
  return canvas;
}

// Draws frames 0 to count - 1 in that order, which is also the order writeFolder numbers them in.
std::vector<Canvas> stages(int count, const std::function<Canvas(int)>& draw) {
  std::vector<Canvas> frames;
  for (int i = 0; i < count; ++i) frames.push_back(draw(i));
  return frames;
}

}  // namespace

// Tree, crater, oil and mine names must match in full; fog is matched by its start. A name that
// none of them knows gives nullopt.
std::optional<ArtJob> NaturePainter::jobFor(const KeyRow& row) {
  static const std::map<std::string, int> trees = {
      {"otherWoods_", 0},      {"otherWoods2_", 1},    {"otherWoods3_", 2},
      {"otherWoods4_", 3},     {"otherWoodsnecr_", 4}, {"otherWoodsnecr2_", 5},
      {"otherWoodsnecr3_", 6}, {"otherWoodsnecr4_", 7}};
  static const std::map<std::string, int> craters = {
      {"othernatureburn00", 0},   {"othernatureburn00big", 1}, {"othernatureburn01", 2},
      {"othernaturecrates00", 3}, {"othernaturecrates01", 4},  {"othernaturecrates02", 5},
      {"othernaturedamage", 6}};
  const std::string group = "atlas" + std::to_string(row.atlas);
  if (auto t = trees.find(row.name); t != trees.end()) {
    const int kind = t->second;
    // kind is copied into both lambdas because the job is drawn after this call has returned, when
    // references to its locals would dangle.
    return ArtJob{row.value, group, true, 1, [kind] {
                    return stages(FrameCounts::kTreeStages,
                                  [kind](int s) { return tree(kind, s); });
                  }};
  }
  if (auto c = craters.find(row.name); c != craters.end()) {
    const int look = c->second;
    return ArtJob{row.value, group, false, 1, [look] { return one(crater(look)); }};
  }
  if (row.name == "otherOil_") {
    return ArtJob{row.value, group, true, 1, [] { return stages(FrameCounts::kOilStages, oil); }};
  }
  if (row.name == "otherMinerMake_") return ArtJob{row.value, group, true, 1, minerMake};
  if (row.name == "otherMinerAnim_") {
    return ArtJob{row.value, group, true, 1, [] {
                    return stages(FrameCounts::kWorkLoop, [](int i) {
                      Canvas c(100, 100);
                      Pen pen(c.cr());
                      mine(pen, 1, i);
                      return c;
                    });
                  }};
  }
  if (row.name.rfind("fog1fog_", 0) == 0) {
    // The digits after the eight-character prefix select the fog mask and must give 0 to 15. stoi
    // reads them as decimal, so leading zeros do no harm.
    const int picture = std::stoi(row.name.substr(8));
    return ArtJob{row.value, group, false, 1, [picture] { return one(fog(picture)); }};
  }
  return std::nullopt;
}

// The two special names are tested first, since both begin with "water" and terrain would
// otherwise paint them as ordinary water tiles.
ArtJob NaturePainter::terrainJob(const std::string& name) {
  if (name == kSeaPicture) return ArtJob{name, "terrain", false, 1, [] { return one(waves(256)); }};
  if (name == kWaterVeil) return ArtJob{name, "terrain", false, 1, [] { return one(waterVeil()); }};
  return ArtJob{name, "terrain", false, 1, [name] { return one(terrain(name)); }};
}

// Returns one canvas with nothing painted on it rather than an empty list, which drawAll would
// reject.
ArtJob NaturePainter::objectTileJob(const std::string& name) {
  return ArtJob{name, "terrain", false, 1, [] { return one(Canvas(32, 32)); }};
}
