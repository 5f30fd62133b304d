#pragma once

#include <cstdint>
#include <vector>

#include "platform/DisplayObjectContainer.h"

namespace platform {

// The root of the display tree: the window's area, its background colour and the enter-frame
// step. Its own transform is not used: stage space is window space.
class Stage : public DisplayObjectContainer {
 public:
  Stage(int width, int height, std::uint32_t color = 0x000000);
  ~Stage() override;

  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }
  void setSize(int width, int height);
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb) { color_ = rgb; }

  // The deepest object hit, or the stage itself inside its area; null outside it.
  DisplayObject* hitTest(Point global) override;
  // Sends an EnterFrameEvent to every object on the stage that listens for it, in the order
  // they began listening. Objects that start listening during the step hear the next one.
  void advanceTime(double seconds);
  // Clears with the colour and draws the tree.
  void render(Painter& painter) const override;
  const char* typeName() const override { return "Stage"; }

 private:
  friend class DisplayObject;
  friend class DisplayObjectContainer;

  void registerEnterFrame(DisplayObject* object);
  void unregisterEnterFrame(DisplayObject* object);
  void compactEnterFrame();

  int width_;
  int height_;
  std::uint32_t color_;
  // Objects that may listen for enter-frame; a slot of an object that left is null.
  std::vector<DisplayObject*> enterFrame_;
  std::size_t vacantSlots_ = 0;
  bool advancing_ = false;
};

}  // namespace platform
