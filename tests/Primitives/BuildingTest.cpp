/*
 * Takes a building through its whole life in a small game world: paid construction, repair,
 * placement, damage, sale, freezing, capture and the way to saved XML and back. A test puts down a
 * site with place or a finished building with ready, adds orders or hits, and lets tick or play
 * move the world before it reads the result. Orders wait in the building's queue until a tick
 * handles them, so checks right after a call tell what was accepted and checks after a tick tell
 * what was done. Side 1 is the local side; it pays for its own strokes, so tests of construction
 * set its money first.
 */
#include "Primitives/Building.h"

#include <gtest/gtest.h>

#include <cmath>
#include <pugixml.hpp>

#include "Engine/mySeparateImage.h"
#include "Units/BuildingWorld.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Tiberium.h"
#include "platform/Image.h"

namespace {

using M = MemoryManager;

// Helpers on top of the shared world. A stroke is a hit that carries a worker's code, so the same
// DamageDistance call builds or harms depending on the code passed.
class BuildingTest : public BuildingWorld {
 protected:
  // One paid stroke and the tick that runs its construction step.
  void stroke(Building& building) {
    // Charges the owner and queues REPAIR; the tick then takes the order and raises buildIndex by
    // 10. If the owner cannot pay, no order is queued and the tick builds nothing.
    building.DamageDistance(M::cPeasant, 0);
    tick();
  }
  // Counts from 0, so a finished building shows kFrames - 1.
  static int frame(const Building& building) { return building.buildImage->currentFrame(); }
};

TEST_F(BuildingTest, PaidStrokesRaiseAFarmStepByStepToReady) {
  money(1, 1000, 1000);
  Building& farm = place(M::cFarm, 320, 320);
  // An own site starts in LAYER3 and goes down to LAYER2 once it is finished. The side 2 castle
  // further on is in LAYER2 from the start.
  EXPECT_EQ(farm.GetLayer(), WARWorld::LAYER3);
  EXPECT_EQ(farm.parent(), world->layerOf(WARWorld::LAYER3));
  // Read before the work begins, since the finished farm adds 10 to this value.
  const double army = resource(1, InformPanel::PArmy);
  // 150 health in steps of 10; each stroke pays a tenth of 50 gold and 100 wood.
  const int steps = static_cast<int>(std::ceil(farm.MaxHealth() / farm.weapon_AC));
  ASSERT_EQ(steps, 15);
  // Stops one stroke short, at 140 of 150 health, so that the stroke after the loop is the one
  // that finishes the farm and brings its tech.
  for (int i = 1; i < steps; ++i) {
    stroke(farm);
    EXPECT_FALSE(farm.m_ready());
    // The frame is the built share of the health, cut to a whole number: after 4 strokes 40 / 150
    // * 10 = 2.67 shows frame 2, after 14 strokes 9.33 shows frame 9.
    EXPECT_EQ(frame(farm), static_cast<int>(i * 10.0 / farm.MaxHealth() * kFrames));
  }
  EXPECT_FALSE(hasTech(1, Resources::TECH_FARM));
  stroke(farm);
  EXPECT_TRUE(farm.m_ready());
  EXPECT_TRUE(hasTech(1, Resources::TECH_FARM));
  // Readiness and the tech come in the stroke's own tick. The army limit and the change of layer
  // are read one tick later.
  tick();
  EXPECT_EQ(resource(1, InformPanel::PArmy), army + 10);
  EXPECT_EQ(farm.parent(), world->layerOf(WARWorld::LAYER2));
  EXPECT_EQ(frame(farm), kFrames - 1);
  // 15 x 5 gold and 15 x 10 wood: more than the list price, as 150 / 10 is not 10.
  EXPECT_EQ(resource(1, InformPanel::PGold), 1000 - 75);
  EXPECT_EQ(resource(1, InformPanel::PWood), 1000 - 150);
  // The footprint is walled and the building stands in the cell under its centre.
  EXPECT_FALSE(world->ground()->UnitPlace(farm));
  EXPECT_NE(farm.currentTile(), nullptr);
}

TEST_F(BuildingTest, StrokesThatMeetAQueuedStepOrAnEnemyWorkerPayNothing) {
  money(1, 1000, 1000);
  money(3, 1000, 1000);
  Building& farm = place(M::cFarm, 320, 320);
  farm.DamageDistance(M::cPeasant, 0);
  // The first stroke's REPAIR still waits, so this one is turned away before it costs anything:
  // gold stays at 995 instead of falling to 990, and the tick adds one step of 10.
  farm.DamageDistance(M::cWorker, 0);
  EXPECT_EQ(resource(1, InformPanel::PGold), 995);
  tick();
  EXPECT_EQ(farm.buildIndex, 10);

  // What counts here is the side of the unit handed to WorkerStroke, so a warrior can play the
  // worker.
  myUnit& enemy = soldier(M::cWarrior, 100, 100, 2);
  farm.WorkerStroke(enemy);
  EXPECT_FALSE(farm.OrderExist(Order::REPAIR));
  EXPECT_EQ(resource(1, InformPanel::PGold), 995);

  // A worker of another side that is no enemy builds for the owner, at the owner's cost.
  myUnit::AllEnemyAlianced = true;
  Building& other = place(M::cFarm, 700, 320, 3);
  myUnit& ally = soldier(M::cWarrior, 100, 200, 2);
  // Side 2 was given no fixed sum, so its gold is compared with its own earlier value.
  const double allyGold = resource(2, InformPanel::PGold);
  other.WorkerStroke(ally);
  EXPECT_TRUE(other.OrderExist(Order::REPAIR));
  EXPECT_EQ(resource(3, InformPanel::PGold), 995);
  EXPECT_EQ(resource(2, InformPanel::PGold), allyGold);
}

TEST_F(BuildingTest, AStrokeIsPaidWhenTheShareIsExactlyWhatIsLeftAndRefusedBelowIt) {
  // Exactly one share: a tenth of 50 gold and of 100 wood. The first stroke brings both down to 0,
  // the second finds nothing to pay with.
  money(1, 5, 10);
  Building& farm = place(M::cFarm, 320, 320);
  farm.DamageDistance(M::cPeasant, 0);
  EXPECT_TRUE(farm.OrderExist(Order::REPAIR));
  // Uses up the first REPAIR. Without this tick the order would still be queued and the refusal of
  // the second stroke could not be seen.
  tick();
  farm.DamageDistance(M::cPeasant, 0);
  EXPECT_FALSE(farm.OrderExist(Order::REPAIR));
  EXPECT_EQ(resource(1, InformPanel::PGold), 0);
}

TEST_F(BuildingTest, AFinishedBuildingChargesRepairStrokesButQueuesNothing) {
  money(1, 1000, 1000);
  Building& farm = ready(M::cFarm, 320, 320);
  // The stroke takes its 5 gold although there is nothing left to build, so the queue alone does
  // not tell whether a stroke was paid.
  farm.DamageDistance(M::cPeasant, 0);
  EXPECT_FALSE(farm.OrderExist(Order::REPAIR));
  EXPECT_EQ(resource(1, InformPanel::PGold), 995);
}

TEST_F(BuildingTest, TheLocalSideSiteRaisesDustThatGoesWhenItIsFinished) {
  money(1, 1000, 1000);
  Building& farm = place(M::cFarm, 320, 320);
  stroke(farm);
  ASSERT_EQ(count(M::cDust), 1);
  // Progress set to the full 150 by hand makes the next stroke the finishing one, in place of
  // fourteen more after the first.
  farm.buildIndex = farm.MaxHealth();
  stroke(farm);
  EXPECT_TRUE(farm.m_ready());
  // The building must let go of its dust, not just hide it.
  EXPECT_EQ(farm.dust.get(), nullptr);
}

TEST_F(BuildingTest, AMapBuildingIsReadyOnlyWhenItsSequenceHasPlayed) {
  Building& castle = place(M::cCastl, 320, 320, 2);
  EXPECT_EQ(castle.GetLayer(), WARWorld::LAYER2);
  // RESTORE makes the building raise itself: no stroke is given and no money is set in this test.
  castle.AddOrder(nullptr, Order::RESTORE);
  tick(2);
  // While BUILD is queued a stroke or a sale has no order to join.
  EXPECT_FALSE(castle.m_ready());
  EXPECT_FALSE(hasTech(2, Resources::TECH_CASTLE));
  // The sequence is still running at 0.5 and over at 0.5 + 0.6 = 1.1, so readiness has to change
  // between the two checks.
  play(0.5);
  EXPECT_FALSE(castle.m_ready());
  play(0.6);
  EXPECT_TRUE(castle.m_ready());
  EXPECT_TRUE(hasTech(2, Resources::TECH_CASTLE));
  // Read when the castle is already ready: the 20 are still to come and arrive with the next tick.
  const double army = resource(2, InformPanel::PArmy);
  tick();
  EXPECT_EQ(resource(2, InformPanel::PArmy), army + 20);
}

TEST_F(BuildingTest, RepairAndSellAreDroppedWhileBuildIsQueued) {
  money(1, 1000, 1000);
  Building& farm = place(M::cFarm, 320, 320);
  // BUILD has to be queued first. The stroke and the sale are then dropped as they are added, with
  // no tick in between, and the dropped stroke costs no gold.
  farm.AddOrder(nullptr, Order::BUILD);
  farm.DamageDistance(M::cPeasant, 0);
  farm.AddOrder(nullptr, Order::SELL);
  EXPECT_FALSE(farm.OrderExist(Order::REPAIR));
  EXPECT_FALSE(farm.OrderExist(Order::SELL));
  EXPECT_EQ(resource(1, InformPanel::PGold), 1000);
}

TEST_F(BuildingTest, TheRallyFlagIsShownOnlyWhileTheBuildingIsSelected) {
  Building& barracks = ready(M::cBarrack, 320, 320);
  myUnit* flag = barracks.flagPoint.get();
  ASSERT_NE(flag, nullptr);
  // The flag starts at the building's position moved by -32 and 78, and exists though it is
  // hidden.
  EXPECT_EQ(flag->x(), barracks.x() - 32);
  EXPECT_EQ(flag->y(), barracks.y() + 78);
  EXPECT_FALSE(flag->visible());
  barracks.Select(0);
  EXPECT_TRUE(flag->visible());
  barracks.Deselect();
  EXPECT_FALSE(flag->visible());
  // On a building, MOVE sets the rally point. The flag goes there on the next tick, even while the
  // building is not selected.
  barracks.AddOrder(nullptr, Order::MOVE, myPoint(500, 600));
  tick();
  EXPECT_EQ(flag->x(), 500);
  EXPECT_EQ(flag->y(), 600);
  // A plain building has none.
  EXPECT_EQ(ready(M::cFarm, 800, 320).flagPoint.get(), nullptr);
}

TEST_F(BuildingTest, SelectionSounds) {
  Building& site = place(M::cFarm, 320, 320);
  site.Select(0);
  Building& farm = ready(M::cFarm, 700, 320);
  farm.Select(0);
  Building& necro = ready(M::cNfarm, 320, 700);
  necro.Select(0);
  // Three selections give two sounds, so one of them is silent. The whole list is compared, which
  // also catches an extra sound or a swapped order.
  EXPECT_EQ(sounds, (std::vector<int32_t>{177, 174}));
}

TEST_F(BuildingTest, FinishingClearsOnlyTheUntouchedTreesCloseBy) {
  Building& farm = place(M::cFarm, 300, 300);
  const myPoint centre = farm.GetCenterPoint();
  auto tree = [&](double dx, double dy, bool cut) -> Tiberium& {
    // Made at 0, 0 and moved afterwards, because the distance from its position to its centre is
    // read from the finished object.
    auto made = MemoryManager::CreateUnit(M::cTiberium, 0, 0, 10);
    world->AddObject(made);
    auto& planted = dynamic_cast<Tiberium&>(*made);
    const myPoint own = planted.GetCenterPoint();
    // Places the tree by its centre: taking off own.x - planted.x() puts the centre, not the
    // corner, at centre.x + dx.
    planted.setPosition(centre.x + dx - (own.x - planted.x()),
                        centre.y + dy - (own.y - planted.y()));
    // One point below the maximum is enough for a tree to count as touched.
    planted.tiberiumHealth = Tiberium::MaxHealthTiberium - (cut ? 1 : 0);
    return planted;
  };
  // The centres lie 60, 80 and 95 from the farm's. The tree at 60 is cleared, the one at 95 is too
  // far, and the one at 80 stays with its cut.
  Tiberium& near = tree(60, 0, false);
  Tiberium& cutNear = tree(0, 80, true);
  Tiberium& far = tree(0, -95, false);
  // Calls the finishing step directly, which saves the money and the fifteen strokes.
  farm.OnBuild();
  tick();
  EXPECT_TRUE(near.Dead());
  EXPECT_FALSE(cutNear.Dead());
  EXPECT_FALSE(far.Dead());
}

// --- Placement ---

struct WrongPlaceCase {
  // Serves both as the failure text and, with its blanks replaced, as the name of the test.
  const char* name;
  // A neighbour: code, side, centre offset from the new building's position; none for a rock.
  int32_t code;
  int32_t side;
  // Added to 400, where the barracks stands.
  int32_t dx;
  int32_t dy;
  // Copied into the barracks: when set, enemy units near by spoil the place as well, while own
  // units still do not.
  bool wrongIfUnit;
  bool wrong;
};

// GoogleTest makes a new fixture for each case, so neighbours of one case do not stand in the way
// of the next.
class WrongPlaceTest : public BuildingTest, public ::testing::WithParamInterface<WrongPlaceCase> {};

TEST_P(WrongPlaceTest, Answers) {
  const WrongPlaceCase& c = GetParam();
  Building& barracks = place(M::cBarrack, 400, 400);
  barracks.wrongIfUnit = c.wrongIfUnit;
  // Code 0 moves the barracks itself over the left edge instead of adding a neighbour. Code -1
  // matches none of the branches and leaves open ground.
  if (c.code == 0) {
    barracks.setPosition(-80, 400);
  } else if (c.code == M::cWarrior) {
    soldier(c.code, 400 + c.dx, 400 + c.dy, c.side);
  } else if (c.code > 0) {
    ready(c.code, 400 + c.dx, 400 + c.dy, c.side);
  }
  EXPECT_EQ(barracks.IsWrongPlace(), c.wrong) << c.name;
}

// Several cases form pairs that differ in one thing: an own farm 150 or 400 to the right, an enemy
// farm 125 or 200 down, an enemy soldier with wrongIfUnit off or on. A shifted limit then fails on
// one side of the pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongPlaceTest,
    ::testing::Values(
        WrongPlaceCase{"open ground", -1, 0, 0, 0, false, false},
        WrongPlaceCase{"on the rock of the edge", 0, 0, 0, 0, false, true},
        WrongPlaceCase{"own building closer than the width", M::cFarm, 1, 150, 0, false, true},
        WrongPlaceCase{"own building farther away", M::cFarm, 1, 400, 0, false, false},
        WrongPlaceCase{"rally point deep inside an own building", M::cFarm, 1, -160, 67, false,
                       true},
        WrongPlaceCase{"a neutral building near by", M::cFarm, -1, 200, 0, false, false},
        WrongPlaceCase{"enemy building beyond the reach", M::cFarm, 2, 25, 200, false, false},
        WrongPlaceCase{"enemy building within the reach", M::cFarm, 2, 25, 125, false, true},
        WrongPlaceCase{"enemy soldier near by, units ignored", M::cWarrior, 2, 150, 150, false,
                       false},
        WrongPlaceCase{"enemy soldier near by, units count", M::cWarrior, 2, 150, 150, true, true},
        WrongPlaceCase{"own soldier near by, units count", M::cWarrior, 1, 150, 150, true, false}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest takes letters, digits and underscores in a name, so "open ground" becomes
      // open_ground. Two cases must still differ after this. The cast is needed because isalnum is
      // undefined for a negative char.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(BuildingTest, ANetworkGameKeepsEnemyBuildingsFartherAway) {
  Building& barracks = place(M::cBarrack, 400, 400);
  Building& enemy = ready(M::cFarm, 425, 600, 2);
  // The distance has to lie between AttackDistance and 310. Outside that range the two kinds of
  // game would give the same answer and the test would show nothing.
  ASSERT_GT(barracks.LengtTo(enemy), barracks.AttackDistance);
  ASSERT_LT(barracks.LengtTo(enemy), 310);
  EXPECT_FALSE(barracks.IsWrongPlace());
  setGameType(myGameType::GAME_MULTIPLEER);
  EXPECT_TRUE(barracks.IsWrongPlace());
}

TEST_F(BuildingTest, PlacementModeConfirmsOnlyARightPlace) {
  auto made = MemoryManager::CreateUnit(M::cFarm, 0, 0, 1);
  auto& farm = dynamic_cast<Building&>(*made);
  // The 100 passed here comes back as a SellCost of 50, half of it.
  world->InsertBuilding(made, 100);
  tick();
  ASSERT_TRUE(farm.buildMode);
  EXPECT_EQ(farm.SellCost, 50);
  // During placement the building already has its finished look.
  EXPECT_EQ(frame(farm), kFrames - 1);
  // At x 0 the place is wrong. The ticks after the move let the building notice it and take the
  // red tint.
  farm.setPosition(0, 300);
  tick(3);
  EXPECT_EQ(farm.buildImage->color(), 0xB00000u);
  farm.eMOUSE_DOUBLECLICK();
  EXPECT_TRUE(farm.buildMode);
  EXPECT_EQ(sounds.back(), 142);
  farm.setPosition(300, 300);
  // No tick runs between the move and the click, so the place is judged at the click itself and
  // not by the last tint.
  farm.eMOUSE_DOUBLECLICK();
  EXPECT_FALSE(farm.buildMode);
  EXPECT_EQ(farm.buildImage->color(), 0xFFFFFFu);
  tick(3);
  EXPECT_FALSE(farm.OrderExist(Order::TIMER));
  // A confirmed building raises itself; no strokes are needed.
  play(1.2);
  EXPECT_TRUE(farm.m_ready());
}

// --- Damage, destruction, selling ---

TEST_F(BuildingTest, AHitBelowHalfHealthShowsTheDamagedLook) {
  Building& farm = ready(M::cFarm, 320, 320, 2);
  farm.SetCurrentHealth(farm.MaxHealth() * 0.7);
  farm.DamageDistance(M::cWarrior, 0);
  // Makes sure that the first hit left more than half. Otherwise the image would be attached
  // already and the next check would fail for the wrong reason.
  ASSERT_GT(farm.HealthPercentage(), 50);
  EXPECT_EQ(farm.damageImage->parent(), nullptr);
  farm.SetCurrentHealth(farm.MaxHealth() * 0.45);
  farm.DamageDistance(M::cWarrior, 0);
  // The image exists from the start; becoming a child of the building is what shows it.
  EXPECT_EQ(farm.damageImage->parent(), &farm);
}

TEST_F(BuildingTest, AHitOnAComputerBuildingCallsAtMostSixIdleFighters) {
  Building& farm = ready(M::cFarm, 320, 320, 2);
  std::vector<myUnit*> fighters;
  for (int i = 0; i < 8; ++i) fighters.push_back(&soldier(M::cWarrior, 330 + 12 * i, 500, 2));
  // This fighter has its order already and is not idle: six called and this one make 7 of 8, so
  // one is left alone.
  fighters[1]->AddOrder(nullptr, Order::FINDANDATTACK);
  farm.DamageDistance(M::cWarrior, 0);
  int called = 0;
  for (myUnit* unit : fighters) called += unit->OrderExist(Order::FINDANDATTACK);
  EXPECT_EQ(called, 7);
}

TEST_F(BuildingTest, DestructionLeavesDebrisFreesTheGroundAndLeavesTheRegistry) {
  Building& barracks = ready(M::cBarrack, 320, 320, 2);
  myUnit* flag = barracks.flagPoint.get();
  // Shows that the ground was taken, so that the free ground after the destruction means
  // something.
  ASSERT_FALSE(world->ground()->UnitPlace(barracks));
  barracks.SetCurrentHealth(1);
  EXPECT_TRUE(barracks.DamageDistance(M::cWarrior, 0));
  // The flag falls within the hit itself, before any tick.
  EXPECT_TRUE(flag->Dead());
  tick();
  EXPECT_TRUE(barracks.Dead());
  EXPECT_FALSE(listed(barracks));
  EXPECT_EQ(count(M::cCrater), 1);
  EXPECT_EQ(sounds.back(), 141);
  EXPECT_TRUE(world->ground()->UnitPlace(barracks));
  // A dead building answers hits as destroyed and nothing more.
  EXPECT_TRUE(barracks.DamageDistance(M::cWarrior, 0));
}

TEST_F(BuildingTest, ASaleTakesTheBuildingDownWithoutDebrisOrRefund) {
  money(1, 500, 500);
  Building& farm = ready(M::cFarm, 330, 330);
  // A sale moves on when EventTime divides by 3, so this lines up each tick(3) below with one
  // period. From 7 it runs 3 - 1 = 2 ticks to 9; from a multiple of 3 it runs three.
  tick(3 - farm.EventTime % 3);
  ASSERT_EQ(farm.EventTime % 3, 0);
  farm.AddOrder(nullptr, Order::SELL);
  int periods = 0;
  // The limit keeps a sale that never ends from hanging the test.
  while (!farm.Dead() && periods < 100) {
    tick(3);
    ++periods;
  }
  // The first period starts the sale, the next ten show the frames back to 0 and find it.
  EXPECT_EQ(periods, kFrames + 1);
  EXPECT_EQ(count(M::cCrater), 0);
  EXPECT_EQ(resource(1, InformPanel::PGold), 500);
  EXPECT_TRUE(world->ground()->UnitPlace(farm));
}

TEST_F(BuildingTest, SalesOfOtherSidesAndOfSitesEndAtOnce) {
  Building& other = ready(M::cFarm, 330, 330, 2);
  other.AddOrder(nullptr, Order::SELL);
  Building& site = place(M::cFarm, 700, 330);
  site.AddOrder(nullptr, Order::SELL);
  // Three ticks hold one multiple of 3 whatever the EventTime, so both sales get their turn.
  tick(3);
  EXPECT_FALSE(other.OrderExist(Order::SELL));
  EXPECT_FALSE(site.OrderExist(Order::SELL));
  // The same sale for side 2 goes through when it comes as a server order.
  other.AddServerOrder(nullptr, Order::SELL);
  tick(3);
  EXPECT_TRUE(other.saleStarted);
}

TEST_F(BuildingTest, FreezingHoldsConstructionUntilTheThaw) {
  money(1, 1000, 1000);
  Building& farm = place(M::cFarm, 320, 320);
  // A freeze ends when EventTime divides by 75. Lined up like this, the farm stays frozen for 74
  // ticks and thaws on the next.
  tick(75 - farm.EventTime % 75);
  farm.AddOrder(nullptr, Order::FROZEN);
  // The stroke is kept during the freeze, not lost: its step of 10 is there after the thaw.
  farm.DamageDistance(M::cPeasant, 0);
  tick(74);
  EXPECT_EQ(farm.buildIndex, 0);
  EXPECT_TRUE(farm.OrderExist(Order::FROZEN));
  tick();
  EXPECT_FALSE(farm.OrderExist(Order::FROZEN));
  tick();
  EXPECT_EQ(farm.buildIndex, 10);
}

// --- Capture ---

TEST_F(BuildingTest, ACaptureByTheLocalSideOfTheLastEnemyBuildingWins) {
  ready(M::cCastl, 200, 200, 1);
  Building& farm = ready(M::cFarm, 700, 320, 2);
  myUnit& capturer = soldier(M::cWarrior, 650, 300, 1);
  const double army = resource(2, InformPanel::PArmy);
  // The building goes to the capturer's side, here 1.
  farm.AddServerOrder(&capturer, Order::CAPTUREBUILDING);
  tick(25);
  EXPECT_EQ(farm.IdCommand, 1);
  EXPECT_EQ(farm.prevCmd, 2);
  // The overlay is the new owner's.
  ASSERT_NE(farm.colorImage, nullptr);
  EXPECT_EQ(farm.colorImage->parent(), &farm);
  EXPECT_TRUE(farm.colorImage->visible());
  // Colour numbers start at 1 and the array at 0, hence the - 1.
  const char* key = BuildingKinds::Row(M::cFarm).colours[WARWorld::GetColorForCommandId(1) - 1];
  EXPECT_TRUE(farm.colorImage->texture() == myAtlases::getTexture(key));
  // The capturer is used up; its death may still be queued or already over by the last tick.
  EXPECT_TRUE(capturer.OrderExist(Order::DEAD) || capturer.Dead());
  EXPECT_EQ(ending(), "won");
  // The army limit stays with the former owner, and no bit comes to the new one from the farm.
  EXPECT_EQ(resource(2, InformPanel::PArmy), army);
}

TEST_F(BuildingTest, ACaptureOfTheLastBuildingWinsOnlyForTheLocalSideOrAnAlly) {
  Building& farm = ready(M::cFarm, 700, 320, 2);
  // Side 3 is neither local nor, yet, an ally, so taking the last building of side 2 ends nothing.
  myUnit& capturer = soldier(M::cWarrior, 650, 300, 3);
  farm.AddServerOrder(&capturer, Order::CAPTUREBUILDING);
  tick(25);
  EXPECT_EQ(farm.IdCommand, 3);
  EXPECT_EQ(ending(), "none");
  // Makes side 3 an ally; the same kind of capture now counts as a victory.
  myUnit::teams = {3};
  Building& other = ready(M::cFarm, 700, 700, 2);
  other.AddServerOrder(&capturer, Order::CAPTUREBUILDING);
  tick(25);
  EXPECT_EQ(other.IdCommand, 3);
  EXPECT_EQ(ending(), "won");
}

TEST_F(BuildingTest, LosingTheLastBuildingByCaptureLosesAndAGoldMineKeepsTheGameOn) {
  Building& castle = ready(M::cCastl, 200, 200, 1);
  // A farm put on side 666 plays the gold mine.
  Building& mine = ready(M::cFarm, 900, 900, 666);
  // Without a capturer the castle goes to side 2.
  castle.AddServerOrder(nullptr, Order::CAPTUREBUILDING);
  tick(25);
  EXPECT_EQ(castle.IdCommand, 2);
  EXPECT_EQ(ending(), "none");
  // Takes the mine out of the count, so that the loss of the next last building ends the game.
  mine.IdCommand = -1;
  Building& farm = ready(M::cFarm, 700, 320, 1);
  farm.AddServerOrder(nullptr, Order::CAPTUREBUILDING);
  tick(25);
  EXPECT_EQ(ending(), "lost");
}

// --- Save ---

TEST_F(BuildingTest, AnUnfinishedBuildingIsReadBackAsASiteAtItsProgress) {
  money(1, 1000, 1000);
  Building& farm = place(M::cFarm, 320, 320);
  for (int i = 0; i < 4; ++i) {
    farm.DamageDistance(M::cPeasant, 0);
    tick();
  }
  const std::string saved = *farm.GetXMLState();
  // The blank before the equals sign is part of the expected text; XML allows it.
  EXPECT_NE(saved.find(" ready='false' buildIndex ='40' "), std::string::npos) << saved;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(saved.c_str()));

