#pragma once

#include <cstdint>
#include <optional>

// Where a kind of building stands: its body box, as an offset from its position and a size in
// pixels. Its picture and the ground it holds lie there.
struct BuildingBody {
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t width = 0;
  int32_t height = 0;

  // The body of a building type from the kind tables; none for a code that names no building.
  static std::optional<BuildingBody> Of(int32_t code);
};
