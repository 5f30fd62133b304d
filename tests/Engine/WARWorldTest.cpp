/*
 * Drives a WARWorld through its life on a stage: construction, layers, ticks, zoom and scroll,
 * focus, object lists and teardown. A typical test calls build(), adds units with place(), runs
 * UpdateGame() and reads from walked() which units ticked and in what order. The mission record is
 * static and outlives a world, so SetUp() installs a default one and tests that need another game
 * type replace it before build(). Much of the checked state is static as well, such as the current
 * instance and the visible rectangle, so the tests also check what Dispose() puts back.
 */
#include "Engine/WARWorld.h"

#include <gtest/gtest.h>

#include "Engine/Global.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/WarFog/TiledFog.h"
#include "Engine/WorldTestKinds.h"
#include "Engine/myGameType.h"
#include "Engine/myLayer.h"
#include "Menu/myOptions.h"
#include "Units/MemoryManager.h"
#include "platform/Juggler.h"
#include "platform/Stage.h"
#include "support/FreshStatics.h"

namespace {

std::shared_ptr<MissionRecord> missionRecord(int32_t gameType) {
  auto record = std::make_shared<MissionRecord>();
  record->set("Name", "hummission2");
  record->set("GameType", gameType);
  return record;
}

class WARWorldTest : public FreshStatics {
 protected:
  void SetUp() override {
    Global::Scale = 1;
    WARWorld::setOptionsMap(missionRecord(myGameType::GAME_SIMPLEAI_IDC5));
  }
  // Several tests dispose of the world themselves, so Dispose() must bear a second call on the
  // same object. Only the world currently held in the fixture is reached here.
  void TearDown() override {
    if (world) world->Dispose();
    world.reset();
  }

  // The layers exist only once the world is on the stage, so place() can be used only after this.
  WARWorld& build() {
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    container->addChild(world);
    stage.addChild(container);
    return *world;
  }

  // The log pointer is set before the unit joins the world, so its first tick is already recorded.
  // The defaults give a unit of kind 7 on side 2; tests about focus, trees or kinds pass their own
  // values.
  std::shared_ptr<TestUnit> place(const std::string& name, int32_t layer, double x, double y,
                                  int32_t code = 7, int32_t side = 2) {
    auto unit = makeTestUnit(name, code, layer, x, y, side);
    unit->log = &log;
    world->AddObject(unit);
    return unit;
  }

  // Empties the log as it reads, so a call reports only the ticks since the previous call. A space
  // follows each name, the last one included.
  std::string walked() {
    std::string names;
    for (const auto& name : log) names += name + " ";
    log.clear();
    return names;
  }

  // The 1024 x 768 view gives the half sizes 512 and 384 that the centring sums below rely on.
  platform::Stage stage{1024, 768};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1024, 768);
  platform::Juggler juggler;
  std::shared_ptr<WARWorld> world;
  std::vector<std::string> log;
};

TEST_F(WARWorldTest, BuildsItsLayersInDrawingOrderOnceOnStage) {
  world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
  EXPECT_EQ(WARWorld::getInstance(), world.get());
  // The world stands at (1, 1) although it was constructed with 0, 0.
  EXPECT_EQ(world->x(), 1);
  EXPECT_EQ(world->y(), 1);
  EXPECT_EQ(world->layerOf(WARWorld::LAYER1), nullptr);

  container->addChild(world);
  stage.addChild(container);
  auto childNames = [&] {
    std::string names;
    for (int i = 0; i < world->numChildren(); ++i) names += world->getChildAt(i)->name() + " ";
    return names;
  };
  // Child order is drawing order and differs from the order of the layer codes: LAYER1 is drawn
  // over LAYER2 and LAYER3, and LAYER0 on top.
  EXPECT_EQ(childNames(), "Ground LAYER2 LAYER3 LAYER1 LAYER4 LAYER0 ");
  EXPECT_FALSE(world->layerOf(WARWorld::LAYER4)->needSort);
  EXPECT_TRUE(world->layerOf(WARWorld::LAYER0)->needSort);

  world->OnAfterMapLoaded(1);
  ASSERT_NE(world->warFog(), nullptr);
  world->warFog()->setName("fog");
  // The fog goes in just below LAYER0, so it covers the effects in LAYER4 while LAYER0 stays
  // visible above it.
  EXPECT_EQ(childNames(), "Ground LAYER2 LAYER3 LAYER1 LAYER4 fog LAYER0 ");
}

