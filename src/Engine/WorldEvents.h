#pragma once

// What the world tells the game around it. The interface layer sets its own on the world; a
// world without one (tests, the tools) tells nobody, so every operation does nothing here.
class WorldEvents {
 public:
  virtual ~WorldEvents() = default;

  // --- Server commands and replays ---
  // An own unit keeps meeting unit indexes this client does not know: the game is out of step.
  virtual void OutOfStep() {}
  // A replay reached the resignation that ended the recorded game.
  virtual void ReplayClosed() {}
};
