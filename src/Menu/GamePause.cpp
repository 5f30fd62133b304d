/*
 * Builds the pause dialog on the base red window and turns each way of closing it into a game
 * action. OnCreate fills the two spins from myOptions, and OnOK writes them back, saves them and
 * applies them. Save passes through openDialog, which ends in OnOK, so it stores the volumes too.
 * OnBack fails the mission and leaves the changed volumes unstored.
 */
#include "Menu/GamePause.h"

#include "Engine/Game.h"
#include "Engine/WARWorld.h"
#include "Menu/Controlls/myControlsOption.h"
#include "Menu/SaveDialog.h"
#include "Menu/myMessages.h"
#include "Menu/myOptions.h"
#include "platform/Log.h"
#include "platform/Stage.h"

namespace {

constexpr double kSoundY = 120;
constexpr double kMusicY = 180;
// The Save button's left edge, in Back-button widths from the Back button's.
constexpr double kSaveOffset = 1.5;
// Between Save and OK, where the options dialog has it too.
constexpr double kShowLogX = 930;

}  // namespace

void GamePause::OnCreate() {
  SimpleRedWindow::OnCreate();
  soundSpin = addVolumeSpin(myOptions::SoundVolume, kSoundY, myMessages::MES_Sound);
  musicSpin = addVolumeSpin(myOptions::MusicVolume, kMusicY, myMessages::MES_Music);
  const double backX = buttonCancel ? buttonCancel->x() : 0;
  const double backWidth = buttonCancel ? buttonCancel->width() : 0;
  // With Back at x 100 and 200 wide, Save starts at 100 + 1.5 x 200 = 400. Without a Back button
  // both inputs are 0, and so is the result.
  buttonSave = addButton(myMessages::MES_Save, backX + kSaveOffset * backWidth);
  buttonSave->addEventListener(platform::Event::TRIGGERED, [this](platform::Event&) {
    openDialog(std::make_shared<SaveDialog>());
  });
  if (myOptions::showStats) buttonShowLog = addShowLogButton(kShowLogX);
  if (buttonCancel) buttonCancel->setText(myMessages::GetString(myMessages::MES_Resign));
}

std::shared_ptr<platform::Button> GamePause::addButton(int textId, double x) {
  auto button = makeButton(textId, x);
  setDisposedObject(button);
  return button;
}

void GamePause::openDialog(std::shared_ptr<platform::DisplayObject> dialog) {
  platform::Stage* onStage = stage();
  if (!onStage) return;
  // Cleared before OnOK closes this window, so that the menu stays hidden behind the new dialog.
  needShowMenu = false;
  onStage->addChild(std::move(dialog));
  OnOK();
}

void GamePause::OnOK(platform::Event* event) {
  // The spins are null until the frame has loaded, so nothing below may run before that.
  if (closedBeforeBuilt()) return;
  myOptions::SoundVolume = soundSpin->Value;
  myOptions::MusicVolume = musicSpin->Value;
  if (!myOptions::SaveOptions()) platform::Log::error("GamePause: the settings were not saved");
  // Runs even when saving failed: the new volumes then hold for this run.
  myOptions::ApplyVolume();
  SimpleRedWindow::OnOK(event);
}

void GamePause::OnBack(platform::Event* event) {
  if (WARWorld* world = WARWorld::getInstance()) world->MissionFailed();
  SimpleRedWindow::OnBack(event);
}

void GamePause::Dispose() {
  if (Game* game = Game::getInstance()) game->GameResume();
  SimpleRedWindow::Dispose();
}
