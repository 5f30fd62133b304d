/*
 * Drives workers through whole trips in a small test world and checks what they carry, where they
 * go and what their side is credited. A trip is a chain of orders: FIRE at a mine or tree fills
 * the load, HOMETIBERIUM takes it to a castle, and the worker then returns to its mine or looks
 * for a tree with FINDTIBERIUM. Many tests tick until a state is reached and read the rest at
 * once, because the worker carries on with the next tick. The last test holds the tree searches
 * against a plain walk over the trees.
 */
#include "Units/WorkerUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Engine/Panel/InformPanel.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/WorldTestKinds.h"
#include "Engine/mySeparateImage.h"
#include "Primitives/BuildingFoundation.h"
#include "Units/Humans/Castl.h"
#include "Units/Humans/Peasant.h"
#include "Units/Nature/EconomyWorld.h"
#include "Units/Necr/Ncastle.h"
#include "Units/Necr/Worker.h"
#include "platform/Log.h"
#include "support/QueuedOrders.h"

namespace {

using M = MemoryManager;
using W = WorkerUnit;

class WorkerUnitTest : public EconomyWorld {
 protected:
  void SetUp() override {
    EconomyWorld::SetUp();
    loadMap();
  }
  // Both helpers read side 1; a test about side 2 has to ask InformPanel itself.
  static double gold() { return InformPanel::GetResource(1, InformPanel::PGold); }
  static double wood() { return InformPanel::GetResource(1, InformPanel::PWood); }
};

TEST_F(WorkerUnitTest, AGoldTripCreditsTenGoldAtTheCastleNearestTheMine) {
  TestCastle& nearWorker = castle(M::cCastl, 96, 96);
  // The mine is about 261 pixels from this castle and 409 from the other, while the worker starts
  // about 463 from this one and 211 from the other. Only a choice made by the mine's place ends
  // here.
  TestCastle& nearMine = castle(M::cCastl, 544, 544);
  Miner& goldMine = mine(450, 300);
  W& peasant = worker(M::cPeasant, 150, 300);
  peasant.AddOrderUser(&goldMine, Order::FIRE);
  EXPECT_EQ(peasant.workTarget, W::cGOLD);
  EXPECT_EQ(peasant.miner.get(), &goldMine);

  ASSERT_GE(tickUntil([&] { return peasant.gold > 0; }), 0);
  EXPECT_EQ(peasant.gold, W::goldPerFire);
  EXPECT_TRUE(peasant.OrderExist(Order::HOMETIBERIUM));
  EXPECT_EQ(peasant.home.get(), &nearMine);
  // The running picture follows the load: rung with gold, runw with wood, and run again once the
  // load is off.
  EXPECT_EQ(peasant.imageRun, peasant.rung);

  ASSERT_GE(tickUntil([&] { return gold() > 0; }), 0);
  EXPECT_EQ(gold(), 10);
  EXPECT_EQ(peasant.gold, 0);
  // The limit is 69 for cPeasant, so it unloads on coming near the castle and need not reach its
  // point.
  EXPECT_LT(peasant.LengtTo(nearMine), peasant.MinDistanceToLoad());
  EXPECT_EQ(peasant.imageRun, peasant.run);
  // And back to the same mine.
  EXPECT_EQ(targetOf(peasant), &goldMine);
  EXPECT_EQ(wood(), 0);
  (void)nearWorker;
}

// The castles of the game, each faction's worker carrying to its own.
TEST_F(WorkerUnitTest, BothFactionsCarryGoldAndWoodToTheirRealCastles) {
  auto human = std::make_shared<Castl>(40, 40, 1);
  // On side 2, so each of the two workers has just one castle of its own side to choose.
  auto necromant = std::make_shared<Ncastle>(400, 400, 2);
  for (const auto& made :
       {std::static_pointer_cast<Building>(human), std::static_pointer_cast<Building>(necromant)}) {
    world->AddObject(made);
    // The castles are put straight into the world instead of being built by a worker, so the test
    // makes this call itself.
    made->OnBuild();
  }
  Miner& goldMine = mine(450, 150);
  Tiberium& tree = fullTree(150, 450);
  W& peasant = worker(M::cPeasant, 300, 150);
  W& worker2 = worker(M::cWorker, 300, 450, 2);
  peasant.AddOrder(&goldMine, Order::FIRE, goldMine.GetCenterPoint());
  worker2.AddOrder(&tree, Order::FIRE, tree.GetCenterPoint());
  ASSERT_GE(tickUntil([&] { return gold() > 0; }), 0);
  EXPECT_EQ(peasant.home.get(), human.get());
  // Read before the second wait, during which the peasant goes on with further trips and the sum
  // can grow.
  EXPECT_EQ(gold(), 10);
  // One full wood load is six strokes of 5, so the tree stands six stages lower when the 30
  // arrive.
  ASSERT_GE(tickUntil([&] { return InformPanel::GetResource(2, InformPanel::PWood) == 30; }), 0);
  EXPECT_EQ(worker2.home.get(), necromant.get());
  EXPECT_EQ(worker2.wood, 0);
  EXPECT_EQ(tree.tiberiumHealth, kStages - 6);
}

TEST_F(WorkerUnitTest, AWoodTripTakesSixStrokesForThirtyWood) {
  castle(M::cCastl, 96, 96);
  Tiberium& tree = fullTree(300, 300);
  W& peasant = worker(M::cPeasant, 250, 250);
  peasant.AddOrderUser(&tree, Order::FIRE, tree.GetCenterPoint());
  EXPECT_EQ(peasant.workTarget, W::cWOOD);
  EXPECT_EQ(tree.busy.get(), &peasant);

  std::vector<int32_t> loads;
  // The condition also keeps a record: it adds the load whenever it has changed, and does so
  // before it asks about the way home, so the final 30 is not lost.
  ASSERT_GE(tickUntil([&] {
              if (loads.empty() || loads.back() != peasant.wood) loads.push_back(peasant.wood);
              return peasant.OrderExist(Order::HOMETIBERIUM);
            }),
            0);
  EXPECT_EQ(loads, (std::vector<int32_t>{0, 5, 10, 15, 20, 25, 30}));
  EXPECT_EQ(tree.tiberiumHealth, kStages - 6);
  // The reservation ends when the cutting does, not at the castle, so the tree is free while the
  // load is carried.
  EXPECT_EQ(tree.busy.get(), nullptr);
  EXPECT_EQ(peasant.imageRun, peasant.runw);

  ASSERT_GE(tickUntil([&] { return wood() > 0; }), 0);
  EXPECT_EQ(wood(), 30);
  EXPECT_EQ(peasant.wood, 0);
  // A wood worker searches for a tree anew after unloading, where a gold worker goes straight back
  // to its mine.
  EXPECT_TRUE(peasant.OrderExist(Order::FINDTIBERIUM));
}

TEST_F(WorkerUnitTest, AFelledTreeSendsTheWorkerOnWithItsLoad) {
  castle(M::cCastl, 96, 96);
  Tiberium& cut = fullTree(300, 300);
  Tiberium& next = fullTree(360, 300);
  while (cut.tiberiumHealth > 0) cut.DamageDistance(M::cPeasant, 0);
  // The tree is already down to 0 stages, so the first stroke ends the work on it, yet that stroke
  // still pays its 5 wood.
  W& peasant = worker(M::cPeasant, 290, 250);
  peasant.AddOrderUser(&cut, Order::FIRE, cut.GetCenterPoint());
  ASSERT_GE(tickUntil([&] { return peasant.wood > 0; }), 0);
  EXPECT_EQ(peasant.wood, W::woodPerFire);
  EXPECT_EQ(cut.busy.get(), nullptr);
  EXPECT_TRUE(peasant.OrderExist(Order::FINDTIBERIUM));
  // The search reserves the neighbour as soon as it becomes the target, before the worker has
  // walked there, so no other worker can pick it meanwhile.
  ASSERT_GE(tickUntil([&] { return targetOf(peasant) == &next; }, 10), 0);
  EXPECT_EQ(next.busy.get(), &peasant);
  EXPECT_EQ(peasant.wood, W::woodPerFire) << "the load is kept";
  EXPECT_EQ(peasant.workTarget, W::cWOOD);
  // Five more strokes fill the load: the felled tree's wood counted.
  ASSERT_GE(tickUntil([&] { return peasant.OrderExist(Order::HOMETIBERIUM); }), 0);
  EXPECT_EQ(peasant.wood, 30);
  EXPECT_EQ(next.tiberiumHealth, kStages - 5);
}

TEST_F(WorkerUnitTest, AFelledTreeWithNoTreeNearLeadsToTheMapSearchWithTheLoad) {
  castle(M::cCastl, 96, 96);
  Tiberium& cut = fullTree(300, 300);
  // About 300 pixels from the worker and so beyond the 90 that the near search covers; only the
  // search over the whole map can find it.
  Tiberium& far = fullTree(550, 100);
  while (cut.tiberiumHealth > 0) cut.DamageDistance(M::cPeasant, 0);
  W& peasant = worker(M::cPeasant, 290, 250);
  peasant.AddOrderUser(&cut, Order::FIRE, cut.GetCenterPoint());
  ASSERT_GE(tickUntil([&] { return targetOf(peasant) == &far; }), 0);
  EXPECT_EQ(peasant.wood, W::woodPerFire);
}

TEST_F(WorkerUnitTest, TheSecondWorkerSentToAReservedTreeSearchesInstead) {
  Tiberium& tree = fullTree(300, 300);
  W& first = worker(M::cPeasant, 250, 250);
  W& second = worker(M::cWorker, 350, 250);
  first.AddOrderUser(&tree, Order::FIRE, tree.GetCenterPoint());
  second.AddOrderUser(&tree, Order::FIRE, tree.GetCenterPoint());
  EXPECT_EQ(tree.busy.get(), &first);
  EXPECT_EQ(targetOf(first), &tree);
  // The FIRE order on a tree held by another worker is replaced by a search. The work kind is
  // still set to wood, so the worker knows what to look for.
  EXPECT_FALSE(second.OrderExist(Order::FIRE));
  EXPECT_TRUE(second.OrderExist(Order::FINDTIBERIUM));
  EXPECT_EQ(second.workTarget, W::cWOOD);
}

TEST_F(WorkerUnitTest, OnlyComputerWorkersSetThemselvesToWorkAfterTwoHundredIdleTicks) {
  fullTree(300, 300);
  W& computer = worker(M::cWorker, 250, 250, 2);
  W& player = worker(M::cPeasant, 350, 250, 1);
  tick();  // the creation order
  ASSERT_EQ(computer.orderList.RealOrderLength(), 0);
  // idleFlag counts the ticks without an order. At 200 nothing happens yet; the tick after that
  // starts the search and sets the count back to 0.
  tick(200);
  EXPECT_EQ(computer.idleFlag, 200);
  EXPECT_FALSE(computer.OrderExist(Order::FINDTIBERIUM));
  tick();
  // The search may find the tree within the same tick and become a FIRE order, so either one is
  // accepted.
  EXPECT_TRUE(computer.OrderExist(Order::FINDTIBERIUM) || computer.OrderExist(Order::FIRE));
  EXPECT_NE(computer.workTarget, W::cNOTHING);
  EXPECT_EQ(computer.idleFlag, 0);
  // The player's worker has now stood idle for 701 ticks, far past the limit, and still must not
  // move by itself.
  tick(500);
  EXPECT_EQ(player.orderList.RealOrderLength(), 0);
  EXPECT_EQ(player.workTarget, W::cNOTHING);
}

TEST_F(WorkerUnitTest, NoWorkerSetsItselfToWorkInANetworkGameOrWhileWatchingOne) {
  fullTree(300, 300);
  W& computer = worker(M::cWorker, 250, 250, 2);
  tick();
  myUnit::PlayOnline = true;
  // 300 ticks are past the idle limit of 200 in both halves, so only the game mode can be holding
  // the worker back.
  tick(300);
  EXPECT_EQ(computer.orderList.RealOrderLength(), 0);
  // PlayOnline is shared by all units and has to be cleared here, or the second half would not
  // test the game type alone.
  myUnit::PlayOnline = false;
  setGameType(myGameType::GAME_MULTIPLEERVIEW);
  tick(300);
  EXPECT_EQ(computer.orderList.RealOrderLength(), 0);
}

TEST_F(WorkerUnitTest, ARemoteWorkersStrokesFillItsLoadButNeverSendItHome) {
  // A castle of the worker's own side stands ready, so a missing way home cannot be due to a
  // missing castle.
  castle(M::cNcastle, 96, 96, 2);
  Tiberium& tree = fullTree(300, 300);
  W& remote = worker(M::cWorker, 250, 250, 2);
  remote.AddOrder(&tree, Order::FIRE, tree.GetCenterPoint());
  // Set only after the order is given, so the order itself enters as in a local game.
  myUnit::PlayOnline = true;
  // The load can rise past woodMax because nothing sends this worker to unload, and the strokes go
  // on wearing down the tree.
  ASSERT_GE(tickUntil([&] { return remote.wood > W::woodMax; }), 0);
  tick(100);
  EXPECT_FALSE(remote.OrderExist(Order::HOMETIBERIUM));
  EXPECT_TRUE(remote.OrderExist(Order::FIRE));
  EXPECT_LT(tree.tiberiumHealth, kStages - 5);
}

TEST_F(WorkerUnitTest, TheSaveAttributesFollowTheSoldiers) {
  W& peasant = worker(M::cPeasant, 250, 250);
  peasant.workTarget = W::cWOOD;
  peasant.wood = 15;
  const std::string text = peasant.SaveAdditionalData();
  // 17 characters are the length of the part that has to come first. The worker's own attributes
  // follow it, with 1 as the saved number for wood.
  EXPECT_EQ(text.substr(0, 17), " warStatus = '-1'");
  EXPECT_NE(text.find(" workTarget='1' wood='15' gold='0' "), std::string::npos) << text;
}

TEST_F(WorkerUnitTest, ARestoredWorkerWithALoadGoesHomeFirst) {
  TestCastle& home = castle(M::cCastl, 96, 96);
  fullTree(300, 300);
  struct Case {
    const char* what;
    const char* element;
    // kind is the workTarget expected right after restoring, before the search has had a tick to
    // run.
    int32_t wood, gold, kind;
    bool goesHome;
  };
  const std::vector<Case> cases = {
      {"a wood load", "<i workTarget='1' wood='15' gold='0'/>", 15, 0, W::cWOOD, true},
      {"a gold load", "<i workTarget='2' wood='0' gold='10'/>", 0, 10, W::cGOLD, true},
      {"an idle worker goes to cut wood", "<i workTarget='0' wood='0' gold='0'/>", 0, 0,
       W::cNOTHING, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    W& peasant = worker(M::cPeasant, 250, 250);
    tick();
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(c.element));
    peasant.RestoreAdditionalData(document.first_child());
    EXPECT_EQ(peasant.wood, c.wood);
    EXPECT_EQ(peasant.gold, c.gold);
    EXPECT_EQ(peasant.workTarget, c.kind);
    // Loaded or not, a restored worker starts with a search. On the next tick a load turns the
    // search into HOMETIBERIUM and sets the home castle; without a load the worker keeps looking
    // for a tree.
    EXPECT_TRUE(peasant.OrderExist(Order::FINDTIBERIUM));
    tick();
    EXPECT_EQ(peasant.OrderExist(Order::HOMETIBERIUM), c.goesHome);
    EXPECT_EQ(peasant.home.get() == &home, c.goesHome);
    EXPECT_EQ(peasant.wood, c.wood);
    EXPECT_EQ(peasant.gold, c.gold);
    if (!c.goesHome) {
      EXPECT_GE(tickUntil([&] { return targetOf(peasant) != nullptr; }, 10), 0);
    }
    // The next case puts a new worker on the same spot of the same world, so the old one must be
    // out of the way.
    peasant.setDead(true);
  }
}

TEST_F(WorkerUnitTest, ARestoredGoldWorkerGoesBackToTheNearestMineAfterUnloading) {
  castle(M::cCastl, 96, 96);
  Miner& goldMine = mine(450, 300);
  W& peasant = worker(M::cPeasant, 140, 140);
  tick();
  pugi::xml_document document;
  // The saved element names no mine, so once the gold is unloaded the worker has to find one by
  // searching.
  ASSERT_TRUE(document.load_string("<i workTarget='2' wood='0' gold='10'/>"));
  peasant.RestoreAdditionalData(document.first_child());
  ASSERT_GE(tickUntil([&] { return gold() > 0; }), 0);
  EXPECT_EQ(gold(), 10);
  ASSERT_GE(tickUntil([&] { return targetOf(peasant) == &goldMine; }, 10), 0);
}

TEST_F(WorkerUnitTest, BadSavedValuesAreLoggedAndIgnored) {
  W& peasant = worker(M::cPeasant, 250, 250);
  tick();
  pugi::xml_document document;
  // Each attribute is judged by itself: 7 is no work kind and gives cNOTHING, the text for wood is
  // no number and leaves 0, while the gold beside them is still taken as 10. Both bad values have
  // to be named in the log.
  ASSERT_TRUE(document.load_string("<i workTarget='7' wood='lots' gold='10'/>"));
  platform::Log::startCapture();
  peasant.RestoreAdditionalData(document.first_child());
  const std::string log = platform::Log::stopCapture();
  EXPECT_NE(log.find("wood"), std::string::npos) << log;
  EXPECT_NE(log.find("work kind 7"), std::string::npos) << log;
  EXPECT_EQ(peasant.wood, 0);
  EXPECT_EQ(peasant.gold, 10);
  EXPECT_EQ(peasant.workTarget, W::cNOTHING);
}

TEST_F(WorkerUnitTest, TappingAnOwnCastleMakesItHomeAndSendsAHeavyLoadThere) {
  TestCastle& first = castle(M::cCastl, 96, 96);
  TestCastle& second = castle(M::cCastl, 544, 96);
  W& peasant = worker(M::cPeasant, 300, 300);
  tick();
  peasant.gold = 10;
  peasant.ClickOn(&second);
  EXPECT_EQ(peasant.home.get(), &second);
  // Gold carried without a work kind changes home and nothing more. With 15 wood and the kind
  // cWOOD, the same sort of tap below also sends the worker off.
  EXPECT_FALSE(peasant.OrderExist(Order::HOMETIBERIUM));
  peasant.gold = 0;
  peasant.wood = 15;
  peasant.workTarget = W::cWOOD;
  peasant.ClickOn(&first);
  EXPECT_EQ(peasant.home.get(), &first);
  EXPECT_TRUE(peasant.OrderExist(Order::HOMETIBERIUM));
}

TEST_F(WorkerUnitTest, AGoldWorkerUnloadsAtTheMinesCastleWhateverCastleWasTapped) {
  TestCastle& tapped = castle(M::cCastl, 96, 96);
  // 144 pixels from the mine, against about 366 for the tapped castle, which stands close to where
  // the worker starts.
  TestCastle& nearMine = castle(M::cCastl, 544, 300);
  Miner& goldMine = mine(400, 300);
  W& peasant = worker(M::cPeasant, 150, 150);
  tick();
  peasant.AddOrder(&goldMine, Order::FIRE, goldMine.GetCenterPoint());
  peasant.ClickOn(&tapped);
  EXPECT_EQ(peasant.home.get(), &tapped);
  // The tapped castle stays home only until the gold is taken; home is then chosen again by the
  // place of the mine.
  ASSERT_GE(tickUntil([&] { return peasant.OrderExist(Order::HOMETIBERIUM); }), 0);
  EXPECT_EQ(peasant.home.get(), &nearMine);
}

TEST_F(WorkerUnitTest, AWorkerRepairsTenHealthPerAttackTickAndThenStepsAside) {
  TestCastle& damaged = castle(M::cCastl, 300, 300);
  // The high maximum leaves room to measure. Repair goes on to at least 99 percent, here 990, so
  // from 900 it takes nine strokes of 10 or more, and the worker is still busy when the second
  // gain is read.
  damaged.myHealth.MaxHealth = 1000;
  damaged.SetCurrentHealth(900);
  W& peasant = worker(M::cPeasant, 250, 250);
  tick();
  peasant.ClickOn(&damaged);
  ASSERT_EQ(targetOf(peasant), &damaged);
  EXPECT_EQ(peasant.workTarget, W::cNOTHING);
  ASSERT_GE(tickUntil([&] { return damaged.myHealth.CurrentHealth > 900; }), 0);
  const double first = damaged.myHealth.CurrentHealth;
  // One attack period after the first gain holds exactly one more stroke, whichever tick the first
  // one fell on.
  tick(W::kAttackSpeed);
  EXPECT_EQ(damaged.myHealth.CurrentHealth, first + 10);
  ASSERT_GE(tickUntil([&] { return !peasant.OrderExist(Order::FIRE); }), 0);
  EXPECT_GE(damaged.HealthPercentage(), 99);
  const std::optional<Order> aside = orderOf(peasant, Order::MOVE);
  ASSERT_TRUE(aside);
}

TEST_F(WorkerUnitTest, ANecromantWorkerClearsItsLoadBeforeARepairTap) {
  // The building is a cNcastle, but on side 1 like both workers. That the human worker repairs it
  // too shows that the side decides here and not the faction.
  TestCastle& damaged = castle(M::cNcastle, 300, 300, 1);
  damaged.SetCurrentHealth(damaged.MaxHealth() * 0.5);
  W& human = worker(M::cPeasant, 250, 250);
  W& necromant = worker(M::cWorker, 350, 250);
  for (W* each : {&human, &necromant}) {
    each->wood = 20;
    each->workTarget = W::cWOOD;
    each->ClickOn(&damaged);
    EXPECT_EQ(targetOf(*each), &damaged);
  }
  // repairTapClearsOrders is set in the row of cWorker only, so the same tap costs one worker its
  // 20 wood and leaves the other's alone.
  EXPECT_EQ(human.wood, 20);
  EXPECT_EQ(necromant.wood, 0);
}

TEST_F(WorkerUnitTest, TheWorldSendsOnlySelectedWorkersToATappedTree) {
  Tiberium& tree = fullTree(300, 300);
  W& peasant = worker(M::cPeasant, 250, 250);
  auto fighter = makeTestUnit("fighter", M::cWarrior, WARWorld::LAYER1, 200, 200, 1);
  world->AddObject(fighter);
  tick();
  // Both units are selected and get the same tap, so only their kind can make the difference.
  world->CurObj = {&peasant, fighter.get()};
  world->MouseClick(&tree);
  tick();
  EXPECT_EQ(targetOf(peasant), &tree);
  EXPECT_FALSE(fighter->OrderExist(Order::FIRE));
}

TEST_F(WorkerUnitTest, TheIdleWorkerButtonSelectsTheLocalWorkersWithoutOrders) {
  Tiberium& tree = fullTree(300, 300);
  W& idle = worker(M::cPeasant, 250, 250);
  W& busy = worker(M::cPeasant, 300, 250);
  worker(M::cWorker, 350, 250, 2);
  // Lets the orders given at creation run out, since a worker that still had one would not count
  // as idle.
  tick();
  busy.AddOrder(&tree, Order::FIRE, tree.GetCenterPoint());
  world->SelectUnitsPeasantArray(std::nullopt);
  // The whole selection is compared: the second worker is left out for its order, the third for
  // its side.
  EXPECT_EQ(world->CurObj, std::vector<myUnit*>{&idle});
}

TEST_F(WorkerUnitTest, AWorkerBuildsTheBuildingItsFootprintPlaced) {
  // Makes each new cFarm a TestCastle, so the building that the footprint places is of the test's
  // own type.
  M::RegisterKind(M::cFarm, [](int32_t x, int32_t y, int32_t side, const auto&) {
    return std::make_shared<TestCastle>(M::cFarm, x, y, side);
  });
  InformPanel::Increase(1000, InformPanel::PGold, 1);
  InformPanel::Increase(1000, InformPanel::PWood, 1);
  W& peasant = worker(M::cPeasant, 150, 150);
  tick();
  // The last argument tells the footprint which building it stands for, as that building's code
  // written out in decimal.
  auto made = M::CreateUnit(M::cBuildingFoundation, 0, 0, 1, std::to_string(M::cFarm));
  peasant.AddObjectToScene(made, 0, 0);
  // Moved to the corner of a cell, 256 being 8 cells of 32 pixels, before it is shown and asked
  // whether it can build.
  made->setPosition(256, 256);
  // A cast to a reference throws when the factory returns another type, so a wrong kind fails here
  // and not later.
  auto& footprint = dynamic_cast<BuildingFoundation&>(*made);
  footprint.Show();
  ASSERT_TRUE(footprint.canBuild());
  footprint.eMOUSE_DOUBLECLICK();
  const std::vector<myUnit*> farms = world->GetUnitsTypeCMD(M::cFarm, 1, true);
  ASSERT_EQ(farms.size(), 1u);
  myUnit& farm = *farms[0];
  // The test gives the worker no order: placing the farm does, and it sets the work kind to
  // nothing, as for a repair.
  EXPECT_EQ(targetOf(peasant), &farm);
  EXPECT_EQ(peasant.workTarget, W::cNOTHING);
  ASSERT_GE(tickUntil([&] { return farm.m_ready(); }), 0);
  EXPECT_LT(gold(), 1000);
  // Finished at full health: the worker steps aside and stands.
  ASSERT_GE(tickUntil([&] { return peasant.orderList.RealOrderLength() == 0; }), 0);
}

TEST_F(WorkerUnitTest, VoicesFollowThePlayersOrdersAndStrokesOnScreen) {
  std::vector<int32_t> sounds;
  myUnit::soundPlayer = [&](int32_t id) { sounds.push_back(id); };
  world->UpdateScroll();
  Tiberium& tree = fullTree(300, 300);
  Tiberium& other = fullTree(400, 300);
  W& peasant = worker(M::cPeasant, 250, 250);
  W& necromant = worker(M::cWorker, 450, 250);
  // Drops what was played while the units were made, so the next check sees the order alone.
  sounds.clear();
  peasant.AddOrder(&tree, Order::FIRE, tree.GetCenterPoint());
  EXPECT_EQ(sounds, std::vector<int32_t>{}) << "no voice for an order of the game";
  // Comparing with a list of one sound also rules out a second one.
  necromant.AddOrderUser(&other, Order::FIRE, other.GetCenterPoint());
  EXPECT_EQ(sounds, std::vector<int32_t>{1033});
  sounds.clear();
  // The wait ends on the tick that brings the first wood, so exactly one chop may have sounded by
  // then.
  ASSERT_GE(tickUntil([&] { return peasant.wood > 0; }), 0);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 1036), 1) << "the Human chop";
  auto site = std::make_shared<TestCastle>(M::cFarm, 100, 400, 1);
  world->AddObject(site);
  sounds.clear();
  // An order on a building is heard even when it comes through AddOrder, unlike the tree order at
  // the start.
  peasant.AddOrder(site.get(), Order::FIRE);
  EXPECT_EQ(sounds, std::vector<int32_t>{38});
}

