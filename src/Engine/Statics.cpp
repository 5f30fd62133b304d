#include "Engine/Statics.h"

#include "Engine/AI/EnemyAI.h"
#include "Engine/Game.h"
#include "Engine/Global.h"
#include "Engine/Main.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/RadarWindow.h"
#include "Engine/Panel/additional/ProductionQueue.h"
#include "Engine/UnitGrid.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Menu/DynamicMenu.h"
#include "Menu/Tournaments.h"
#include "Menu/myOptions.h"
#include "Primitives/Building.h"
#include "Primitives/BuildingFoundation.h"
#include "Primitives/SoldierSuperhero.h"
#include "Primitives/WARUnit.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Oil.h"
#include "Units/Nature/Tiberium.h"
#include "framework/AdMob/myAdMob.h"
#include "framework/CustomSocket.h"
#include "framework/Files/FileManager.h"
#include "framework/GooglePlay/Research.h"
#include "framework/GooglePlay/Social.h"
#include "framework/MissionXML.h"
#include "framework/Sound/PanelSounds.h"
#include "framework/Sound/SoundManager.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/DeferredQueue.h"
#include "platform/Timer.h"

// A new static goes into ResetGame when it belongs to one game, else into ResetAll.
//
// Left out on purpose: the pointers that objects set and clear themselves (`instance_`,
// `_instance`, `instances`), the grid generation (it only grows, so a stale cell never matches),
// the weapon records (handed out by reference for good) and the settings log's re-entry guard.

void Statics::ResetGame() {
  MemoryManager::NewGame();
  InformPanel::EndGame();
  ProductionQueue::Clear();
  myUnit::ResetStatics();
  BuildingFoundation::ResetStatics();
  SoldierSuperhero::countOfSuperHero = 0;
}

void Statics::ResetAll() {
  ResetGame();
  // Objects take themselves off these lists as they go; this drops what a test left behind.
  WARUnit::ClearCountersForNewGame();
  Building::ClearCountersForNewGame();
  MemoryManager::ResetStatics();
  UnitGrid::setLand(nullptr);
  Tiberium::ResetStatics();
  Oil::ResetStatics();
  Game::ResetStatics();
  myUnit::soundPlayer = myUnit::PlayGroupSound;
  Main::scaleG = 1;
  Global::Scale = 2;
  Global::SaveXml = "save.xml";
  WARWorld::demoMode = false;
  WARWorld::campaingGame = false;
  WARWorld::Fraction = UnitMask::Humans;
  WARWorld::LoadFlag = false;
  WARWorld::xmlLoading.clear();
  WARWorld::RestoreFailed = nullptr;
  WARWorld::UserRaiting = 1600;
  WARWorld::networkSide = 0;
  WARWorld::replay.clear();
  WARWorld::setOptionsMap(nullptr);
  EnemyAI::aistart = 0;
  DownPanel::userTech = 3;
  DownPanel::IsGoldReward = false;
  DownPanel::soundPlayer = SoundManager::PlaySound;
  InformPanel::ResourceNeeded = PanelSounds::ResourceNeeded;
  InformPanel::enemyUserName.clear();
  InformPanel::userNames.clear();
  RadarWindow::miniMapPath.clear();
  DynamicMenu::helpFlag = 0;
  Tournaments::ResetStatics();
  myOptions::ResetDefaults();
  MissionXML::Reset();
  myAtlases::Reset();
  FileManager::ResetIdCounter();
  FileManager::ProgressMessage = nullptr;
  SoundManager::ResetStatics();
  PanelSounds::ResetStatics();
  Social::ResetStatics();
  Research::Clear();
  CustomSocket::ResetStatics();
  myAdMob::targetFlag = -1;
  platform::Timer::resetClock();
  // What the game left to free after its frame (the top bar among it) goes now, while the
  // animation clock it unhooks from still exists.
  platform::DeferredQueue::run();
}
