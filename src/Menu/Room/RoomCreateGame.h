#pragma once

#include <cstdint>
#include <string>

#include "Menu/SimpleRedWindow.h"

// The game room: the players of one network game gather here before the server starts it.
// Opened by the lobby with a room id to join, or without one to create a room.
class RoomCreateGame : public SimpleRedWindow {
 public:
  static constexpr int32_t NoRoom = -1;

  explicit RoomCreateGame(int32_t ID = NoRoom);
  ~RoomCreateGame() override;

  // The open room, or null.
  static RoomCreateGame* instance() { return _instance; }

  const char* typeName() const override { return "RoomCreateGame"; }

  int32_t id;
  // Opened without a room id: this player creates the room.
  const bool createFlag;

 private:
  static inline RoomCreateGame* _instance = nullptr;
};
