/*
 * Units are created through MemoryManager::CreateUnit, killed in a headless world and asked for
 * again, to pin down how the pool of dead units behaves. A dead archer waits in the pool under its
 * item index until a request for the same code and side takes it out for a new life. Further tests
 * cover the army count across lives, codes that make no unit, the side swap of the menu demo, the
 * trimming of a full pool and the disposal of the world. Tests that need a world call buildWorld
 * first, after SetUp has stored the options record.
 */
#include "Units/MemoryManager.h"

#include <gtest/gtest.h>

#include "Engine/UnitHandle.h"
#include "Engine/WARWorld.h"
#include "Engine/WorldTestKinds.h"
#include "Engine/myGameType.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/myLayer.h"
#include "Units/FootSoldierKinds.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"

namespace {

class MemoryManagerTest : public FreshStatics {
 protected:
  void SetUp() override {
    auto record = std::make_shared<MissionRecord>();
    record->set("GameType", myGameType::GAME_SIMPLEAI_IDC5);
    WARWorld::setOptionsMap(record);
  }
  void TearDown() override {
    // The menu demo test builds no world, so there may be nothing to dispose. The teardown test
    // has already disposed its world by then, so a second Dispose must be harmless.
    if (world) world->Dispose();
  }

  void buildWorld() {
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    container->addChild(world);
    stage.addChild(container);
  }

  // A pooled archer of `side` that has died and waits in the pool.
  std::shared_ptr<myUnit> deadArcher(int32_t side) {
    auto unit = MemoryManager::CreateUnit(MemoryManager::cArcher, 10, 10, side);
    world->AddObject(unit);
    unit->setDead(true);
    return unit;
  }

