/*
 * Runs the tournament list on two polls: one waits for the connection and then greets the server,
 * the other sets the buttons from the page address. Create and Join only send messages; the
 * answers arrive in PMessage, which passes the id to handOverTo to be checked and to open the next
 * window. The right to create sits in a static flag, so a list opened later starts with it.
 */
#include "Menu/Tournaments.h"

#include <utility>

#include "Engine/Order.h"
#include "Menu/OnlineWindows.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/Room/WaitSpinner.h"
#include "Menu/TournamentConfig.h"
#include "Menu/TournamentId.h"
#include "Menu/TournamentRoom.h"
#include "Menu/WebNavigation.h"
#include "Menu/myMessages.h"
#include "Menu/myOptions.h"
#include "framework/CustomSocket.h"
#include "platform/Log.h"

namespace {

constexpr double kCreateX = 715;
constexpr double kSpinnerX = 1100;
constexpr int32_t kCreateOption = 2;
constexpr int32_t kAllowedOption = 4;

}  // namespace

Tournaments::Tournaments(std::string id) : id_(std::move(id)) {
  _instance = this;
}

Tournaments::~Tournaments() {
  if (_instance == this) _instance = nullptr;
}

// The flag is kept even when no list is open; a later list picks it up in its page poll.
void Tournaments::IEnabledCreate() {
  CanCreateTournament = true;
  if (_instance && _instance->buttonCreate) _instance->buttonCreate->setEnabled(true);
}

void Tournaments::OnCreate() {
  SimpleRedWindow::OnCreate();
  buttonCreate = makeButton(myMessages::MES_Create, kCreateX);
  buttonCreate->setName("create");
  buttonCreate->setEnabled(false);
  buttonCreate->addEventListener(platform::Event::TRIGGERED,
                                 [this](platform::Event&) { create(); });
  setDisposedObject(buttonCreate);
  buttonOk->setText(myMessages::GetString(myMessages::MES_Join));
  buttonOk->setEnabled(false);
  animate = OnlineWindows::AddSpinner(*this, kSpinnerX, ButtonRow);
  connectionTimer_ = OnlineWindows::Poll([this] { onConnectionTimer(); });
  pageTimer_ = OnlineWindows::Poll([this] { onPageTimer(); });
  OnlineWindows::Page(*this, webView)
      .loadURL(id_.empty() ? ServicePages::Tournaments() : ServicePages::TournamentConfig(id_));
}

void Tournaments::onConnectionTimer() {
  if (!OnlineWindows::Reach()) return;
  animate->Done();
  // Stopped on the first success, so a window greets the server once; until then each tick tries
  // again.
  connectionTimer_->stop();
  CustomSocket::getInstance().Hello();
}

// Recomputes both buttons on each tick. A configuration page turns Create off and enables Join
// only if the address also holds JoinState; on other pages Join is off and Create follows
// CanCreateTournament.
void Tournaments::onPageTimer() {
  if (isDisposed() || !webView) return;
  const std::string url = webView->location();
  if (ServicePages::Holds(url, WebNavigation::ConfigurationPage)) {
    buttonCreate->setEnabled(false);
    buttonOk->setEnabled(ServicePages::Holds(url, JoinState));
    // A visit to a configuration page resets the question, so the list asks again on return if the
    // right is still lacking.
    asked_ = false;
    return;
  }
  buttonCreate->setEnabled(CanCreateTournament);
  buttonOk->setEnabled(false);
  CustomSocket& socket = CustomSocket::getInstance();
  // Asked while the connection is down, the question would be lost with the order.
  if (CanCreateTournament || asked_ || !socket.connected()) return;
  socket.SendOrder(Order(nullptr, Order::SERV_SETOPTIONS, myPoint(kCreateOption, 1)), nullptr);
  // Set only after sending, so a tick without a connection leaves the question open for the next
  // one.
  asked_ = true;
}

void Tournaments::create() {
  CustomSocket& socket = CustomSocket::getInstance();
  // Without a connection no answer could come to end the spinner's wait, so it is not started.
  if (!socket.connected()) return;
  animate->Wait();
  socket.SendMessage(myOptions::Language, CustomSocket::MES_CREATE100);
}

void Tournaments::OnOK(platform::Event*) {
  if (closedBeforeBuilt()) return;
  const std::string url = pageUrl();
  const std::string page =
      ServicePages::Address(std::string("/") + WebNavigation::ConfigurationPage);
  // The address must begin with the service's own configuration page followed directly by a query;
  // a mention of that page further along does not count.
  if (!url.starts_with(page + "?")) return;
  const std::optional<std::string> id = TournamentId::FromAddress(url);
  if (!id) {
    platform::Log::warning("join: no tournament id in the page address " + url);
    return;
  }
  CustomSocket::getInstance().SendMessage(*id, CustomSocket::MES_JOIN103);
}

void Tournaments::OnBack(platform::Event* event) {
  if (closedBeforeBuilt()) return;
  const std::string url = pageUrl();
  if (ServicePages::Holds(url, WebNavigation::ConfigurationPage) ||
      ServicePages::Holds(url, InfoUserPage)) {
    // Goes back inside the page view, and the window stays open.
    webView->loadURL(ServicePages::Tournaments());
    return;
  }
  SimpleRedWindow::OnBack(event);
}

void Tournaments::PMessage(int32_t id, const std::string& text) {
  if (id == CustomSocket::MES_TOURNAMENT_END105) {
    // Handled before the check below, so the end message closes even a list whose OnCreate has not
    // run.
    Dispose();
    return;
  }
  // The answers below use the spinner, which exists only after OnCreate.
  if (!isCreated() || isDisposed()) return;
  if (id == CustomSocket::MES_CREATE100) {
    animate->Done();
    handOverTo(text, true);
  }
  if (id == CustomSocket::MES_TOURNAMENT104) handOverTo(text, false);
}

// A malformed id is logged and leaves the list open, so the player can try again.
void Tournaments::handOverTo(const std::string& id, bool configuration) {
  if (!TournamentId::IsValid(id)) {
    platform::Log::warning("the server named a tournament by a malformed id: " + id);
    return;
  }
  std::shared_ptr<SimpleRedWindow> next;
  if (configuration)
    next = std::make_shared<TournamentConfig>(id);
  else
    next = std::make_shared<TournamentRoom>(id);
  OnlineWindows::HandOver(*this, std::move(next));
}

void Tournaments::ExecuteOrder(const Order& order) {
  // The order's point is optional and buttonCreate is null until OnCreate, so both are tested
  // before use.
  if (order._type != Order::SERV_SETOPTIONS || !order._point || !buttonCreate) return;
  if (order._point->x == kAllowedOption && order._point->y == 1) buttonCreate->setEnabled(true);
}

void Tournaments::Dispose() {
  // Cleared first, so a window that looks for an open list during the teardown does not find this
  // one.
  if (_instance == this) _instance = nullptr;
  if (connectionTimer_) connectionTimer_->stop();
  if (pageTimer_) pageTimer_->stop();
  if (animate) animate->Stop();
  // Both polls are stopped by now, so no tick meets a freed page.
  OnlineWindows::FreePage(webView);
  SimpleRedWindow::Dispose();
}
