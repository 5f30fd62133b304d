#pragma once

#include <cstdint>
#include <memory>

#include "Engine/myUnit.h"

namespace platform {
class Image;
}

// A smoke puff behind a flying stone core: shrinks each tick, jitters in its last third and
// dies on its 32nd tick.
class RocketFog : public myUnit {
 public:
  RocketFog(int32_t x, int32_t y);

  int32_t toString() const override;
  int32_t GetLayer() const override { return 16; }
  void OnCreate() override;
  void Reset() override;
  bool Do(Order& order) override;
  const char* typeName() const override { return "RocketFog"; }

 private:
  void restart();

  std::shared_ptr<platform::Image> image_;
};