  ScopedKind archers{MemoryManager::cArcher, WARWorld::LAYER1, true};
  ScopedKind castles{MemoryManager::cCastl, WARWorld::LAYER2, false};
  platform::Stage stage{1024, 768};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;
};

TEST_F(MemoryManagerTest, ReusesAPooledObjectOfTheSameSideAsANewLife) {
  buildWorld();
  auto archer = deadArcher(2);
  archer->ID = "first";
  archer->SetCurrentHealth(1);
  int32_t oldIndex = archer->ItemIndex();
  // Taken during the first life, so that it can be checked against the same object after its
  // reuse.
  UnitHandle stale = archer.get();
  ASSERT_EQ(MemoryManager::CacheSize(), 1u);
  ASSERT_TRUE(MemoryManager::IsIndexInCash(oldIndex));
  EXPECT_EQ(MemoryManager::GetUnitFromCash(oldIndex), archer.get());

  // Another side gets a new object; the pooled one waits.
  auto other = MemoryManager::CreateUnit(MemoryManager::cArcher, 0, 0, 3);
  EXPECT_NE(other, archer);
  EXPECT_EQ(MemoryManager::CacheSize(), 1u);

  auto again = MemoryManager::CreateUnit(MemoryManager::cArcher, 300, 200, 2, "second");
  EXPECT_EQ(again, archer);
  EXPECT_EQ(MemoryManager::CacheSize(), 0u);
  EXPECT_FALSE(again->Dead());
  EXPECT_TRUE(again->visible());
  EXPECT_EQ(again->x(), 300);
  EXPECT_EQ(again->y(), 200);
  // Each life gets its own index, so an index kept from the first life no longer names this unit.
  EXPECT_NE(again->ItemIndex(), oldIndex);
  EXPECT_EQ(again->myHealth.CurrentHealth, again->myHealth.MaxHealth);
  // The ID survives from the first life: the "second" passed to CreateUnit is not applied to a
  // reused object.
  EXPECT_EQ(again->ID, "first");
  // The address is unchanged, yet the old handle resolves to null while a handle made now resolves
  // to the unit. A handle is therefore bound to one life and not just to a pointer.
  EXPECT_EQ(stale.get(), nullptr);
  EXPECT_EQ(UnitHandle(again.get()).get(), again.get());
}

TEST_F(MemoryManagerTest, WarUnitsCountTheirArmyUseAtEveryLife) {
  buildWorld();
  // The fixture sets up no warrior kind, so the foot soldiers are registered before one is
  // requested.
  FootSoldierKinds::RegisterKinds();
  auto army = [] { return InformPanel::GetResource(2, InformPanel::PUnits); };
  auto warrior = MemoryManager::CreateUnit(MemoryManager::cWarrior, 10, 10, 2);
  EXPECT_EQ(army(), 1);
  auto archer = MemoryManager::CreateUnit(MemoryManager::cArcher, 10, 10, 2);
  EXPECT_EQ(army(), 2);
  for (const auto& unit : {warrior, archer}) {
    world->AddObject(unit);
    unit->setDead(true);
  }
  EXPECT_EQ(army(), 0);
  // The pooled archer comes back and counts again.
  EXPECT_EQ(MemoryManager::CreateUnit(MemoryManager::cArcher, 0, 0, 2), archer);
  EXPECT_EQ(army(), 1);
}

TEST_F(MemoryManagerTest, UnknownCodeMakesNothing) {
  buildWorld();
  std::size_t arena = world->ArenaSize();
  EXPECT_EQ(MemoryManager::CreateUnit(-1, 0, 0), nullptr);
  // A code can have a name in MemoryManager and still make no unit. Like the -1 above, it must
  // give null and leave the world's arena at its old size.
  EXPECT_EQ(MemoryManager::CreateUnit(MemoryManager::cTileWood, 0, 0), nullptr);
  EXPECT_EQ(world->ArenaSize(), arena);
}

TEST_F(MemoryManagerTest, MenuDemoGivesTheLocalSidesObjectsToSideTwo) {
  // The game type is read at creation: in the menu demo a request for side 1 yields side 2, and
  // after the switch to GAME_NO the same request keeps side 1.
  WARWorld::optionsMap()->set("GameType", myGameType::GAME_MENUAI);
  EXPECT_EQ(MemoryManager::CreateUnit(MemoryManager::cCastl, 0, 0, 1)->IdCommand, 2);
  WARWorld::optionsMap()->set("GameType", myGameType::GAME_NO);
  EXPECT_EQ(MemoryManager::CreateUnit(MemoryManager::cCastl, 0, 0, 1)->IdCommand, 1);
}

TEST_F(MemoryManagerTest, TrimsTheOldestTenAboveSixty) {
  buildWorld();
  struct Case {
    int32_t side;
    std::size_t left;
  };
  // Both cases start with 61 pooled archers, one of side 2 and sixty of side 3. A request for side
  // 2 reuses its archer, leaving 60 with no trimming. A request for side 4 finds no match, so ten
  // are dropped and 51 stay.
  for (const Case& c : {Case{2, 60}, Case{4, 51}}) {
    // The first case leaves 60 archers in the pool; without this reset the second would not start
    // from 61.
    MemoryManager::NewGame();
    std::vector<std::shared_ptr<myUnit>> archers;
    for (int i = 0; i < 61; ++i) {
      // The side 2 archer is made first and dies first, which makes it the oldest entry. Trimming
      // before the search would lose it.
      archers.push_back(MemoryManager::CreateUnit(MemoryManager::cArcher, 10, 10, i ? 3 : 2));
      world->AddObject(archers.back());
    }
    for (auto& archer : archers) archer->setDead(true);
    ASSERT_EQ(MemoryManager::CacheSize(), 61u);
    MemoryManager::CreateUnit(MemoryManager::cArcher, 0, 0, c.side);
    EXPECT_EQ(MemoryManager::CacheSize(), c.left) << c.side;
  }
}

TEST_F(MemoryManagerTest, TeardownPoolsThenEmptiesWithoutTouchingTheRest) {
  buildWorld();
  auto archer = MemoryManager::CreateUnit(MemoryManager::cArcher, 10, 10, 2);
  auto castle = MemoryManager::CreateUnit(MemoryManager::cCastl, 10, 10, 2);
  world->AddObject(archer);
  world->AddObject(castle);
  // Disposing the archer's layer alone sends the archer to the pool, while the castle on the other
  // layer is still in place. The world's own Dispose then empties the pool.
  world->layerOf(WARWorld::LAYER1)->Dispose();
  EXPECT_TRUE(MemoryManager::IsIndexInCash(archer->ItemIndex()));
  world->Dispose();
  EXPECT_EQ(MemoryManager::CacheSize(), 0u);
  EXPECT_FALSE(MemoryManager::IsIndexInCash(archer->ItemIndex()));
  // Both units pass through overlapping teardown steps, yet each must be disposed exactly once.
  EXPECT_EQ(static_cast<TestUnit&>(*castle).disposals, 1);
  EXPECT_EQ(static_cast<TestUnit&>(*archer).disposals, 1);
}

}  // namespace