TEST_F(WorkerUnitTest, TheTwinsDifferOnlyWhereTheFactionsDo) {
  // The differences are checked on the rows; the loop further down then checks that units made
  // from the codes carry the shared values and their row's sound.
  const WorkerData& human = WorkerKinds::Row(M::cPeasant);
  const WorkerData& necromant = WorkerKinds::Row(M::cWorker);
  EXPECT_EQ(human.minDistanceToLoad, 69);
  EXPECT_EQ(necromant.minDistanceToLoad, 60);
  EXPECT_EQ(human.castle, M::cCastl);
  EXPECT_EQ(necromant.castle, M::cNcastle);
  EXPECT_FALSE(human.repairTapClearsOrders);
  EXPECT_TRUE(necromant.repairTapClearsOrders);
  EXPECT_EQ(human.soundDeath, -1);
  EXPECT_EQ(necromant.soundDeath, 132);
  EXPECT_EQ(human.facts, necromant.facts);
  for (const WorkerData* row : {&human, &necromant}) {
    auto made = M::CreateUnit(row->code, 0, 0, 1);
    ASSERT_NE(made, nullptr);
    auto& unit = dynamic_cast<W&>(*made);
    EXPECT_EQ(unit.toString(), row->code);
    EXPECT_EQ(unit.Speed, 2);
    EXPECT_EQ(unit.SpeedStep, 5);
    EXPECT_EQ(unit.AttackDistance, 40);
    EXPECT_TRUE(unit.ObjectCache);
    // Made at (0, 0), so this is also the offset from a worker's position to its centre. The
    // positions in the tree search test are built on it.
    EXPECT_EQ(unit.GetCenterPoint(), myPoint(20, 20));
    EXPECT_EQ(unit.soundMoveOut, row->soundMove);
  }
  // The unit dies at the end of the statement; its pointer is only compared with nullptr and not
  // followed.
  EXPECT_NE(dynamic_cast<Peasant*>(M::CreateUnit(M::cPeasant, 0, 0, 1).get()), nullptr);
  EXPECT_NE(dynamic_cast<Worker*>(M::CreateUnit(M::cWorker, 0, 0, 1).get()), nullptr);
}

