// Finished buildings and parked units rest in the layers' walks: a world where they do plays tick
// for tick as the same world where every object runs, and what must wake one does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AI/OpponentWorld.h"
#include "Engine/myLayer.h"
#include "Primitives/Building.h"
#include "Primitives/WARUnit.h"
#include "framework/SocketCommandSink.h"

namespace {

using M = MemoryManager;

constexpr int kTicks = 420;

class RestingWorldTest : public OpponentWorld {
 protected:
  // A new world on a new field, as a new game starts one.
  void rebuild() {
    world->Dispose();
    setGameType(myGameType::GAME_TANK);
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    world->setCommandSink(&SocketCommandSink::shared());
    container->addChild(world);
    layField();
    enemy = std::make_shared<EnemyAI>(kSide);
    world->AddEnemy(enemy);
  }

  void passRestingOver(bool on) {
    for (const auto& layer : world->layers())
      if (layer) layer->passesRestingOver = on;
  }

  // Both camps with finished buildings, the side 1 army parked between them, workers at work and
  // the opponent building with its money.
  void camps() {
    ready(M::cCastl, 200, 200, 1);
    farm = &ready(M::cFarm, 360, 200, 1);
    ready(M::cBarrack, 520, 200, 1);
    ready(M::cNcastle, 900, 900, kSide);
    ready(M::cNfarm, 1060, 900, kSide);
    ready(M::cMiner, 500, 400, 666);
    world->AddObject(MemoryManager::CreateUnit(M::cTiberium, 300, 500, 10));
    world->AddObject(MemoryManager::CreateUnit(M::cTiberium, 340, 520, 10));
    worker(M::cPeasant, 420, 300, 1, WorkerUnit::cGOLD).AddOrder(nullptr, Order::FINDTIBERIUM);
    parked = army(M::cWarrior, 6, 1, 640);
    raiders = army(M::cKnight, 3, kSide, 1000);
    money(1, 500, 500);
    money(kSide, 800, 800);
  }

  // What happens to the world from outside at some ticks: taps, orders, a hit, the watch of a
  // parked unit ended by a refused move, and raiders that walk into the army's watch.
  void events(int tick) {
    switch (tick) {
      case 30:
        farm->eMOUSE_CLICK();
        break;
      case 45:
        parked[0]->AddOrder(nullptr, Order::MOVE, myPoint(420, 700));
        break;
      case 60:
        farm->DamageDistance(M::cKnight, 0);
        break;
      case 80:
        parked[1]->AddOrder(nullptr, Order::MOVE);
        break;
      case 200:
        for (myUnit* raider : raiders) raider->AddOrder(nullptr, Order::MOVE, myPoint(300, 660));
        break;
      default:
        break;
    }
  }

  // What every object shows, read without waking any.
  std::string view() const {
    std::string text;
    for (const auto& layer : world->layers()) {
      if (!layer) continue;
      layer->forEachUnit([&](myUnit& unit) {
        text += std::to_string(unit.ItemIndex()) + " at " + std::to_string(unit.x()) + "," +
                std::to_string(unit.y()) + " count " + std::to_string(unit.EventTime) + " orders " +
                std::to_string(unit.orderList.RealOrderLength()) + " health " +
                std::to_string(unit.myHealth.CurrentHealth) + (unit.Dead() ? " dead" : "") +
                (watching(unit) ? " watching" : "") + "\n";
      });
      text += "--\n";
    }
    return text;
  }

  static bool watching(const myUnit& unit) {
    const auto* fighter = dynamic_cast<const WARUnit*>(&unit);
    return fighter && fighter->Watching();
  }

  int resting() const {
    int count = 0;
    for (const auto& layer : world->layers())
      if (layer) layer->forEachUnit([&](myUnit& unit) { count += unit.EventTime.resting(); });
    return count;
  }

  struct Play {
    std::vector<std::string> views;
    std::vector<std::string> saves;
    std::vector<uint64_t> hashes;
    int mostResting = 0;
  };

