#include "Engine/myLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Engine/FullScan.h"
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

// An object that rests without orders; each order it runs is a step of its world's script.
class ScriptedUnit : public TestUnit {
 public:
  ScriptedUnit(double y, std::function<bool(ScriptedUnit&, Order&)>& script)
      : TestUnit(100, 1, 0, y), script_(script) {}
  int32_t RestingTicks() const override { return PassedTicks::kUntilWoken; }
  bool Do(Order& order) override { return script_(*this, order); }

 private:
  std::function<bool(ScriptedUnit&, Order&)>& script_;
};

// A random world of scripted objects on a sorted layer, ticked by the layer's walk or by the walk
// over every child: what each tick's steps were, and each object's count at the end.
class ScriptedWorld {
 public:
  static constexpr int32_t kStep = 70;

  ScriptedWorld(uint32_t seed, bool everyChild) : random_(seed), everyChild_(everyChild) {
    script_ = [this](ScriptedUnit& unit, Order& order) { return step(unit, order); };
    for (int i = 0; i < 120; ++i) add(i % 3 == 0);
    // A display object that is no map object, which every walk passes over.
    layer_.addChildAt(std::make_shared<platform::Sprite>(), 7);
  }

  // Two orders come from outside, as commands do, then the walk.
  std::string tick() {
    steps_.clear();
    for (int i = 0; i < 2; ++i) any().AddOrder(nullptr, kStep);
    if (everyChild_)
      fullscan::walkEveryChild(layer_);
    else
      layer_.DoOrders();
    return steps_;
  }
  std::vector<int32_t> counts() {
    layer_.wakeAll();
    std::vector<int32_t> counts;
    for (const auto& unit : units_) counts.push_back(unit->EventTime);
    return counts;
  }
  std::string order() const {
    std::string names;
    for (int i = 0; i < layer_.numChildren(); ++i) names += layer_.getChildAt(i)->name() + " ";
    return names;
  }

 private:
  void add(bool busy) {
    auto unit = std::make_shared<ScriptedUnit>(draw(400), script_);
    unit->setName(std::to_string(units_.size()));
    units_.push_back(unit);
    layer_.addChild(unit);
    if (busy) unit->AddOrder(nullptr, kStep);
  }
  int32_t draw(int32_t below) { return static_cast<int32_t>(random_() % below); }
  ScriptedUnit& any() { return *units_[random_() % units_.size()]; }

  // Each branch changes the walk another way: orders for a resting object ahead of the walk or
  // behind it, a move that re-sorts, deaths of the runner and of others, arrivals, and a child
  // taken off and put back behind the layer's back.
  bool step(ScriptedUnit& unit, Order& order) {
    steps_ += unit.name() + ":" + std::to_string(order._type) + " ";
    const int32_t roll = draw(100);
    if (roll < 25) return false;
    if (roll < 45) {
      any().AddOrder(nullptr, kStep);
    } else if (roll < 60) {
      const int32_t dy = draw(41) - 20;
      unit.setY(unit.y() + dy);
      unit.ZSort(dy);
    } else if (roll < 63) {
      unit.setDead(true);
      return false;
    } else if (roll < 67) {
      if (ScriptedUnit& other = any(); &other != &unit) other.setDead(true);
    } else if (roll < 73) {
      add(draw(2) == 0);
    } else if (roll < 76) {
      ScriptedUnit& other = any();
      if (&other == &unit || other.Dead()) return true;
      if (other.parent() == &layer_)
        layer_.removeChildAt(layer_.getChildIndex(&other));
      else
        layer_.addChild(std::static_pointer_cast<myUnit>(other.shared_from_this()));
    }
    return true;
  }

  myLayer layer_{"LAYER1", true};
  std::mt19937 random_;
  bool everyChild_;
  std::function<bool(ScriptedUnit&, Order&)> script_;
  std::vector<std::shared_ptr<ScriptedUnit>> units_;
  std::string steps_;
};

// Side by side with the walk over every child, the walk that passes resting objects over runs the
// same steps in the same order every tick and leaves every object the same count.
TEST_F(myLayerTest, PassingRestingObjectsOverRunsWhatTheWalkOverEveryChildRuns) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    ScriptedWorld passing(seed, false), everyChild(seed, true);
    std::size_t steps = 0;
    for (int tick = 0; tick < 150; ++tick) {
      const std::string expected = everyChild.tick();
      ASSERT_EQ(passing.tick(), expected) << "seed " << seed << " tick " << tick;
      steps += std::count(expected.begin(), expected.end(), ':');
    }
    EXPECT_EQ(passing.order(), everyChild.order()) << "seed " << seed;
    EXPECT_EQ(passing.counts(), everyChild.counts()) << "seed " << seed;
    EXPECT_GT(steps, 1000u) << "seed " << seed;
  }
}

// An object whose idle work falls on every `period`-th of its own ticks: between them it rests.
// It notes the count of every tick it runs.
class PeriodicUnit : public TestUnit {
 public:
  explicit PeriodicUnit(int32_t period) : TestUnit(100, 1, 0, 0), period_(period) {}
  void Update() override { runs.push_back(EventTime); }
  int32_t RestingTicks() const override { return period_ - EventTime % period_ - 1; }

  std::vector<int32_t> runs;

 private:
  int32_t period_;
};

// A resting object is run on the tick its idle work falls due and on none between, and its
// count, read on any tick, is whole.
TEST_F(myLayerTest, ARestingObjectRunsWhenItsIdleWorkFallsDueAndCountsEveryTick) {
  auto unit = std::make_shared<PeriodicUnit>(7);
  layer.addChild(unit);
  for (int32_t tick = 1; tick <= 30; ++tick) {
    layer.DoOrders();
    ASSERT_EQ(unit->EventTime, tick);
    EXPECT_TRUE(unit->EventTime.resting()) << "tick " << tick;
  }
  EXPECT_EQ(unit->runs, (std::vector<int32_t>{1, 7, 14, 21, 28}));
}

// Whatever wakes a resting object, the walk runs it on the next tick, with its count whole, and
// lets it rest again after.
TEST_F(myLayerTest, AnOrderATapAWriteOfTheCountAndASaveWakeARestingObject) {
  const struct {
    const char* name;
    std::function<void(myLayer&, PeriodicUnit&)> wake;
  } cases[] = {
      {"an order", [](myLayer&, PeriodicUnit& unit) { unit.AddOrder(nullptr, Order::STATE); }},
      {"a tap", [](myLayer&, PeriodicUnit& unit) { unit.eMOUSE_CLICK(); }},
      {"a write of the count", [](myLayer&, PeriodicUnit& unit) { unit.EventTime = 9; }},
      {"the wake before a save", [](myLayer& layer, PeriodicUnit&) { layer.wakeAll(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    myLayer walked("LAYER1", true);
    auto unit = std::make_shared<PeriodicUnit>(7);
    walked.addChild(unit);
    for (int i = 0; i < 9; ++i) walked.DoOrders();
    ASSERT_TRUE(unit->EventTime.resting());
    c.wake(walked, *unit);
    EXPECT_FALSE(unit->EventTime.resting());
    EXPECT_EQ(unit->EventTime, 9);
    for (int i = 0; i < 10; ++i) walked.DoOrders();
    EXPECT_EQ(unit->runs, (std::vector<int32_t>{1, 7, 10, 14}));
    EXPECT_EQ(unit->EventTime, 19);
    walked.Dispose();
  }
}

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
