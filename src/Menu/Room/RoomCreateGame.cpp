/*
 * Runs the window where players wait together before a network game. OnCreate builds the controls
 * and starts a timer; once the socket is connected, onStartPoll stops it and asks either for a new
 * room or for the member list of an existing one. From then on server orders reach the static
 * functions, which act on `_instance`, and server texts reach PMessage. Orders name members by
 * their row position in `container`, so the row order has to match the server's. Map choices go
 * through ILoadMap to a built-in picture or a CustomMapPackage download.
 */
#include "Menu/Room/RoomCreateGame.h"

#include <algorithm>
#include <utility>

#include "Engine/Order.h"
#include "Engine/Panel/RadarWindow.h"
#include "Engine/WARWorld.h"
#include "Menu/Controlls/ChoiseFraction.h"
#include "Menu/Controlls/myControlsOption.h"
#include "Menu/MenuButton.h"
#include "Menu/OnlineWindows.h"
#include "Menu/Room/RoomItem.h"
#include "Menu/Room/RoomSelectMap.h"
#include "Menu/Room/Rooms.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/Room/WaitSpinner.h"
#include "Menu/myMessages.h"
#include "framework/CustomSocket.h"
#include "framework/MissionXML.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Log.h"
#include "platform/Quad.h"
#include "platform/Stage.h"

namespace {

// Text ids that PMessage tells apart; sendChat also sends under kChat.
constexpr int32_t kMembers = 96;
constexpr int32_t kChat = CustomSocket::MES_CHAT97;
constexpr int32_t kJoined = 98;
constexpr uint32_t kDark = 0x101010;

constexpr double kListX = 110;
constexpr double kListY = 110;
constexpr double kListWidth = 760;
constexpr double kListHeight = 360;
constexpr double kPictureX = 110;
constexpr double kPictureY = 490;
constexpr double kPictureWidth = 420;
constexpr double kPictureHeight = 300;
constexpr double kSelectMapX = 580;
constexpr double kSelectMapY = 500;
constexpr double kFractionX = 600;
constexpr double kFractionY = 620;
constexpr double kSpinnerX = 280;
constexpr double kSpinnerY = 600;
constexpr double kChatX = 920;
constexpr double kChatY = 110;
constexpr double kChatWidth = 600;
constexpr double kChatHeight = 50;
constexpr double kSendX = 1540;
constexpr double kPageX = 920;
constexpr double kPageY = 180;
constexpr double kPageWidth = 700;
constexpr double kPageHeight = 610;
constexpr double kInputSize = 24;

}  // namespace

// For a creator `id` stays at -1 until the server's SERV_ROOM_CREATE brings the real number.
RoomCreateGame::RoomCreateGame(int32_t ID) : id(ID), createFlag(ID == NoRoom) {
  _instance = this;
}

RoomCreateGame::~RoomCreateGame() {
  if (_instance == this) _instance = nullptr;
}

void RoomCreateGame::OnCreate() {
  SimpleRedWindow::OnCreate();
  addMemberList();
  addSelectMap();
  addFraction();
  buttonOk->setText(ReadyText);
  addSpinner();
  addChat();
  socket = &CustomSocket::getInstance();
  myTimer = OnlineWindows::Poll([this] { onStartPoll(); }, StartPollMs);
  // ILoadMap may run before the window is built, so a picture can already be here; it is moved
  // above the controls just added.
  if (mapImage) setChildIndex(mapImage.get(), numChildren() - 1);
}

void RoomCreateGame::addMemberList() {
  container =
      OnlineWindows::AddList(*this, "members", kListX, kListY, kListWidth, kListHeight, kDark);
}

void RoomCreateGame::addSelectMap() {
  selectMapButton = MenuButton::Create(SelectMapText);
  selectMapButton->setName("selectMap");
  selectMapButton->setPosition(kSelectMapX, kSelectMapY);
  selectMapButton->setEnabled(createFlag);
  selectMapButton->addEventListener(platform::Event::TRIGGERED,
                                    [this](platform::Event&) { openMapPicker(); });
  addChild(selectMapButton);
  setDisposedObject(selectMapButton);
}

void RoomCreateGame::addFraction() {
  fraction = std::make_shared<ChoiseFraction>();
  fraction->setPosition(kFractionX, kFractionY);
  fraction->addChangeEvent([this](platform::Event&) {
    // The faction is read when the change happens, not when the listener is added.
    if (connected()) send(Order::SERV_ROOM_CHANGERASSA, WARWorld::Fraction, 0);
  });
  addChild(fraction);
  setDisposedObject(fraction);
}

