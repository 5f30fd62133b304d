#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/WARWorld.h"
#include "Menu/NetGameItem.h"
#include "Menu/OnlineWindowKit.h"
#include "Menu/Room/RoomCreateGame.h"
#include "Menu/Room/Rooms.h"
#include "Menu/Room/ServerDispatch.h"
#include "support/ScriptedRoom.h"
#include "zip/ZipHelper.h"

// The room shows the built-in maps' pictures of the application folder.
inline void copyMapPicture(const std::string& map) {
  const std::string name = "maps/minimap_" + map + ".png";
  const std::filesystem::path to = std::filesystem::path(std::getenv("BREVORN_APP_DIR")) / name;
  std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(std::filesystem::path(BREVORN_DEFAULT_APP_DIR) / name, to,
                             std::filesystem::copy_options::overwrite_existing);
}

// The world's lobby dispatch, as the connection calls it for a server command.
inline void serverSays(int32_t code, int32_t x, int32_t y) {
  ServerDispatch::Frame(0, 0, code, x, y, 0, 0, 0);
}

// A main menu and a loopback game server for the game room, which it may open.
class RoomFixture : public OnlineWindowKit {
 public:
  static constexpr int32_t kRoom = 77;

 protected:
  RoomFixture() {
    for (const char* map : {"pvp1x1_1", "pvp1x1_2", "pvp2x2_3", "pvp2x2_4"}) copyMapPicture(map);
  }
  ~RoomFixture() override { ZipHelper::StopAll(); }

  std::shared_ptr<RoomCreateGame> open(int32_t id = RoomCreateGame::NoRoom) {
    return OnlineWindowKit::open<RoomCreateGame>(id);
  }
  // The lobby lists the scripted lobby's one room; the player picks it and joins. The room, or
  // none when a step never came.
  RoomCreateGame* joinListedRoom() {
    std::shared_ptr<Rooms> lobby = OnlineWindowKit::open<Rooms>();
    if (!until([&] { return lobby->rowCount() == 1; })) return nullptr;
    press(*lobby->row(0));
    if (!until([&] { return lobby->buttonOk->enabled(); })) return nullptr;
    lobby->OnOK();
    if (!until([&] { return RoomCreateGame::instance() != nullptr; })) return nullptr;
    return &*RoomCreateGame::instance();
  }
  // Until the script's last room orders are `orders`.
  bool sentAll(const ScriptedRoom& script, const std::vector<ScriptedRoom::Sent>& orders) {
    return until([&] {
      const std::vector<ScriptedRoom::Sent>& sent = script.sent();
      return sent.size() >= orders.size() &&
             std::vector<ScriptedRoom::Sent>(sent.end() - orders.size(), sent.end()) == orders;
    });
  }
  static std::string tail(const std::string& text, std::size_t size) {
    return text.size() < size ? text : text.substr(text.size() - size);
  }
};