TEST_F(WARWorldTest, TickRunsLayersInCodeOrderAndChildrenInChildOrder) {
  build();
  place("effect", WARWorld::LAYER4, 0, 0);
  place("tall", WARWorld::LAYER3, 0, 0);
  place("ship", WARWorld::LAYER2, 0, 0);
  place("soldierLow", WARWorld::LAYER1, 0, 300);
  place("soldierHigh", WARWorld::LAYER1, 0, 100);
  place("marker", WARWorld::LAYER0, 0, 0);
  place("odd", 32, 0, 0);  // an unknown layer code lands in the effect layer

  world->UpdateGame();
  EXPECT_EQ(world->EventTime, 1);
  // Layers run from LAYER0 to LAYER4, whatever the order of placing. Within LAYER1 the unit at y
  // 100 precedes the one at y 300 although it was added later, because that layer is sorted;
  // LAYER4 is not, so "effect" and "odd" keep their order of arrival.
  EXPECT_EQ(walked(), "marker soldierHigh soldierLow ship tall effect odd ");
}

TEST_F(WARWorldTest, ObjectsCreatedDuringATickRunByTheirLayersPlaceInTheWalk) {
  build();
  auto soldier = place("soldier", WARWorld::LAYER1, 0, 0);
  soldier->onTick = [&](TestUnit& self) {
    // The counter has already advanced when units tick, so the first tick reads 1. Without this
    // guard the second tick would create another arrow and marker.
    if (world->EventTime != 1) return;
    place("arrow", WARWorld::LAYER4, 0, 0);   // a later layer: runs in this tick
    place("marker", WARWorld::LAYER0, 0, 0);  // an earlier layer: from the next tick
  };
  world->UpdateGame();
  EXPECT_EQ(walked(), "soldier arrow ");
  world->UpdateGame();
  EXPECT_EQ(walked(), "marker soldier arrow ");
}

TEST_F(WARWorldTest, DisposeInsideAWalkEndsTheTick) {
  build();
  auto soldier = place("soldier", WARWorld::LAYER1, 0, 0);
  place("ship", WARWorld::LAYER2, 0, 0);
  // The ship's layer comes after the soldier's, so the ship would tick next if the walk went on
  // after Dispose().
  soldier->onTick = [&](TestUnit&) { world->Dispose(); };
  world->UpdateGame();
  EXPECT_EQ(walked(), "soldier ");
  EXPECT_EQ(WARWorld::getInstance(), nullptr);
  world->UpdateGame();
  EXPECT_EQ(walked(), "");
}

TEST_F(WARWorldTest, ZoomStepsAndStopsAtTheLimitsAsTheSumsFall) {
  build();
  for (int i = 0; i < 24; ++i) world->Zoom(1);
  // Exact comparison is intended: the scale is a running sum of 0.1 steps, and computing it in
  // another way would change the last digits. A 25th step would reach about 3.5 and is refused.
  EXPECT_EQ(world->scaleX(), 3.400000000000002);
  world->Zoom(1);
  EXPECT_EQ(world->scaleX(), 3.400000000000002);
  EXPECT_EQ(world->scaleY(), world->scaleX());

  world->setScale(1);
  for (int i = 0; i < 8; ++i) world->Zoom(-1);
  EXPECT_EQ(world->scaleX(), 0.20000000000000015);
  world->Zoom(0);
  EXPECT_EQ(world->scaleX(), 0.20000000000000015);

  world->setScale(2.5);
  for (int i = 0; i < 30; ++i) world->Zoom(-1);
  // Rounding decides where the descent ends. Eight steps from 1 land a hair above 0.2 and are
  // accepted, but 22 steps from 2.5 land just under 0.3, and the next would fall a hair below 0.2,
  // so it is refused.
  EXPECT_EQ(world->scaleX(), 0.29999999999999893);
}

