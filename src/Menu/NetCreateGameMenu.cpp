/*
 * Runs the window that starts a network game on one map of the multiplayer catalogue. OnCreate
 * builds the tiles, choosers, check box and spinner, with OK disabled. A tapped tile reaches pick,
 * which keeps the server's map number in Chunk, loads the map's page and enables OK. OnOK sends
 * that number with the multiplayer version, then hides the tiles and leaves the spinner turning.
 * The static _instance lets RemoveDialog close the window from outside, while OnBack ends the game
 * on the server and hands over to a new room.
 */
#include "Menu/NetCreateGameMenu.h"

#include <exception>

#include "Engine/Order.h"
#include "Menu/Controlls/ChoiseFraction.h"
#include "Menu/Controlls/ColorChoser.h"
#include "Menu/Controlls/myCheckButton.h"
#include "Menu/Controlls/myControlsOption.h"
#include "Menu/MinimapItem.h"
#include "Menu/OnlineWindows.h"
#include "Menu/Room/RoomCreateGame.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/Room/WaitSpinner.h"
#include "Menu/StandartMisions.h"
#include "Menu/myMessages.h"
#include "Menu/myOptions.h"
#include "framework/CustomSocket.h"
#include "framework/MissionXML.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Log.h"

namespace {

constexpr double kListX = 110;
constexpr double kListY = 100;
constexpr double kListHeight = 700;
constexpr double kPageX = 340;
constexpr double kPageY = 100;
constexpr double kPageWidth = 1300;
constexpr double kPageHeight = 600;
constexpr double kFractionX = 350;
constexpr double kChooserY = 740;
constexpr double kColorX = 800;
constexpr double kColorY = 720;
constexpr double kCheckX = 1120;
constexpr double kCheckY = 725;
constexpr double kCheckLabelX = 1200;
constexpr double kCheckLabelY = 745;
constexpr double kLabelHeight = 40;
constexpr double kSpinnerX = 1100;
constexpr double kBlankBox = 64;

}  // namespace

NetCreateGameMenu::NetCreateGameMenu() {
  _instance = this;
}

NetCreateGameMenu::~NetCreateGameMenu() {
  // A newer window may have taken over _instance by now, so it is cleared only when it still
  // points here.
  if (_instance == this) _instance = nullptr;
}

void NetCreateGameMenu::RemoveDialog() {
  if (_instance) _instance->Dispose();
}

void NetCreateGameMenu::OnCreate() {
  // The base class goes first: the next lines already use buttonOk.
  SimpleRedWindow::OnCreate();
  buttonOk->setText(myMessages::GetString(myMessages::MES_Start));
  buttonOk->setEnabled(false);
  addTiles();
  animate = OnlineWindows::AddSpinner(*this, kSpinnerX, ButtonRow);
  addChoosers();
  addCheck();
}

void NetCreateGameMenu::addTiles() {
  container = MinimapItem::NetworkMapList(kListHeight, true, [this](std::size_t i) { pick(i); });
  container->setPosition(kListX, kListY);
  addChild(container);
  setDisposedObject(container);
}

void NetCreateGameMenu::addChoosers() {
  fraction = std::make_shared<ChoiseFraction>();
  fraction->setPosition(kFractionX, kChooserY);
  addChild(fraction);
  setDisposedObject(fraction);
  color = std::make_shared<ColorChoser>(1, true);
  color->setPosition(kColorX, kColorY);
  addChild(color);
  setDisposedObject(color);
}

void NetCreateGameMenu::addCheck() {
  const std::string text = myMessages::GetString(myMessages::MES_PlayWithNON);
  platform::Texture up = myAtlases::getTexture(myTranslator::dialogsspr_circle0);
  // A broken atlas leaves a blank box rather than no window.
  if (up.isEmpty()) up = platform::Texture::fromSize(kBlankBox, kBlankBox);
  check = std::make_shared<myCheckButton>(std::move(up), text,
                                          myAtlases::getTexture(myTranslator::dialogsspr_circle1));
  check->setIsSelected(true);
  check->setPosition(kCheckX, kCheckY);
  addChild(check);
  setDisposedObject(check);
  setDisposedObject(
      myControlsOption::AddLabel(*this, kCheckLabelX, kCheckLabelY, 0, kLabelHeight, text));
}

void NetCreateGameMenu::pick(std::size_t index) {
  const std::vector<MissionXML::Row>& table = MissionXML::multipleerMissions;
  // A stale index past the end of the table, or a pick on a closed window, changes nothing.
  if (index >= table.size() || isDisposed()) return;
  const MissionXML::Row& row = table[index];
  Chunk = MissionXML::NetworkMapNumber(index);
  // A row without a chunk of its own, or with a negative one, has its page looked up by name;
  // other rows use the service's description of the map number.
  if (row->getInt("Chunk", NoMap) < 0) {
    showPage(StandartMisions::PageAddress(row->getText("Name").value_or("")));
  } else {
    showPage(ServicePages::MapDescription(Chunk));
  }
  buttonOk->setEnabled(true);
}

// A page that fails to load is only logged, so pick still enables OK and the map can be played
// without its description.
void NetCreateGameMenu::showPage(const std::string& url) {
  try {
    OnlineWindows::Page(*this, webView, kPageX, kPageY, kPageWidth, kPageHeight).loadURL(url);
  } catch (const std::exception& error) {
    platform::Log::warning(std::string("the map's page could not be shown: ") + error.what());
  }
}

void NetCreateGameMenu::OnOK(platform::Event*) {
  if (closedBeforeBuilt()) return;
  // Enter reaches here too: only an enabled OK starts.
  if (!buttonOk->enabled()) return;
  animate->Wait();
  // The point's y carries two numbers: map 12 with multiplayer version 7 gives 12 * 1000 + 7 =
  // 12007. The version has to stay below MapStep, or it would run into the map number.
  if (Chunk != NoMap)
    CustomSocket::getInstance().StartGame(
        myPoint(StartX, Chunk * MapStep + myOptions::multiplayerVersion), check->isSelected());
  buttonOk->setEnabled(false);
  container->setVisible(false);
}

void NetCreateGameMenu::OnBack(platform::Event*) {
  if (closedBeforeBuilt()) return;
  CustomSocket::getInstance().SendOrder(Order(nullptr, Order::SERV_ENDGAME), nullptr);
  OnlineWindows::HandOver(*this, std::make_shared<RoomCreateGame>());
}

// May run before OnCreate, hence the check on animate. The page view is not registered with
// setDisposedObject, unlike the other controls, so it is freed here by hand.
void NetCreateGameMenu::Dispose() {
  if (_instance == this) _instance = nullptr;
  if (animate) animate->Stop();
  OnlineWindows::FreePage(webView);
  SimpleRedWindow::Dispose();
}
