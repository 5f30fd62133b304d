/*
 * Puts foot soldiers on a small map, gives them orders and counts ticks to pin down when they
 * walk, strike, freeze, choose a new target and die. Expected times follow from the data table: an
 * attack step comes every attackSpeed ticks, and a blow once per fire cycle of such steps,
 * measured on the attacker's own EventTime. Tests that loop over kinds share one world, so they
 * kill their units and run a tick before the next case. The last tests check the table itself.
 */
#include "Units/FootSoldier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/WorldTestKinds.h"
#include "Engine/myLayer.h"
#include "Engine/mySeparateImage.h"
#include "Units/FootSoldierKinds.h"
#include "Units/Humans/Archer.h"
#include "Units/Humans/Knight.h"
#include "Units/Humans/Varik.h"
#include "Units/Humans/Warrior.h"
#include "Units/Necr/Berserk.h"
#include "Units/Necr/Brute.h"
#include "Units/Necr/Molral.h"
#include "Units/Necr/Skeleton.h"
#include "Units/SoldierWorld.h"

namespace {

using MM = MemoryManager;

class FootSoldierTest : public SoldierWorld {
 protected:
  // The attacker's ticks on which the target lost health, and how much, over `ticks` ticks.
  std::vector<std::pair<int32_t, double>> hits(const myUnit& attacker, const myUnit& target,
                                               int ticks) {
    std::vector<std::pair<int32_t, double>> seen;
    double health = target.myHealth.CurrentHealth;
    for (int i = 0; i < ticks; ++i) {
      tick();
      // Health is compared once per tick, so two blows within one tick would show up as a single
      // entry with their sum.
      if (target.myHealth.CurrentHealth == health) continue;
      seen.emplace_back(attacker.EventTime, health - target.myHealth.CurrentHealth);
      health = target.myHealth.CurrentHealth;
    }
    return seen;
  }
};

TEST_F(FootSoldierTest, TheRoadOfOneAttackCommand) {
  // On the middle row of the cells, the row the path's waypoints follow.
  Soldier& warrior = place(MM::cWarrior, 112, 336, 1);
  Soldier& target = passive(MM::cSkeleton, 336, 336);
  Soldier& sameClass = passive(MM::cSkeleton, 336, 386);  // 50 pixels from the target
  // By the given coordinates it is about 36 pixels from the target, against 50 for the light
  // skeleton. A choice by distance alone would take this one at the end of the test.
  passive(MM::cMolral, 346, 301);                         // nearer, but heavy

  warrior.AddOrderUser(&target, Order::FIRE, target.GetCenterPoint());
  EXPECT_EQ(targetOf(warrior), &target);
  EXPECT_FALSE(warrior.OrderExist(Order::MOVE));

  // The attack step runs on every tenth tick: out of reach it walks a path.
  tick(9);
  EXPECT_FALSE(warrior.OrderExist(Order::FIREMOVE));
  tick(1);
  EXPECT_TRUE(warrior.OrderExist(Order::FIREMOVE));
  EXPECT_TRUE(warrior.OrderExist(Order::MOVEAROUND));
  ASSERT_TRUE(warrior.moveArroundPoints);
  EXPECT_FALSE(warrior.moveArroundPoints->empty());
  EXPECT_TRUE(warrior.imageRun->visible());
  EXPECT_EQ(warrior.framePerFire, FrameCounts::kFirePerHeading);

  // In reach it strikes at once, then once per fire cycle of 5 steps of 10 ticks, 40 points
  // (40 per cent of 100 against the light class) from the skeleton's 200.
  double health = target.myHealth.CurrentHealth;
  std::vector<std::pair<int32_t, double>> seen;
  int32_t firstFrame = -1;
  // One death in ten removes the body within the tick of the fatal blow.
  for (int i = 0; i < 400 && !target.OrderExist(Order::DEAD) && !target.Dead(); ++i) {
    tick(1);
    if (target.myHealth.CurrentHealth == health) continue;
    // The picture has to be read on the tick of the blow, because the fire animation moves on with
    // the later steps.
    if (seen.empty()) firstFrame = warrior.imageFire->currentFrame();
    seen.emplace_back(warrior.EventTime, health - target.myHealth.CurrentHealth);
    health = target.myHealth.CurrentHealth;
  }
  ASSERT_EQ(seen.size(), 5u);
  const int32_t first = seen.front().first;
  EXPECT_EQ(first % 10, 0);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // For a first blow at tick t the five land at t, t + 50, t + 100, t + 150 and t + 200, and 5 *
    // 40 uses up the 200 health.
    EXPECT_EQ(seen[i].first, first + 50 * static_cast<int32_t>(i));
    EXPECT_DOUBLE_EQ(seen[i].second, 40);
  }
  EXPECT_FALSE(warrior.OrderExist(Order::FIREMOVE));
  EXPECT_TRUE(warrior.imageFire->visible());
  const myPoint at = warrior.GetCenterPoint(), aim = target.GetCenterPoint();
  // The vector runs from the target back to the warrior. Swapping the operands would turn the
  // expected heading by half a circle.
  const int facing = mySeparateImage::Angle2IndexFrames(
      mySeparateImage::Angle(std::atan2(at.y - aim.y, at.x - aim.x)), kHeadings);
  EXPECT_EQ(warrior.Direction(), facing);
  // The fire pictures lie five to a heading and the blow falls on step 1 of the cycle: heading 2,
  // for instance, would show frame 11.
  EXPECT_EQ(firstFrame, facing * 5 + 1);

