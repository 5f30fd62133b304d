/*
 * Collects many placed pictures into one drawable and paints only those that touch the visible
 * area. Adding a picture stores its position with a texture number, so repeated tiles share one
 * texture entry. The covered rectangles are numbered like the pictures, so both must grow and be
 * cleared together.
 */
#include "Engine/GroundBatch.h"

#include <algorithm>
#include <functional>

#include "platform/Painter.h"

void GroundBatch::add(const platform::Texture& texture, double x, double y) {
  if (texture.isEmpty()) return;
  pictures_.push_back({numberOf(texture), x, y});
  const platform::Rectangle& region = texture.region();
  const platform::Rectangle& frame = texture.frame().value_or(platform::Rectangle{});
  // This is the area really painted, shifted by the frame, whereas bounds_ uses the texture's full
  // width and height.
  covered_.add({x + frame.x, y + frame.y, region.width, region.height});
  // The first picture sets the bounds outright; joining it to the empty rectangle would stretch
  // them to (0, 0).
  if (pictures_.size() == 1) {
    bounds_ = {x, y, texture.width(), texture.height()};
    return;
  }
  double left = std::min(bounds_.x, x), top = std::min(bounds_.y, y);
  double right = std::max(bounds_.right(), x + texture.width());
  double bottom = std::max(bounds_.bottom(), y + texture.height());
  bounds_ = {left, top, right - left, bottom - top};
}

std::size_t GroundBatch::TextureHash::operator()(const platform::Texture& texture) const {
  const platform::Rectangle& region = texture.region();
  // Textures that differ only in their frame share a hash, and the map's comparison has to tell
  // them apart.
  return std::hash<const void*>{}(texture.bitmap().get()) ^ (std::hash<double>{}(region.x) << 1) ^
         (std::hash<double>{}(region.y) << 2);
}

std::uint32_t GroundBatch::numberOf(const platform::Texture& texture) {
  // The size is used only for a new texture: the first gets 0, a repeat gets 0 again, the next new
  // one 1.
  const auto [found, added] = numbers_.try_emplace(texture, std::uint32_t(textures_.size()));
  if (added) textures_.push_back(texture);
  return found->second;
}

void GroundBatch::clear() {
  pictures_.clear();
  textures_.clear();
  numbers_.clear();
  covered_.clear();
  bounds_ = {};
}

void GroundBatch::render(platform::Painter& painter) const {
  const platform::Rectangle view = painter.visibleLocalArea();
  if (view.isEmpty()) return;
  for (std::uint32_t i : covered_.touching(view)) draw(painter, pictures_[i]);
}

void GroundBatch::draw(platform::Painter& painter, const Picture& picture) const {
  const platform::Texture& texture = textures_[picture.texture];
  const platform::Rectangle& region = texture.region();
  double l = picture.x, t = picture.y;
  if (texture.frame()) {
    l += texture.frame()->x;
    t += texture.frame()->y;
  }
  double r = l + region.width, b = t + region.height;
  // With region (100, 40, 20, 30), frame offset (6, 2) and position (64, 64), the corners span 70
  // to 90 across and 66 to 96 down.
  const platform::QuadVertex corners[4] = {{l, t, region.x, region.y},
                                           {r, t, region.right(), region.y},
                                           {l, b, region.x, region.bottom()},
                                           {r, b, region.right(), region.bottom()}};
  painter.drawTile(corners, texture.bitmap().get());
}
