#pragma once

// What the rest of the game asks about a kind, one field per question. Every family's row
// carries it (`.facts = {.isTower = true}`), so that a new kind is answered by its row alone;
// a code without a row answers the defaults.
struct KindFacts {
  // Builds, fells and mines: never boards a tower, never keeps a building off its cell, and
  // strikes a building only to build or mend it.
  bool isWorker = false;
  bool isTower = false;
  // The faction's seat: the workers bring their gold there, the opponent keeps it as its base.
  bool isCastle = false;
  // Where the opponent trains its soldiers.
  bool isBarracks = false;
  // The panel offers the war units it trains (the barracks and the altars).
  bool trainsWarUnits = false;
  // Its footprint goes on water.
  bool isShipyard = false;
  // Foot soldiers board it and fight from it.
  bool takesGarrison = false;
  // The opponent never answers a unit of this kind with one of its own.
  bool opponentIgnores = false;

  bool operator==(const KindFacts&) const = default;
};
