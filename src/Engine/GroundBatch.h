#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Engine/BatchIndex.h"
#include "platform/DisplayObject.h"
#include "platform/Texture.h"

// Pictures of the map drawn together as one display object: the terrain is thousands of tiles
// that never move on their own, so they need no display node each. They are drawn as tiles, edge
// to edge on whole pixels, so the map shows no seams at any zoom or scroll offset. Only the
// pictures that touch the view are drawn. A map repeats a few pictures over thousands of tiles, so
// each picture is kept once and a tile names it by its number.
class GroundBatch : public platform::DisplayObject {
 public:
  // The picture's top-left corner at (x, y) of the batch; later pictures cover earlier ones.
  void add(const platform::Texture& texture, double x, double y);
  std::size_t size() const { return pictures_.size(); }
  void clear();

  platform::Rectangle localBounds() const override { return bounds_; }
  void render(platform::Painter& painter) const override;
  const char* typeName() const override { return "GroundBatch"; }

 private:
  struct Picture {
    std::uint32_t texture;
    double x;
    double y;
  };
  struct TextureHash {
    std::size_t operator()(const platform::Texture& texture) const;
  };

  std::uint32_t numberOf(const platform::Texture& texture);
  void draw(platform::Painter& painter, const Picture& picture) const;

  std::vector<Picture> pictures_;
  std::vector<platform::Texture> textures_;
  std::unordered_map<platform::Texture, std::uint32_t, TextureHash> numbers_;
  platform::Rectangle bounds_;
  // Where each picture covers, in the order of `pictures_`.
  BatchIndex covered_;
};
