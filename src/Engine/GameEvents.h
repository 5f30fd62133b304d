#pragma once

#include "Engine/WorldEvents.h"

// What the game's world tells the game: lines on the game's message strip.
class GameEvents : public WorldEvents {
 public:
  void OutOfStep() override;
  void ReplayClosed() override;
};
