#pragma once

// The one place that sets the game's static state back to its start values, so that the next
// game, or the next test, starts from a clean slate. It reaches every layer, so it sits at the
// top with Game and Main; nothing below them includes it.
class Statics {
 public:
  // What one game leaves behind: the pool, the kill streak, the ledger, the allies, the index
  // counter and the view rectangle. All of it is the world's: its teardown runs the same reset.
  static void ResetGame();
  // Everything, as at the program's start: the game's statics, then the settings, the art, the
  // mission catalogue, the factory table, the services and the clocks (the world's half is
  // WorldStatics). Every test fixture calls it.
  static void ResetAll();
};
