/*
 * Shows a step as one whole picture out of a frame sequence. The base class calls `draw` when the
 * step changes; `draw` picks the sequence by bar type and art set and swaps the single picture
 * child.
 */
#include "Engine/myLife2.h"

#include <algorithm>
#include <array>

#include "Engine/myCircle.h"
#include "Engine/myUnit.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"

namespace {

using T = myTranslator;

constexpr std::array<std::array<const char*, 10>, 3> kHealthFrames = {{
    {T::otheratlas0lifeanimind00, T::otheratlas0lifeanimind01, T::otheratlas0lifeanimind02,
     T::otheratlas0lifeanimind03, T::otheratlas0lifeanimind04, T::otheratlas0lifeanimind05,
     T::otheratlas0lifeanimind06, T::otheratlas0lifeanimind07, T::otheratlas0lifeanimind08,
     T::otheratlas0lifeanimind09},
    {T::otheratlas1lifeanimind00, T::otheratlas1lifeanimind01, T::otheratlas1lifeanimind02,
     T::otheratlas1lifeanimind03, T::otheratlas1lifeanimind04, T::otheratlas1lifeanimind05,
     T::otheratlas1lifeanimind06, T::otheratlas1lifeanimind07, T::otheratlas1lifeanimind08,
     T::otheratlas1lifeanimind09},
    {T::otheratlas2lifeanimind00, T::otheratlas2lifeanimind01, T::otheratlas2lifeanimind02,
     T::otheratlas2lifeanimind03, T::otheratlas2lifeanimind04, T::otheratlas2lifeanimind05,
     T::otheratlas2lifeanimind06, T::otheratlas2lifeanimind07, T::otheratlas2lifeanimind08,
     T::otheratlas2lifeanimind09},
}};

// Seven frames a set, so every step from 6 upwards looks the same.
constexpr std::array<std::array<const char*, 7>, 3> kGarrisonFrames = {{
    {T::otheratlas0lifepassind10, T::otheratlas0lifepassind11, T::otheratlas0lifepassind12,
     T::otheratlas0lifepassind13, T::otheratlas0lifepassind14, T::otheratlas0lifepassind15,
     T::otheratlas0lifepassind16},
    {T::otheratlas1lifepassind10, T::otheratlas1lifepassind11, T::otheratlas1lifepassind12,
     T::otheratlas1lifepassind13, T::otheratlas1lifepassind14, T::otheratlas1lifepassind15,
     T::otheratlas1lifepassind16},
    {T::otheratlas2lifepassind10, T::otheratlas2lifepassind11, T::otheratlas2lifepassind12,
     T::otheratlas2lifepassind13, T::otheratlas2lifepassind14, T::otheratlas2lifepassind15,
     T::otheratlas2lifepassind16},
}};

// Holds the index inside the table, so any step has a picture. Full health with a count of 10 is
// step 10, which shows frame 9, the same as step 9.
template <std::size_t N>
const char* frameKey(const std::array<const char*, N>& frames, int32_t index) {
  return frames[std::clamp<int32_t>(index, 0, N - 1)];
}

}  // namespace

// The final `true` makes the base class raise negative steps from `SetLife` to 0.
myLife2::myLife2(const myUnit& object, int32_t count, int32_t type, double scaleX, int32_t scaleY)
    : myLifeBar(object, myCircle::ArtSet(object.GetLayer()), count, type, scaleX, scaleY, true) {}

void myLife2::draw(int32_t index) {
  // Every type other than `TypeHealth` takes the garrison frames. `set_` indexes the outer table
  // directly, so it must be 0, 1 or 2.
  const char* key = type_ == TypeHealth ? frameKey(kHealthFrames[set_], index)
                                        : frameKey(kGarrisonFrames[set_], index);
  // Once `image_` is replaced, nothing here could reach the old picture, so it has to leave the
  // display list first.
  if (image_) image_->removeFromParent(true);
  image_ = std::make_shared<platform::Image>(myAtlases::getTexture(key));
  addChild(image_);
}
