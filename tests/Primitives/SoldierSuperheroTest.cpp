/*
 * Checks what sets a hero apart: a shared count of the local side's heroes, and hiding through
 * SetVisible. Side 1 is the local side here. What hiding does to the picture depends on the side
 * and the game type, while the world's unit query leaves a hidden hero out in each case tested.
 */
#include "Primitives/SoldierSuperhero.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/myCircle.h"
#include "Units/TowerWorld.h"

namespace {

class SoldierSuperheroTest : public TowerWorld {
 protected:
  SoldierSuperhero& hero(int32_t side) {
    auto made = std::make_shared<SoldierSuperhero>(200, 200, side);
    world->Adopt(made);
    world->AddObject(made);
    // The world shares ownership of the hero, so the reference stays valid after the local pointer
    // is gone.
    return *made;
  }
  bool found(const myUnit& unit) const {
    for (const myUnit* listed : world->GetUnitsType(MemoryManager::cAnyUnit, true)) {
      // Compares addresses, so another hero in the list is not mistaken for this one.
      if (listed == &unit) return true;
    }
    return false;
  }
};

TEST_F(SoldierSuperheroTest, CountsTheLocalSidesHeroWhileItStandsOnTheMap) {
  EXPECT_EQ(SoldierSuperhero::countOfSuperHero, 0);
  SoldierSuperhero& theirs = hero(2);
  EXPECT_EQ(SoldierSuperhero::countOfSuperHero, 0);
  SoldierSuperhero& ours = hero(1);
  EXPECT_EQ(SoldierSuperhero::countOfSuperHero, 1);
  // An enemy hero was never counted, so its death must not lower the count either.
  theirs.setDead(true);
  EXPECT_EQ(SoldierSuperhero::countOfSuperHero, 1);
  ours.setDead(true);
  EXPECT_EQ(SoldierSuperhero::countOfSuperHero, 0);
  // The body box of every hero.
  EXPECT_EQ(ours._DX, 10);
  EXPECT_EQ(ours._DDX, 20);
  EXPECT_EQ(ours._DDY, 20);
}

TEST_F(SoldierSuperheroTest, AHiddenEnemyHeroVanishesFromViewAndQueries) {
  SoldierSuperhero& theirs = hero(2);
  theirs.SetVisible(false);
  EXPECT_FALSE(theirs.visible());
  EXPECT_FALSE(found(theirs));
  theirs.SetVisible(true);
  EXPECT_TRUE(theirs.visible());
  EXPECT_TRUE(found(theirs));
  // A replay shows it all the same; the queries still skip it.
  setGameType(myGameType::GAME_REPLAY);
  theirs.SetVisible(false);
  EXPECT_TRUE(theirs.visible());
  EXPECT_FALSE(found(theirs));
}

TEST_F(SoldierSuperheroTest, AnOwnHeroKeepsItsRingDimmedWhileHidden) {
  SoldierSuperhero& ours = hero(1);
  ASSERT_NE(ours.circle, nullptr);
  ours.SetVisible(false);
  EXPECT_TRUE(ours.visible());
  EXPECT_FALSE(found(ours));
  EXPECT_DOUBLE_EQ(ours.circle->alpha(), 0.5);
  ours.SetVisible(true);
  EXPECT_DOUBLE_EQ(ours.circle->alpha(), 1);
  // Showing the hero again also queues this timer order.
  EXPECT_TRUE(ours.OrderExist(Order::TIMER_HIDELIFE));
  EXPECT_TRUE(found(ours));
}

}  // namespace
