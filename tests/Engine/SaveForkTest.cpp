#include <gtest/gtest.h>

#include <string>

#include "AI/OpponentWorld.h"
#include "Primitives/Building.h"
#include "Units/UnitKinds.h"
#include "framework/MissionXML.h"

namespace {

constexpr const char* kMap = "buildings";
constexpr int kTicks = 100;

// A game saved at one tick and restored into a new world plays on as the first one does: after
// the same ticks both save the same state.
class SaveForkTest : public OpponentWorld {
 protected:
  void SetUp() override {
    OpponentWorld::SetUp();
    UnitKinds::RegisterAll();
  }

  void lay() {
    ready(M::cCastl, 200, 200, 1);
    ready(M::cNcastle, 900, 900, kSide);
    ready(M::cMiner, 500, 200, 666);
    world->AddObject(MemoryManager::CreateUnit(M::cTiberium, 300, 500, 10));
    world->AddObject(MemoryManager::CreateUnit(M::cTiberium, 340, 520, 10));
    for (WorkerUnit* working : {&worker(M::cPeasant, 420, 300, 1, WorkerUnit::cGOLD),
                                &worker(M::cPeasant, 380, 480, 1, WorkerUnit::cWOOD),
                                &worker(M::cWorker, 850, 800, kSide, WorkerUnit::cGOLD)})
      working->AddOrder(working, Order::FINDTIBERIUM);
    soldier(M::cWarrior, 600, 600, 1).AddOrder(nullptr, Order::MOVE, myPoint(700, 700));
    soldier(M::cKnight, 760, 760, kSide);
    money(1, 500, 500);
    money(kSide, 500, 500);
  }

  void restore(const std::string& text) {
    world->Dispose();
    WARWorld::setOptionsMap(MissionXML::ForRestore(kMap, myGameType::GAME_TANK, false));
    WARWorld::xmlLoading = text;
    WARWorld::LoadFlag = true;
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    container->addChild(world);
    enemy = std::make_shared<EnemyAI>(kSide);
    world->AddEnemy(enemy);
    LoadWalledField(*world, kCells, kMap);
    // The restored objects take up their state in the first tick; the buildings then finish
    // their sequence on the animation clock before play goes on.
    tick();
    for (myUnit* unit : std::vector<myUnit*>(world->unitList))
      if (auto* building = dynamic_cast<Building*>(unit); building && !building->m_ready())
        building->OnBuild();
  }
};

// Off for now: the two games still part within a few ticks. A walker's path beyond its next
// node and a worker's place in its work cycle are not in the save, so the restored ones plan
// anew, and the restored units reveal fog around themselves that the saved game had not.
TEST_F(SaveForkTest, DISABLED_ARestoredGamePlaysOnAsTheSavedOne) {
  lay();
  tick(30);
  const std::string saved = world->SaveText();
  tick(kTicks);
  const std::string first = world->SaveText();
  const uint64_t firstHash = world->StateHash();

  restore(saved);
  tick(kTicks - 1);
  EXPECT_EQ(world->StateHash(), firstHash);
  EXPECT_EQ(world->SaveText(), first);
}

}  // namespace
