#include "Menu/Room/RoomCreateGame.h"

RoomCreateGame::RoomCreateGame(int32_t ID) : id(ID), createFlag(ID == NoRoom) {
  _instance = this;
}

RoomCreateGame::~RoomCreateGame() {
  if (_instance == this) _instance = nullptr;
}
