#pragma once

#include <cstdint>
#include <memory>

#include "Menu/SimpleRedWindow.h"
#include "platform/ScrollContainer.h"
#include "platform/WebView.h"

class ChoiseFraction;
class ColorChoser;
class WaitSpinner;
class myCheckButton;

// Starts a network game directly: the player picks a multiplayer map and sees its page, chooses
// faction, side colour and whether unnamed players may join, and asks the server to start. The
// window waits until the server starts the game; Back leads to a new game room.
class NetCreateGameMenu : public SimpleRedWindow {
 public:
  static constexpr int32_t NoMap = -1;
  static constexpr int32_t StartX = 2000;
  static constexpr int32_t MapStep = 1000;

  NetCreateGameMenu();
  ~NetCreateGameMenu() override;

  static NetCreateGameMenu* instance() { return _instance; }
  // Closes the open window, if any.
  static void RemoveDialog();

  void OnCreate() override;
  // Asks the server to start on the picked map; the window stays open.
  void OnOK(platform::Event* event = nullptr) override;
  // Leaves for a new game room of this player.
  void OnBack(platform::Event* event = nullptr) override;
  void Dispose() override;

  // Picks the map of row `index` of the multiplayer catalogue, as a tap on its tile does.
  void pick(std::size_t index);
  std::string pageUrl() const { return webView ? webView->location() : std::string(); }
  const char* typeName() const override { return "NetCreateGameMenu"; }

  // The picked map as the server numbers it.
  int32_t Chunk = NoMap;
  std::shared_ptr<platform::ScrollContainer> container;
  std::shared_ptr<ChoiseFraction> fraction;
  std::shared_ptr<ColorChoser> color;
  std::shared_ptr<myCheckButton> check;
  std::shared_ptr<WaitSpinner> animate;
  std::shared_ptr<platform::WebView> webView;

 private:
  void addTiles();
  void addChoosers();
  void addCheck();
  void showPage(const std::string& url);

  static inline NetCreateGameMenu* _instance = nullptr;
};
