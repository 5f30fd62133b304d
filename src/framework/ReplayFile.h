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
  // that is no replay.
  static std::optional<int32_t> Read(const std::string& text);
  // Reads the replay and starts its game on the named map. False (logged) when it cannot.
  static bool StartReplay(const std::string& text);
};