TEST_F(WARWorldTest, ZoomKeepsTheScreenCentre) {
  build();
  world->scrollToPosition(300, 200);
  myPoint before = world->GetCenterPoint();
  // At scale 1 the centre is the scroll offset plus half the view: 300 + 512 and 200 + 384.
  EXPECT_EQ(before, myPoint(812, 584));
  world->Zoom(1);
  EXPECT_NEAR(world->GetCenterPoint().x, 812, 1e-9);
  EXPECT_NEAR(world->GetCenterPoint().y, 584, 1e-9);
  // The same map point now lies at 812 * 1.1 = 893.2 scaled pixels, so the view starts 512 before
  // it, at 381.2.
  EXPECT_NEAR(world->horizontalScrollPosition(), 812 * 1.1 - 512, 1e-9);
  // At a limit the view is only re-centred.
  world->setScale(3.45);
  world->scrollToPosition(0, 0);
  world->Zoom(1);
  EXPECT_EQ(world->scaleX(), 3.45);
  EXPECT_NEAR(world->horizontalScrollPosition(), 0, 1e-9);
}

TEST_F(WARWorldTest, UpdateScrollSetsTheVisibleRectangleInMapPixels) {
  build();
  world->setScale(2);
  // Read after setScale(), so that only the scroll below is counted.
  int32_t version = myUnit::scrollVersion;
  world->scrollToPosition(101, 51);
  // Scroll offsets are divided by the scale and the fraction dropped: 101 / 2 gives 50, (101 +
  // 1024) / 2 gives 562, 51 / 2 gives 25 and (51 + 768) / 2 gives 409.
  EXPECT_EQ(myUnit::m_Left, 50);
  EXPECT_EQ(myUnit::m_Rigt, 562);
  EXPECT_EQ(myUnit::m_Top, 25);
  EXPECT_EQ(myUnit::m_Bottom, 409);
  // One call that moves both axes raises the version by two.
  EXPECT_EQ(myUnit::scrollVersion, version + 2);
}

TEST_F(WARWorldTest, FocusPrefersCastleThenBarracksThenAnyObjectAndAnimates) {
  build();
  auto soldier = place("soldier", WARWorld::LAYER1, 990, 990, 7, 1);
  auto barracks = place("barracks", WARWorld::LAYER2, 595, 395, MemoryManager::cBarrack, 1);
  place("enemyCastle", WARWorld::LAYER2, 195, 195, MemoryManager::cCastl, 2);

  world->SetFocusOnUnit(1);
  // The focus is the barracks' centre, 5 pixels in from its corner at (595, 395). The soldier was
  // added first but ranks lower, and the castle belongs to side 2.
  EXPECT_EQ(world->focusPoint, myPoint(600, 400));
  // SetFocusOnUnit() only starts the glide; the view moves when the juggler advances, and it has
  // arrived after 1.1 seconds in total.
  EXPECT_EQ(world->horizontalScrollPosition(), 0);
  juggler.advanceTime(0.5);
  EXPECT_GT(world->horizontalScrollPosition(), 0);
  juggler.advanceTime(0.6);
  EXPECT_EQ(world->horizontalScrollPosition(), 600 - 512);
  EXPECT_EQ(world->verticalScrollPosition(), 400 - 384);
  EXPECT_EQ(myUnit::m_Left, 88);

  // A building hidden from the radar no longer counts, so the choice falls to the soldier, centred
  // at (995, 995).
  barracks->VisibleForRadar = false;
  world->SetFocusOnUnit(1);
  EXPECT_EQ(world->focusPoint, myPoint(995, 995));
  world->focusPoint = {};
  // Side 4 owns nothing, so the cleared focus point stays as it is.
  world->SetFocusOnUnit(4);
  EXPECT_EQ(world->focusPoint, myPoint());
}

