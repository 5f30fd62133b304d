#include "Engine/Statics.h"

#include "Engine/Game.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/RadarWindow.h"
#include "Engine/WARWorld.h"
#include "Engine/WorldStatics.h"
#include "Menu/DynamicMenu.h"
#include "Menu/Tournaments.h"
#include "framework/CustomSocket.h"
#include "framework/GooglePlay/Social.h"
#include "framework/Sound/PanelSounds.h"
#include "framework/Sound/SoundManager.h"

// A new static of the interface goes into ResetAll here; one of the world, into WorldStatics.
// Left out on purpose: the pointers that windows set and clear themselves (`instance_`,
// `_instance`, `instances`).

void Statics::ResetGame() {
  WARWorld::ResetGameStatics();
  InformPanel::EndGame();
}

// The world's half resets what one game leaves in the world's statics.
void Statics::ResetAll() {
  InformPanel::EndGame();
  Game::ResetStatics();
  DownPanel::IsGoldReward = false;
  DownPanel::soundPlayer = SoundManager::PlaySound;
  InformPanel::ResourceNeeded = PanelSounds::ResourceNeeded;
  InformPanel::enemyUserName.clear();
  InformPanel::userNames.clear();
  RadarWindow::miniMapPath.clear();
  DynamicMenu::helpFlag = 0;
  Tournaments::ResetStatics();
  Social::ResetStatics();
  CustomSocket::ResetStatics();
  // Last: it frees what the game left after its frame.
  WorldStatics::ResetAll();
}