  // The game played with resting on or off; saves at a few ticks, far enough apart for long
  // rests, as a save wakes every object.
  Play play(bool restingOn) {
    const std::set<int> saveTicks{1, 57, 58, 150, 233, 391, kTicks};
    Play played;
    passRestingOver(restingOn);
    camps();
    for (int t = 1; t <= kTicks; ++t) {
      events(t);
      tick();
      played.views.push_back(view());
      played.mostResting = std::max(played.mostResting, resting());
      if (!saveTicks.count(t)) continue;
      played.saves.push_back(world->SaveText());
      played.hashes.push_back(world->StateHash());
    }
    return played;
  }

  Building* farm = nullptr;
  std::vector<myUnit*> parked;
  std::vector<myUnit*> raiders;
};

TEST_F(RestingWorldTest, AWorldWhereIdleObjectsRestPlaysAsOneWhereAllRun) {
  const Play running = play(false);
  rebuild();
  const Play resting = play(true);
  EXPECT_EQ(running.mostResting, 0);
  EXPECT_GE(resting.mostResting, 10) << "the buildings and the parked army rest";
  for (std::size_t t = 0; t < running.views.size(); ++t)
    ASSERT_EQ(resting.views[t], running.views[t]) << "the worlds part in tick " << t + 1;
  for (std::size_t i = 0; i < running.saves.size(); ++i) {
    EXPECT_TRUE(resting.saves[i] == running.saves[i]) << "the saves part at save " << i;
    EXPECT_EQ(resting.hashes[i], running.hashes[i]) << "save " << i;
  }
}

// A parked unit rests; what it is told or suffers wakes it, and its next tick acts on it.
TEST_F(RestingWorldTest, AnOrderAHitARefusedMoveAndATapWakeAParkedUnit) {
  const struct {
    const char* name;
    std::function<void(myUnit&)> wake;
    std::function<bool(const myUnit&)> acted;
  } cases[] = {
      {"an order", [](myUnit& unit) { unit.AddOrder(nullptr, Order::MOVE, myPoint(500, 640)); },
       [](const myUnit& unit) { return unit.OrderExist(Order::MOVE); }},
      {"a hit", [](myUnit& unit) { unit.DamageDistance(M::cKnight, 0); },
       [](const myUnit& unit) { return unit.OrderExist(Order::TIMER_HIDELIFE); }},
      {"a move refused, which ends the watch",
       [](myUnit& unit) { unit.AddOrder(nullptr, Order::MOVE); },
       [](const myUnit& unit) { return dynamic_cast<const WARUnit&>(unit).Watching(); }},
      {"a tap", [](myUnit& unit) { unit.eMOUSE_CLICK(); },
       [](const myUnit& unit) { return unit.EventTime.resting(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    myUnit& unit = soldier(M::cWarrior, 400, 640, 1);
    tick(20);
    ASSERT_TRUE(unit.EventTime.resting());
    const int32_t count = unit.EventTime;
    c.wake(unit);
    EXPECT_FALSE(unit.EventTime.resting());
    EXPECT_EQ(unit.EventTime, count);
    tick();
    EXPECT_EQ(unit.EventTime, count + 1);
    EXPECT_TRUE(c.acted(unit));
    unit.AddOrder(&unit, Order::DEAD);
    tick(40);
  }
}

// The count of a resting building or unit reads whole; a save wakes them, and holds that count.
TEST_F(RestingWorldTest, ASaveWakesTheRestingObjectsAndHoldsTheirWholeCounts) {
  Building& castle = ready(M::cCastl, 200, 200, 1);
  myUnit& parked = soldier(M::cWarrior, 400, 640, 1);
  tick(5);
  const int32_t castleCount = castle.EventTime;
  const int32_t parkedCount = parked.EventTime;
  tick(100);
  ASSERT_TRUE(castle.EventTime.resting());
  ASSERT_TRUE(parked.EventTime.resting());
  EXPECT_EQ(castle.EventTime, castleCount + 100);
  EXPECT_EQ(parked.EventTime, parkedCount + 100);
  const std::string save = world->SaveText();
  EXPECT_FALSE(castle.EventTime.resting());
  EXPECT_FALSE(parked.EventTime.resting());
  for (const myUnit* unit : std::vector<const myUnit*>{&castle, &parked}) {
    const std::string element = "ind='" + std::to_string(unit->ItemIndex()) + "'";
    const std::size_t at = save.find(element);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(save.find("EventTime='" + std::to_string(unit->EventTime) + "'", at),
              std::string::npos);
  }
}

}  // namespace
