#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A recorded network game: one element per server command under a root that names the map.
class ReplayFile {
 public:
  // Puts the commands of `text` into the world's replay list, in file order, in place of what
  // it held: each becomes due at its recorded time in world ticks, and those due at tick 0 are
  // left out. The map number of the root, or none (logged, the list left alone) for a text
  // that is no replay. `players` receives the root's list of player names, when it has one.
  static std::optional<int32_t> Read(const std::string& text,
                                     std::optional<std::string>* players = nullptr);
  // Starts the replay's game on map `map`: a built-in map, or a downloaded one that is already
  // unpacked. False (logged) when it cannot, so a replay never starts on a missing map.
  static bool StartGame(int32_t map);
  // Reads the replay and starts its game on the named map. False (logged) when it cannot.
  static bool StartReplay(const std::string& text);
};
