// A mission saved from the pause dialog, left, and loaded again from the campaign window, as a
// player does it with the mouse: the game comes back where it was and plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Global.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/SaveName.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Menu/Campaing.h"
#include "Menu/DynamicMenu.h"
#include "Menu/GamePause.h"
#include "Menu/LoadDialog.h"
#include "Menu/SaveDialog.h"
#include "framework/Files/FileManager.h"
#include "framework/MissionXML.h"
#include "platform/FileStore.h"
#include "support/GameRun.h"

namespace {

// Type, side and place of every listed object, sorted.
std::vector<std::string> objects(const WARWorld& world) {
  // Sorted because a loaded world may list the same objects in another order. Places are cut to
  // whole numbers, so 410.7 and 410.2 compare as equal.
  std::vector<std::string> lines;
  for (const myUnit* unit : world.unitList)
    if (unit->needToSave && !unit->Dead())
      lines.push_back(std::to_string(unit->toString()) + " " + std::to_string(unit->IdCommand) +
                      " " + std::to_string(static_cast<int>(unit->x())) + "," +
                      std::to_string(static_cast<int>(unit->y())));
  std::sort(lines.begin(), lines.end());
  return lines;
}

template <class Dialog>
Dialog* opened() {
  // Null when no window is open and also when the open one is of another type, so one call tests
  // both.
  return dynamic_cast<Dialog*>(SimpleRedWindow::GetSimpleRedWindowInstance());
}

class SaveLoadPlayTest : public testing::Test {
 protected:
  // The load dialog lists every save of the game folder, which other tests share.
  SaveLoadPlayTest() {
    // Leaves the test's own save as the only entry the load dialog can show. The error code
    // overload keeps a failed removal from throwing.
    for (const std::string& name : SaveName::List()) {
      std::error_code ignored;
      std::filesystem::remove(FileManager::GetKalmora2Dir() / name, ignored);
    }
  }

  template <class Dialog>
  Dialog* waitFor() {
    // The result of the wait is dropped: a dialog that did not open shows up as the null returned
    // below, which callers must check before they use it.
    run.runUntil([] { return opened<Dialog>() && opened<Dialog>()->isCreated(); }, 90);
    return opened<Dialog>();
  }

  GameRun run;
};

TEST_F(SaveLoadPlayTest, APausedGameIsSavedLeftAndLoadedFromTheCampaignWindow) {
  ASSERT_TRUE(run.reachMenu());
  ASSERT_TRUE(run.startMission(MissionXML::missions[1]));
  run.frame(60);
  // Taken before the pause and compared only by count at the end, since objects may move before
  // the save is written.
  const std::vector<std::string> before = objects(*run.world());
  ASSERT_FALSE(before.empty());
  const double gold = InformPanel::GetResource(1, InformPanel::PGold);

  run.tap(GameRun::centreOf(*InformPanel::getInstance()->optionsButton));
  GamePause* pause = waitFor<GamePause>();
  ASSERT_NE(pause, nullptr);
  run.tap(GameRun::centreOf(*pause->buttonSave));
  SaveDialog* save = waitFor<SaveDialog>();
  ASSERT_NE(save, nullptr);
  // The name is typed without an extension; the file appears as mygame.sav with a picture beside
  // it, and the load dialog later reports the full file name.
  save->nameBox->setText("mygame");
  run.tap(GameRun::centreOf(*save->buttonOk));
  // Asking for the base type matches every window, so this proves that both the save dialog and
  // the pause dialog are gone.
  ASSERT_EQ(opened<SimpleRedWindow>(), nullptr);
  const auto folder = FileManager::GetKalmora2Dir();
  ASSERT_TRUE(platform::FileStore::exists(folder / "mygame.sav"));
  EXPECT_TRUE(platform::FileStore::exists(folder / "mygame.sav.png"));
  // The reference for the comparison after loading, read before the game is left because the world
  // goes with it.
  const std::vector<std::string> saved = objects(*run.world());

  run.game().Exit();
  ASSERT_TRUE(run.runUntil([&] { return run.game().menu() != nullptr; }, 30));
  run.frame(5);
  run.tap(GameRun::centreOf(*run.game().menu()->button("campaign")));
  auto* campaign = waitFor<Campaing>();
  ASSERT_NE(campaign, nullptr);
  run.tap(GameRun::centreOf(*campaign->buttonLoad));
  LoadDialog* load = waitFor<LoadDialog>();
  ASSERT_NE(load, nullptr);
  ASSERT_EQ(load->list->entries().size(), 1u);
  run.tap(GameRun::centreOf(*load->list->entries().front()));
  EXPECT_EQ(load->chosen(), "mygame.sav");
  run.tap(GameRun::centreOf(*load->buttonOk));
  ASSERT_TRUE(run.waitForMap());
  run.frame();
  WARWorld& world = *run.world();
  // The world must know it was made from a save, and the save must already be used up, or the
  // objects compared below would not yet be the restored ones.
  EXPECT_TRUE(world.Restore());
  EXPECT_FALSE(world.hasPendingSave());
  EXPECT_EQ(objects(world), saved) << "every object is back where it was";
  EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PGold), gold);
  const int32_t tick = world.EventTime;
  run.frame(30);
  // One tick for each frame: 30 frames move the count by exactly 30.
  EXPECT_EQ(world.EventTime, tick + 30) << "and the game plays on";
  EXPECT_EQ(before.size(), saved.size());
}

}  // namespace
