/*
 * Trims pictures to their visible pixels, packs them with stb_rect_pack and writes each page as a
 * PNG with a matching XML file. Pictures that do not fit on one page go round the loop again for
 * the next. The pages keep pointers to the caller's pictures, so those must stay alive until the
 * call returns.
 */
#include "AtlasWriter.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace {

// Added to the right and bottom of a rectangle for packing only, so neighbours stay apart; the XML
// gives the size without it.
constexpr int kPadding = 2;

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 1;
  int height = 1;
};

// The smallest rectangle holding every visible pixel; a blank picture keeps one pixel.
Bounds visibleBounds(const Canvas& canvas) {
  canvas.flush();
  int left = canvas.width(), top = canvas.height(), right = -1, bottom = -1;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // The top byte is the alpha, so even a faintly visible pixel counts.
      if ((canvas.pixel(x, y) >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // No visible pixel was met, so the default 1 x 1 rectangle at the origin is returned.
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

struct AtlasWriter::Placed {
  const NamedPicture* picture;
  Bounds bounds;
  int x = 0;
  int y = 0;
};

std::vector<std::string> AtlasWriter::write(const std::string& group,
                                            const std::vector<NamedPicture>& pictures) const {
  std::vector<Placed> pending;
  for (const NamedPicture& picture : pictures) {
    Bounds b = visibleBounds(*picture.canvas);
    // Guarantees that any picture fits on an empty page; the largest visible side is 2046.
    if (b.width + kPadding > kPageSize || b.height + kPadding > kPageSize) {
      throw std::runtime_error(picture.name + " does not fit on an atlas page");
    }
    pending.push_back({&picture, b});
  }
  std::vector<std::string> pages;
  while (!pending.empty()) {
    // One node per pixel of page width, which lets stb_rect_pack work without rounding widths.
    std::vector<stbrp_node> nodes(kPageSize);
    stbrp_context context;
    stbrp_init_target(&context, kPageSize, kPageSize, nodes.data(), kPageSize);
    std::vector<stbrp_rect> rects(pending.size());
    for (std::size_t i = 0; i < pending.size(); ++i) {
      rects[i].id = static_cast<int>(i);
      rects[i].w = pending[i].bounds.width + kPadding;
      rects[i].h = pending[i].bounds.height + kPadding;
    }
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
    std::vector<Placed> page, rest;
    for (const stbrp_rect& r : rects) {
      Placed placed = pending[r.id];
      if (r.was_packed) {
        placed.x = r.x;
        placed.y = r.y;
        page.push_back(placed);
      } else {
        rest.push_back(placed);
      }
    }
    // Without progress the loop would never end.
    if (page.empty()) throw std::runtime_error("atlas packing made no progress in " + group);
    const std::string base = group + "_" + std::to_string(pages.size());
    writePage(base, page);
    pages.push_back(base + ".png");
    pending = std::move(rest);
  }
  return pages;
}

void AtlasWriter::writePage(const std::string& base, const std::vector<Placed>& page) const {
  int width = 0, height = 0;
  for (const Placed& p : page) {
    width = std::max(width, p.x + p.bounds.width);
    height = std::max(height, p.y + p.bounds.height);
  }
  // Rounds each side up to a multiple of 4. Padding keeps the used size at 2046 or less, so the
  // result is at most 2048.
  Canvas sheet((width + 3) / 4 * 4, (height + 3) / 4 * 4);
  cairo_t* cr = sheet.cr();
  // Copies pixels with their alpha instead of blending them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (const Placed& p : page) {
    // Shifts the whole picture so its visible corner lands on the packed position; the rectangle
    // then cuts off the rest.
    cairo_set_source_surface(cr, p.picture->canvas->surface(), p.x - p.bounds.left,
                             p.y - p.bounds.top);
    cairo_rectangle(cr, p.x, p.y, p.bounds.width, p.bounds.height);
    cairo_fill(cr);
  }
  sheet.flush();
  const std::string png = (folder_ / (base + ".png")).string();
  if (cairo_surface_write_to_png(sheet.surface(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + png);
  }
  std::vector<const Placed*> byName;
  for (const Placed& p : page) byName.push_back(&p);
  std::sort(byName.begin(), byName.end(),
            [](const Placed* a, const Placed* b) { return a->picture->name < b->picture->name; });
  std::ofstream xml(folder_ / (base + ".xml"), std::ios::binary | std::ios::trunc);
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" << base
      << ".png\">\n";
  for (const Placed* p : byName) {
    const Canvas& c = *p->picture->canvas;
    xml << "  <SubTexture name=\"" << p->picture->name << "\" x=\"" << p->x << "\" y=\"" << p->y
        << "\" width=\"" << p->bounds.width << "\" height=\"" << p->bounds.height << "\"";
    const bool trimmed = p->bounds.width != c.width() || p->bounds.height != c.height();
    // The negative offsets let a reader restore the full frame: a 64 x 64 picture whose visible
    // part starts at (10, 12) gets frameX -10, frameY -12 and frame size 64 x 64.
    if (trimmed) {
      xml << " frameX=\"" << -p->bounds.left << "\" frameY=\"" << -p->bounds.top
          << "\" frameWidth=\"" << c.width() << "\" frameHeight=\"" << c.height() << "\"";
    }
    xml << "/>\n";
  }
  xml << "</TextureAtlas>\n";
  if (!xml) throw std::runtime_error("cannot write " + base + ".xml");
}
