#pragma once

#include <array>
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

// The placement footprint a worker's build menu puts on the map: twelve cell pictures, a 4 x 4
// square of cells without its corners, green where the building may stand and red where it may
// not. The player drags it about; a double tap on a buildable footprint creates the unfinished
// building (in a network game: asks the server for it) and sends the worker that placed it.
// A shipyard's footprint also counts free water cells.
class BuildingFoundation : public myUnit {
 public:
  struct CellOffset {
    int32_t column;
    int32_t row;
  };
  static constexpr std::array<CellOffset, 12> kCells = {{{0, 1},
                                                         {0, 2},
                                                         {1, 0},
                                                         {1, 1},
                                                         {1, 2},
                                                         {1, 3},
                                                         {2, 0},
                                                         {2, 1},
                                                         {2, 2},
                                                         {2, 3},
                                                         {3, 1},
                                                         {3, 2}}};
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
  // The look of each cell at the last redraw, in the order of `kCells`.
  const std::array<Look, 12>& looks() const { return looks_; }

 private:
  // The land or water cell under an offset's picture, when it is free for building.
  bool freeCell(const CellOffset& offset, bool water) const;
  bool openWater(const CellOffset& offset) const;
  void lookLand(const std::array<bool, 12>& land);
  void lookShore(const std::array<bool, 12>& land, int32_t freeLand, int32_t freeWater);
  void confirm(int32_t code);
  const platform::Texture& texture(Look look) const;

  platform::Texture green_;
  platform::Texture red_;
  platform::Texture waterTexture_;
  std::vector<std::shared_ptr<myImage>> pictures_;
  std::array<Look, 12> looks_{};
  bool canBuild_ = false;
  bool water_ = false;
};
