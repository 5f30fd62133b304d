#include <gtest/gtest.h>

#include "Engine/UnitHandle.h"

namespace {

// Stands in for a map object that the pool hands out again.
struct PooledThing {
  int life = 0;
  int lifeCounter() const { return life; }
};

using Handle = BasicUnitHandle<PooledThing>;

}  // namespace

TEST(UnitHandleTest, EmptyHandlesAreExpired) {
  EXPECT_TRUE(Handle().expired());
  EXPECT_TRUE(Handle(nullptr).expired());
  EXPECT_EQ(Handle().get(), nullptr);
  EXPECT_EQ(Handle(), Handle(nullptr));
}

TEST(UnitHandleTest, HandleFollowsTheLifeItSaw) {
  PooledThing thing;
  thing.life = 4;
  const Handle handle(&thing);
  EXPECT_FALSE(handle.expired());
  EXPECT_EQ(handle.get(), &thing);

  thing.life = 5;  // handed out again by the pool
  EXPECT_TRUE(handle.expired());
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_EQ(Handle(&thing).get(), &thing);
}

TEST(UnitHandleTest, HandlesOfOneObjectDifferByLife) {
  PooledThing thing;
  const Handle first(&thing);
  thing.life = 1;
  EXPECT_NE(first, Handle(&thing));
  EXPECT_EQ(Handle(&thing, 0), first);
}
