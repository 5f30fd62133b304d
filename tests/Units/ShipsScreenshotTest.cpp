// Ships on the sea trial map, drawn by the software renderer: a shipyard lets a new tanker out
// onto the water, the tankers pump oil and bring it home, and the warships of the two shores
// fire at each other.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "Engine/Ground.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/WARWorld.h"
#include "Engine/WarFog/TiledFog.h"
#include "Engine/myGameType.h"
#include "Primitives/Ship.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Oil.h"
#include "Units/ShipyardKind.h"
#include "Units/TankerUnit.h"
#include "Units/Warship.h"
#include "platform/Bitmap.h"
#include "support/GameRun.h"

namespace {

using M = MemoryManager;

// Gives the first living unit with this code in list order. The result is null when there is none,
// and also when that unit is not of the requested class, so callers check it before use.
template <class Kind>
Kind* find(const WARWorld& world, int32_t code) {
  for (myUnit* unit : world.unitList)
    if (unit->toString() == code && !unit->Dead()) return dynamic_cast<Kind*>(unit);
  return nullptr;
}

// Units that are no oil patch fail the cast and are skipped. Starting from infinity lets the first
// patch win at any finite distance; on a tie the earlier one stays. Without a patch the result is
// null.
Oil* nearestOil(const WARWorld& world, const myUnit& from) {
  Oil* nearest = nullptr;
  double best = std::numeric_limits<double>::infinity();
  for (myUnit* unit : world.unitList) {
    auto* patch = dynamic_cast<Oil*>(unit);
    if (patch && from.LengtTo(*patch) < best) {
      best = from.LengtTo(*patch);
      nearest = patch;
    }
  }
  return nearest;
}

// The side of the other shore's shipyard.
int32_t enemySide(const WARWorld& world, int32_t own) {
  for (myUnit* unit : world.unitList)
    if (unit->toString() == M::cNshipyard && unit->IdCommand != own) return unit->IdCommand;
  return own + 1;
}

TEST(ShipsScreenshotTest, AShipyardLaunchesATankerTankersBringOilAndWarshipsFight) {
  GameRun run;
  ASSERT_TRUE(run.reachMenu());
  auto record = std::make_shared<MissionRecord>();
  record->set("Name", "test_sea");
  record->set("GameType", myGameType::GAME_SIMPLEAI_IDC2);
  ASSERT_TRUE(run.startMission(record));
  WARWorld& world = *run.world();
  // The fog layer is hidden so that it does not cover the pixels compared at the end.
  if (world.warFog()) world.warFog()->setVisible(false);

  auto* yard = find<ShipyardKind>(world, M::cShipyard);
  auto* warship = find<Warship>(world, M::cSimpleShip);
  ASSERT_TRUE(yard && warship);
  ASSERT_TRUE(run.runUntil([&] { return yard->m_ready(); }, 60));
  const int32_t side = yard->IdCommand;
  // Taken before the tanker is ordered; the last wait needs the stock to rise above this amount.
  const double oil = InformPanel::GetResource(side, InformPanel::POil);

  yard->PanelMessage(0, M::cTanker, 0);
  // The shipyard holds the new ship as its product from the moment of the order. The pointer is
  // taken now because the shipyard gives the ship up once it is out.
  auto* launched = dynamic_cast<TankerUnit*>(yard->product.get());
  ASSERT_NE(launched, nullptr);
  // While it is being launched the tanker is a child of the shipyard. Its order to go for oil is
  // given only after it has moved to another parent.
  ASSERT_TRUE(run.runUntil([&] { return launched->parent() != yard; }, 200));
  Oil* patch = nearestOil(world, *launched);
  ASSERT_NE(patch, nullptr);
  launched->AddOrderUser(patch, Order::FIRE);
  // The map's two harbours share no water, so the enemy comes into this one.
  const myPoint near = warship->GetCenterPoint();
  // The search starts 150 pixels right of and 200 below the warship, and may find no free water,
  // so the result is checked before it is read.
  const std::optional<myPoint> water = world.ground()->FirstEmptyBox(
      static_cast<int32_t>(near.x + 150), static_cast<int32_t>(near.y + 200), true);
  ASSERT_TRUE(water);
  auto made = M::CreateUnit(M::cNShip, static_cast<int32_t>(water->x),
                            static_cast<int32_t>(water->y), enemySide(world, yard->IdCommand));
  world.AddObject(made);
  auto* enemy = dynamic_cast<Warship*>(made.get());
  ASSERT_NE(enemy, nullptr);
  warship->AddOrderUser(enemy, Order::FIRE, enemy->GetCenterPoint());

  // Health below 100 percent proves that a shot has landed. The tanker goes on working during this
  // wait, and the next one covers the rest of its trip.
  ASSERT_TRUE(run.runUntil([&] { return enemy->HealthPercentage() < 100; }, 1200));
  ASSERT_TRUE(
      run.runUntil([&] { return InformPanel::GetResource(side, InformPanel::POil) > oil; }, 3000));

  // The view is moved to the warship before the shot, so that the points computed from it fall
  // inside the frame.
  world.SetFocusOnThisUnit(warship, 0);
  run.shot("ships");
  ASSERT_NE(run.runtime().lastFrame(), nullptr);
  const platform::Bitmap& frame = *run.runtime().lastFrame();
  // The warship's hull covers the water where it is drawn.
  const platform::Point hull = world.MapToStage(warship->GetCenterPoint());
  // The comparison point lies 200 map pixels below the hull's centre. The check asks only that the
  // two colours differ, not which colours they are.
  const platform::Point sea =
      world.MapToStage(myPoint(warship->GetCenterPoint().x, warship->GetCenterPoint().y + 200));
  EXPECT_NE(frame.pixelAt(static_cast<int>(hull.x), static_cast<int>(hull.y)),
            frame.pixelAt(static_cast<int>(sea.x), static_cast<int>(sea.y)));
}

}  // namespace
