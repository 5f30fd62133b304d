#pragma once

#include <string>

#include "platform/Sprite.h"

class myUnit;

// The fog of war over the map. For now it holds the world's calls only; the fog itself comes
// with its own work.
class TiledFog : public platform::Sprite {
 public:
  // The size is in map pixels; `savedState` is the fog's text from a save, empty for none.
  TiledFog(double width, double height, std::string savedState)
      : width_(width), height_(height), savedState_(std::move(savedState)) {}

  void create(int side, int mode) {}
  // Reveals the fog around a unit for a side.
  void Update(myUnit* unit, int side) {}
  void FogRestore() {}

  double fogWidth() const { return width_; }
  double fogHeight() const { return height_; }
  const std::string& savedState() const { return savedState_; }

  const char* typeName() const override { return "TiledFog"; }

 private:
  double width_;
  double height_;
  std::string savedState_;
};