// The tree searches as walks over every tree of the world's list in order, as they were before
// the layer's tree index: the reference the index is held against. `near` is the search for the
// nearest full tree within 90 pixels, else the search weighing wood by distance.
Tiberium* walkedTree(const WARWorld& world, const W& worker, bool near) {
  // Both modes compare strictly, so the first tree in the list wins a tie, and the index has to
  // break ties the same way. In near mode a tree at exactly 90 is out; in the other a tree with 0
  // stages scores 0 and is not taken.
  Tiberium* best = nullptr;
  double bestValue = near ? 90 : 0;
  for (myUnit* unit : world.rudaList) {
    auto* tree = dynamic_cast<Tiberium*>(unit);
    // Entries of another type are passed over, and so are trees held by somebody else. A tree held
    // by the searching worker itself stays open to it.
    const myUnit* holder = tree ? tree->busy.get() : nullptr;
    if (!tree || (holder && holder != &worker)) continue;
    double length = worker.LengtTo(*tree);
    if (near) {
      if (tree->tiberiumHealth != Tiberium::MaxHealthTiberium || !(length < bestValue)) continue;
      best = tree;
      bestValue = length;
      continue;
    }
    // Keeps the division below from a zero length when the worker stands right on the tree.
    if (length == 0) length = 1;
    // Fewer stages can win by being closer: 6 stages at 400 pixels score 6 / 2 = 3, while 4 stages
    // at 200 score 4 / 1 = 4.
    const double score = tree->tiberiumHealth / (length / 200);
    if (score > bestValue) {
      best = tree;
      bestValue = score;
    }
  }
  return best;
}

