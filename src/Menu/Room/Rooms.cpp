/*
 * Runs the lobby as a chain of timer ticks and server answers. OnCreate() starts a poll that says
 * hello once the server is reached; the accepted login calls GetFreeRooms(), and PMessage() then
 * adds the arriving pages and asks for the next. A pick loads a description and asks the server
 * about the room, whose answer enables OK; OK asks to join, and the join answer hands over to the
 * game room. The static entry points find the window through _instance, and one timer serves both
 * the poll and the list wait.
 */
#include "Menu/Room/Rooms.h"

#include "Engine/Order.h"
#include "Engine/Panel/InformPanel.h"
#include "Menu/MenuButton.h"
#include "Menu/MultiplayerView.h"
#include "Menu/NetGameItem.h"
#include "Menu/OnlineWindows.h"
#include "Menu/ProfileDlg.h"
#include "Menu/Room/RoomCreateGame.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/Room/Statistics.h"
#include "Menu/Room/WaitSpinner.h"
#include "Menu/myMessages.h"
#include "Menu/myOptions.h"
#include "framework/CustomSocket.h"
#include "platform/Log.h"

namespace {

constexpr int32_t kJoinText = 33;
constexpr int32_t kViewText = 35;
constexpr int32_t kCreateText = 36;
constexpr double kListX = 100;
constexpr double kListY = 100;
constexpr double kListWidth = 600;
constexpr double kListHeight = 590;
constexpr std::uint32_t kListBacking = 0x0C0A08;
constexpr double kPageX = 740;
constexpr double kPageY = 100;
constexpr double kPageWidth = 880;
constexpr double kPageHeight = 680;
// The list's own buttons stand under it, the window's in the row of OK and Back.
constexpr double kUnderListY = 710;
constexpr double kTopX = 400;
constexpr double kCreateX = 530;
constexpr double kViewX = 910;
constexpr double kSpinnerX = 370;
constexpr double kSpinnerY = 360;

}  // namespace

Rooms::Rooms() {
  _instance = this;
}

Rooms::~Rooms() {
  // A newer lobby may have taken the slot already, and its pointer must survive the end of this
  // one.
  if (_instance == this) _instance = nullptr;
}

void Rooms::SuccessConnect() {
  if (_instance && _instance->isCreated() && !_instance->isDisposed()) _instance->GetFreeRooms();
}

void Rooms::IExecuteServerCmdStatic(int32_t, int32_t, int32_t code, int32_t, int32_t, int32_t,
                                    int32_t, int32_t) {
  Rooms* lobby = _instance;
  if (!lobby || !lobby->isCreated() || lobby->isDisposed()) return;
  // Join can do nothing for a player's row, so it stays off there.
  if (code == Order::SERV_INFOROOM && lobby->gameId != NoRoom) lobby->buttonOk->setEnabled(true);
  if (code == Order::SERV_ROOM_JOIN) lobby->onJoined();
}

void Rooms::RemoveDialog() {
  if (_instance) _instance->Dispose();
}

// "Ann 1200" gives "Ann", and so does "Ann 7 ": the search starts at the second last character, so
// the closing blank is passed over. Titles of up to one character return early because size() - 2
// would wrap around.
std::string Rooms::OpponentName(const std::string& title) {
  if (title.size() <= 1) return title;
  const std::size_t blank = title.rfind(' ', title.size() - 2);
  return blank == std::string::npos ? std::string() : title.substr(0, blank);
}

void Rooms::OnCreate() {
  SimpleRedWindow::OnCreate();
  buttonOk->setText(myMessages::GetString(kJoinText));
  buttonOk->setEnabled(false);
  addList();
  animate = OnlineWindows::AddSpinner(*this, kSpinnerX, kSpinnerY);
  animate->Wait();
  addButtons();
  socket = &CustomSocket::getInstance();
  // onPoll() returns without stopping the timer while the server is out of reach, so this timer
  // has to keep repeating.
  startTimer(PollMs, 0, &Rooms::onPoll);
  // Already up: the spinner stands still until the first tick.
  if (socket->connected()) animate->Stop();
}

void Rooms::addList() {
  container =
      OnlineWindows::AddList(*this, "rooms", kListX, kListY, kListWidth, kListHeight, kListBacking);
}

void Rooms::addButtons() {
  buttonCreate =
      addButton(myMessages::GetString(kCreateText), kCreateX, ButtonRow, &Rooms::onCreateRoom);
  buttonCreate->setEnabled(false);
  buttonView = addButton(myMessages::GetString(kViewText), kViewX, ButtonRow, &Rooms::onView);
  buttonView->setEnabled(false);
  buttonView->setVisible(myOptions::showStats);
  buttonUpdate = addButton(UpdateText, kListX, kUnderListY, &Rooms::onUpdate);
  // Left of the page view, which lies over the window's right part.
  buttonTop = addButton(Top100Text, kTopX, kUnderListY, &Rooms::onTop100);
}

std::shared_ptr<platform::Button> Rooms::addButton(const std::string& text, double x, double y,
                                                   void (Rooms::*handler)()) {
  auto button = MenuButton::Create(text);
  button->setPosition(x, y);
  button->addEventListener(
      platform::Event::TRIGGERED, [this, handler](platform::Event&) { (this->*handler)(); }, this);
  addChild(button);
  setDisposedObject(button);
  return button;
}

void Rooms::startTimer(double ms, int repeatCount, void (Rooms::*handler)()) {
  // The old timer is stopped before it is replaced, so the connection poll and the list wait never
  // run side by side.
  if (myTimer) myTimer->stop();
  myTimer = OnlineWindows::Poll([this, handler] { (this->*handler)(); }, ms, repeatCount);
}

