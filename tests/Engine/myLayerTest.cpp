#include "Engine/myLayer.h"

#include <gtest/gtest.h>

#include "Engine/WorldTestKinds.h"
#include "Units/MemoryManager.h"
#include "support/FreshStatics.h"

namespace {

class myLayerTest : public FreshStatics {
 protected:
  // An object whose bottom edge is `down` (body 10 high).
  std::shared_ptr<TestUnit> add(const std::string& name, double down, bool back = false,
                                bool front = false) {
    auto unit = makeTestUnit(name, 1, 1, 0, down - 10);
    unit->mySortUp = back;
    unit->mySortDown = front;
    unit->log = &log;
    layer.addChild(unit);
    return unit;
  }

  std::string order() const {
    std::string names;
    for (int i = 0; i < layer.numChildren(); ++i) names += layer.getChildAt(i)->name() + " ";
    return names;
  }

  std::string walked() {
    std::string names;
    for (const auto& name : log) names += name + " ";
    log.clear();
    return names;
  }

  myLayer layer{"LAYER1", true};
  std::vector<std::string> log;
};

TEST_F(myLayerTest, SortedInsertionKeepsBackAndFrontObjectsApart) {
  add("a", 50);
  add("b", 50);  // equal bottom edges: the newcomer goes in front
  add("low", 80);
  add("crater", 10, /*back=*/true);
  add("high", 20);  // an ordinary newcomer never goes behind a back object
  add("ship", 30, false, /*front=*/true);
  add("ship2", 90, false, /*front=*/true);
  EXPECT_EQ(order(), "crater high a b low ship ship2 ");
}

TEST_F(myLayerTest, UnsortedLayerKeepsArrivalOrder) {
  myLayer effects("LAYER4", false);
  effects.addChild(makeTestUnit("first", 100, 16, 0, 90));
  effects.addChild(makeTestUnit("second", 100, 16, 0, 10));
  EXPECT_EQ(effects.getChildAt(0)->name(), "first");
  EXPECT_EQ(effects.getChildAt(1)->name(), "second");
}

TEST_F(myLayerTest, ZSortPassesNeighboursOnlyWithinTheirClass) {
  auto crater = add("crater", 5, true);
  auto a = add("a", 20);
  auto b = add("b", 40);
  auto air = add("air", 60, false, true);
  ASSERT_EQ(order(), "crater a b air ");

  // Moving down, an ordinary object stops before a front object.
  a->setY(100);
  layer.ZSort(a.get(), 80);
  EXPECT_EQ(order(), "crater b a air ");
  // Moving up, it stops behind a back object.
  a->setY(-50);
  layer.ZSort(a.get(), -150);
  EXPECT_EQ(order(), "crater a b air ");
  // A front object moving up passes nobody towards the back of ordinary objects.
  air->setY(-100);
  layer.ZSort(air.get(), -160);
  EXPECT_EQ(order(), "crater a b air ");
  layer.ZSort(b.get(), 0);
  EXPECT_EQ(order(), "crater a b air ");
}

TEST_F(myLayerTest, DeathMidWalkSkipsTheNextChildForThisTickOnly) {
  auto a = add("a", 10);
  auto b = add("b", 20);
  auto c = add("c", 30);
  auto d = add("d", 40);
  b->onTick = [](TestUnit& self) { self.setDead(true); };

  layer.DoOrders();
  EXPECT_EQ(walked(), "a b d ");
  EXPECT_EQ(order(), "a c d ");
  EXPECT_EQ(b->disposals, 1);
  EXPECT_EQ(b->parent(), nullptr);

  layer.DoOrders();
  EXPECT_EQ(walked(), "a c d ");
}

TEST_F(myLayerTest, DeathOfAnEarlierChildShiftsTheWalk) {
  auto a = add("a", 10);
  auto b = add("b", 20);
  auto c = add("c", 30);
  auto d = add("d", 40);
  c->onTick = [&](TestUnit&) { a->setDead(true); };

  layer.DoOrders();
  EXPECT_EQ(walked(), "a b c ");
  EXPECT_EQ(order(), "b c d ");
}

TEST_F(myLayerTest, ChildResortedDownRunsTwiceAndThePassedOneNotAtAll) {
  auto a = add("a", 10);
  auto b = add("b", 20);
  auto c = add("c", 30);
  a->onTick = [&](TestUnit& self) {
    if (self.y() > 0) return;
    self.setY(15);
    self.ZSort(15);
  };

  layer.DoOrders();
  EXPECT_EQ(walked(), "a a c ");
  EXPECT_EQ(order(), "b a c ");
}

TEST_F(myLayerTest, ChildAddedBehindTheWalkRunsInIt) {
  auto a = add("a", 10);
  a->onTick = [&](TestUnit&) {
    if (layer.numChildren() == 1) add("late", 90);
  };
  layer.DoOrders();
  EXPECT_EQ(walked(), "a late ");
}

TEST_F(myLayerTest, DeletedPooledObjectGoesToThePoolUndisposed) {
  auto a = add("a", 10);
  a->ObjectCache = true;
  a->setDead(true);
  EXPECT_EQ(layer.numChildren(), 0);
  EXPECT_EQ(a->disposals, 0);
  EXPECT_EQ(MemoryManager::CacheSize(), 1u);
  EXPECT_TRUE(MemoryManager::IsIndexInCash(a->ItemIndex()));
}

TEST_F(myLayerTest, DisposeReturnsPooledObjectsAndDisposesTheRest) {
  auto pooled = add("pooled", 10);
  pooled->ObjectCache = true;
  auto plain = add("plain", 20);
  layer.Dispose();
  EXPECT_EQ(layer.numChildren(), 0);
  EXPECT_EQ(pooled->disposals, 0);
  EXPECT_EQ(plain->disposals, 1);
  EXPECT_EQ(MemoryManager::CacheSize(), 1u);
}

TEST_F(myLayerTest, CircleQueriesAreStrictAndFilterAsTheyShould) {
  // Body 10 x 10, so the centre is 5 right of and 5 below the node position.
  auto centre = makeTestUnit("centre", 7, 1, 95, 95, 2);
  auto edge = makeTestUnit("edge", 7, 1, 145, 95, 2);       // exactly 50 away
  auto inside = makeTestUnit("inside", 7, 1, 125, 125, 2);  // about 42 away
  auto other = makeTestUnit("other", 8, 1, 105, 95, 3);
  auto effect = makeTestUnit("effect", 7, 1, 100, 100, 2);
  effect->testArround = false;
  for (auto& unit : {centre, edge, inside, other, effect}) layer.addChild(unit);
  myPoint at(100, 100);

  auto names = [](const std::vector<myUnit*>& units) {
    std::string out;
    for (myUnit* unit : units) out += unit->name() + " ";
    return out;
  };
  EXPECT_EQ(names(layer.GetUnitsArountType(nullptr, at, 50, -1)), "centre other inside ");
  EXPECT_EQ(names(layer.GetUnitsArountType(nullptr, at, 50, 8)), "other ");
  // With neither point nor context: the whole layer, and -1 is no wildcard there.
  EXPECT_EQ(names(layer.GetUnitsArountType(nullptr, std::nullopt, 50, 8)), "other ");
  EXPECT_EQ(names(layer.GetUnitsArountType(nullptr, std::nullopt, 50, -1)), "");
  // Unready objects are not found by the side query.
  EXPECT_EQ(names(layer.GetUnitsArountTypeCMD(nullptr, at, 50, -1, 2)), "");
  inside->setM_ready(true);
  EXPECT_EQ(names(layer.GetUnitsArountTypeCMD(nullptr, at, 50, -1, 2)), "inside ");
  other->setM_ready(true);
  EXPECT_EQ(names(layer.GetEnemyUnitsArountP(3, at, 50)), "inside ");
  EXPECT_EQ(names(layer.GetEnemyUnitsArountType(other.get(), 60)), "inside ");
  EXPECT_EQ(names(layer.GetUnits(90, 90, 140, 140)), "other inside ");
}

}  // namespace
