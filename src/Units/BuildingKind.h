#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/WARWorld.h"
#include "Primitives/Building.h"
#include "Primitives/ProductionBuildings.h"
#include "Units/BuildingData.h"
#include "Units/BuildingLook.h"
#include "Units/UnitSettings.h"
#include "platform/Image.h"

// A building kind by its row of the building table, over either building base: its constants
// and pictures, its layer, its side-colour overlay and the work animations it starts when its
// construction is done. The named classes are one-line leaves over the two families below.
template <class Base>
class BuildingKind : public Base {
 public:
  BuildingKind(const BuildingData& data, int32_t x, int32_t y, int32_t side, std::string guid = {})
      : Base(x, y, data.dx, data.dy, data.width, data.height, side, std::move(guid),
             UnitSettings::GetHealth(side, data.code)),
        data_(data),
        look_(data) {
    look_.Dress(*this);
  }

  const BuildingData& data() const { return data_; }
  const BuildingLook& look() const { return look_; }

  int32_t toString() const override { return data_.code; }
  int32_t GetLayer() const override {
    return data_.alwaysTall ? WARWorld::LAYER3 : Base::GetLayer();
  }
  std::shared_ptr<platform::Image> GetBuildingColor(int32_t colorId) override {
    return look_.Color(colorId);
  }
  void Dispose() override {
    look_.StopWork();
    Base::Dispose();
  }
  bool Do(Order& order) override {
    if (order._type == Order::BUILDDONE) look_.StartWork(*this);
    return Base::Do(order);
  }

 private:
  const BuildingData& data_;
  BuildingLook look_;
};

// Farms, sawmills, blacksmiths and the market: they produce nothing.
using PlainBuilding = BuildingKind<Building>;
// Barracks, magic buildings and, below the castles, every building that trains units.
using Factory = BuildingKind<ProductionBuildings>;
