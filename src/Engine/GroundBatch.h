#pragma once

#include <cstddef>
#include <vector>

#include "Engine/BatchIndex.h"
#include "platform/DisplayObject.h"
#include "platform/Texture.h"

// Pictures of the map drawn together as one display object: the terrain is thousands of tiles
// that never move on their own, so they need no display node each. They are drawn as tiles, edge
// to edge on whole pixels, so the map shows no seams at any zoom or scroll offset. Only the
// pictures that touch the view are drawn.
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
    platform::Texture texture;
    double x;
    double y;
  };

  void draw(platform::Painter& painter, const Picture& picture) const;

  std::vector<Picture> pictures_;
  platform::Rectangle bounds_;
  // Where each picture covers, in the order of `pictures_`.
  BatchIndex covered_;
};
