#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Menu/SimpleRedWindow.h"
#include "platform/ScrollContainer.h"
#include "platform/Timer.h"
#include "platform/WebView.h"

class CustomMapPackage;
class NetGameItem;
class Order;
class WaitSpinner;

// Lists the games running on the game server, page by page, shows the online service's page of
// the one picked, learns its map from the server (fetching a downloaded map first) and starts
// watching it. The lobby opens it; Back returns there.
class MultiplayerView : public SimpleRedWindow {
 public:
  // The server's pages of running games come as these texts.
  static constexpr int32_t FirstPageText = 3;
  static constexpr int32_t LastPageText = 49;
  static constexpr double MapWaitMs = 5000;

  // The new window is the open one.
  MultiplayerView();
  ~MultiplayerView() override;

  static MultiplayerView* instance() { return _instance; }
  // The server's answer about the picked game: x of the order's point is its map.
  static void UpdateUserInfo(const Order& order, int32_t unitIndex);

  void OnCreate() override;
  // Watches the picked game once its map is known and on the device.
  void OnOK(platform::Event* event = nullptr) override;
  void OnBack(platform::Event* event = nullptr) override;
  void Dispose() override;

  // Picks a row of the list, as a tap on it does.
  void pick(NetGameItem& row);

  const char* typeName() const override { return "MultiplayerView"; }

  // The game picked last; it keeps its value after the window closes.
  static inline int32_t gameId = -1;

  std::shared_ptr<platform::ScrollContainer> container;
  std::shared_ptr<WaitSpinner> animate;
  // Made at the first pick.
  std::shared_ptr<platform::WebView> webView;
  // The picked row's title: the players' names.
  std::string namePlayers;
  // The picked game's map as the server names it, and the downloaded map being fetched.
  int32_t mapIndex = -1;
  int32_t customMapIndex = 0;

 protected:
  void PMessage(int32_t id, const std::string& text) override;

 private:
  void onPoll();
  void onMap(int32_t map);
  void fetchMap(int32_t map);
  void onMapTimer();
  void setReady(bool ready);

  static inline MultiplayerView* _instance = nullptr;

  std::unique_ptr<platform::Timer> pollTimer_;
  std::unique_ptr<platform::Timer> mapTimer_;
  std::unique_ptr<CustomMapPackage> map_;
};
