#pragma once

#include <cstdint>
#include <memory>

#include "Engine/myUnit.h"

class WARWorld;
class mySeparateImage;

// An explosion: plays one of five sequences once at 10 frames per second, on the clock of the
// world it is made for, then dies. The factory's side argument is its kind; its own side is -1.
// It ignores damage.
class myFrag : public myUnit {
 public:
  static constexpr double kFps = 10;

  myFrag(int32_t x, int32_t y, int32_t kind, WARWorld* world);

  // The texture key of the sequence a kind shows.
  static const char* SequenceFor(int32_t kind);

  int32_t toString() const override;
  int32_t GetLayer() const override { return 16; }
  void OnCreate() override;
  void Reset() override;
  bool DamageDistance(int32_t code, double distance) override { return false; }
  // The sequence plays on the animation clock; the tick only counts.
  int32_t RestingTicks() const override { return PassedTicks::kUntilWoken; }
  const char* typeName() const override { return "myFrag"; }

  int32_t TypeFrag;
  std::shared_ptr<mySeparateImage> boomImage;

 private:
  void startSequence();
  void onComplete();
};
