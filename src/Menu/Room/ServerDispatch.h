#pragma once

#include <cstdint>

// Where the game server's commands go once the socket has decoded them: those of a running game
// into its world's command queue, every other one (no world, or the menu's demo behind the
// lobby) to the lobby's windows, without passing through the world.
class ServerDispatch {
 public:
  static void Frame(int32_t index, int32_t side, int32_t code, int32_t x, int32_t y, int32_t target,
                    int32_t typeCode, int32_t targetType);
};