  Building& restored = place(M::cFarm, 320, 320);
  // Reading the data takes this order away again for an unfinished site. If it stayed, the site
  // would raise itself for nothing.
  restored.AddOrder(&restored, Order::RESTORE);
  restored.RestoreAdditionalData(doc.child("i"));
  EXPECT_FALSE(restored.OrderExist(Order::RESTORE));
  EXPECT_EQ(restored.buildIndex, 40);
  // 40 / 150 * 10 = 2.67, cut to 2.
  EXPECT_EQ(frame(restored), 2);
  tick(2);
  // Far longer than the sequence takes, which shows that the site waits for paid strokes.
  play(2);
  EXPECT_FALSE(restored.m_ready());
  restored.DamageDistance(M::cPeasant, 0);
  tick();
  EXPECT_EQ(restored.buildIndex, 50);
}

TEST_F(BuildingTest, AReadyOrSelfRaisingBuildingReplaysItsSequence) {
  Building& farm = ready(M::cFarm, 320, 320);
  // Hides the helper of the same name, so the buildings below come from place.
  const std::string ready = *farm.GetXMLState();
  // Built without strokes, the farm has a progress of 0; the ready attribute is what tells it from
  // a new site.
  EXPECT_NE(ready.find(" ready='true' buildIndex ='0' "), std::string::npos) << ready;
  Building& raising = place(M::cFarm, 700, 320, 2);
  raising.AddOrder(nullptr, Order::RESTORE);
  tick(2);
  const std::string playing = *raising.GetXMLState();
  // A finished building and one that is still raising itself are read back alike: RESTORE stays
  // and the sequence plays from the saved element.
  for (const std::string& saved : {ready, playing}) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(saved.c_str()));
    Building& restored = place(M::cFarm, 320, 700, 2);
    restored.AddOrder(&restored, Order::RESTORE);
    restored.RestoreAdditionalData(doc.child("i"));
    tick(2);
    play(1.2);
    EXPECT_TRUE(restored.m_ready()) << saved;
  }
}

TEST_F(BuildingTest, ASavedIdentifierIsEscaped) {
  // Holds the five characters with a special meaning in XML. The test compares the parsed value,
  // so it does not matter which escapes are written.
  auto made = MemoryManager::CreateUnit(M::cFarm, 320, 320, 1, std::string("a'b\"<c>&d"));
  world->AddObject(made);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(made->GetXMLState()->c_str()));
  EXPECT_STREQ(doc.child("i").attribute("guid").value(), "a'b\"<c>&d");
}

}  // namespace
