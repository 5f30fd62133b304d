#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Engine/myUnit.h"

// The trigger zone a map places on its "zone1" tiles. It watches the land-grid cell under its
// centre (a unit already standing there when the zone arrives does not count): the first
// fighting unit of the local player added to that cell ends the zone, "zone1" completing the
// mission and "zone2" failing it. Other units pass through.
class Zone : public myUnit {
 public:
  Zone(int32_t x, int32_t y, const std::optional<std::string>& id);

  int32_t toString() const override;
  int32_t GetLayer() const override { return 1; }
  bool Crush(myUnit& mover) override;
  const char* typeName() const override { return "Zone"; }
};