TEST_F(WARWorldTest, MissionRecordAndSideColours) {
  auto record = missionRecord(myGameType::GAME_NO);
  record->set("UserTech", 2);
  WARWorld::setOptionsMap(record);
  EXPECT_EQ(DownPanel::userTech, 2);
  WARWorld::setOptionsMap(missionRecord(myGameType::GAME_MULTIPLEER));
  // This record has no "UserTech", and the value from the previous record is kept.
  EXPECT_EQ(DownPanel::userTech, 2);
  EXPECT_EQ(WARWorld::GameType(), 9);
  // Without a "guid" the identifier is "grp." followed by the record's name; once a "guid" is set,
  // it is used instead.
  EXPECT_EQ(WARWorld::MapNameGID(), "grp.hummission2");
  WARWorld::optionsMap()->set("guid", "CgkI");
  EXPECT_EQ(WARWorld::MapNameGID(), "CgkI");
  DownPanel::userTech = 3;

  struct Case {
    int color1, color2;
    // Expected colours for sides 1 to 5, then for side 7, which the loop below puts in place of 6.
    // Between the two cases only sides 1 and 2 differ: side 1 follows colorID1, and side 2 goes
    // from 4 to 3.
    std::array<int32_t, 6> sides;
  };
  for (const Case& c : {Case{1, 2, {1, 4, 3, 4, 2, 7}}, Case{2, 2, {2, 3, 3, 4, 2, 7}}}) {
    myOptions::colorID1 = c.color1;
    myOptions::colorID2 = c.color2;
    for (int32_t side = 1; side <= 6; ++side)
      EXPECT_EQ(WARWorld::GetColorForCommandId(side == 6 ? 7 : side), c.sides[side - 1]) << side;
  }
}

TEST_F(WARWorldTest, NetworkGameTypePlaysOnlineWhateverTheArgument) {
  WARWorld::setOptionsMap(missionRecord(myGameType::GAME_MULTIPLEER));
  // build() passes false for online play, so the true values below come from the game type in the
  // record.
  build();
  EXPECT_TRUE(world->PlayOnline);
  EXPECT_TRUE(myUnit::PlayOnline);
  world->Dispose();
  EXPECT_FALSE(myUnit::PlayOnline);
}

TEST_F(WARWorldTest, NoFogWhileWatchingReplayingOrInTheDemo) {
  for (int32_t type : {myGameType::GAME_MULTIPLEERVIEW, myGameType::GAME_REPLAY}) {
    WARWorld::setOptionsMap(missionRecord(type));
    build();
    world->OnAfterMapLoaded(1);
    EXPECT_EQ(world->warFog(), nullptr) << type;
    // The next pass replaces the fixture's world, and TearDown() would then reach only the last
    // one.
    world->Dispose();
  }
}

// A mission from its record to its teardown: start resources, units walking, the pool and
// the statics back at their start values afterwards.
TEST_F(WARWorldTest, MissionFromRecordToTeardown) {
  ScopedKind soldierKind(MemoryManager::cWarrior, WARWorld::LAYER1, false);
  ScopedKind workerKind(MemoryManager::cPeasant, WARWorld::LAYER1, true);
  WARWorld::optionsMap()->set("gold", 500);
  WARWorld::optionsMap()->set("wood", 300);
  // The world takes this scale over by the end of OnAfterMapLoaded(), as checked below.
  Global::Scale = 1.5;
  build();

  auto soldier = MemoryManager::CreateUnit(MemoryManager::cWarrior, 100, 100, 1);
  auto worker = MemoryManager::CreateUnit(MemoryManager::cPeasant, 200, 100, 1);
  ASSERT_TRUE(soldier && worker);
  world->AddObject(soldier);
  world->AddObject(worker);
  world->OnAfterMapLoaded(1);
  EXPECT_EQ(world->scaleX(), 1.5);
  EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PGold), 500);
  EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PWood), 300);

  soldier->AddOrder(nullptr, Order::MOVE, myPoint(205, 105));
  worker->AddOrder(nullptr, Order::MOVE, myPoint(105, 305));
  for (int i = 0; i < 200; ++i) world->UpdateGame();
  EXPECT_NEAR(soldier->GetCenterPoint().x, 205, 2);
  EXPECT_NEAR(soldier->GetCenterPoint().y, 105, 2);
  EXPECT_NEAR(worker->GetCenterPoint().y, 305, 2);
  // Arriving removes the order, so a soldier still on its way would fail here even if it were
  // within the tolerance.
  EXPECT_FALSE(soldier->OrderExist(Order::MOVE));
  EXPECT_EQ(world->EventTime, 200);

  world->Dispose();
  EXPECT_EQ(WARWorld::getInstance(), nullptr);
  EXPECT_EQ(MemoryManager::CacheSize(), 0u);
  // The test still holds the soldier, so this shows that Dispose() detaches units rather than
  // relying on their destruction.
  EXPECT_EQ(soldier->parent(), nullptr);
  EXPECT_TRUE(world->unitList.empty());
  EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PGold), 0);
  EXPECT_EQ(myUnit::ItemIndexCounter, 1);

  // A second world in the same process starts from scratch.
  world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
  // The container is still on the stage and still holds the disposed world. That one is taken out
  // first, and adding the new one then builds its layers at once.
  container->removeChildren();
  container->addChild(world);
  EXPECT_EQ(world->rudaListIndex, 100000);
  EXPECT_EQ(world->layerOf(WARWorld::LAYER1)->numChildren(), 0);
}

