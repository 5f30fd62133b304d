#include "Engine/WorldStatics.h"

#include "Engine/AI/EnemyAI.h"
#include "Engine/Global.h"
#include "Engine/UnitGrid.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Menu/myOptions.h"
#include "Primitives/Building.h"
#include "Primitives/WARUnit.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Oil.h"
#include "Units/Nature/Tiberium.h"
#include "framework/Files/FileManager.h"
#include "framework/GooglePlay/Research.h"
#include "framework/MissionXML.h"
#include "framework/Sound/PanelSounds.h"
#include "framework/Sound/SoundManager.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/DeferredQueue.h"
#include "platform/Timer.h"

// A new static goes into WARWorld::ResetGameStatics when it belongs to one game, else here.
//
// Left out on purpose: the pointers that objects set and clear themselves (`_instance`), the grid
// generation (it only grows, so a stale cell never matches), the weapon records (handed out by
// reference for good) and the settings log's re-entry guard.
void WorldStatics::ResetAll() {
  WARWorld::ResetGameStatics();
  // Objects take themselves off these lists as they go; this drops what a test left behind.
  WARUnit::ClearCountersForNewGame();
  Building::ClearCountersForNewGame();
  MemoryManager::ResetStatics();
  UnitGrid::setLand(nullptr);
  Tiberium::ResetStatics();
  Oil::ResetStatics();
  myUnit::soundPlayer = myUnit::PlayGroupSound;
  Global::scaleG = 1;
  Global::Scale = 2;
  Global::SaveXml = "save.xml";
  WARWorld::demoMode = false;
  WARWorld::campaingGame = false;
  WARWorld::Fraction = UnitMask::Humans;
  WARWorld::UserRaiting = 1600;
  WARWorld::networkSide = 0;
  WARWorld::replay.clear();
  WARWorld::setOptionsMap(nullptr);
  WARWorld::userTech = 3;
  EnemyAI::aistart = 0;
  myOptions::ResetDefaults();
  MissionXML::Reset();
  myAtlases::Reset();
  FileManager::ResetIdCounter();
  FileManager::ProgressMessage = nullptr;
  SoundManager::ResetStatics();
  PanelSounds::ResetStatics();
  Research::Clear();
  platform::Timer::resetClock();
  // What the game left to free after its frame (the top bar among it) goes now, while the
  // animation clock it unhooks from still exists.
  platform::DeferredQueue::run();
}
