/*
 * Saving and loading are driven here as a player would do it, through the dialogs, and the outcome
 * is checked on disk, in the open window and in the running game. The fixture starts a game and
 * empties its folder, so the file lists compared below hold just what a test wrote itself. A
 * pressed button or an added dialog takes effect a frame later, which is why the tests step frames
 * before they look. Calls expected to complain are wrapped in a log capture, and the last tests
 * make sure that a failed or needless restore leaves no save waiting in a world.
 */
#include "Menu/SaveDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Global.h"
#include "Engine/MissionRecord.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/SaveName.h"
#include "Engine/WARWorld.h"
#include "Menu/GamePause.h"
#include "Menu/LoadDialog.h"
#include "Menu/SaveNotice.h"
#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"
#include "platform/DeferredQueue.h"
#include "platform/Event.h"
#include "platform/FileStore.h"
#include "platform/Juggler.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "support/RunningGame.h"

namespace {

namespace fs = std::filesystem;

fs::path inGameFolder(const std::string& name) {
  return FileManager::GetKalmora2Dir() / name;
}

TEST(SaveNameTest, ATypedNameBecomesAListedFileNameOrIsRefused) {
  struct Case {
    const char* typed;
    std::optional<std::string> file;
  };
  for (const Case& c :
       {Case{"mygame", "mygame.sav"}, Case{"save", "save.sav"}, Case{"save.xml", "save.xml"},
        Case{"other.xml", "other.xml.sav"}, Case{"my.save", "my.save.sav"},
        Case{"done.sav", "done.sav"}, Case{"", std::nullopt}, Case{"a/b", std::nullopt},
        Case{"a\\b", std::nullopt}, Case{"..", std::nullopt}, Case{"x..y", std::nullopt},
        Case{"tab\there", std::nullopt}, Case{".sav", std::nullopt}}) {
    platform::Log::startCapture();
    EXPECT_EQ(SaveName::FromTyped(c.typed), c.file) << c.typed;
    platform::Log::stopCapture();
    if (c.file) {
      EXPECT_TRUE(SaveName::IsListed(*c.file)) << "every save made is listed";
    }
  }
  EXPECT_TRUE(SaveName::FromTyped(std::string(64, 'a')));
  platform::Log::startCapture();
  EXPECT_FALSE(SaveName::FromTyped(std::string(65, 'a')));
  platform::Log::stopCapture();
}

// A running game with no saves in the game folder.
class SaveDialogTest : public RunningGame {
 protected:
  // The clearing waits for two frames, so files that appear while the game starts go as well.
  // Folders with content are removed too.
  SaveDialogTest() {
    frames(2);
    for (const fs::path& entry : platform::FileStore::list(FileManager::GetKalmora2Dir()))
      fs::remove_all(entry);
  }

  // Steps one frame so the dialog gets its controls, then takes the current window. The result is
  // null when no window is open or it is of another type, so callers check it before use. The
  // pointer does not own the dialog and must not be used after the dialog has closed and a frame
  // has passed.
  template <class Dialog>
  Dialog* open() {
    frames(1);
    return dynamic_cast<Dialog*>(SimpleRedWindow::GetSimpleRedWindowInstance());
  }
  // The way leads from the options button of the top bar to the pause dialog and from its save
  // button to the save dialog, with a lookup through open() after each press.
  SaveDialog* openSaveDialog() {
    InformPanel::Increase(100, InformPanel::PGold, 1);
    frames(1);
    press(*InformPanel::getInstance()->optionsButton);
    auto* pause = open<GamePause>();
    EXPECT_NE(pause, nullptr);
    // A fatal assertion needs a function returning void, so a missing pause dialog is reported
    // above and passed on as null for the caller to assert on.
    if (!pause) return nullptr;
    EXPECT_TRUE(pause->buttonSave->enabled());
    press(*pause->buttonSave);
    EXPECT_TRUE(game->Active) << "the game runs while the save dialog is open";
    return open<SaveDialog>();
  }
};

TEST_F(SaveDialogTest, ATypedNameWritesTheSaveAndItsPictureAndTheDialogCloses) {
  SaveDialog* dialog = openSaveDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->nameBox->text(), "save");
  EXPECT_EQ(dialog->nameBox->maxChars(), 64u);
  EXPECT_EQ(dialog->buttonOk->text(), "Save");
  dialog->nameBox->setText("mygame");
  dialog->OnOK();
  // The remembered name is the finished file name with its extension, not the text typed into the
  // box.
  EXPECT_EQ(Global::SaveXml, "mygame.sav");
  const auto saved = platform::FileStore::read(inGameFolder("mygame.sav"));
  ASSERT_TRUE(saved);
  // Searching backwards from position 0 can match at the very start alone, so this is a prefix
  // test.
  EXPECT_EQ(saved->rfind("<save UserTech ='", 0), 0u);
  // The picture's name is the whole save name plus .png: mygame.sav.png, not mygame.png.
  EXPECT_TRUE(platform::FileStore::exists(inGameFolder("mygame.sav.png")));
  EXPECT_EQ(SimpleRedWindow::GetSimpleRedWindowInstance(), nullptr);
}