void Rooms::onPoll() {
  if (!OnlineWindows::Reach()) return;
  animate->Done();
  // Stopped before the greeting, so that later ticks do not send it again.
  myTimer->stop();
  socket->Hello();
}

// Sends the request for page 0 and starts a single wait of ListWaitMs. Arriving pages do not end
// that wait; it runs its full time even if the list is complete or nothing came.
void Rooms::GetFreeRooms() {
  OnlineWindows::ClearList(*container);
  send(Order::SERV_ROOM_GETROOM, 0);
  buttonView->setEnabled(true);
  startTimer(ListWaitMs, 1, &Rooms::onListWait);
}

void Rooms::onListWait() {
  myTimer->stop();
  if (animate->visible()) animate->Done();
  signInRuleAtWait();
}

// Sets the create button when the list wait ends. A signed-in player gets it enabled whatever the
// count. For others 4 rows still allow creating, while 5 disable the button and turn its caption
// into the sign-in text.
void Rooms::signInRuleAtWait() {
  if (ProfileDlg::isLogin()) {
    buttonCreate->setEnabled(true);
    return;
  }
  const bool few = rowCount() <= NONCOUNT;
  buttonCreate->setEnabled(few);
  buttonCreate->setText(myMessages::GetString(few ? kCreateText : myMessages::MES_Sign_in));
}

// Applies the same limit as rows come in, but never enables the button: that is left to the end of
// the wait. If the button was enabled at 3 rows and a late page brings the list to 6, it gets the
// sign-in caption and is disabled.
void Rooms::signInRuleAfterPage() {
  if (ProfileDlg::isLogin()) return;
  if (rowCount() <= NONCOUNT) {
    buttonCreate->setText(myMessages::GetString(kCreateText));
    return;
  }
  if (buttonCreate->enabled())
    buttonCreate->setText(myMessages::GetString(myMessages::MES_Sign_in));
  buttonCreate->setEnabled(false);
}

void Rooms::PMessage(int32_t id, const std::string& text) {
  if (!isCreated() || isDisposed()) return;
  if (id == NamesText) {
    InformPanel::enemyUserName = text;
    InformPanel::UpdateUserName(false);
    return;
  }
  if (id < FirstPageText || id > LastPageText) return;
  // Text 1003 is page 3 and, unless empty, leads to a request for page 4. Text 1099 is the last
  // page and requests nothing more.
  const int32_t page = id - FirstPageText;
  addPage(page, text);
  // An empty page ends the list; the connection hands on no page after the last.
  if (!text.empty() && id < LastPageText) send(Order::SERV_ROOM_GETROOM, page + 1);
  signInRuleAfterPage();
}

void Rooms::addPage(int32_t page, const std::string& text) {
  OnlineWindows::AddPage(*container, text, page == 0, [this](NetGameItem& row) { pick(row); });
}

// Makes the row the current choice for OnOK() and onJoined(). A row without a room sets gameId to
// NoRoom and shows the player's page, using the name cut from the title; any other row shows the
// room's page.
void Rooms::pick(NetGameItem& picked) {
  picked.Select();
  gameId = picked.idGame;
  const std::string name = OpponentName(picked.title);
  InformPanel::enemyUserName = name;
  OnlineWindows::Page(*this, webView, kPageX, kPageY, kPageWidth, kPageHeight)
      .loadURL(gameId == NoRoom ? ServicePages::InfoUser(name) : ServicePages::RoomInfo(gameId));
  for (int i = 0; i < rowCount(); ++i)
    if (NetGameItem* other = row(i); other != &picked) other->deSelect();
  send(Order::SERV_INFOROOM, gameId);
}

int Rooms::rowCount() const {
  return container ? container->numChildren() : 0;
}

NetGameItem* Rooms::row(int index) const {
  return dynamic_cast<NetGameItem*>(container->getChildAt(index));
}

void Rooms::OnOK(platform::Event*) {
  if (closedBeforeBuilt() || gameId == NoRoom) return;
  send(Order::SERV_ROOM_JOIN, gameId);
}

void Rooms::onJoined() {
  // Without this check the game room would be opened with NoRoom as its id; creating a new room
  // goes through the constructor without an id, in onCreateRoom().
  if (gameId == NoRoom) {
    platform::Log::warning("Rooms: the server let us join while no room is picked");
    return;
  }
  OnlineWindows::HandOver(*this, std::make_shared<RoomCreateGame>(gameId));
}

void Rooms::onCreateRoom() {
  OnlineWindows::HandOver(*this, std::make_shared<RoomCreateGame>());
}

void Rooms::onView() {
  OnlineWindows::HandOver(*this, std::make_shared<MultiplayerView>());
}

void Rooms::onTop100() {
  OnlineWindows::HandOver(*this, std::make_shared<Statistics>());
}

void Rooms::onUpdate() {
  // A visible spinner means a connection or list wait is still running, so further taps are
  // dropped until onListWait() or onPoll() hides it.
  if (animate->visible()) return;
  animate->Wait();
  GetFreeRooms();
}

void Rooms::Dispose() {
  OnlineWindows::FreePage(webView);
  // The timer's callback holds a plain `this`, so it must not fire once the window is closed.
  if (myTimer) myTimer->stop();
  SimpleRedWindow::Dispose();
  if (_instance == this) _instance = nullptr;
}

// Both coordinates of the order carry the value. The socket is set in OnCreate(), so nothing may
// be sent earlier; the server callbacks check isCreated() for that reason.
void Rooms::send(int32_t code, int32_t value) const {
  socket->SendOrder(Order(nullptr, code, myPoint(value, value)), nullptr);
}
