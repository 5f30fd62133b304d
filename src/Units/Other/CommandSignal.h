#pragma once

#include <cstdint>
#include <memory>

#include "Engine/myUnit.h"

class mySeparateImage;

// The marker that acknowledges an order on the map. It steps one frame every 3 ticks in its
// `direction` and dies one step past the end; a pooled marker comes back where it stopped and
// steps the other way.
class CommandSignal : public myUnit {
 public:
  // How the picture sits on the marker's position, as shares of its size.
  struct Look {
    int32_t code;
    double shiftX;
    double shiftY;
  };

  CommandSignal(int32_t x, int32_t y, const Look& look, std::shared_ptr<mySeparateImage> image);

  int32_t toString() const override { return look_.code; }
  int32_t GetLayer() const override { return 8; }
  void OnCreate() override;
  void Reset() override;
  void Dispose() override;
  bool Do(Order& order) override;

  int32_t frame() const;
  int32_t direction = 1;

 private:
  Look look_;
  std::shared_ptr<mySeparateImage> image;
};
