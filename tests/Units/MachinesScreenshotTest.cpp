// The siege engines and airships of both factions in a running game, drawn by the software
// renderer: the machines fight the enemy's soldiers while an airship flies with its shadow
// below it and another lands to let its soldiers out.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/WARWorld.h"
#include "Engine/WarFog/TiledFog.h"
#include "Engine/myGameType.h"
#include "Primitives/Shadow.h"
#include "Primitives/Soldier.h"
#include "Units/AirshipKind.h"
#include "Units/MemoryManager.h"
#include "Units/SiegeEngine.h"
#include "platform/Bitmap.h"
#include "support/GameRun.h"
#include "support/LegendMeadow.h"

namespace {

using M = MemoryManager;

constexpr int kColumns = 30;
constexpr int kRows = 20;

// Ties the letters of the map text to the pictures that stand for objects. A letter used in the
// map below needs an entry here.
constexpr LegendEntry kLegend[] = {{'B', "units/bal.png"},        {'A', "units/airship.png"},
                                   {'w', "units/warrior.png"},    {'s', "units1/nskeleton.png"},
                                   {'C', "units1/ncatapult.png"}, {'N', "units1/arsh.png"},
                                   {'c', "units/castl.png"}};

std::string field(const std::vector<std::pair<int, std::string>>& objects) {
  return LegendMeadow(kLegend, kColumns, kRows, objects);
}

// Returns the first match in the world's list. Null means either that no unit has this code and
// side, or that the first one that does is not a Kind; the search does not go on past it.
template <class Kind>
Kind* find(const WARWorld& world, int32_t code, int32_t side) {
  for (myUnit* unit : world.unitList)
    if (unit->toString() == code && unit->IdCommand == side) return dynamic_cast<Kind*>(unit);
  return nullptr;
}

TEST(MachinesScreenshotTest, SiegeEnginesFightWhileAirshipsFlyAndLand) {
  GameRun run;
  run.app().addMap("machines", field({{3, "..c"},
                                      {5, "...B.......s"},
                                      {7, "...A..ww"},
                                      {9, "...B........s"},
                                      {11, ".........C"},
                                      {12, "..N"}}));
  ASSERT_TRUE(run.reachMenu());
  auto record = std::make_shared<MissionRecord>();
  record->set("Name", "machines");
  record->set("GameType", myGameType::GAME_SIMPLEAI_IDC2);
  ASSERT_TRUE(run.startMission(record));
  WARWorld& world = *run.world();
  // Some worlds have no fog, hence the null check. Hidden fog cannot cover the pixels compared at
  // the end.
  if (world.warFog()) world.warFog()->setVisible(false);
  world.scrollToPosition(0, 0);

  auto* ballista = find<SiegeEngine>(world, M::cBallista, 1);
  auto* airship = find<AirshipKind>(world, M::cAirship, 1);
  auto* skeleton = find<Soldier>(world, M::cSkeleton, 2);
  // The orders below go through these pointers, so a unit missing from the map has to stop the
  // test here.
  ASSERT_TRUE(ballista && airship && skeleton);
  for (myUnit* unit : world.unitList) {
    if (unit->toString() == M::cWarrior) unit->AddOrderUser(airship, Order::BUNKER);
  }
  // Both warriors must be aboard before the airship is sent away, as the unloading check further
  // down counts from two to one.
  ASSERT_TRUE(run.runUntil([&] { return airship->Passengers().size() == 2; }, 300));
  airship->AddOrderUser(nullptr, Order::MOVE, myPoint(500, 300));
  ballista->AddOrderUser(skeleton, Order::FIRE, skeleton->GetCenterPoint());
  // Any loss of health proves a hit; the skeleton need not die. The lambda reads it through a raw
  // pointer, and the wait ends at the first damage.
  ASSERT_TRUE(run.runUntil([&] { return skeleton->HealthPercentage() < 100; }, 600));
  ASSERT_TRUE(run.runUntil([&] { return !airship->OrderExist(Order::MOVE); }, 600));
  ASSERT_TRUE(airship->shadowObject());
  EXPECT_TRUE(airship->shadowObject()->visible());
  // The double click starts the unloading. Waiting for one remaining passenger puts the picture in
  // the middle of it, with one soldier out and one still aboard.
  airship->eMOUSE_DOUBLECLICK();
  ASSERT_TRUE(run.runUntil([&] { return airship->Passengers().size() == 1; }, 120));
  run.shot("machines");
  ASSERT_NE(run.runtime().lastFrame(), nullptr);
  const platform::Bitmap& frame = *run.runtime().lastFrame();
  // The airship's body and its shadow each cover the grass where they are drawn.
  const platform::Point body = world.MapToStage(airship->GetCenterPoint());
  // The shadow lies straight below the body, so its map point is the body's centre with the
  // altitude added to y. At altitude 0 both points would be the same.
  const platform::Point ground = world.MapToStage(
      myPoint(airship->GetCenterPoint().x, airship->GetCenterPoint().y + airship->altitude));
  const platform::Point grass = world.MapToStage(myPoint(900, 40));
  for (const platform::Point& at : {body, ground}) {
    // Stage points are fractional and pixelAt takes whole pixels, so the casts cut off the
    // fraction. Any difference in colour from the grass sample is enough.
    EXPECT_NE(frame.pixelAt(static_cast<int>(at.x), static_cast<int>(at.y)),
              frame.pixelAt(static_cast<int>(grass.x), static_cast<int>(grass.y)));
  }
}

}  // namespace
