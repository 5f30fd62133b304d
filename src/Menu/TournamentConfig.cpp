/*
 * Loads one tournament's configuration page and polls its address until it holds ReadyState, which
 * ends the polling and enables OK. OK sends the save message with the id, and Dispose opens a
 * Tournaments list unless one is open already.
 */
#include "Menu/TournamentConfig.h"

#include <utility>

#include "Menu/OnlineWindows.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/Tournaments.h"
#include "Menu/myMessages.h"
#include "framework/CustomSocket.h"

TournamentConfig::TournamentConfig(std::string id) : id_(std::move(id)) {
  needShowMenu = false;
}

void TournamentConfig::OnCreate() {
  SimpleRedWindow::OnCreate();
  buttonOk->setText(myMessages::GetString(myMessages::MES_Create));
  buttonOk->setEnabled(false);
  OnlineWindows::Page(*this, webView).loadURL(ServicePages::TournamentConfig(id_));
  myTimer = OnlineWindows::Poll([this] { onTimer(); });
}

void TournamentConfig::onTimer() {
  if (isDisposed() || !webView) return;
  if (!ServicePages::Holds(webView->location(), ReadyState)) return;
  myTimer->stop();
  buttonOk->setEnabled(true);
}

void TournamentConfig::OnOK(platform::Event* event) {
  if (closedBeforeBuilt()) return;
  // Enter reaches here too: only an enabled OK saves.
  if (!buttonOk->enabled()) return;
  CustomSocket::getInstance().SendMessage(id_, CustomSocket::MES_CREATESAVE101);
  SimpleRedWindow::OnOK(event);
}

void TournamentConfig::Dispose() {
  if (myTimer) myTimer->stop();
  // Read before the base's Dispose runs, so that a repeated call on a disposed window opens no
  // second list.
  const bool closing = !isDisposed();
  OnlineWindows::FreePage(webView);
  if (closing && !Tournaments::getInstance())
    OnlineWindows::Open(*this, std::make_shared<Tournaments>());
  SimpleRedWindow::Dispose();
}