TEST_F(SaveDialogTest, ANameThatIsNoFileNameIsToldAndNothingIsWrittenOrLost) {
  // Written before the dialog opens, so that it is there when the list is filled.
  ASSERT_TRUE(platform::FileStore::write(inGameFolder("keep.sav"), "old"));
  SaveDialog* dialog = openSaveDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->list->entries().size(), 1u);
  press(*dialog->list->entries().front());
  EXPECT_EQ(dialog->nameBox->text(), "keep.sav");
  // Had this been accepted, the extension would be added and the path would lead to keep.sav
  // beside the game folder; that place is checked below, along with the untouched file inside it.
  dialog->nameBox->setText("../keep");
  platform::Log::startCapture();
  dialog->OnOK();
  platform::Log::stopCapture();
  EXPECT_EQ(SimpleRedWindow::GetSimpleRedWindowInstance(), dialog) << "still open";
  EXPECT_FALSE(dialog->problem->text().empty());
  EXPECT_EQ(platform::FileStore::read(inGameFolder("keep.sav")), "old");
  EXPECT_EQ(SaveName::List(), std::vector<std::string>{"keep.sav"});
  EXPECT_FALSE(
      platform::FileStore::exists(FileManager::GetKalmora2Dir().parent_path() / "keep.sav"));
  dialog->OnBack();
  EXPECT_EQ(SimpleRedWindow::GetSimpleRedWindowInstance(), nullptr);
}

TEST_F(SaveDialogTest, TheLoadDialogListsTheSavesAndShowsThePictureOfTheChosenOne) {
  // The names are written out of order to show that the list sorts them. Of these five, other.xml
  // and notes.txt are left out, while save.xml counts as a save.
  for (const char* name : {"b.sav", "a.sav", "save.xml", "other.xml", "notes.txt"})
    ASSERT_TRUE(platform::FileStore::write(inGameFolder(name), "<save/>"));
  // A folder is not listed, even when its name ends like a save.
  fs::create_directories(inGameFolder("folder.sav"));
  ASSERT_TRUE(platform::FileStore::write(inGameFolder("b.sav.png"), "not a picture"));
  stage->addChild(std::make_shared<LoadDialog>());
  auto* dialog = open<LoadDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->buttonOk->text(), "Load");
  std::vector<std::string> listed;
  for (const auto& entry : dialog->list->entries()) listed.push_back(entry->text());
  EXPECT_EQ(listed, (std::vector<std::string>{"a.sav", "b.sav", "save.xml"}));
  // The picture source is set from the presence of b.sav.png; that the file holds no picture does
  // not matter at this point.
  press(*dialog->list->entries()[1]);
  EXPECT_EQ(dialog->chosen(), "b.sav");
  EXPECT_FALSE(dialog->preview->source().empty());
  press(*dialog->list->entries()[0]);
  EXPECT_TRUE(dialog->preview->source().empty()) << "a.sav has no picture";
  platform::Log::startCapture();
  // Further frames run after the choice has moved on, so anything still pending for the unreadable
  // picture happens inside the test.
  frames(2);
  platform::Log::stopCapture();
}

