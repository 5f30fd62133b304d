/*
 * Collects pictures and coloured rectangles and draws those that touch the painter's visible area.
 * Each added item widens the overall bounds and enters its drawn area in an index; render asks
 * that index which items to draw. The index and the item list must grow and be cleared together,
 * because the index answers with positions in the list.
 */
#include "Engine/QuadBatch.h"

#include <algorithm>

#include "platform/Painter.h"

void QuadBatch::addImage(const platform::Texture& texture, double x, double y, double scale) {
  // The width is a divisor in drawnArea, so a zero-wide texture must not get in.
  if (texture.isEmpty() || texture.width() <= 0) return;
  add({texture, {x, y, texture.width() * scale, texture.height() * scale}, 0xFFFFFF});
}

void QuadBatch::addRect(double x, double y, double width, double height, std::uint32_t rgb) {
  add({{}, {x, y, width, height}, rgb});
}

void QuadBatch::add(Item item) {
  const platform::Rectangle& a = item.area;
  if (items_.empty()) {
    // The first item replaces the default bounds; merging with them would stretch the box to the
    // origin, so an item at (100, 50) would give bounds starting at (0, 0).
    bounds_ = a;
  } else {
    const double left = std::min(bounds_.x, a.x), top = std::min(bounds_.y, a.y);
    // Edges are worked out before bounds_ is overwritten: x 0 to 10 joined with 20 to 30 gives x 0
    // and width 30.
    const double right = std::max(bounds_.right(), a.right());
    const double bottom = std::max(bounds_.bottom(), a.bottom());
    bounds_ = {left, top, right - left, bottom - top};
  }
  // Must come before the move below, which empties the item that is measured here.
  covered_.add(drawnArea(item));
  items_.push_back(std::move(item));
}

// A trimmed picture covers only its region, at its place inside the scaled frame.
platform::Rectangle QuadBatch::drawnArea(const Item& item) {
  const platform::Rectangle& a = item.area;
  if (item.texture.isEmpty()) return a;
  const platform::Texture& texture = item.texture;
  const platform::Rectangle& region = texture.region();
  // Recovers the scale given to addImage, which applies to both axes. A 64-wide texture over a
  // 32-wide area gives 0.5, so a region 20 wide at frame offset 10 draws 10 wide, 5 from the left.
  const double scale = a.width / texture.width();
  double l = a.x, t = a.y;
  if (texture.frame()) {
    l += texture.frame()->x * scale;
    t += texture.frame()->y * scale;
  }
  return {l, t, region.width * scale, region.height * scale};
}

void QuadBatch::clear() {
  items_.clear();
  covered_.clear();
  bounds_ = {};
}

void QuadBatch::render(platform::Painter& painter) const {
  const platform::Rectangle view = painter.visibleLocalArea();
  if (view.isEmpty()) return;
  for (std::uint32_t i : covered_.touching(view)) draw(painter, items_[i]);
}

void QuadBatch::draw(platform::Painter& painter, const Item& item) {
  const platform::Rectangle& a = item.area;
  if (item.texture.isEmpty()) {
    // Corners go top left, top right, bottom left, bottom right, here and for pictures below.
    const platform::QuadVertex corners[4] = {{a.x, a.y, 0, 0, item.color},
                                             {a.right(), a.y, 0, 0, item.color},
                                             {a.x, a.bottom(), 0, 0, item.color},
                                             {a.right(), a.bottom(), 0, 0, item.color}};
    painter.drawTile(corners, nullptr);
    return;
  }
  const platform::Texture& texture = item.texture;
  const platform::Rectangle& region = texture.region();
  const platform::Rectangle d = drawnArea(item);
  const double l = d.x, t = d.y, r = d.right(), b = d.bottom();
  // Texture coordinates are the region's place in the bitmap, not in the untrimmed frame.
  const platform::QuadVertex corners[4] = {{l, t, region.x, region.y},
                                           {r, t, region.right(), region.y},
                                           {l, b, region.x, region.bottom()},
                                           {r, b, region.right(), region.bottom()}};
  painter.drawTile(corners, texture.bitmap().get());
}