void RoomCreateGame::addSpinner() {
  animate = OnlineWindows::AddSpinner(*this, kSpinnerX, kSpinnerY);
}

void RoomCreateGame::addChat() {
  input = std::make_shared<platform::TextInput>(kChatWidth, kChatHeight, kInputSize,
                                                myControlsOption::cDefColor);
  input->setName("chatLine");
  input->setMaxChars(ChatLength);
  input->textField().setHAlign(platform::TextField::HAlign::Left);
  input->setPosition(kChatX, kChatY);
  input->addEventListener(platform::TextInput::ENTER, [this](platform::Event&) { sendChat(); });
  addChild(input);
  setDisposedObject(input);
  chatSend =
      std::make_shared<platform::Button>(myAtlases::getTexture(myTranslator::dialogsspr_dn0), "",
                                         myAtlases::getTexture(myTranslator::dialogsspr_dn1));
  chatSend->setName("chatSend");
  chatSend->setPosition(kSendX, kChatY);
  chatSend->addEventListener(platform::Event::TRIGGERED, [this](platform::Event&) { sendChat(); });
  addChild(chatSend);
  setDisposedObject(chatSend);
  auto backing = std::make_shared<platform::Quad>(kPageWidth, kPageHeight, kDark);
  backing->setPosition(kPageX, kPageY);
  addChild(backing);
  setDisposedObject(backing);
}

bool RoomCreateGame::connected() const {
  return socket && socket->connected();
}

void RoomCreateGame::send(int32_t code, int32_t x, int32_t y) const {
  // The two numbers travel as the order's point, and their meaning depends on the code: a kick
  // carries row and room id, a map change carries map and player count.
  if (socket) socket->SendOrder(Order(nullptr, code, myPoint(x, y)), nullptr);
}

void RoomCreateGame::onStartPoll() {
  // Returning leaves the timer running, so the next tick tries again.
  if (!connected()) return;
  socket->Hello();
  setBusy(false);
  // Stopped once connected, so the create or list request below goes out a single time.
  myTimer->stop();
  if (createFlag)
    send(Order::SERV_ROOM_CREATE, WARWorld::Fraction, 0);
  else
    send(Order::SERV_ROOMGETUSERLIST, id, 0);
}

void RoomCreateGame::setBusy(bool busy) {
  // The spinner is made in OnCreate, but a map choice or Dispose can call this earlier.
  if (!animate) return;
  if (busy)
    animate->Wait();
  else
    animate->Done();
}

void RoomCreateGame::readyRule(bool enabled) {
  // A creator's controls are left as they are. Before the window is built there is nothing to
  // switch, as `fraction` is still null.
  if (createFlag || !isCreated()) return;
  buttonOk->setEnabled(enabled);
  fraction->setEnabled(enabled);
}

int RoomCreateGame::rowCount() const {
  return container ? container->numChildren() : 0;
}

RoomItem* RoomCreateGame::row(int index) const {
  if (index < 0 || index >= rowCount()) return nullptr;
  return dynamic_cast<RoomItem*>(container->getChildAt(index));
}

RoomItem* RoomCreateGame::namedRow(int32_t y, const char* what) const {
  RoomItem* item = row(y);
  // The number comes from the server and may name a row that is not here, for instance before the
  // member list has arrived; callers skip the command on null.
  if (!item)
    platform::Log::warning(std::string("room: ") + what + " for row " + std::to_string(y) +
                           ", which the room does not have (" + std::to_string(rowCount()) +
                           " rows); ignored");
  return item;
}

int RoomCreateGame::rowNumber(const RoomItem& item) const {
  return container ? container->getChildIndex(&item) : -1;
}

// Server commands

void RoomCreateGame::RemoveDialog() {
  if (_instance) _instance->Dispose();
}

void RoomCreateGame::IExecuteServerCmdStatic(int32_t, int32_t, int32_t code, int32_t x, int32_t,
                                             int32_t, int32_t, int32_t) {
  RoomCreateGame* room = _instance;
  if (!room) return;
  switch (code) {
    case Order::SERV_ROOM_CREATE:
      room->id = x;
      return;
    case Order::SERV_ROOMADDUSER:
      // The whole list is requested again instead of adding one row, so names and positions come
      // from the server together.
      room->send(Order::SERV_ROOMGETUSERLIST, room->id, 0);
      room->readyRule(true);
      return;
    case Order::SERV_ROOMDELUSER:
      if (RoomItem* gone = room->namedRow(x, "a member left")) {
        room->readyRule(true);
        // Later rows move up by one: with row 1 gone, the former row 2 answers to number 1 in the
        // next command.
        gone->removeFromParent(true);
      }
      return;
    case Order::SERV_ROOM_READY:
      if (RoomItem* ready = room->namedRow(x, "a ready mark")) ready->Ready();
      return;
    case Order::SERV_ROOM_WONTSTART:
      // The creator gets the right to start and a new button text. readyRule(false) below then
      // affects only a joiner, whose controls are disabled.
      if (room->createFlag) {
        room->canStart = true;
        if (room->buttonOk) room->buttonOk->setText(myMessages::GetString(myMessages::MES_Start));
      }
      room->readyRule(false);
      return;
    default:
      return;
  }
}

