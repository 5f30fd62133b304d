#pragma once

#include <cstdint>
#include <functional>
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
  // What starts the game of a map, by its name and leaderboard id: the display root's.
  using Starter = std::function<void(const std::string& name, const std::string& leaderboardId)>;

  // Starts the replay's game on map `map` through `start`: a built-in map, or a downloaded one
  // that is already unpacked. False (logged) when it cannot, so a replay never starts on a
  // missing map; false without a starter.
  static bool StartGame(int32_t map, const Starter& start);
  // Reads the replay and starts its game on the named map. False (logged) when it cannot.
  static bool StartReplay(const std::string& text, const Starter& start);
};
