#pragma once

#include <cstdint>

// One card of the command panel's strip: what pressing it does, the type code it stands for,
// and whether the local side's technology lets it show.
struct PanelTile {
  enum class Kind {
    // A worker's building: the press makes a placement footprint.
    Building,
    // A unit queued at the selected production building.
    Unit,
    // The upgrade of the selected castle; the code is the castle's own.
    Upgrade,
    // A market card; the code is one of the ledger kinds 2, 3, 4 and 7.
    Exchange,
  };

  Kind kind;
  int32_t code;
  bool enabled;

  bool operator==(const PanelTile&) const = default;
};
