/*
 * Checks that units, pooled objects, index numbers and saves stay with the world they belong to
 * when two worlds live in one process. The fixture builds the second world last, so the current
 * world is never the one that the first world's units belong to. Code that reached for the current
 * world instead of a unit's own would therefore put things in the wrong list and fail here. The
 * later tests replace the second world to load a save into it, with the first one still running
 * beside it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Units/BuildingWorld.h"
#include "Units/MemoryManager.h"
#include "framework/MissionXML.h"
#include "platform/DeferredQueue.h"
#include "platform/Log.h"
#include "platform/ScrollContainer.h"
#include "support/WalledField.h"

namespace {

// Two worlds in one process: the fixture's, made first, and a second one made after it, which
// is therefore the current world.
class UnitWorldTest : public BuildingWorld {
 protected:
  void SetUp() override {
    BuildingWorld::SetUp();
    // Made after the base fixture's world, which is what makes it the current one; the assertion
    // at the end of SetUp guards that order.
    second = std::make_shared<WARWorld>(0, 0, secondContainer, false, juggler);
    secondContainer->addChild(second);
    stage.addChild(secondContainer);
    LoadWalledField(*second, kCells, "buildings");
    ASSERT_EQ(WARWorld::getInstance(), second.get());
  }
  void TearDown() override {
    // The second world goes before the base fixture takes down the first. The pointer is still
    // empty if setting up stopped early.
    if (second) second->Dispose();
    BuildingWorld::TearDown();
  }

  // Every listed object of `owner` names it as its world.
  static void expectOwnObjects(const WARWorld& owner) {
    for (const myUnit* unit : owner.unitList)
      EXPECT_EQ(unit->world(), &owner) << unit->typeName() << " " << unit->ItemIndex();
  }

  std::shared_ptr<platform::ScrollContainer> secondContainer =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  std::shared_ptr<WARWorld> second;
};

TEST_F(UnitWorldTest, WhatAUnitMakesLandsInItsOwnWorldNotInTheCurrentOne) {
  Building& barracks = ready(M::cBarrack, 600, 600);
  EXPECT_EQ(barracks.world(), world.get());
  myUnit& warrior = soldier(M::cWarrior, 300, 300, 2);
  EXPECT_EQ(warrior.world(), world.get());
  // Counted after the barracks and the warrior have added whatever comes with them, so the signal
  // alone must account for the one more.
  const std::size_t made = world->unitList.size();
  // A signal placed by the warrior, as a tap on an enemy places one.
  warrior.AddObjectToScene(M::CreateUnit(warrior.world(), M::cCommandSignalRed, 0, 0), 0, 0);
  EXPECT_EQ(world->unitList.size(), made + 1);
  EXPECT_TRUE(second->unitList.empty()) << "the flag, the dust and the signal stay in the first";
  expectOwnObjects(*world);
  // Only now does the second world get a unit, after it has been seen empty.
  auto own = M::CreateUnit(second.get(), M::cWarrior, 300, 300, 1);
  second->AddObject(own);
  EXPECT_EQ(own->world(), second.get());
  expectOwnObjects(*second);
}

TEST_F(UnitWorldTest, APooledUnitHandedOutInTheSecondWorldNamesTheSecond) {
  myUnit& warrior = soldier(M::cWarrior, 300, 300, 1);
  auto signal = M::CreateUnit(world.get(), M::cCommandSignalGreen, 100, 100);
  // The rest of the test needs a kind that goes back to the pool when it dies, so this is asserted
  // first.
  ASSERT_TRUE(signal && signal->ObjectCache);
  world->AddObject(signal);
  // Death puts the signal into the pool, and the next request for the same kind takes it out
  // again.
  signal->setDead(true);
  ASSERT_EQ(M::CacheSize(), 1u);
  auto again = M::CreateUnit(second.get(), M::cCommandSignalGreen, 200, 200);
  ASSERT_EQ(again, signal) << "the pool hands the same object out";
  // The object changes worlds as it is handed out, before AddObject is called for the second
  // world.
  EXPECT_EQ(again->world(), second.get());
  second->AddObject(again);
  EXPECT_FALSE(KindWorld::listed(*again)) << "the first world's lists let it go";
  EXPECT_EQ(second->unitList.back(), again.get());
  // The first world's teardown forgets only the objects that are still its own.
  world->Dispose();
  EXPECT_EQ(again->world(), second.get());
  // The warrior was still the first world's own, so the teardown clears its world, while the
  // reused signal keeps the second.
  EXPECT_EQ(warrior.world(), nullptr);
}

TEST_F(UnitWorldTest, EachWorldKeepsNewNumbersOffItsOwnTrees) {
  // The first world now counts the 40 numbers from TreeIndexFirst on as its trees'. The counter is
  // shared by both worlds, but each compares it with its own trees.
  world->rudaListIndex = myUnit::TreeIndexFirst + 40;
  myUnit::ItemIndexCounter = myUnit::TreeIndexFirst;
  auto inSecond = M::CreateUnit(second.get(), M::cWarrior, 300, 300, 1);
  EXPECT_EQ(inSecond->ItemIndex(), myUnit::TreeIndexFirst) << "the second world has no trees";
  // Set back because the unit above used up a number; both worlds must be asked from the same
  // starting point.
  myUnit::ItemIndexCounter = myUnit::TreeIndexFirst;
  auto inFirst = M::CreateUnit(world.get(), M::cWarrior, 300, 300, 1);
  EXPECT_EQ(inFirst->ItemIndex(), myUnit::TreeIndexFirst + 40);
  // The counter moved past the trees as well: the unit took TreeIndexFirst + 40, so the next
  // number is one higher.
  EXPECT_EQ(myUnit::ItemIndexCounter, myUnit::TreeIndexFirst + 41);
}

TEST_F(UnitWorldTest, ARestoreAppliesItsSaveToTheNewWorldOnly) {
  soldier(M::cWarrior, 300, 300, 1);
  const std::string saved = world->SaveText();
  // Added after the save was taken, so the running world has two warriors and the save one.
  // Finding one in the restored world shows that it came from the save.
  soldier(M::cWarrior, 500, 500, 1);
  const std::size_t running = world->unitList.size();
  second->Dispose();
  WARWorld::setOptionsMap(MissionXML::ForRestore("buildings", myGameType::GAME_TANK, false));
  second = std::make_shared<WARWorld>(0, 0, secondContainer, false, juggler);
  // Has to be set before the map is loaded, because the load applies the waiting save and clears
  // it. No callback is given here.
  second->setPendingSave({saved, nullptr});
  secondContainer->addChild(second);
  LoadWalledField(*second, kCells, "buildings");
  EXPECT_FALSE(second->hasPendingSave());
  EXPECT_EQ(second->GetUnitsType(M::cWarrior, true).size(), 1u);
  EXPECT_EQ(world->unitList.size(), running) << "the running world took nothing";
  EXPECT_FALSE(world->hasPendingSave());
  expectOwnObjects(*world);
  expectOwnObjects(*second);
}

TEST_F(UnitWorldTest, ASaveThatCannotBeAppliedTellsItsGameOnceAndLeavesNothingWaiting) {
  second->Dispose();
  WARWorld::setOptionsMap(MissionXML::ForRestore("buildings", myGameType::GAME_TANK, false));
  second = std::make_shared<WARWorld>(0, 0, secondContainer, false, juggler);
  std::vector<std::string> told;
  // The callback holds a reference to `told`, which must outlive both runs of the queue below.
  second->setPendingSave({"<notasave/>", [&](const std::string& why) { told.push_back(why); }});
  secondContainer->addChild(second);
  platform::Log::startCapture();
  LoadWalledField(*second, kCells, "buildings");
  platform::Log::stopCapture();
  EXPECT_FALSE(second->hasPendingSave());
  EXPECT_TRUE(told.empty()) << "told after the step, never inside the map load";
  // The failure message was only queued during the load and is delivered here.
  platform::DeferredQueue::run();
  EXPECT_EQ(told, std::vector<std::string>{"The saved game could not be loaded."});
  // Reporting the failure again must add nothing, as the callback has already been used.
  second->RestoreNotLoaded();
  platform::DeferredQueue::run();
  EXPECT_EQ(told.size(), 1u);
}

}  // namespace
