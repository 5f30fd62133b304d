/*
 * Tests the list of animatables that a juggler advances by each time step: its order, changes made
 * to it in the middle of a step, and the lifetime of what it holds. Recorders write their names
 * into the fixture's journal, so its contents show who ran, how often and in which order. The
 * juggler is given plain pointers; the tests own the objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Juggler.h"
#include "platform/Tween.h"
#include "support/FakeTweenable.h"

using platform::Animatable;
using platform::Juggler;

namespace {

// Writes its name to a shared journal at each step, then runs an optional hook.
class Recorder : public Animatable {
 public:
  Recorder(std::string name, std::vector<std::string>& journal)
      : name_(std::move(name)), journal_(journal) {}
  void advanceTime(double seconds) override {
    journal_.push_back(name_);
    // Runs after the name is written, so a step stays on record whatever the hook does to the
    // juggler. The check is needed because calling an empty std::function throws.
    if (onAdvance) onAdvance();
  }
  std::function<void()> onAdvance;

 private:
  std::string name_;
  // Held by reference, so the journal must outlive the recorder.
  std::vector<std::string>& journal_;
};

class JugglerTest : public testing::Test {
 protected:
  std::vector<std::string> journal;
  Juggler juggler;
};

}  // namespace

TEST_F(JugglerTest, AdvancesInInsertionOrderAndAddsOnlyOnce) {
  Recorder a("a", journal), b("b", journal), c("c", journal);
  juggler.add(&b);
  juggler.add(&a);
  juggler.add(&c);
  // A second add neither moves b nor makes it run twice, and the null below is ignored.
  juggler.add(&b);
  juggler.add(nullptr);
  juggler.advanceTime(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_TRUE(juggler.contains(&a));
}

TEST_F(JugglerTest, AddedDuringAStepStartsWithTheNextOne) {
  Recorder a("a", journal), b("b", journal);
  // The hook runs in both steps; in the second one b is already in the list, so it still runs
  // once.
  a.onAdvance = [&] { juggler.add(&b); };
  juggler.add(&a);
  juggler.advanceTime(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
  juggler.advanceTime(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(JugglerTest, RemovedDuringAStepIsNotAdvancedAgainInIt) {
  Recorder a("a", journal), b("b", journal), c("c", journal);
  // a removes b, which has not run yet, and takes itself off and on again.
  a.onAdvance = [&] {
    juggler.remove(&b);
    juggler.remove(&a);
    // Coming back counts as a new insertion: a does not run again in this step and now stands
    // behind c, which gives "c", "a" in the next one.
    juggler.add(&a);
  };
  juggler.add(&a);
  juggler.add(&b);
  juggler.add(&c);
  juggler.advanceTime(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
  EXPECT_FALSE(juggler.contains(&b));
  // Without this, a would take itself off and on again in the second step as well.
  a.onAdvance = nullptr;
  journal.clear();
  juggler.advanceTime(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"c", "a"}));
}

TEST_F(JugglerTest, DestroyedAnimatableIsDroppedUntouched) {
  auto gone = std::make_unique<Recorder>("gone", journal);
  Recorder kept("kept", journal);
  juggler.add(gone.get());
  juggler.add(&kept);
  // Kept only to ask about the address. The object is gone by then, so the juggler must answer
  // without touching it.
  Animatable* dangling = gone.get();
  gone.reset();
  EXPECT_FALSE(juggler.contains(dangling));
  juggler.advanceTime(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"kept"}));
}

TEST_F(JugglerTest, PurgeEmptiesAndElapsedTimeAddsUp) {
  Recorder a("a", journal);
  FakeTweenable target{{"x", 0}};
  juggler.add(&a);
  // Goes from 0 to 1 in one second, so x equals the time elapsed: 0.25 + 0.5 = 0.75. The step
  // after the purge must leave it there.
  juggler.tween(&target, 1.0, {.properties = {{"x", 1}}});
  juggler.advanceTime(0.25);
  juggler.advanceTime(0.5);
  juggler.advanceTime(-3);  // ignored: the clock never runs backwards
  EXPECT_DOUBLE_EQ(juggler.elapsedTime(), 0.75);
  juggler.purge();
  EXPECT_FALSE(juggler.contains(&a));
  EXPECT_FALSE(juggler.containsTweens(&target));
  journal.clear();
  juggler.advanceTime(0.1);
  EXPECT_TRUE(journal.empty());
  EXPECT_DOUBLE_EQ(target["x"], 0.75);
}

TEST_F(JugglerTest, NestedJugglerRunsAsOneAnimatable) {
  Juggler inner;
  Recorder a("a", journal), b("b", journal);
  inner.add(&b);
  juggler.add(&inner);
  juggler.add(&a);
  juggler.advanceTime(0.5);
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "a"}));
  EXPECT_DOUBLE_EQ(inner.elapsedTime(), 0.5);
  // If it were accepted, advancing would call itself without end. Two names in each of two steps
  // make the four entries.
  juggler.add(&juggler);  // a juggler never holds itself
  juggler.advanceTime(0.5);
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(JugglerTest, TweenOutlivingItsJugglerCompletesSafely) {
  FakeTweenable target{{"x", 0}};
  platform::Tween tween(&target, 1.0);
  tween.animate("x", 4);
  {
    // Dies with the tween half done. The tween is then advanced by hand for the other half and
    // must not reach back to the juggler when it completes.
    Juggler shortLived;
    shortLived.add(&tween);
    shortLived.advanceTime(0.5);
  }
  tween.advanceTime(0.5);
  EXPECT_TRUE(tween.isComplete());
  EXPECT_DOUBLE_EQ(target["x"], 4);
}

TEST_F(JugglerTest, MainIsOneSharedClock) {
  EXPECT_EQ(&Juggler::main(), &Juggler::main());
}
