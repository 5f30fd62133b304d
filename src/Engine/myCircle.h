#pragma once

#include <cstdint>
#include <memory>

#include "platform/Image.h"
#include "platform/Sprite.h"

class myLife2;
class myUnit;

// The side ring under a fighting unit of another side than the local player's, and the health
// bar that selection and damage show on the object. Made once per object, in its OnCreate.
class myCircle : public platform::Sprite {
 public:
  // The art set of a decoration: 0 for the land units' layer, 1 for buildings and ships, 2 for
  // every other layer.
  static int ArtSet(int32_t layer);

  explicit myCircle(const myUnit& object, int32_t side = -1);

  // Makes the bar on first need, once the object is ready, and shows its health.
  void ShowHealth(myUnit& object);
  void HideHealth();
  // Back to full health, for an object taken from the pool.
  void Reset();
  // Takes the ring picture off and frees the bar.
  void Dispose();

  const platform::Image* image() const { return image_.get(); }
  const myLife2* Life() const { return life_.get(); }
  double myWidth() const { return myWidth_; }
  double myHeight() const { return myHeight_; }
  const char* typeName() const override { return "myCircle"; }

 private:
  std::shared_ptr<platform::Image> image_;
  std::shared_ptr<myLife2> life_;
  double myWidth_;
  double myHeight_;
};
