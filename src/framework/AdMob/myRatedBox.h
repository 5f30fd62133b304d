#pragma once

// The rate-this-game prompt, made once when the main menu is first built. What it shows and when
// it asks belongs to the platform; this desktop has no store to rate the game in, so its prompt
// never asks.
class myRatedBox {
 public:
  virtual ~myRatedBox() = default;

  static myRatedBox& getInstance();

 protected:
  myRatedBox() = default;
};