void RoomCreateGame::PChangeTeem(int32_t x, int32_t y) {
  if (!_instance) return;
  if (RoomItem* item = _instance->namedRow(y, "a team")) item->ChangeTeem(x);
}

void RoomCreateGame::PChangeRassa(int32_t x, int32_t y) {
  if (!_instance) return;
  RoomItem* item = _instance->namedRow(y, "a faction");
  if (!item) return;
  item->ChangeRassa(x);
  _instance->readyRule(true);
}

void RoomCreateGame::PLoadMap(int32_t x) {
  // -1 is dropped quietly here, which leaves the warning in ILoadMap for other negative numbers.
  if (_instance && x != NoMap) _instance->ILoadMap(x);
}

// Server texts

void RoomCreateGame::PMessage(int32_t textId, const std::string& text) {
  // Texts that come before OnCreate has made the list are dropped.
  if (!container) return;
  if (textId == kMembers)
    memberList(text);
  else if (textId == kJoined)
    addRow(text, RoomItem::StateFirst, false);
  else if (textId == kChat)
    showChat(text);
}

void RoomCreateGame::memberList(const std::string& text) {
  container->removeChildren(0, -1, true);
  std::size_t begin = 0;
  // "Ann|Bob" gives Ann at 0 to 3 with StateFirst, then Bob at 4 to 7 with state 0; `begin`
  // becomes 8, past the size of 7, and the loop ends. An empty text passes once and adds no row.
  for (int i = 0; begin <= text.size(); ++i) {
    std::size_t end = text.find('|', begin);
    if (end == std::string::npos) end = text.size();
    const std::string name = text.substr(begin, end - begin);
    if (!name.empty()) addRow(name, i == 0 ? RoomItem::StateFirst : 0, createFlag);
    begin = end + 1;
  }
  send(Order::SERV_ROOM_CHANGEMAP, NoMap, NoMap);
}

void RoomCreateGame::addRow(const std::string& name, int32_t state, bool kick) {
  // The row number is looked up when the button is used, because removed members shift the rows
  // after this one is made.
  const auto onKick = [this](RoomItem& item) { send(Order::SERV_ROOM_KICK, rowNumber(item), id); };
  const auto onTeam = [this](RoomItem& item) {
    const int number = rowNumber(item);
    send(Order::SERV_ROOM_CHANGETEEM, number, number);
  };
  container->addChild(std::make_shared<RoomItem>(
      name, state, WARWorld::Fraction, kick, kick ? RoomItem::Handler(onKick) : nullptr, onTeam));
}

void RoomCreateGame::sendChat() {
  // Without a connection the typed line stays in the field, so the player can send it later.
  if (!input || input->text().empty() || !connected()) return;
  socket->SendMessage(input->text(), kChat);
  input->setText("");
}

void RoomCreateGame::showChat(const std::string& text) {
  // The page view is made for the first chat text and reused afterwards; it covers the dark
  // backing from addChat.
  if (!webView) {
    webView = std::make_shared<platform::WebView>();
    webView->setName("chat");
    webView->setViewPort(kPageX, kPageY, kPageWidth, kPageHeight);
    addChild(webView);
  }
  webView->loadURL(ServicePages::Chat(text));
}

// Ready, start and leaving

void RoomCreateGame::OnOK(platform::Event* event) {
  if (closedBeforeBuilt()) return;
  // Enter in the chat line sends the line; it does not declare the player ready.
  if (!event && input->focused()) return;
  // A joiner's controls stay disabled until a change in the room calls readyRule(true). For a
  // creator allowed to start, both the start and the ready order go out below.
  readyRule(false);
  if (createFlag && canStart) send(Order::SERV_ROOM_START, id, id);
  send(Order::SERV_ROOM_READY, id, id);
}

void RoomCreateGame::OnBack(platform::Event*) {
  leave();
}

