#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Menu/MainMenuKit.h"
#include "Menu/SimpleRedWindow.h"
#include "Menu/myOptions.h"
#include "framework/CustomSocket.h"
#include "platform/DisplayObject.h"
#include "platform/Event.h"
#include "platform/SystemBrowser.h"
#include "platform/Timer.h"
#include "support/FreshStatics.h"
#include "support/LoopbackGameServer.h"
#include "support/PollUntil.h"

// The online windows over the main menu, with the game server on the loopback and the system
// browser replaced by a list of the addresses it was asked to open.
class OnlineWindowKit : public FreshStatics, protected MainMenuKit {
 protected:
  OnlineWindowKit() {
    myOptions::MultipleerURL = "127.0.0.1";
    myOptions::multiplayerPort = server.port();
    previousLauncher_ = platform::SystemBrowser::Install([this](const std::string& url) {
      browsed.push_back(url);
      return true;
    });
    openMenu();
  }
  ~OnlineWindowKit() override { platform::SystemBrowser::Install(std::move(previousLauncher_)); }

  template <class T, class... Args>
  std::shared_ptr<T> open(Args&&... args) {
    auto window = std::make_shared<T>(std::forward<Args>(args)...);
    stage->addChild(window);
    settle();
    return window;
  }
  // Frames, timers and both ends of the connection run until `done` holds.
  bool until(const std::function<bool()>& done) {
    return pollUntil([&] {
      frame();
      platform::Timer::advance(50);
      return done();
    });
  }
  // The windows' timers run `seconds` times with the connection polled between.
  void seconds(int count) {
    for (int i = 0; i < count; ++i) {
      for (int poll = 0; poll < 10; ++poll) platform::FramePolls::runAll();
      platform::Timer::advance(1000);
      frame();
    }
  }
  // The connection is up and the server has accepted the login and sent its token.
  bool loggedIn() {
    return until([] { return !CustomSocket::tokenId.empty(); });
  }
  static void press(platform::DisplayObject& button) {
    button.dispatchEventWith(platform::Event::TRIGGERED, true);
  }
  bool menuHidden() const { return game->menu() && !game->menu()->touchable(); }

  LoopbackGameServer server;
  std::vector<std::string> browsed;

 private:
  platform::SystemBrowser::Launcher previousLauncher_;
};
