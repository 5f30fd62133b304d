#pragma once

// What the world tells the game around it. The interface layer sets its own on the world; a
// world without one (tests, the tools) tells nobody, so every operation does nothing here.
class WorldEvents {
 public:
  virtual ~WorldEvents() = default;
};
