/*
 * Lets the player watch a running network game: it asks the server for the list, shows the picked
 * game's details and starts the game once its map is available. Replies come in from outside, the
 * list as text through PMessage and the map number through the static UpdateUserInfo, which finds
 * the window by `_instance`. OK is enabled only through setReady, and each new pick disables it
 * again until the map is known.
 */
#include "Menu/MultiplayerView.h"

#include <vector>

#include "Engine/Game.h"
#include "Engine/Numbers.h"
#include "Engine/Order.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/WARWorld.h"
#include "Menu/NetGameItem.h"
#include "Menu/OnlineWindows.h"
#include "Menu/Room/CustomMapPackage.h"
#include "Menu/Room/Rooms.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/Room/WaitSpinner.h"
#include "framework/CustomSocket.h"
#include "framework/MissionXML.h"

namespace {

constexpr double kListX = 100;
constexpr double kListY = 100;
constexpr double kListWidth = 600;
constexpr double kListHeight = 700;
constexpr double kPageX = 750;
constexpr double kPageY = 100;
constexpr double kPageWidth = 900;
constexpr double kPageHeight = 600;
constexpr double kSpinnerX = 820;

// The value goes into both coordinates of the order's point; there is no unit.
void send(int32_t code, int32_t x) {
  CustomSocket::getInstance().SendOrder(Order(nullptr, code, myPoint(x, x)), nullptr);
}

}  // namespace

MultiplayerView::MultiplayerView() {
  _instance = this;
}

MultiplayerView::~MultiplayerView() {
  // A newer window may have taken the place already, and it must not be cleared by an older one.
  if (_instance == this) _instance = nullptr;
}

// A reply is dropped when the window is gone, closed or not yet built, or when the order carries
// no point.
void MultiplayerView::UpdateUserInfo(const Order& order, int32_t) {
  if (_instance && !_instance->isDisposed() && _instance->isCreated() && order._point)
    _instance->onMap(saturatingInt(order._point->x));
}

void MultiplayerView::OnCreate() {
  SimpleRedWindow::OnCreate();
  if (buttonOk) buttonOk->setEnabled(false);
  container = OnlineWindows::AddList(*this, "games", kListX, kListY, kListWidth, kListHeight);
  animate = OnlineWindows::AddSpinner(*this, kSpinnerX, ButtonRow);
  animate->Wait();
  // Already up: the spinner stands still; the request still waits for the first poll.
  if (CustomSocket::getInstance().connected()) animate->Stop();
  pollTimer_ = OnlineWindows::Poll([this] { onPoll(); });
}

void MultiplayerView::onPoll() {
  if (!OnlineWindows::Reach()) return;
  animate->Done();
  // Stopped before sending, so the list is requested once.
  pollTimer_->stop();
  send(Order::SERV_GETRUNGAMES, 0);
}

void MultiplayerView::PMessage(int32_t id, const std::string& text) {
  if (id < FirstPageText || id > LastPageText || !container) return;
  OnlineWindows::AddPage(*container, text, id == FirstPageText,
                         [this](NetGameItem& row) { pick(row); });
}

void MultiplayerView::pick(NetGameItem& row) {
  // Clears every row, the pressed one included, before that row is selected, so exactly one stays
  // marked.
  for (int i = 0; i < container->numChildren(); ++i)
    if (auto* other = dynamic_cast<NetGameItem*>(container->getChildAt(i))) other->deSelect();
  row.Select();
  gameId = row.idGame;
  namePlayers = row.title;
  // Until the server names the new game's map, -1 keeps OnOK from starting anything.
  mapIndex = -1;
  map_.reset();
  // Otherwise the wait for an earlier row's map could end later and enable OK for this one.
  if (mapTimer_) mapTimer_->stop();
  animate->Done();
  OnlineWindows::Page(*this, webView, kPageX, kPageY, kPageWidth, kPageHeight)
      .loadURL(ServicePages::GameDetails(gameId));
  setReady(false);
  send(Order::SERV_INFOGAME, gameId);
}

void MultiplayerView::onMap(int32_t map) {
  mapIndex = map;
  // Numbers above the built-in range are custom maps, which must be on the device or be fetched
  // first.
  if (map > CustomMapPackage::LastBuiltInNumber) {
    if (MissionXML::CustomMapOnDevice(map))
      setReady(true);
    else
      fetchMap(map);
    return;
  }
  // With 12 rows in the table, 0 to 11 enable OK, while -1 and 12 do not.
  setReady(map >= 0 && map < static_cast<int32_t>(MissionXML::multipleerMissions.size()));
}

void MultiplayerView::fetchMap(int32_t map) {
  setReady(false);
  customMapIndex = map;
  // Completion enables OK at once, without waiting for the timer. The spinner runs on until
  // onMapTimer ends it.
  map_ = std::make_unique<CustomMapPackage>(map, ServicePages::MapPackage(map), [this] {
    if (!isDisposed()) setReady(true);
  });
  animate->Wait();
  mapTimer_ = OnlineWindows::Poll([this] { onMapTimer(); }, MapWaitMs, 1);
}

void MultiplayerView::onMapTimer() {
  mapTimer_->stop();
  animate->Done();
  // Asks the device itself whether the map has arrived, so after a failed download OK stays
  // disabled.
  setReady(MissionXML::CustomMapOnDevice(customMapIndex));
}

void MultiplayerView::setReady(bool ready) {
  if (buttonOk) buttonOk->setEnabled(ready);
}

// Enter reaches here with the button disabled too; nothing starts before the map is there.
void MultiplayerView::OnOK(platform::Event*) {
  if (closedBeforeBuilt() || mapIndex < 0 || !buttonOk->enabled()) return;
  MissionXML::Row record = MissionXML::ForWatching(mapIndex, gameId);
  Game* game = Game::getInstance();
  // The window stays open if there is no record or no game.
  if (!record || !game) return;
  // The map's options and the player names are set before StartGame.
  WARWorld::setOptionsMap(record);
  InformPanel::enemyUserName = namePlayers;
  InformPanel::UpdateUserName(false);
  const std::string name = record->getText("Name").value_or("");
  game->StartGame(name, record->getText("guid").value_or(""), name, false);
  Dispose();
}

void MultiplayerView::OnBack(platform::Event*) {
  OnlineWindows::HandOver(*this, std::make_shared<Rooms>());
}

void MultiplayerView::Dispose() {
  if (pollTimer_) pollTimer_->stop();
  if (mapTimer_) mapTimer_->stop();
  OnlineWindows::FreePage(webView);
  // Replies that arrive after closing then find no window.
  if (_instance == this) _instance = nullptr;
  SimpleRedWindow::Dispose();
}