TEST_F(WARWorldTest, TreesAreNumberedFromTheirOwnRange) {
  build();
  auto tree1 = place("tree1", WARWorld::LAYER1, 0, 0, MemoryManager::cTiberium, 10);
  auto tree2 = place("tree2", WARWorld::LAYER1, 40, 0, MemoryManager::cTiberium, 10);
  auto soldier = place("soldier", WARWorld::LAYER1, 80, 0);
  EXPECT_EQ(tree1->ItemIndex(), 100000);
  EXPECT_EQ(tree2->ItemIndex(), 100001);
  EXPECT_EQ(world->rudaList.size(), 2u);
  // Trees go to rudaList and are numbered from 100000; the soldier alone enters unitList.
  EXPECT_EQ(world->unitList, std::vector<myUnit*>{soldier.get()});
  world->RemoveObject(tree1.get());
  // Removing the same object again must change nothing, in particular not take tree2 out.
  world->RemoveObject(tree1.get());
  EXPECT_EQ(world->rudaList, std::vector<myUnit*>{tree2.get()});
}

TEST_F(WARWorldTest, DeadObjectStaysValidInTheArena) {
  build();
  // The inner scope drops the test's own reference, so the lock after the tick succeeds only if
  // something else still owns the dead unit.
  std::weak_ptr<TestUnit> watch;
  {
    auto soldier = place("soldier", WARWorld::LAYER1, 0, 0);
    watch = soldier;
    soldier->onTick = [](TestUnit& self) { self.setDead(true); };
  }
  world->UpdateGame();
  auto soldier = watch.lock();
  ASSERT_NE(soldier, nullptr);
  EXPECT_TRUE(soldier->Dead());
  EXPECT_EQ(soldier->parent(), nullptr);
  EXPECT_TRUE(world->unitList.empty());
}

}  // namespace

// A lookup by kind answers what a walk of the whole list would: the kind's objects in the
// list's order, through removals, objects added again and objects added twice.
TEST_F(WARWorldTest, KindLookupFollowsTheListThroughRemovalsAndReturns) {
  build();
  auto a = place("a", WARWorld::LAYER1, 0, 0, 7);
  auto b = place("b", WARWorld::LAYER1, 40, 0, 8);
  auto c = place("c", WARWorld::LAYER1, 80, 0, 7);
  auto d = place("d", WARWorld::LAYER1, 120, 0, 7);
  world->RemoveObject(a.get());
  // The list goes from a b c d to b c d when a is removed, and a returns at the end: b c d a.
  // Adding c again neither moves nor doubles it, and removing b leaves c d a.
  world->Add2UnitList(a.get());
  world->Add2UnitList(c.get());
  world->RemoveObject(b.get());
  world->RemoveObject(b.get());
  // The plain scan that the lookups are compared with; code -1 matches all kinds.
  const auto walk = [this](int32_t code) {
    std::vector<myUnit*> found;
    for (myUnit* unit : world->unitList)
      if (code == -1 || unit->toString() == code) found.push_back(unit);
    return found;
  };
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(world->unitList, (std::vector<myUnit*>{c.get(), d.get(), a.get()}));
  for (int32_t code : {7, 8, 9, -1}) EXPECT_EQ(world->GetUnitsType(code, true), walk(code)) << code;
  EXPECT_EQ(world->GetUnitsTypeCMD(7, 2, true), walk(7));
  EXPECT_TRUE(world->GetUnitsTypeCMD(7, 1, true).empty());
}
