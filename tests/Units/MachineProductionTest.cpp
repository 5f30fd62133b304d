/*
 * Follows a war machine from the order in its barracks' panel to the end of its walk to the rally
 * point. The test is run once per pair of barracks and machine, and it advances the world tick by
 * tick, watching the product's parent and its MOVE order to tell the stages apart.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "Engine/myLayer.h"
#include "Primitives/ProductionBuildings.h"
#include "Units/AirshipKind.h"
#include "Units/MachineWorld.h"
#include "Units/SiegeEngine.h"

namespace {

// The barracks of a faction and one of the machines it lets out.
class MachineProductionTest : public MachineWorld,
                              public ::testing::WithParamInterface<std::pair<int32_t, int32_t>> {};

TEST_P(MachineProductionTest, TheBarracksLetsTheMachineOutAndItGoesToTheRallyPoint) {
  const auto [barracksCode, machineCode] = GetParam();
  auto made = MemoryManager::CreateUnit(barracksCode, 400, 400, 1);
  world->AddObject(made);
  // The reference form of the cast throws if the code does not make a production building, so the
  // test stops here.
  auto& barracks = dynamic_cast<ProductionBuildings&>(*made);
  barracks.OnBuild();
  tick();
  barracks.PanelMessage(0, machineCode, 1);
  // The pointer is taken while the barracks still holds the product; the later checks follow the
  // same object after it has left.
  myUnit* product = barracks.product.get();
  ASSERT_NE(product, nullptr);
  ASSERT_EQ(product->toString(), machineCode);
  tick();
  ASSERT_EQ(product->parent(), &barracks);
  // Waits at most 300 ticks for the machine to leave; the assertion after the loop tells a release
  // from a timeout.
  for (int i = 0; i < 300 && product->parent() == &barracks; ++i) tick();
  ASSERT_EQ(product->parent(),
            static_cast<platform::DisplayObjectContainer*>(world->layerOf(WARWorld::LAYER1)));
  EXPECT_TRUE(listed(*product));
  EXPECT_TRUE(product->OrderExist(Order::MOVE));
  const myPoint out = product->GetCenterPoint();
  for (int i = 0; i < 300 && product->OrderExist(Order::MOVE); ++i) tick();
  EXPECT_FALSE(product->OrderExist(Order::MOVE));
  // The order ending is not enough: a MOVE that is dropped on the spot would pass the check above
  // but fail this one.
  EXPECT_GT(myPoint::Length2P(out, product->GetCenterPoint()), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MachineProductionTest,
    ::testing::Values(std::pair{MemoryManager::cBarrack, MemoryManager::cBallista},
                      std::pair{MemoryManager::cNbarracks, MemoryManager::cCatapult},
                      std::pair{MemoryManager::cBarrack, MemoryManager::cAirship},
                      std::pair{MemoryManager::cNbarracks, MemoryManager::cNAirship}));

}  // namespace
