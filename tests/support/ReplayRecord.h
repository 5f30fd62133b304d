#pragma once

#include <cstdint>
#include <string>

// One record of a replay file, as the game writes it: unit index, side, order code, point, tick
// and unit type code.
inline std::string ReplayRecord(int32_t index, int32_t side, int32_t code, int32_t x, int32_t y,
                                int32_t time, int32_t type = 0) {
  return "<c II=\"" + std::to_string(index) + "\" IC=\"" + std::to_string(side) + "\" TO=\"" +
         std::to_string(code) + "\" X=\"" + std::to_string(x) + "\" Y=\"" + std::to_string(y) +
         "\" aI=\"0\" tC=\"" + std::to_string(type) + "\" aT=\"0\" t=\"" + std::to_string(time) +
         "\"/>";
}
