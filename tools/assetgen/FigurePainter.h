#pragma once

#include <optional>

#include "ArtJob.h"
#include "KeyTable.h"
#include "Palette.h"

// Foot soldiers, workers and heroes of both factions, drawn from above and turned to each heading:
// stand, walk (also carrying gold or wood), attack or work, death, and the portrait.
class FigurePainter {
 public:
  static std::optional<ArtJob> jobFor(const KeyRow& row);

  enum class Kind {
    Peasant,
    Worker,
    Warrior,
    Knight,
    Archer,
    Varik,
    Skeleton,
    Brute,
    Berserk,
    Molral
  };
  enum class Action { Stop, Run, RunGold, RunWood, Fire, Death };

  static std::vector<Canvas> sequence(Kind kind, Action action);
  static Canvas portrait(Kind kind);
};
