#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/myUnit.h"
#include "platform/Texture.h"

class myImage;

// What a worker waiting for the server asked for: its building's type code and whole-pixel place.
struct PlacementRequest {
  int32_t code = 0;
  int32_t x = 0;
  int32_t y = 0;
};

// The placement footprint a worker's build menu puts on the map: one cell picture for each cell
// under the body of the building to place, green where the building may stand and red where it
// may not. The player drags it about; a double tap on a buildable footprint creates the
// unfinished building (in a network game: asks the server for it) and sends the worker that
// placed it. A shipyard's footprint also counts free water cells.
class BuildingFoundation : public myUnit {
 public:
  struct CellOffset {
    int32_t column;
    int32_t row;
  };
  enum class Look { Green, Red, Water };

  // The worker waiting for the server's answer to the last placement confirmed in a network game.
  static inline UnitHandle OnlineOwnerUnit;
  static inline PlacementRequest onlineRequest;
  static void ResetStatics();
  // The server has created `unit` for some placement: the waiting worker is sent to build it when
  // it is the local side's building of the type and place the worker asked for.
  static void MakeThis(myUnit* unit);

  // `guid` holds the type code of the building to place, in decimal.
  BuildingFoundation(int32_t x, int32_t y, int32_t side, std::string guid);

  int32_t toString() const override;
  int32_t GetLayer() const override;
  myPoint GetCenterPoint(bool findFirst = true) const override;
  void OnCreate() override;
  void OnMoved(const platform::Touch& touch) override;
  void eMOUSE_DOUBLECLICK() override;
  const char* typeName() const override { return "BuildingFoundation"; }

  // Tests every cell again and redraws the pictures.
  void Show();
  bool canBuild() const { return canBuild_; }
  bool water() const { return water_; }
  // The pictures' places in cells from the footprint's position, and the look of each at the
  // last redraw.
  const std::vector<CellOffset>& cells() const { return cells_; }
  const std::vector<Look>& looks() const { return looks_; }

 private:
  // The map cells, inclusive, that the building's body covers under one picture.
  struct CellSpan {
    int32_t left, top, right, bottom;
  };
  CellSpan spanUnder(const CellOffset& offset) const;
  // Every land or water cell under a picture is free for building and held by no other object.
  bool freeCells(const CellSpan& span, bool water) const;
  bool openWater(const CellSpan& span) const;
  bool held(int32_t column, int32_t row) const;
  void findHolders();
  void lookLand(const std::vector<bool>& land);
  void lookShore(const std::vector<bool>& land, int32_t freeLand, int32_t freeWater);
  void confirm(int32_t code);
  const platform::Texture& texture(Look look) const;

  platform::Texture green_;
  platform::Texture red_;
  platform::Texture waterTexture_;
  int32_t bodyX_ = 0;
  int32_t bodyY_ = 0;
  int32_t bodyWidth_ = 0;
  int32_t bodyHeight_ = 0;
  std::vector<CellOffset> cells_;
  // The cells that buildings, trees and oil near the footprint hold, found at each redraw.
  std::vector<CellSpan> heldCells_;
  std::vector<std::shared_ptr<myImage>> pictures_;
  std::vector<Look> looks_;
  bool canBuild_ = false;
  bool water_ = false;
};