void RoomCreateGame::leave() {
  if (connected()) {
    setBusy(false);
    if (myTimer) myTimer->stop();
    send(Order::SERV_ROOM_CLOSE, id, id);
  }
  OnlineWindows::Open(*this, std::make_shared<Rooms>());
  // Set before Dispose so that the menu does not show again behind the new lobby.
  needShowMenu = false;
  Dispose();
}

void RoomCreateGame::Dispose() {
  // Cleared first, so server commands find no room while it is torn down. The package goes before
  // the map, since its report would otherwise call showPicture on a closed room.
  if (_instance == this) _instance = nullptr;
  if (myTimer) myTimer->stop();
  setBusy(false);
  package_.reset();
  freeMap();
  OnlineWindows::FreePage(webView);
  SimpleRedWindow::Dispose();
}

// The map

void RoomCreateGame::openMapPicker() {
  platform::Stage* onStage = stage();
  if (!onStage || !createFlag) return;
  // The picker gets a reference to this room, so the room is hidden rather than disposed.
  setVisible(false);
  onStage->addChild(std::make_shared<RoomSelectMap>(*this));
}

void RoomCreateGame::ILoadMap(int32_t index) {
  if (index < 0) {
    platform::Log::warning("room: no map " + std::to_string(index) + "; ignored");
    return;
  }
  const int32_t players = chooseMap(index);
  // Zero means chooseMap has already left the room and disposed this window, so nothing may be
  // announced.
  if (players == 0) return;
  // A joiner does not announce, as the choice belongs to the creator.
  if (createFlag && isCreated()) send(Order::SERV_ROOM_CHANGEMAP, index, players);
  readyRule(true);
}

void RoomCreateGame::chooseCustomMap(int32_t number) {
  mapName = customMapName = std::to_string(number);
  const std::string picture =
      (FileManager::GetCustomMapsDir() / CustomMapPackage::PictureName(number)).string();
  if (CustomMapPackage::OnDevice(number)) {
    showPicture(picture);
    return;
  }
  // Assigning destroys an earlier package and so drops its report: after choosing 31 and then 32,
  // with neither on the device, only 32 can show its picture. The spinner covers the download
  // alone and stops before unpacking.
  package_ = std::make_unique<CustomMapPackage>(
      number, ServicePages::MapPackage(number), [this, picture] { showPicture(picture); },
      [this] { setBusy(false); });
  setBusy(true);
}

int32_t RoomCreateGame::chooseMap(int32_t index) {
  // Expects an index of 0 or more, which ILoadMap ensures. With a table of 12 rows, 11 is the last
  // built-in map, 12 to 30 make the player leave the room, and 31 is a downloaded map.
  if (index > CustomMapPackage::LastBuiltInNumber) {
    chooseCustomMap(index);
    return DefaultPlayers;
  }
  const std::vector<MissionXML::Row>& table = MissionXML::multipleerMissions;
  if (static_cast<std::size_t>(index) >= table.size()) {
    platform::Log::warning("room: the server names map " + std::to_string(index) +
                           ", which is not built in; leaving the room");
    leave();
    return 0;
  }
  const MissionXML::Row& map = table[static_cast<std::size_t>(index)];
  mapName = map->getText("Name").value_or("");
  showPicture((FileManager::GetMapsDir() / RadarWindow::MapPicture(mapName)).string());
  const int32_t players = map->getInt("MaxUser");
  // A MaxUser of zero or less becomes 2, because 0 is the result that tells ILoadMap the room was
  // left.
  return players > 0 ? players : DefaultPlayers;
}

void RoomCreateGame::showPicture(const std::string& path) {
  // The previous picture and loader go first, so the old map does not stay on show while the new
  // file loads or if it fails.
  freeMap();
  assets = std::make_shared<platform::ImageLoader>();
  assets->addEventListener(platform::Event::COMPLETE,
                           [this](platform::Event&) { onPictureLoaded(); });
  assets->setSource(path);
}

void RoomCreateGame::onPictureLoaded() {
  if (isDisposed()) return;
  mapImage = std::make_shared<platform::Image>(assets->texture());
  mapImage->setName("map");
  // The smaller ratio keeps the proportions and fits both sides. A picture of 840 by 900 gives 0.5
  // and 0.333, so it is drawn at 280 by 300.
  const double scale =
      std::min(kPictureWidth / mapImage->width(), kPictureHeight / mapImage->height());
  mapImage->setScale(scale);
  mapImage->setPosition(kPictureX, kPictureY);
  addChild(mapImage);
}

void RoomCreateGame::freeMap() {
  // Works before the first picture and when called twice, since both pointers are tested and then
  // reset.
  if (mapImage) mapImage->removeFromParent(true);
  mapImage.reset();
  if (assets) assets->dispose();
  assets.reset();
}
