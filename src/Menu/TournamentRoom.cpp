/*
 * Shows one tournament's page with a faction chooser and a spinner, and reports ready or not ready
 * to the server in orders without a payload. The constructor registers the room in _instance,
 * through which static callers find or close it without owning it.
 */
#include "Menu/TournamentRoom.h"

#include <utility>

#include "Engine/Order.h"
#include "Menu/Controlls/ChoiseFraction.h"
#include "Menu/OnlineWindows.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/Room/WaitSpinner.h"
#include "Menu/myMessages.h"
#include "Menu/myOptions.h"
#include "framework/CustomSocket.h"

namespace {

constexpr double kFractionX = 480;
constexpr double kFractionY = 850;
constexpr double kSpinnerX = 1180;

void send(int32_t code) {
  CustomSocket::getInstance().SendOrder(Order(nullptr, code), nullptr);
}

}  // namespace

TournamentRoom::TournamentRoom(std::string id) : id_(std::move(id)) {
  _instance = this;
}

TournamentRoom::~TournamentRoom() {
  // A newer room may have registered since, and its entry must survive the end of this one.
  if (_instance == this) _instance = nullptr;
}

void TournamentRoom::RemoveDialog() {
  if (_instance) _instance->Dispose();
}

void TournamentRoom::OnCreate() {
  WebNavigation::OnCreate();
  buttonOk->setText(myMessages::GetString(myMessages::MES_Ready));
  buttonCancel->setText(myMessages::GetString(myMessages::MES_Exit));
  OnlineWindows::Page(*this, webView).loadURL(ServicePages::TournamentView(id_));
  fraction = std::make_shared<ChoiseFraction>();
  fraction->setPosition(kFractionX, kFractionY);
  addChild(fraction);
  setDisposedObject(fraction);
  animate = OnlineWindows::AddSpinner(*this, kSpinnerX, ButtonRow);
}

void TournamentRoom::OnOK(platform::Event*) {
  if (closedBeforeBuilt()) return;
  if (animate->waiting())
    animate->Done();
  else
    animate->Wait();
  send(Order::SERV_TOURNAMENTREADY);
  myOptions::idTournament = id_;
}

void TournamentRoom::OnBack(platform::Event* event) {
  send(Order::SERV_TOURNAMENTNOTREADY);
  // A stored id would make WinDialog open this room again after the next game.
  myOptions::idTournament.clear();
  WebNavigation::OnBack(event);
}

void TournamentRoom::Dispose() {
  // Shared owners can keep a closed room alive, so isPresent must turn false here and not wait for
  // the destructor.
  if (_instance == this) _instance = nullptr;
  // The spinner is null when the room closes before OnCreate has run.
  if (animate) animate->Stop();
  WebNavigation::Dispose();
}
