#pragma once

#include <memory>

#include "Menu/WebNavigation.h"
#include "platform/Button.h"
#include "platform/Timer.h"

class WaitSpinner;

// The online service's portal: it connects and logs in, then shows the service's information
// page once the web token has come (or after a few seconds without it). Tournament leads to the
// tournament list, Cancel back to the lobby.
class KalmoraOnLine : public WebNavigation {
 public:
  // Connected polls after which the page shows without a token.
  static constexpr int TokenWaits = 5;

  void OnCreate() override;
  // Back to the lobby.
  void OnBack(platform::Event* event = nullptr) override;
  void Dispose() override;

  const char* typeName() const override { return "KalmoraOnLine"; }

  std::shared_ptr<platform::Button> buttonTournament;
  std::shared_ptr<WaitSpinner> animate;

 private:
  void onPoll();
  void showPage();
  void openTournaments();

  std::unique_ptr<platform::Timer> myTimer;
  int connectedPolls_ = 0;
};
