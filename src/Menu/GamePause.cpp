#include "Menu/GamePause.h"

#include "Engine/Game.h"
#include "Engine/WARWorld.h"
#include "Menu/Controlls/myControlsOption.h"
#include "Menu/OwnMenu.h"
#include "Menu/myMessages.h"
#include "Menu/myOptions.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Log.h"

namespace {

constexpr double kSoundY = 120;
constexpr double kMusicY = 180;
// The Save button's left edge, in Back-button widths from the Back button's.
constexpr double kSaveOffset = 1.5;

}  // namespace

void GamePause::OnCreate() {
  SimpleRedWindow::OnCreate();
  soundSpin = addVolumeSpin(myOptions::SoundVolume, kSoundY, myMessages::MES_Sound);
  musicSpin = addVolumeSpin(myOptions::MusicVolume, kMusicY, myMessages::MES_Music);
  addSaveButton();
  if (buttonCancel) buttonCancel->setText(myMessages::GetString(myMessages::MES_Resign));
}

// Saved games come later; the button shows where it will be.
void GamePause::addSaveButton() {
  buttonSave =
      std::make_shared<platform::Button>(myAtlases::getTexture(myTranslator::dialogsspr_butt0),
                                         myMessages::GetString(myMessages::MES_Save),
                                         myAtlases::getTexture(myTranslator::dialogsspr_butt1));
  OwnMenu::SetFont(*buttonSave);
  const double backX = buttonCancel ? buttonCancel->x() : 0;
  const double backWidth = buttonCancel ? buttonCancel->width() : 0;
  buttonSave->setPosition(backX + kSaveOffset * backWidth, ButtonRow);
  buttonSave->setEnabled(false);
  addChild(buttonSave);
  setDisposedObject(buttonSave);
}

void GamePause::OnOK(platform::Event* event) {
  if (closedBeforeBuilt()) return;
  myOptions::SoundVolume = soundSpin->Value;
  myOptions::MusicVolume = musicSpin->Value;
  if (!myOptions::SaveOptions()) platform::Log::error("GamePause: the settings were not saved");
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