// Trees and workers on whole cells, so that equal lengths are common, on a map of 60 x 60 cells.
class WorkerTreeSearchTest : public EconomyWorld {
 protected:
  void SetUp() override {
    EconomyWorld::SetUp();
    // Loaded after the base has made the world. 60 cells of 32 pixels make the map 1920 pixels on
    // each side.
    world->ground()->LoadMapText(
        TmxText({"grass1.png"}, {{"g", std::vector<std::string>(60, std::string(60, 'a'))}}),
        "trees");
  }

  // The tree the worker's search of the order picks, its reservation undone afterwards.
  static const myUnit* searched(W& worker, int32_t code) {
    // Old orders go first, so the target read below can only come from this search.
    worker.RemoveAllOrders();
    worker.workTarget = W::cWOOD;
    worker.EventTime = 0;
    Order order(&worker, code);
    // The order is run directly and the world takes no tick, so the trees and the worker stay
    // where the walk saw them.
    worker.Do(order);
    const myUnit* found = targetOf(worker);
    worker.RemoveAllOrders();
    return found;
  }
};

TEST_F(WorkerTreeSearchTest, TheSearchesPickWhatTheWalkOverEveryTreePicks) {
  // The fixed seed repeats the same layout on each run. Plain remainders are used because the
  // standard fixes the generator's numbers but not those of its distributions, which may differ
  // between libraries.
  std::mt19937 random(7);
  const auto cell = [&](int32_t cells) {
    return 32.0 * static_cast<int32_t>(random() % static_cast<uint32_t>(cells));
  };
  // A thick wood, where near trees tie, and trees spread over the map.
  std::vector<Tiberium*> trees;
  // 100 trees on 10 x 10 cells, from 640 to 928 on both axes. Several can share a cell, which
  // gives ties that only the list order can break.
  for (int i = 0; i < 100; ++i) trees.push_back(&tree(640 + cell(10), 640 + cell(10)));
  for (int i = 0; i < 60; ++i) trees.push_back(&tree(cell(60), cell(60)));
  std::vector<W*> workers;
  for (int i = 0; i < 4; ++i)
    workers.push_back(&worker(i % 2 ? M::cWorker : M::cPeasant, cell(60), cell(60)));
  int nearFound = 0, farFound = 0;
  for (int round = 0; round < 60; ++round) {
    for (Tiberium* made : trees) {
      // About one tree in three gets a random number of stages, 0 included, and the others are
      // full. The near search has to pass over the worn ones, and the far search has to weigh
      // them.
      made->tiberiumHealth = random() % 3 == 0
                                 ? static_cast<int32_t>(random() % (made->maxIndex() + 1))
                                 : made->maxIndex();
      // About one tree in five is held, sometimes by the searching worker itself, so both sides of
      // the holder rule come up.
      made->busy = random() % 5 == 0 ? workers[random() % workers.size()] : nullptr;
    }
    for (W* searcher : workers) {
      const bool inWood = round % 3 != 0;
      // Two rounds in three place the worker between 544 and 1024, which is the thick wood with a
      // margin of three cells around it. The other rounds use the whole map.
      const double x = inWood ? 544 + cell(16) : cell(60), y = inWood ? 544 + cell(16) : cell(60);
      // Taking off 20 and adding 25 puts the worker's centre at (x + 25, y + 25), as the centre
      // lies 20 from the position.
      searcher->setPosition(x - 20 + 25, y - 20 + 25);
      for (const bool near : {true, false}) {
        SCOPED_TRACE("round " + std::to_string(round) + (near ? " near" : " far"));
        const Tiberium* expected = walkedTree(*world, *searcher, near);
        // Saved because a search reserves the tree it finds, and clearing the worker's orders can
        // release a tree it held before. Putting the holders back lets both searches and the next
        // worker start from the same state.
        const std::vector<UnitHandle> holders = [&] {
          std::vector<UnitHandle> kept;
          for (Tiberium* made : trees) kept.push_back(made->busy);
          return kept;
        }();
        // Compared by index: none is -1.
        const myUnit* found =
            searched(*searcher, near ? Order::FINDTIBERIUM : Order::FINDTIBERIUMGLOBAL);
        EXPECT_EQ(found ? found->ItemIndex() : -1, expected ? expected->ItemIndex() : -1);
        for (std::size_t i = 0; i < trees.size(); ++i) trees[i]->busy = holders[i];
        (near ? nearFound : farFound) += expected != nullptr;
      }
    }
  }
  // Two searches that find nothing agree as well, so out of 240 tries of each sort enough must
  // have found a tree for the comparison to mean something.
  EXPECT_GT(nearFound, 20);
  EXPECT_GT(farFound, 100);
}

}  // namespace
