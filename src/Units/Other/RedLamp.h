#pragma once

#include <cstdint>
#include <memory>

#include "Engine/myUnit.h"

class mySeparateImage;

// A lamp of the debug view of the path grids: red (side -1) where land is blocked, blue (any
// other side) where water is open. It blinks for 31 loops and goes.
class RedLamp : public myUnit {
 public:
  RedLamp(int32_t x, int32_t y, int32_t side);

  bool red() const { return IdCommand == -1; }
  int32_t toString() const override;
  int32_t GetLayer() const override { return 1; }
  void OnCreate() override;
  void Dispose() override;
  std::optional<std::string> GetXMLState() override { return std::nullopt; }
  const char* typeName() const override { return "RedLamp"; }

 private:
  static constexpr int32_t kLastLoop = 30;

  void onLoopEnd();

  std::shared_ptr<mySeparateImage> lamp;
  int32_t index = 0;
};
