/*
 * Builds the campaign window from the mission table: OnCreate adds the Load button and a tile per
 * enabled row, then preselects the furthest mission. A choice, by tap or by preselection, puts the
 * row in optionsMap and loads its page into the web view. OK hands that record to the settings,
 * the AI and the world and then asks the game to start. Load swaps the window for a LoadDialog
 * instead.
 */
#include "Menu/StandartMisions.h"

#include <algorithm>

#include "Engine/AI/EnemyAI.h"
#include "Engine/Game.h"
#include "Engine/WARWorld.h"
#include "Menu/LoadDialog.h"
#include "Menu/MenuButton.h"
#include "Menu/MinimapItem.h"
#include "Menu/myMessages.h"
#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"
#include "framework/MissionXML.h"
#include "framework/Sound/SoundManager.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "platform/VerticalLayout.h"

namespace {

constexpr double kListX = 110;
constexpr double kListY = 110;
constexpr double kListWidth = MinimapItem::Width;
constexpr double kListHeight = 670;
constexpr double kLoadX = 480;
constexpr double kPageX = 320;
constexpr double kPageY = 110;
constexpr double kPageWidth = 1280;
constexpr double kPageHeight = 670;

}  // namespace

std::string StandartMisions::PageAddress(const std::string& name) {
  return FileManager::GetOfflineDirSTR("offline/" + myOptions::Language + "_" + name + ".html",
                                       true);
}

// The count itself is a legal result, one past the last row: with 10 missions, 10 passes
// unchanged, 12 becomes 10 and -3 becomes 0. A caller must compare the result with the table size
// before indexing.
int StandartMisions::FurthestMission(std::size_t missionCount) {
  const int furthest = myOptions::currentMissionProgress();
  const int last = static_cast<int>(missionCount);
  if (furthest >= 0 && furthest <= last) return furthest;
  platform::Log::warning("the furthest mission " + std::to_string(furthest) +
                         " of the settings lies outside the campaign's " + std::to_string(last) +
                         " missions; using " + std::to_string(std::clamp(furthest, 0, last)));
  return std::clamp(furthest, 0, last);
}

void StandartMisions::OnCreate() {
  SimpleRedWindow::OnCreate();
  loadGame = MenuButton::Create(myMessages::MES_Load);
  loadGame->setName("loadGame");
  // Load takes its row from buttonOk, so the base's OnCreate has to run first.
  loadGame->setPosition(kLoadX, buttonOk->y());
  loadGame->addEventListener(platform::Event::TRIGGERED,
                             [this](platform::Event&) { openLoadDialog(); });
  addChild(loadGame);
  setDisposedObject(loadGame);
  addTiles();
  buttonOk->setText(myMessages::GetString(myMessages::MES_Start));
  // Needs the container, so it has to follow addTiles.
  preselect();
}

void StandartMisions::addTiles() {
  container = std::make_shared<platform::ScrollContainer>(kListWidth, kListHeight);
  container->setName("missions");
  container->setPosition(kListX, kListY);
  container->setLayout(std::make_shared<platform::VerticalLayout>());
  for (const MissionXML::Row& row : MissionXML::CampaignMissions()) {
    if (!row->getBool("Enable")) continue;
    auto tile = std::make_shared<MinimapItem>(row);
    // The listener holds a raw pointer because a shared one, stored in the tile's own listener,
    // would keep the tile alive forever.
    tile->addEventListener(platform::Event::TRIGGERED, [this, tile = tile.get()](platform::Event&) {
      choose(tile->optionsMap);
      // Undoes the disabling that OnOK does when nothing is chosen.
      buttonOk->setEnabled(true);
    });
    container->addChild(tile);
  }
  addChild(container);
  setDisposedObject(container);
}

void StandartMisions::preselect() {
  const std::vector<MissionXML::Row>& table = MissionXML::CampaignMissions();
  const int furthest = FurthestMission(table.size());
  container->scrollToPosition(0, MinimapItem::Height * furthest, ScrollSeconds);
  // With every mission won there is no row at this index, so optionsMap stays null and OnOK has to
  // cope with that.
  if (furthest < static_cast<int>(table.size())) choose(table[furthest]);
}

void StandartMisions::choose(std::shared_ptr<MissionRecord> record) {
  optionsMap = std::move(record);
  showPage();
}

void StandartMisions::showPage() {
  if (!webView) {
    webView = std::make_shared<platform::WebView>();
    webView->setName("page");
    webView->setViewPort(kPageX, kPageY, kPageWidth, kPageHeight);
    addChild(webView);
  }
  webView->loadURL(PageAddress(optionsMap->getText("Name").value_or("")));
}

void StandartMisions::OnOK(platform::Event* event) {
  if (closedBeforeBuilt()) return;
  if (!optionsMap) {
    buttonOk->setEnabled(false);
    return;
  }
  startMission();
  SimpleRedWindow::OnOK(event);
}

void StandartMisions::startMission() {
  // This copy keeps the record alive through StartGame, even if optionsMap changes meanwhile.
  const std::shared_ptr<MissionRecord> record = optionsMap;
  const std::string name = record->getText("Name").value_or("");
  WARWorld::campaingGame = true;
  myOptions::SetcurrentMission(record->getInt("index"));
  EnemyAI::aistart = record->getInt("aistart");
  // The global state is complete before StartGame, so what the game reads at its start already
  // describes this mission.
  WARWorld::setOptionsMap(record);
  if (Game* game = Game::getInstance())
    game->StartGame(name, record->getText("guid").value_or(""), name, false);
  SoundManager::getInstance().NextMusic();
}

void StandartMisions::openLoadDialog() {
  platform::Stage* onStage = stage();
  if (!onStage) return;
  onStage->addChild(std::make_shared<LoadDialog>());
  needShowMenu = false;
  // Calls the base's version by name, since this class's own OnOK would start the chosen mission.
  SimpleRedWindow::OnOK();
}

void StandartMisions::Dispose() {
  if (webView) {
    webView->setVisible(false);
    webView->removeFromParent(true);
  }
  // Once the pointer is null, pageUrl returns an empty string and a repeated Dispose skips the
  // block above.
  webView.reset();
  SimpleRedWindow::Dispose();
}
