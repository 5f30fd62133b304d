#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/myUnit.h"

namespace platform {
class Image;
}

// The crater or debris left by a destroyed building or vehicle. Its look rides in the factory's
// side argument; the crater itself belongs to no side. It lies behind the other objects of its
// layer and goes after its 22nd step of 45 ticks.
class Crater : public myUnit {
 public:
  Crater(int32_t x, int32_t y, int32_t look);

  // The texture key of a look.
  static std::string TextureKey(int32_t look);

  int32_t toString() const override;
  int32_t GetLayer() const override { return 2; }
  void OnCreate() override;
  void Reset() override;
  void Dispose() override;
  bool Do(Order& order) override;
  std::optional<std::string> GetXMLState() override { return std::nullopt; }
  const char* typeName() const override { return "Crater"; }

  int32_t type;
  // Steps of 45 ticks done.
  int32_t counter = 0;

 private:
  static constexpr int32_t kStepTicks = 45;
  static constexpr int32_t kLastStep = 20;

  std::shared_ptr<platform::Image> image;
};
