/*
 * Compares the world's searches near a point with a plain walk over the layers' children, on
 * random crowds. The fixture's populate fills a world, stir changes it, and expectSameAsScan runs
 * each kind of search for one hunter beside its full scan. The tests alternate these steps, so
 * that an index left behind by a move, a re-sort, a removal or a change of side shows up as a
 * difference. All of them draw from the fixture's one generator, so adding or dropping a draw
 * anywhere changes the crowds that follow.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Engine/FullScan.h"
#include "Engine/Global.h"
#include "Engine/WARWorld.h"
#include "Engine/WorldTestKinds.h"
#include "Engine/myGameType.h"
#include "Engine/myLayer.h"
#include "Units/MemoryManager.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "support/StagedWorld.h"

namespace {

using namespace fullscan;
using Units = std::vector<myUnit*>;

// The order matters: populate draws its non-trees from the first two entries, so the tree kind has
// to stay last. The searches by kind draw from all three.
constexpr int32_t kCodes[] = {MemoryManager::cWarrior, MemoryManager::cArcher,
                              MemoryManager::cTiberium};
constexpr int32_t kSides[] = {-1, 1, 2, 3, 10};

// The layers a mask selects for the searches by side, in the order their results are expected.
// LAYER4 is left out whatever the mask says.
std::vector<int32_t> commandLayers(int32_t mask) {
  std::vector<int32_t> codes;
  for (int32_t code : {WARWorld::LAYER0, WARWorld::LAYER1, WARWorld::LAYER2, WARWorld::LAYER3})
    if (mask & code) codes.push_back(code);
  return codes;
}

// What the enemy searches and the rectangle search ask of a unit before its side or place counts.
// Trees fail it, since populate hides them from radar, and so does a unit of side -1.
bool activeTarget(const myUnit& unit) {
  return unit.VisibleForRadar && unit.m_ready() && !unit.Dead() && unit.testArround &&
         unit.IdCommand != -1;
}

class LayerGridTest : public StagedWorld {
 protected:
  void SetUp() override {
    Global::Scale = 1;
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "grid");
    record->set("GameType", myGameType::GAME_SKIRMISH1_IDC2);
    WARWorld::setOptionsMap(record);
    newWorld();
  }

  // The list holds bare pointers to the old world's units, so it is emptied together with that
  // world. The generator runs on, which gives the next crowd other values.
  void newWorld() {
    freshWorld();
    units.clear();
  }

  // A coordinate on a coarse lattice, so that equal distances are common; a few lie off the
  // indexed area or on its edges.
  double coordinate() {
    // About 7 draws in 8 take the default: steps of 16 from 3000 to 4904, only 120 values, so
    // units often share a column, a row or a distance. The rest give -300 to -799, one of 16383,
    // 16384 and 16385, or a multiple of 128 from 0 to 896.
    switch (random() % 24) {
      case 0:
        return -300.0 - static_cast<double>(random() % 500);
      case 1:
        return 16384.0 + static_cast<double>(random() % 3) - 1;
      case 2:
        return 128.0 * static_cast<double>(random() % 8);
      default:
        return 16.0 * static_cast<double>(random() % 120) + 3000;
    }
  }

  // The running number keeps the names unique within a world, so comparing lists of names compares
  // the units themselves and their order.
  void populate(int count) {
    const int32_t layers[] = {WARWorld::LAYER0, WARWorld::LAYER1, WARWorld::LAYER2,
                              WARWorld::LAYER3, WARWorld::LAYER4};
    for (int i = 0; i < count; ++i) {
      const bool tree = random() % 4 == 0;
      auto unit = makeTestUnit(
          "u" + std::to_string(i), tree ? MemoryManager::cTiberium : kCodes[random() % 2],
          layers[random() % 5], coordinate(), coordinate(), kSides[random() % 5]);
      unit->setM_ready(random() % 8 != 0);
      // Trees are never seen by radar.
      unit->VisibleForRadar = !tree && random() % 6 != 0;
      unit->testArround = random() % 6 != 0;
      world->AddObject(unit);
      units.push_back(unit.get());
    }
  }

  // Moves, re-sorts, leaves, returns and deaths, each through the way the game does it.
  void stir() {
    // Removed and dead units stay in the list: case 4 can bring back a removed one that is not
    // dead, and the tests may still pick either as a hunter.
    for (myUnit* unit : units) {
      switch (random() % 10) {
        case 0:
          unit->setPosition(coordinate(), coordinate());
          break;
        case 1:
        case 2: {
          const double dy = static_cast<double>(random() % 200) - 100;
          unit->setX(unit->x() + static_cast<double>(random() % 200) - 100);
          unit->setY(unit->y() + dy);
          // A unit that was removed has no parent, so the cast gives null and the unit moves
          // without a re-sort.
          if (auto* layer = dynamic_cast<myLayer*>(unit->parent())) layer->ZSort(unit, dy);
          break;
        }
        case 3:
          unit->removeFromParent();
          break;
        case 4:
          if (!unit->parent() && !unit->Dead())
            world->AddObject(std::static_pointer_cast<myUnit>(unit->shared_from_this()));
          break;
        case 5:
          if (random() % 4 == 0) unit->setDead(true);
          break;
        default:
          break;
      }
    }
  }

  // Runs 8 masks with 4 radii, then one rectangle. An ASSERT that fails leaves only this method,
  // so the calling test goes on with its next hunter.
  void expectSameAsScan(const myUnit& hunter) {
    const myPoint centre = hunter.GetCenterPoint(false);
    const int32_t side = hunter.IdCommand;
    for (int32_t mask : {1, 2, 3, 4, 7, 8, 15, 31}) {
      for (double radius : {40.0, 130.0, 700.0, 100000.0}) {
        SCOPED_TRACE(hunter.name() + " mask " + std::to_string(mask) + " radius " +
                     std::to_string(radius));
        const int32_t code = kCodes[random() % 3];
        // The units themselves are compared here, so among several enemies at the same distance
        // both sides must settle on the same one.
        ASSERT_EQ(world->GetNearestEnemy(hunter, mask, radius),
                  scannedNearest(*world, hunter, mask, radius));
        const auto around = [&](int32_t wanted) {
          return [&, wanted](const myUnit& unit) {
            return unit.testArround && (wanted == -1 || unit.toString() == wanted) &&
                   inCircle(unit, centre, radius);
          };
        };
        // The centre is given in two ways: here it comes from the hunter, below it is passed as a
        // point with no hunter at all.
        ASSERT_EQ(names(world->GetUnitsArountType(mask, &hunter, std::nullopt, radius, -1)),
                  names(scan(*world, aroundLayers(mask), around(-1))));
        ASSERT_EQ(names(world->GetUnitsArountType(mask, nullptr, centre, radius, code)),
                  names(scan(*world, aroundLayers(mask), around(code))));
        ASSERT_EQ(names(world->GetEnemyUnitsArountType(mask, &hunter, radius)),
                  names(scan(*world, aroundLayers(mask), [&](const myUnit& unit) {
                    return activeTarget(unit) && hunter.isEnemy(unit) &&
                           inCircle(unit, centre, radius);
                  })));
        for (int32_t wanted : {-1, side}) {
          ASSERT_EQ(
              names(world->GetUnitsArountTypeCMD(mask, &hunter, std::nullopt, radius, -1, wanted)),
              names(scan(*world, commandLayers(mask), [&](const myUnit& unit) {
                // With -1 any side fits and testArround is not asked; with a given side,
                // testArround must be set as well.
                const bool sideFits =
                    wanted == -1 || (unit.testArround && unit.IdCommand == wanted);
                return unit.VisibleForRadar && unit.m_ready() && sideFits &&
                       inCircle(unit, centre, radius);
              })));
        }
        // This search knows only a side number, so enmity is judged by isEnemyCMD and not by a
        // hunter.
        ASSERT_EQ(names(world->GetEnemyUnitsArountTypeP(side, mask, centre, radius)),
                  names(scan(*world, commandLayers(mask), [&](const myUnit& unit) {
                    return activeTarget(unit) && unit.isEnemyCMD(side) &&
                           inCircle(unit, centre, radius);
                  })));
      }
    }
    // The box is 260 by 390 and off centre, so a mix-up of its sides would show. Its bounds are
    // strict: a centre on an edge is outside. The layers are listed as 1, 2, 4, 3 because the
    // order of the result is compared too.
    const double x0 = centre.x - 200, y0 = centre.y - 90, x1 = centre.x + 60, y1 = centre.y + 300;
    ASSERT_EQ(
        names(world->GetUnits(x0, y0, x1, y1)),
        names(scan(*world, {WARWorld::LAYER1, WARWorld::LAYER2, WARWorld::LAYER4, WARWorld::LAYER3},
                   [&](const myUnit& unit) {
                     const myPoint c = unit.GetCenterPoint(false);
                     return activeTarget(unit) && x0 < c.x && c.x < x1 && y0 < c.y && c.y < y1;
                   })));
  }

  std::vector<myUnit*> units;
  std::mt19937 random{5};
};

}  // namespace

// Random crowds that move, re-sort, leave and return between the searches: every search near a
// point gives what a walk over every child gives, in the same order. Each round is a world of its
// own from a seed of its own, so that the rounds run as tests of their own.
class LayerGridRoundTest : public LayerGridTest, public ::testing::WithParamInterface<int> {};

TEST_P(LayerGridRoundTest, SearchesNearAPointGiveWhatTheFullScanGives) {
  // Seeds 5 to 10, one for each round, replace the fixture's fixed seed before anything is drawn.
  random.seed(5 + GetParam());
  populate(220);
  for (int step = 0; step < 3; ++step) {
    for (int i = 0; i < 40; ++i) expectSameAsScan(*units[random() % units.size()]);
    stir();
  }
}

INSTANTIATE_TEST_SUITE_P(Rounds, LayerGridRoundTest, ::testing::Range(0, 6));

// Units change sides between the searches, as a capture does, trees and units off the area
// included: the searches that pass over the hunter's own side and its allies still give what the
// full scan gives.
TEST_F(LayerGridTest, SearchesFollowUnitsThatChangeSides) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    newWorld();
    populate(200);
    for (int step = 0; step < 4; ++step) {
      for (int i = 0; i < 30; ++i) expectSameAsScan(*units[random() % units.size()]);
      // The new side may equal the old one or be -1, which takes the unit out of the enemy
      // searches.
      for (myUnit* unit : units)
        if (random() % 3 == 0) unit->ChangeCmd(kSides[random() % 5], nullptr);
      stir();
    }
  }
}

// The world's own walk moves and re-sorts its units inside the tick: the index follows.
TEST_F(LayerGridTest, TheIndexFollowsUnitsWalkingInTheirOwnTicks) {
  populate(120);
  for (myUnit* unit : units) {
    unit->setM_ready(true);
    // The cast holds because populate makes its units with makeTestUnit.
    auto* walker = static_cast<TestUnit*>(unit);
    walker->onTick = [this](TestUnit& self) {
      self.setPosition(self.x() + static_cast<double>(random() % 90) - 45,
                       self.y() + static_cast<double>(random() % 90) - 45);
      // The number given to ZSort is drawn apart from the step just made, so the re-sort need not
      // agree with the move.
      self.ZSort(static_cast<double>(random() % 40) - 20);
    };
  }
  for (int tick = 0; tick < 20; ++tick) {
    world->UpdateGame();
    for (int i = 0; i < 10; ++i) expectSameAsScan(*units[random() % units.size()]);
  }
}
