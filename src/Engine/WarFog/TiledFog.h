#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/WarFog/FogCells.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

class QuadBatch;
class myUnit;

// The fog of war over the map: what the local player and its team-mates have not seen yet is
// covered by black cells with soft edges. Revealed cells stay revealed for the game.
class TiledFog : public platform::Sprite {
 public:
  static constexpr int32_t TileDX = FogCells::CellSize;
  static constexpr int32_t TileDY = FogCells::CellSize;
  // The edge pictures are a quarter of a cell.
  static constexpr int32_t scale64 = 4;
  static constexpr int32_t EdgePictures = 16;

  // The size is in map pixels; `savedState` is the fog's text from a save, empty for none. Nothing
  // is drawn until the first reveal or the restore.
  TiledFog(double width, double height, std::string savedState);

  void create(double alpha, int32_t color) {}
  void Dispose() {}

  // Reveals around the unit when it belongs to `side`: the building pattern for a building, the
  // unit pattern otherwise. The drawing follows in the next `DrawIfChanged`.
  void Update(const myUnit* unit, int32_t side = 1);
  // True while the fog covers the map point; false where it is revealed and off the grid.
  bool IsVisible(double x, double y) const;
  // Whether the minimap leaves out the unit: another side's unit whose centre is under fog.
  bool HidesUnit(const myUnit& unit) const;
  // One black rectangle per fogged cell, over the batch's area split into the fog's grid.
  void DrawFogOnRadar(QuadBatch* batch) const;

  std::string GetXmlState() const;
  // Applies the saved text handed to the constructor, once, and draws. A text that does not
  // inflate is logged and leaves the fog as it was.
  void FogRestore();

  // Rebuilds the drawing from the cells.
  void UpdateBath();
  // Rebuilds it when a reveal changed something since the last drawing; the world calls this
  // once a frame, so many reveals in a tick cost one drawing.
  void DrawIfChanged();
  bool needsDrawing() const { return dirty_; }

  const FogCells& cells() const { return cells_; }
  const QuadBatch* batch() const { return batch_.get(); }
  bool first() const { return first_; }
  // A restored game whose saved fog had its first reveal already makes none.
  void firstRevealDone() { first_ = false; }
  const std::string& savedState() const { return savedState_; }

  const char* typeName() const override { return "TiledFog"; }

 private:
  void reveal(double x, double y, const FogCells::Pattern& pattern);

  FogCells cells_;
  std::string savedState_;
  bool first_ = true;
  bool dirty_ = false;
  std::shared_ptr<QuadBatch> batch_;
  std::array<platform::Texture, EdgePictures> edges_;
};
