#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/BatchIndex.h"
#include "platform/DisplayObject.h"
#include "platform/Texture.h"

// Many quads drawn as one display object, in the order they were added: pictures, scaled from
// their top-left corner, and plain coloured rectangles. The fog and the minimap build their
// pictures this way instead of keeping a display node per cell or dot. Only the quads that touch
// the view are drawn.
class QuadBatch : public platform::DisplayObject {
 public:
  struct Item {
    platform::Texture texture;  // empty for a coloured rectangle
    platform::Rectangle area;
    std::uint32_t color;
  };

  // The picture's untrimmed frame covers `scale` times its size from (x, y); an empty (or
  // zero-wide) texture adds nothing.
  void addImage(const platform::Texture& texture, double x, double y, double scale = 1);
  void addRect(double x, double y, double width, double height, std::uint32_t rgb);
  void clear();

  std::size_t size() const { return items_.size(); }
  const std::vector<Item>& items() const { return items_; }

  platform::Rectangle localBounds() const override { return bounds_; }
  void render(platform::Painter& painter) const override;
  const char* typeName() const override { return "QuadBatch"; }

 private:
  void add(Item item);
  // Where an item draws: a trimmed picture covers only its region inside the scaled frame.
  static platform::Rectangle drawnArea(const Item& item);
  static void draw(platform::Painter& painter, const Item& item);

  std::vector<Item> items_;
  platform::Rectangle bounds_;
  // Where each item draws, in the order of `items_`.
  BatchIndex covered_;
};
