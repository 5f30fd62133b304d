#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

// A random grid of a size with a share of walls, as a test parameter named after both.
struct RandomGridCase {
  int32_t columns, rows;
  int percentWalls;

  static std::string Name(const testing::TestParamInfo<RandomGridCase>& info) {
    const RandomGridCase& c = info.param;
    return std::to_string(c.columns) + "x" + std::to_string(c.rows) + "_" +
           std::to_string(c.percentWalls) + "percent";
  }
};
