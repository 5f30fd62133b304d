#pragma once

#include <cstdint>
#include <memory>

#include "Engine/myUnit.h"

namespace platform {
class Quad;
}

// The selection rectangle the player drags on the map: a short-lived neutral object in the
// building layer that selects the own units inside it from its own timer order, once the
// gesture has ended or the fingers have rested for a while, and then dies.
class myMultiTouchRect : public myUnit {
 public:
  // The quad's fill value; the display list takes its low 24 bits as the colour.
  static constexpr uint32_t FillValue = 0x90CCCCCC;
  // Timer steps a resting rectangle waits after its last resize.
  static constexpr int32_t RestingSteps = 4;

  myMultiTouchRect(int32_t x, int32_t y, int32_t width, int32_t height);

  int32_t toString() const override { return -1; }
  int32_t GetLayer() const override { return 2; }
  void OnCreate() override;
  bool Do(Order& order) override;
  const char* typeName() const override { return "myMultiTouchRect"; }

  // Draws the rectangle at the current size and starts the resting countdown again.
  void ShowRect();
  // The gesture is over: select at the next timer step.
  void End();

  int32_t countdown() const { return countdown_; }
  const platform::Quad* quad() const { return quad_.get(); }

 private:
  void selectAndVanish();

  int32_t countdown_ = 5;
  std::shared_ptr<platform::Quad> quad_;
};
