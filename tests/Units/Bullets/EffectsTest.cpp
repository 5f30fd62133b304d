/*
 * Runs each visual effect from creation to its end and checks when it ends and what it lets go of.
 * Explosions and fire particles move on the juggler's seconds, while the lifetimes of smoke, fire,
 * lightning and the shock wave are counted in world ticks, so a test advances the clock its effect
 * depends on. Finished effects go back to the pool, which is why their references are still read
 * after the end.
 */
#include <gtest/gtest.h>

#include "Engine/mySeparateImage.h"
#include "Primitives/Bullet.h"
#include "Units/Bullets/BulletWorld.h"
#include "Units/Bullets/DisplacementFilter.h"
#include "Units/Bullets/Electro.h"
#include "Units/Bullets/Fire.h"
#include "Units/Bullets/myEffect.h"
#include "Units/Bullets/myFrag.h"
#include "Units/Bullets/myLightning.h"

namespace {

class EffectsTest : public BulletWorld {
 protected:
  myUnit& make(int32_t code, int32_t side = -1) {
    auto made = MemoryManager::CreateUnit(code, 200, 200, side);
    world->AddObject(made);
    return *made;
  }
};

TEST_F(EffectsTest, ExplosionPlaysItsSequenceOnceAndRemovesItself) {
  const struct {
    int32_t kind;
    const char* key;
  } kinds[] = {{0, "451a"}, {1, "451a"},  {2, "450a"}, {3, "453a"},
               {4, "454a"}, {-1, "452a"}, {7, "452a"}};
  // Kinds outside 0 to 4, here -1 and 7, fall back to 452a, and kinds 0 and 1 share one sequence.
  for (const auto& k : kinds) EXPECT_STREQ(myFrag::SequenceFor(k.kind), k.key) << k.kind;

  auto& frag = static_cast<myFrag&>(make(MemoryManager::cmyFrag, 1));
  // Side 1 was asked for, yet the explosion belongs to no side.
  EXPECT_EQ(frag.IdCommand, -1);
  EXPECT_EQ(frag.TypeFrag, 1);
  const std::size_t pooled = MemoryManager::CacheSize();
  // Ten frames at 10 per second: a second, stepped in tenths.
  for (int i = 0; i < kFrames - 1; ++i) juggler.advanceTime(0.1);
  EXPECT_TRUE(inTopLayer(frag));
  juggler.advanceTime(0.1);
  EXPECT_FALSE(inTopLayer(frag));
  EXPECT_FALSE(frag.boomImage->visible());
  EXPECT_FALSE(juggler.contains(frag.boomImage.get()));
  EXPECT_EQ(MemoryManager::CacheSize(), pooled + 1);
  EXPECT_FALSE(frag.DamageDistance(MemoryManager::cCatapultCore, 0));
}

TEST_F(EffectsTest, SmokePuffShrinksAndDiesOnItsThirtySecondTick) {
  myUnit& puff = make(MemoryManager::cRocketFog);
  ticks(1);
  EXPECT_DOUBLE_EQ(puff.scaleX(), 0.95) << "the creation order shrinks it too";
  // The counts add up to the limit: 1 + 30 = 31 ticks with the puff still there, and it goes on
  // the next.
  ticks(30);
  EXPECT_TRUE(inTopLayer(puff));
  ticks(1);
  EXPECT_FALSE(inTopLayer(puff));
}

TEST_F(EffectsTest, FireBurnsUntilItsCounterReachesAMultipleOfNinety) {
  auto& fire = static_cast<Fire&>(make(MemoryManager::cFire));
  ASSERT_TRUE(fire.particle());
  EXPECT_TRUE(juggler.contains(fire.particle().get()));
  // This moves the particles only; it adds nothing to the ticks that decide how long the fire
  // burns.
  juggler.advanceTime(0.2);
  EXPECT_GT(fire.particle()->numParticles(), 0u);
  ticks(89);
  EXPECT_TRUE(inTopLayer(fire));
  ticks(1);
  EXPECT_FALSE(inTopLayer(fire));
  EXPECT_FALSE(juggler.contains(fire.particle().get()));

  // Taken again from the pool it burns another 90 ticks.
  auto& again = static_cast<Fire&>(make(MemoryManager::cFire));
  ASSERT_EQ(&again, &fire);
  // The reused fire must start without the particles of its first life, and its 90 ticks begin
  // anew.
  EXPECT_EQ(again.particle()->numParticles(), 0u);
  ticks(89);
  EXPECT_TRUE(inTopLayer(again));
  ticks(1);
  EXPECT_FALSE(inTopLayer(again));
}

TEST_F(EffectsTest, LightningFlickersElevenTimesAndEndsAtTheTarget) {
  TestUnit& caster = place("caster", 100, 100, 2);
  TestUnit& target = place("target", 200, 150, 3);
  const myPoint from = caster.GetCenterPoint();
  // The offset runs from the target back to the start, so the bolt ends at the start minus the
  // offset. With the start at (100, 100) and the target's corner at (195, 145) it is (-95, -45),
  // which leads back to (195, 145).
  const myPoint offset(from.x - target.x(), from.y - target.y());
  auto* electro =
      static_cast<Electro*>(Bullet::Launch(MemoryManager::cElectro, caster, from, offset));
  ticks(1);
  ASSERT_TRUE(electro->ll());
  EXPECT_DOUBLE_EQ(electro->x() + electro->ll()->endX(), target.x());
  EXPECT_DOUBLE_EQ(electro->y() + electro->ll()->endY(), target.y());
  EXPECT_GT(electro->ll()->numChildren(), 0);
  // Starts at 1 for the tick already run above.
  int lived = 1;
  while (inTopLayer(*electro) && lived < 100) {
    ticks(1);
    ++lived;
  }
  EXPECT_EQ(electro->animationCount, Electro::kRedraws);
  EXPECT_EQ(lived, 22) << "redrawn on the even ticks 2 to 22";
  EXPECT_FALSE(electro->ll());
  EXPECT_EQ(electro->x(), from.x) << "it never moves";
}

TEST_F(EffectsTest, ShockWaveStepsItsFilterDownAndLetsGo) {
  TestUnit& target = place("target", 100, 100, 2);
  auto& wave = static_cast<myEffect&>(make(MemoryManager::cEffect));
  wave.AddOrder(&target, Order::FIRE);
  ASSERT_TRUE(wave.mFilter);
  // The wave and its target hold the same filter object, so stepping the wave's filter changes how
  // the target is drawn.
  EXPECT_EQ(target.filter().get(), wave.mFilter.get());
  EXPECT_EQ(wave.mFilter->scaleY, 5);
  ticks(2);
  EXPECT_EQ(wave.mFilter->scaleX, 50);
  ticks(26);
  // After 28 ticks in all the wave has left the world, and it must have taken its filter off the
  // target, which would otherwise stay distorted.
  EXPECT_FALSE(wave.parent());
  EXPECT_FALSE(target.filter());
}

}  // namespace
