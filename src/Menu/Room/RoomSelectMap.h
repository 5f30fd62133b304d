#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Menu/SimpleRedWindow.h"
#include "platform/ScrollContainer.h"
#include "platform/WebView.h"

class RoomCreateGame;

// The creator's map picker over the game room: a tile per enabled multiplayer map and the
// chosen map's description. OK shows the choice in the room; either way out shows the room
// again. A room closed meanwhile is left alone.
class RoomSelectMap : public SimpleRedWindow {
 public:
  static constexpr int32_t NoChoice = -1;

  explicit RoomSelectMap(RoomCreateGame& owner);

  void OnCreate() override;
  void OnOK(platform::Event* event = nullptr) override;
  void Dispose() override;

  std::string pageUrl() const { return webView ? webView->location() : std::string(); }
  const char* typeName() const override { return "RoomSelectMap"; }

  std::shared_ptr<platform::ScrollContainer> container;
  std::shared_ptr<platform::WebView> webView;
  // The map index the room is given: a row of the table, or a custom map number.
  int32_t Chunk = NoChoice;

 private:
  void pick(int index);
  void showPage(const std::string& url);
  RoomCreateGame* owner() const;

  RoomCreateGame* _owner;
  std::weak_ptr<platform::DisplayObject> ownerAlive_;
};