  // The skeleton dies and leaves; the next attack step takes the light skeleton by the old point.
  for (int i = 0; i < 100 && !target.Dead(); ++i) tick(1);
  ASSERT_TRUE(target.Dead());
  EXPECT_EQ(target.parent(), nullptr);
  tick(10);
  EXPECT_EQ(targetOf(warrior), &sameClass);
}

TEST_F(FootSoldierTest, AfterAKillTheNextTargetIsNearTheOldPointByArmourClass) {
  // The old target dies at (230, 320). In the first case the light Berserk is 40 pixels away and
  // the heavy Molral 60, and the class wins. In the second the Molral is 150 away, beyond the 100
  // pixels, so the Berserk is taken. In the third the Berserk is 110 from the old point but only
  // 80 from the Varik itself.
  const struct {
    const char* name;
    std::vector<std::pair<int32_t, myPoint>> others;
    int expected;  // index into `others`
  } cases[] = {
      {"the own heavy class though found last",
       {{MM::cBerserk, {230, 360}}, {MM::cMolral, {230, 260}}},
       1},
      {"a lower class when none of the own is within 100 pixels",
       {{MM::cBerserk, {230, 360}}, {MM::cMolral, {380, 320}}},
       0},
      {"with none near the old point, the nearest in its own guard reach",
       {{MM::cBerserk, {120, 320}}},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Soldier& varik = place(MM::cVarik, 200, 320, 1);
    Soldier& dead = passive(MM::cSkeleton, 230, 320);
    std::vector<Soldier*> others;
    for (const auto& [code, at] : c.others) others.push_back(&passive(code, at.x, at.y));
    varik.AddOrderUser(&dead, Order::FIRE, dead.GetCenterPoint());
    // Set directly and not through Order::DEAD, so that no death animation delays the choice of
    // the next target.
    dead.setDead(true);
    tick(5);
    if (c.others.size() == 1) {
      // The attack step found nobody near the old point and only left this order; the search in
      // guard reach needs the tick that follows.
      EXPECT_TRUE(varik.OrderExist(Order::FINDANDATTACKMIN));
      tick(1);
    }
    EXPECT_EQ(targetOf(varik), others[c.expected]);
    // The survivors of one case would be targets in the next, since the world stays the same.
    varik.setDead(true);
    for (Soldier* other : others) other->setDead(true);
    tick(1);
  }
}

TEST_F(FootSoldierTest, DamageByArmourClassLandsOncePerFireCycle) {
  const struct {
    int32_t attacker;
    int32_t target;
    double damage;
  } cases[] = {
      {MM::cWarrior, MM::cSkeleton, 40}, {MM::cWarrior, MM::cMolral, 10},
      {MM::cSkeleton, MM::cVarik, 10},   {MM::cKnight, MM::cSkeleton, 50},
      {MM::cKnight, MM::cVarik, 20},     {MM::cBrute, MM::cWarrior, 50},
      {MM::cArcher, MM::cBrute, 10},     {MM::cBerserk, MM::cVarik, 10},
      {MM::cVarik, MM::cSkeleton, 40},   {MM::cMolral, MM::cKnight, 40},
  };
  for (const auto& c : cases) {
    const FootSoldierData& row = FootSoldierKinds::Row(c.attacker);
    SCOPED_TRACE(row.name + std::string(" against ") + FootSoldierKinds::Row(c.target).name);
    Soldier& attacker = place(c.attacker, 200, 320, 1);
    Soldier& target = passive(c.target, 240, 320, 2);
    attacker.AddOrderUser(&target, Order::FIRE, target.GetCenterPoint());
    // For the warrior a cycle is 10 * 5 = 50 ticks, so the window of 10 + 100 ticks ends exactly
    // on the third blow, at 10, 60 and 110. The archer's step of 3 gives 3, 18 and 33.
    const int32_t cycle = row.attackSpeed * FrameCounts::kFirePerHeading;
    const auto seen = hits(attacker, target, row.attackSpeed + 2 * cycle);
    ASSERT_EQ(seen.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(seen[i].first, row.attackSpeed + i * cycle);
      EXPECT_DOUBLE_EQ(seen[i].second, c.damage);
    }
    attacker.setDead(true);
    target.setDead(true);
    tick(1);
  }
}

TEST_F(FootSoldierTest, TheCastersBoltFreezesAWarriorButNotAnArcher) {
  const struct {
    int32_t victim;
    int32_t firstHit;
  } cases[] = {
      // Frozen until its 90th tick, the warrior strikes on its next attack tick.
      {MM::cWarrior, 100},
      // The frozen-proof archer answers on its first attack tick.
      {MM::cArcher, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FootSoldierKinds::Row(c.victim).name);
    Soldier& caster = passive(MM::cMolral, 200, 320, 2);
    Soldier& victim = place(c.victim, 240, 320, 1);
    const double full = victim.myHealth.CurrentHealth;
    caster.Fire(victim, 2);
    EXPECT_FALSE(victim.OrderExist(Order::FROZEN)) << "only step 1 casts";
    caster.Fire(victim, 1);
    // The order is stored on the archer too. Being proof against frost shows only later, when its
    // attack steps go on regardless.
    EXPECT_TRUE(victim.OrderExist(Order::FROZEN));
    EXPECT_DOUBLE_EQ(victim.myHealth.CurrentHealth, full - 40);
    victim.AddOrderUser(&caster, Order::FIRE, caster.GetCenterPoint());
    // 105 ticks reach just past tick 100, where the thawed warrior strikes for the first time.
    const auto seen = hits(victim, caster, 105);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().first, c.firstHit);
    caster.setDead(true);
    victim.setDead(true);
    tick();
  }
}

