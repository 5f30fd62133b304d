/*
 * Builds a bar out of separate cell pictures. The base class works out the step and calls `draw`
 * when it has changed; `draw` then lays out the whole row again from the atlas set fixed at
 * construction.
 */
#include "Engine/myLife.h"

#include <array>
#include <memory>

#include "Engine/WARWorld.h"
#include "Engine/myCircle.h"
#include "Engine/myUnit.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Image.h"

namespace {

using T = myTranslator;

struct CellKeys {
  const char* background;
  const char* white;
  const char* green;
  const char* red;
  const char* blue;
};

constexpr std::array<CellKeys, 3> kCells = {{
    {T::otheratlas0lifeind00, T::otheratlas0lifeind01, T::otheratlas0lifeind03,
     T::otheratlas0lifeind04, T::otheratlas0lifeind05},
    {T::otheratlas1lifeind00, T::otheratlas1lifeind01, T::otheratlas1lifeind03,
     T::otheratlas1lifeind04, T::otheratlas1lifeind05},
    {T::otheratlas2lifeind00, T::otheratlas2lifeind01, T::otheratlas2lifeind03,
     T::otheratlas2lifeind04, T::otheratlas2lifeind05},
}};

}  // namespace

myLife::myLife(const myUnit& object, int32_t count, int32_t type, double scaleX, int32_t scaleY)
    // Unlike the other decorations, the cell bar takes the first set for markers too.
    : myLifeBar(object,
                object.GetLayer() == WARWorld::LAYER0 ? 0 : myCircle::ArtSet(object.GetLayer()),
                count, type, scaleX, scaleY, false) {}

void myLife::draw(int32_t filled) {
  // The old row goes first; otherwise each redraw would stack new cells over the old ones.
  removeChildren(0, -1, true);
  const CellKeys& keys = kCells[set_];
  const bool passengers = type_ == TypePassengers;
  for (int32_t c = 0; c < count_; ++c) {
    auto background = std::make_shared<platform::Image>(myAtlases::getTexture(keys.background));
    // Cells stand edge to edge at the unscaled texture width: with a background 6 pixels wide, the
    // third cell starts at x = 12.
    const double x = c * background->texture().width();
    background->setX(x);
    addChild(background);
    // With 3 of 10 filled, a passenger bar shows cells 0 to 2 blue and 3 to 9 white. A negative
    // step fills none.
    const char* fill =
        c < filled ? (passengers ? keys.blue : keys.green) : (passengers ? keys.white : keys.red);
    auto picture = std::make_shared<platform::Image>(myAtlases::getTexture(fill));
    picture->setX(x);
    addChild(picture);
  }
}
