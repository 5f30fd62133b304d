/*
 * Chooses a ring picture once, in the constructor, from the object's layer, side and height, and
 * makes the health bar only when health is first shown. The ring is a child of this sprite but the
 * bar is a child of the object itself, so Dispose takes each off its own parent.
 */
#include "Engine/myCircle.h"

#include <array>

#include "Engine/WARWorld.h"
#include "Engine/myLife2.h"
#include "Engine/myUnit.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"

namespace {

using T = myTranslator;

constexpr int32_t kLocalSide = 1;
// Bodies taller than this get the large ring.
constexpr int32_t kLargeRingHeight = 30;

struct RingKeys {
  const char* small;
  const char* large;
};

// By art set, then yellow (side 2), green (side 3), red (every other side).
constexpr std::array<std::array<RingKeys, 3>, 3> kRings = {{
    {{{T::othercircle0yellow1, T::othercircle0yellow2},
      {T::othercircle0green1, T::othercircle0green2},
      {T::othercircle0red1, T::othercircle0red2}}},
    {{{T::othercircle1yellow1, T::othercircle1yellow2},
      {T::othercircle1green1, T::othercircle1green2},
      {T::othercircle1red1, T::othercircle1red2}}},
    {{{T::othercircle2yellow1, T::othercircle2yellow2},
      {T::othercircle2green1, T::othercircle2green2},
      {T::othercircle2red1, T::othercircle2red2}}},
}};

int colourOf(int32_t side) {
  switch (side) {
    case 2:
      return 0;
    case 3:
      return 1;
    default:
      return 2;
  }
}

}  // namespace

int myCircle::ArtSet(int32_t layer) {
  switch (layer) {
    case WARWorld::LAYER1:
      return 0;
    case WARWorld::LAYER2:
      return 1;
    default:
      return 2;
  }
}

myCircle::myCircle(const myUnit& object, int32_t side)
    : myWidth_(object._DDX), myHeight_(object._DDY) {
  setTouchable(false);
  // Without a ring `image_` stays null, yet the sizes are recorded and the health bar still works.
  if (side == kLocalSide || !object.isWarUnit()) return;
  const RingKeys& keys = kRings[ArtSet(object.GetLayer())][colourOf(side)];
  // Side 3 on LAYER2 with a height of 31 takes kRings[1][1].large, the second green picture of set
  // 1; a height of 30 still takes the small one.
  image_ = std::make_shared<platform::Image>(
      myAtlases::getTexture(object._DDY > kLargeRingHeight ? keys.large : keys.small));
  addChild(image_);
}

void myCircle::ShowHealth(myUnit& object) {
  if (!life_) {
    // A request made too early is dropped, not remembered: the bar appears only at a later call.
    if (!object.m_ready()) return;
    life_ = std::make_shared<myLife2>(object);
    object.addChild(life_);
  }
  life_->SetLife(object.HealthPercentage());
  life_->setVisible(true);
}

void myCircle::HideHealth() {
  if (life_) life_->setVisible(false);
}

void myCircle::Reset() {
  if (life_) life_->Reset();
}

void myCircle::Dispose() {
  if (image_) {
    image_->removeFromParent(true);
    image_.reset();
  }
  if (life_) {
    life_->removeFromParent(true);
    life_.reset();
  }
}