TEST_F(FootSoldierTest, TheDeathPlaysTheFramesOfTheHeadingThenRemoves) {
  Soldier& dying = passive(MM::cSkeleton, 320, 320);
  tick(2);
  dying.AddOrder(&dying, Order::DEAD);
  // AddOrder rolls this flag at random, so the test has to set it after the order; set earlier, it
  // could be overwritten.
  dying.ExplosionDead = false;
  dying.AddOrderUser(nullptr, Order::MOVE, myPoint(420, 320));
  EXPECT_FALSE(dying.OrderExist(Order::MOVE)) << "a dying soldier takes no order";
  std::vector<int> frames;
  for (int i = 0; i < 60 && !dying.Dead(); ++i) {
    tick(1);
    if (dying.imageDead && dying.imageDead->visible() &&
        (frames.empty() || frames.back() != dying.imageDead->currentFrame())) {
      // A frame is noted only when it changes, which makes the tick check below apply to the
      // changes alone.
      frames.push_back(dying.imageDead->currentFrame());
      EXPECT_EQ(dying.EventTime % 8, 0);
    }
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(dying.Dead());
  // Five frames at ticks 8, 16, 24, 32 and 40, then the removal on the next multiple of 8.
  EXPECT_EQ(dying.EventTime, 48);
}

TEST_F(FootSoldierTest, TheDeathIsRolledOnlyWhenTheDeathOrderIsStored) {
  Soldier& full = passive(MM::cSkeleton, 320, 320);
  full.RemoveAllOrders();
  // These seven orders leave no room in the list, so the death order below has nowhere to go.
  for (int32_t code : {Order::STATE, Order::TIMER, Order::FREE, Order::WORLD, Order::LANDING,
                       Order::MOVEHOME, Order::DEPLOY})
    full.InsertOrder(nullptr, code);
  // A copy of the generator's state. Comparing whole states reveals a draw even if its result had
  // no effect; no tick may come between, as other code could draw too.
  const std::mt19937 before = world->Random();
  full.AddOrder(&full, Order::DEAD);
  EXPECT_FALSE(full.OrderExist(Order::DEAD));
  EXPECT_EQ(world->Random(), before) << "a refused death rolls nothing";

  full.RemoveAllOrders();
  full.AddOrder(&full, Order::DEAD);
  EXPECT_TRUE(full.OrderExist(Order::DEAD));
  std::mt19937 twoDraws = before;
  twoDraws.discard(2);
  EXPECT_EQ(world->Random(), twoDraws) << "the sound and the explosion";
  full.AddOrder(&full, Order::DEAD);
  EXPECT_EQ(world->Random(), twoDraws) << "a second request is dropped unrolled";
}

TEST_F(FootSoldierTest, AnExplodingDeathRemovesAtOnce) {
  Soldier& dying = passive(MM::cSkeleton, 320, 320);
  tick(2);
  dying.AddOrder(&dying, Order::DEAD);
  dying.ExplosionDead = true;
  tick(1);
  EXPECT_TRUE(dying.Dead());
}

TEST_F(FootSoldierTest, OnlyAHeavyEnemyMachineCrushesASoldier) {
  Soldier& soldier = place(MM::cWarrior, 320, 320, 1);
  TestUnit machine(MM::cBallista, WARWorld::LAYER1, 0, 0, 2);
  TestUnit friendly(MM::cBallista, WARWorld::LAYER1, 0, 0, 1);
  Soldier& enemySoldier = place(MM::cSkeleton, 200, 200, 2);
  // The refusals come first, because a successful crush leaves a soldier that is already dying.
  // The enemy soldier fails by its kind, the friendly machine by its side.
  EXPECT_FALSE(soldier.Crush(enemySoldier));
  EXPECT_FALSE(soldier.Crush(friendly));
  EXPECT_TRUE(soldier.Crush(machine));
  tick(1);
  EXPECT_TRUE(soldier.OrderExist(Order::DEAD));
}

class FootSoldierMoveTest : public FootSoldierTest {
 protected:
  // Cells 10 to 12 of row 5 become rock. GoogleTest runs the constructor before SetUp, so the row
  // is in place by then.
  FootSoldierMoveTest() { rocks[5] = "..........bbb......."; }
};

TEST_F(FootSoldierMoveTest, DestinationsInRockOwnAndNeighbourCells) {
  Soldier& soldier = place(MM::cWarrior, 336, 336, 1);  // cell (10, 10)
  tick(1);

  // Cell (11, 5) is the middle of the three rocks, so the cells to its left and right are blocked
  // as well.
  soldier.AddOrderUser(nullptr, Order::MOVE, myPoint(11 * 32 + 16, 5 * 32 + 16));
  std::optional<Order> move = orderOf(soldier, Order::MOVE);
  ASSERT_TRUE(move);
  EXPECT_TRUE(world->ground()->IsEmptyBox(move->_point->tX(), move->_point->tY()))
      << "the nearest free cell";
  EXPECT_TRUE(soldier.OrderExist(Order::MOVEAROUND));

  // 340 / 32 is still cell 10 on both axes, the soldier's own cell, so there is no way to walk.
  soldier.AddOrderUser(nullptr, Order::MOVE, myPoint(340, 340));
  EXPECT_EQ(soldier.orderList.RealOrderLength(), 0) << "an empty path clears every order";

  soldier.AddOrderUser(nullptr, Order::MOVE, myPoint(11 * 32 + 16, 336));
  ASSERT_TRUE(soldier.moveArroundPoints);
  // The neighbour cell takes a single waypoint.
  EXPECT_EQ(soldier.moveArroundPoints->size(), 1u);
  for (int i = 0; i < 60 && soldier.OrderExist(Order::MOVE); ++i) tick(1);
  EXPECT_FALSE(soldier.OrderExist(Order::MOVE));
  EXPECT_TRUE(soldier.OrderExist(Order::DONE));
  tick(1);
  EXPECT_LT(soldier.LengtToP(myPoint(11 * 32 + 16, 336)), soldier.SpeedStep + 1);
  EXPECT_TRUE(soldier.imageStop->visible());
}

TEST_F(FootSoldierTest, EachKindIsShownFromItsArtAndStandsInItsLayer) {
  for (const FootSoldierData& row : FootSoldierKinds::All()) {
    SCOPED_TRACE(row.name);
    Soldier& unit = place(row.code, 320, 320, 1);
    EXPECT_EQ(unit.toString(), row.code);
    EXPECT_TRUE(unit.CanAttack());
    EXPECT_EQ(unit.framePerFire, FrameCounts::kFirePerHeading);
    EXPECT_EQ(unit.framePerMove, FrameCounts::kRunPerHeading);
    EXPECT_EQ(unit.framePerDead, FrameCounts::kDeathPerHeading);
    EXPECT_EQ(unit.parent(), static_cast<platform::DisplayObject*>(world->layerOf(row.layer)));
    EXPECT_EQ(unit.damageDestination, 7);
    unit.setDead(true);
    tick(1);
  }
}

TEST_F(FootSoldierTest, ADeadArcherComesBackFromThePool) {
  Soldier& archer = place(MM::cArcher, 320, 320, 1);
  archer.setDead(true);
  tick(1);
  // One tick after the death the archer lies in the cache. The pool keeps the object alive, so the
  // reference stays usable below.
  ASSERT_EQ(MemoryManager::CacheSize(), 1u);
  auto again = MemoryManager::CreateUnit(MM::cArcher, 100, 100, 1);
  EXPECT_EQ(again.get(), &archer);
  EXPECT_EQ(archer.indexDead, -1);
  EXPECT_TRUE(archer.imageStop->visible());
}

// The factory's rows come from the table: each row's maker builds the kind that reads that row.
TEST_F(FootSoldierTest, EachRowsMakerBuildsTheKindOfThatRow) {
  for (const FootSoldierData& row : FootSoldierKinds::All()) {
    SCOPED_TRACE(row.name);
    std::shared_ptr<myUnit> unit = row.make(100, 100, 1, std::nullopt);
    auto* soldier = dynamic_cast<FootSoldier*>(unit.get());
    ASSERT_NE(soldier, nullptr);
    // Addresses are compared, so a soldier holding an equal copy of the row would fail.
    EXPECT_EQ(&soldier->data(), &row);
    // The unit never joined a world, so the test disposes of it itself.
    unit->Dispose();
  }
}

// Each Human kind and its Necromant twin differ only where the game means them to.
TEST(FootSoldierTwinsTest, TwinsDifferOnlyWhereMeant) {
  using Diff = std::set<std::string>;
  // Collects the names of the fields in which two rows differ. Fields without a check, such as
  // name, code and make, may differ without being reported.
  auto differences = [](const FootSoldierData& a, const FootSoldierData& b) {
    Diff d;
    auto check = [&](const char* field, bool same) {
      if (!same) d.insert(field);
    };
    check("box", a.width == b.width && a.height == b.height);
    check("speed", a.speed == b.speed);
    check("step", a.speedStep == b.speedStep);
    check("attackSpeed", a.attackSpeed == b.attackSpeed);
    check("reach", a.attackDistance == b.attackDistance);
    check("factors", a.attackMultStop == b.attackMultStop && a.attackMult == b.attackMult);
    check("frozenProof", a.frozenProof == b.frozenProof);
    check("pooled", a.pooled == b.pooled);
    check("layer", a.layer == b.layer);
    check("blow", a.blow == b.blow);
    // Only the sign counts: a negative sound means a silent weapon, and twins may well have
    // different sounds as long as both are heard or both are silent.
    check("silent", (a.weaponSound < 0) == (b.weaponSound < 0));
    check("soundAlways", a.weaponSoundAlways == b.weaponSoundAlways);
    check("facts", a.facts == b.facts);
    return d;
  };
  const struct {
    int32_t human;
    int32_t necromant;
    Diff expected;
  } twins[] = {
      {MM::cWarrior, MM::cSkeleton, {}},
      {MM::cKnight, MM::cBrute, {"box", "step", "reach", "factors"}},
      {MM::cArcher, MM::cBerserk, {"pooled"}},
      {MM::cVarik,
       MM::cMolral,
       {"box", "step", "attackSpeed", "reach", "factors", "frozenProof", "blow", "soundAlways"}},
  };
  for (const auto& twin : twins) {
    const FootSoldierData& human = FootSoldierKinds::Row(twin.human);
    const FootSoldierData& necromant = FootSoldierKinds::Row(twin.necromant);
    SCOPED_TRACE(std::string(human.name) + "/" + necromant.name);
    // The sets must match exactly, so a new difference fails and so does a listed one that has
    // gone.
    EXPECT_EQ(differences(human, necromant), twin.expected);
    EXPECT_EQ(human.code & UnitMask::SOLDIERS, necromant.code & UnitMask::SOLDIERS);
  }
  // Four pairs cover eight kinds; a ninth row would fail here until the twins above are extended.
  EXPECT_EQ(FootSoldierKinds::All().size(), 8u);
}

}  // namespace