TEST_F(SaveDialogTest, LoadWithoutAChoiceOnlyClosesAndABrokenSaveIsTold) {
  stage->addChild(std::make_shared<LoadDialog>());
  auto* dialog = open<LoadDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->OnOK();
  EXPECT_EQ(SimpleRedWindow::GetSimpleRedWindowInstance(), nullptr);
  EXPECT_NE(game->world(), nullptr) << "the game goes on";

  // The file exists and can be read, but its root element is not a save, so the failure comes from
  // the content.
  ASSERT_TRUE(platform::FileStore::write(inGameFolder("broken.sav"), "<nosave/>"));
  stage->addChild(std::make_shared<LoadDialog>());
  dialog = open<LoadDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->choose("broken.sav");
  platform::Log::startCapture();
  dialog->OnOK();
  platform::Log::stopCapture();
  frames(1);
  auto* notice = dynamic_cast<SaveNotice*>(SimpleRedWindow::GetSimpleRedWindowInstance());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), "The saved game could not be loaded.");
  // Whether a world survives the failed load is left open; if one does, it must not hold a save to
  // restore later.
  EXPECT_TRUE(!game->world() || !game->world()->hasPendingSave());
}

// A save read well whose map cannot be loaded ends in the menu with the message, not in an empty
// world nor silently.
TEST_F(SaveDialogTest, ASaveWhoseMapCannotBeLoadedIsToldInTheMenu) {
  // The first name is longer than the 255 bytes common file systems allow, the second is a usable
  // name with no map behind it. The first round ends in the menu, so the second one loads from
  // there, without a running world.
  for (const std::string& map : {std::string(300, 'm'), std::string("nosuchmap")}) {
    SCOPED_TRACE(map.size());
    ASSERT_TRUE(platform::FileStore::write(
        inGameFolder("lost.sav"),
        "<save UserTech ='3' index='-1' mapName='" + map +
            "' gameType='5' campaingGame = '0' CampaingID='1' custom = '0'><p/><layer1><i "
            "typ='20971522' x='300' y='300' idc='1' lf='50'/></layer1></save>"));
    stage->addChild(std::make_shared<LoadDialog>());
    auto* dialog = open<LoadDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->choose("lost.sav");
    platform::Log::startCapture();
    dialog->OnOK();
    frames(3);
    platform::Log::stopCapture();
    EXPECT_EQ(game->world(), nullptr);
    EXPECT_NE(game->menu(), nullptr);
    auto* notice = dynamic_cast<SaveNotice*>(SimpleRedWindow::GetSimpleRedWindowInstance());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), "The saved game could not be loaded.");
    EXPECT_TRUE(!game->world() || !game->world()->hasPendingSave());
    // The current window is the oldest one open, so a notice left behind would be found by the
    // next round's open() in place of the load dialog.
    notice->Dispose();
    frames(1);
  }
}

// A restore of the map that runs keeps that game, and no save waits for the next one.
TEST_F(SaveDialogTest, ARestoreThatMakesNoWorldLeavesNoSaveForTheNextGame) {
  WARWorld* running = game->world();
  ASSERT_NE(running, nullptr);
  ASSERT_TRUE(running->SaveState("kept.sav"));
  platform::Log::startCapture();
  // The call reports success although the world stays the same object, so the result alone does
  // not tell that a new world was made.
  EXPECT_TRUE(game->RestoreGame("kept.sav"));
  platform::Log::stopCapture();
  EXPECT_EQ(game->world(), running);
  EXPECT_FALSE(running->hasPendingSave());
  game->Exit();
  frames(2);
  auto record = std::make_shared<MissionRecord>();
  record->set("Name", "m1");
  WARWorld::setOptionsMap(record);
  platform::Log::startCapture();
  game->StartGame("m1");
  platform::Log::stopCapture();
  ASSERT_NE(game->world(), nullptr);
  EXPECT_FALSE(game->world()->hasPendingSave());
  frames(2);
  // Asked after two frames of the new game, this shows that nothing was left to restore: with no
  // pending save Restore() returns false.
  EXPECT_FALSE(game->world()->Restore());
}

}  // namespace
