#pragma once

#include <cstdint>
#include <memory>

#include "Engine/myUnit.h"

class mySeparateImage;

// An airship's shadow on the ground: a passive object of side -1 that shows one frame of its
// picture at twice its size. It ignores every order and is never saved nor sent.
class Shadow : public myUnit {
 public:
  Shadow(int32_t x, int32_t y, std::shared_ptr<mySeparateImage> picture);

  int32_t GetLayer() const override { return 1; }
  void OnCreate() override {}
  bool Do(Order& order) override { return false; }
  void Dispose() override;

  bool ShowIndex(int index);
  int ShowAngle(double angle);

  const char* typeName() const override { return "Shadow"; }

 private:
  std::shared_ptr<mySeparateImage> picture_;
};
