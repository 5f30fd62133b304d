#pragma once

#include <string>

#include "platform/Sprite.h"

// The map of the running game. For now it only holds the map's name and the world's call to
// animate the background each tick; loading the map completes it.
class Ground : public platform::Sprite {
 public:
  explicit Ground(std::string mapName) : mapName_(std::move(mapName)) { setName("Ground"); }

  const std::string& mapName() const { return mapName_; }
  // Moves the animated background layers by one tick.
  void UpdateWorld() {}

  const char* typeName() const override { return "Ground"; }

 private:
  std::string mapName_;
};
