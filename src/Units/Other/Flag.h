#pragma once

#include <cstdint>
#include <memory>

#include "Engine/myUnit.h"

namespace platform {
class Image;
}

// The rally flag of a production building: a still picture the building shows, moves and ends.
class Flag : public myUnit {
 public:
  Flag(int32_t x, int32_t y, int32_t side);

  int32_t toString() const override;
  int32_t GetLayer() const override { return layer; }
  void OnCreate() override;
  void Dispose() override;
  std::optional<std::string> GetXMLState() override { return std::nullopt; }
  int32_t RestingTicks() const override { return PassedTicks::kUntilWoken; }
  const char* typeName() const override { return "Flag"; }

  int32_t layer = 2;

 private:
  std::shared_ptr<platform::Image> image;
};
