// A sound is heard on one client and not on another, as each shows its own part of the map; the
// pick of a group's member must leave the world's generator, and so the game, as it was.
#include <gtest/gtest.h>

#include <random>

#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "framework/Sound/SoundIds.h"
#include "support/RunningGame.h"

namespace {

class GroupSoundTest : public RunningGame {};

TEST_F(GroupSoundTest, AGroupsPickDrawsNothingFromTheWorldsGenerator) {
  WARWorld* world = WARWorld::getInstance();
  ASSERT_NE(world, nullptr);
  const std::mt19937 before = world->Random();
  for (int i = 0; i < 20; ++i) myUnit::soundPlayer(SoundIds::S_units_death);
  EXPECT_EQ(world->Random(), before);
}

}  // namespace
