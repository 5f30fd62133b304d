#pragma once

#include <cstdint>
#include <memory>

#include "Engine/myUnit.h"

class otherDustAnim;

// The dust cloud over a building under construction or a castle being upgraded. It plays its
// looping sequence and dies at the end of loop `numIndex` + 2; hits do nothing to it.
class Dust : public myUnit {
 public:
  Dust(int32_t x, int32_t y);

  int32_t toString() const override;
  int32_t GetLayer() const override { return 1; }
  void OnCreate() override;
  void Dispose() override;
  bool DamageDistance(int32_t code, double distance) override { return false; }
  std::optional<std::string> GetXMLState() override { return std::nullopt; }
  const char* typeName() const override { return "Dust"; }

  // Loops beyond the first two before the end; may be set before the first appearance.
  int32_t numIndex = 3;
  int32_t loopsDone() const { return index; }

 private:
  static constexpr double kScale = 1.5;

  void onLoopEnd();

  int32_t index = 0;
  std::shared_ptr<otherDustAnim> mImage;
};
