/*
 * Polls for the connection, greets the server once and then swaps the spinner for the information
 * page. The poll timer drives all of this: onPoll counts only the ticks on which the connection is
 * up, and showPage ends the polling. Both buttons leave by handing over to another window.
 */
#include "Menu/KalmoraOnLine.h"

#include "Menu/OnlineWindows.h"
#include "Menu/Room/Rooms.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/Room/WaitSpinner.h"
#include "Menu/Tournaments.h"
#include "Menu/myMessages.h"
#include "framework/CustomSocket.h"

namespace {

constexpr double kTournamentX = 715;
constexpr double kSpinnerX = 820;
constexpr double kSpinnerY = 420;

}  // namespace

void KalmoraOnLine::OnCreate() {
  WebNavigation::OnCreate();
  buttonTournament = makeButton(myMessages::MES_Tournament, kTournamentX);
  buttonTournament->setName("tournament");
  buttonTournament->addEventListener(platform::Event::TRIGGERED,
                                     [this](platform::Event&) { openTournaments(); });
  setDisposedObject(buttonTournament);
  buttonCancel->setText(myMessages::GetString(myMessages::MES_Multiplayer));
  animate = OnlineWindows::AddSpinner(*this, kSpinnerX, kSpinnerY);
  animate->Wait();
  // With the connection already up the spinner stands still, but the page still waits for onPoll.
  if (CustomSocket::getInstance().connected()) animate->Stop();
  myTimer = OnlineWindows::Poll([this] { onPoll(); });
}

void KalmoraOnLine::onPoll() {
  if (!OnlineWindows::Reach()) return;
  // Sent on the first connected tick only, since the counter never returns to 0.
  if (connectedPolls_ == 0) CustomSocket::getInstance().Hello();
  ++connectedPolls_;
  // A token shows the page on that same tick. Without one, the count must exceed 5, so the page
  // comes on the sixth connected tick.
  if (!CustomSocket::tokenId.empty() || connectedPolls_ > TokenWaits) showPage();
}

void KalmoraOnLine::showPage() {
  animate->Done();
  // Stopped before loading, so that no later tick loads the page again.
  myTimer->stop();
  OnlineWindows::Page(*this, webView).loadURL(ServicePages::Information());
}

void KalmoraOnLine::openTournaments() {
  OnlineWindows::HandOver(*this, std::make_shared<Tournaments>());
}

void KalmoraOnLine::OnBack(platform::Event*) {
  if (closedBeforeBuilt()) return;
  OnlineWindows::HandOver(*this, std::make_shared<Rooms>());
}

void KalmoraOnLine::Dispose() {
  // Both are null if the window closes before it was built.
  if (myTimer) myTimer->stop();
  if (animate) animate->Stop();
  WebNavigation::Dispose();
}
