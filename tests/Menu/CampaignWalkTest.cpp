// The walk through the campaign screens of the whole game: the main menu's Campaign button, the
// campaign window, the mission list and its Start, the first mission won, and the list offering
// the next one, then and at the next start of the program.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Game.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Menu/Campaing.h"
#include "Menu/DynamicMenu.h"
#include "Menu/HelpWindow.h"
#include "Menu/MinimapItem.h"
#include "Menu/StandartMisions.h"
#include "Units/MemoryManager.h"
#include "Units/Other/myMessage.h"
#include "framework/MissionXML.h"
#include "platform/Stage.h"
#include "support/GameRun.h"

namespace {

struct Faction {
  const char* name;
  // The campaign's tile in the campaign window and its number.
  int tile;
  int id;
  const char* firstMission;
  const char* nextMission;
  // The settings attribute of its progress.
  const char* progress;
};

void PrintTo(const Faction& faction, std::ostream* out) {
  *out << faction.name;
}

// A dialog's frame picture and its pop-in of half a second take this many frames at most.
constexpr int kDialogFrames = 40;
// A construction sequence of ten frames at ten frames a second, and some to spare.
constexpr int kBuildFrames = 45;

class CampaignWalkTest : public testing::TestWithParam<Faction> {
 protected:
  template <class T>
  static T* top(GameRun& run) {
    platform::Stage& stage = run.runtime().stage();
    return stage.numChildren() ? dynamic_cast<T*>(stage.getChildAt(-1)) : nullptr;
  }

  // Main menu, Campaign, the faction's campaign, Start: the mission list, once it is built.
  static StandartMisions* openMissionList(GameRun& run, const Faction& faction) {
    DynamicMenu* menu = run.game().menu();
    if (!menu) return nullptr;
    run.tap(GameRun::centreOf(*menu->button("campaign")));
    auto* window = top<Campaing>(run);
    if (!window) return nullptr;
    // A tile takes touches once its picture from the unpacked offline pages is in.
    auto* tile = dynamic_cast<MinimapItem*>(window->container->getChildAt(faction.tile));
    if (!tile ||
        !run.runUntil([&] { return window->optionsMap && tile->isReady(); }, kDialogFrames))
      return nullptr;
    run.tap(GameRun::centreOf(*tile));
    if (window->optionsMap->getInt("ID") != faction.id) return nullptr;
    run.tap(GameRun::centreOf(*window->buttonOk));
    auto* list = top<StandartMisions>(run);
    if (!list || !run.runUntil([&] { return list->isCreated(); }, kDialogFrames)) return nullptr;
    return list;
  }

  // Every ready building of the other sides takes blows until it falls.
  static void destroyEnemyBuildings(WARWorld& world) {
    const std::vector<myUnit*> units = world.unitList;
    for (myUnit* unit : units) {
      if (unit->IdCommand == 1 || !unit->isBuilding() || !unit->m_ready()) continue;
      while (unit->HealthPercentage() >= 1) unit->DamageDistance(MemoryManager::cKnight, 0);
    }
  }

  static bool won(const WARWorld& world) {
    for (const myUnit* unit : world.unitList)
      if (unit->ID == myMessage::kComplete) return true;
    return false;
  }
};

TEST_P(CampaignWalkTest, StartingAndWinningTheFirstMissionOffersTheNextNowAndAtTheNextStart) {
  const Faction& faction = GetParam();
  std::string stored;
  {
    GameRun run;
    ASSERT_TRUE(run.reachMenu());
    StandartMisions* list = openMissionList(run, faction);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(MissionXML::ID, faction.id);
    EXPECT_EQ(SimpleRedWindow::GetSimpleRedWindowInstance(), list) << "the campaign window closed";
    ASSERT_NE(list->optionsMap, nullptr);
    EXPECT_EQ(list->optionsMap->getText("Name"), faction.firstMission);

    run.tap(GameRun::centreOf(*list->buttonOk));
    EXPECT_EQ(run.game().menu(), nullptr);
    EXPECT_TRUE(WARWorld::campaingGame);
    ASSERT_TRUE(run.waitForMap());
    EXPECT_EQ(WARWorld::optionsMap()->getText("Name"), faction.firstMission);
    if (auto* page = dynamic_cast<HelpWindow*>(SimpleRedWindow::GetSimpleRedWindowInstance())) {
      // The tutorial's first page; the game waits until it is closed.
      ASSERT_TRUE(run.runUntil([&] { return page->isCreated(); }, kDialogFrames));
      run.tap(GameRun::centreOf(*page->buttonOk));
    }
    ASSERT_FALSE(SimpleRedWindow::WindowExists());
    EXPECT_TRUE(run.game().Active);

    WARWorld& world = *run.world();
    // The map's buildings are ready once their construction sequences have played.
    run.frame(kBuildFrames);
    destroyEnemyBuildings(world);
    ASSERT_TRUE(run.runUntil([&] { return world.CompleteFailedFlag; }, 30));
    EXPECT_TRUE(won(world));
    ASSERT_TRUE(run.runUntil([&] { return run.game().menu() != nullptr; }, 60));
    EXPECT_FALSE(WARWorld::campaingGame);

    // The menu reopens the campaign's list with the next mission chosen.
    auto* next = top<StandartMisions>(run);
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(run.runUntil([&] { return next->isCreated(); }, kDialogFrames));
    EXPECT_EQ(next->optionsMap, MissionXML::CampaignMissions()[1]);
    EXPECT_EQ(next->optionsMap->getText("Name"), faction.nextMission);
    stored = GameRun::storedSettings();
    EXPECT_NE(stored.find(std::string(faction.progress) + "='1'"), std::string::npos) << stored;
  }

  GameRun nextStart(stored);
  ASSERT_TRUE(nextStart.reachMenu());
  StandartMisions* list = openMissionList(nextStart, faction);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->optionsMap, nullptr);
  EXPECT_EQ(list->optionsMap->getText("Name"), faction.nextMission);
  nextStart.tap(GameRun::centreOf(*list->buttonOk));
  ASSERT_NE(nextStart.world(), nullptr);
  EXPECT_EQ(WARWorld::optionsMap()->getText("Name"), faction.nextMission);
}

INSTANTIATE_TEST_SUITE_P(
    Factions, CampaignWalkTest,
    testing::Values(Faction{"Humans", 0, 1, "hummission1", "hummission2", "currentMission"},
                    Faction{"Necromants", 1, 2, "necrmission1", "necrmission2", "currentMission2"}),
    [](const testing::TestParamInfo<Faction>& info) { return std::string(info.param.name); });

}  // namespace
