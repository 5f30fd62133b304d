#pragma once

// The economy's map objects in the factory: trees, the gold mine, the placement footprint and the
// workers of both factions.
class EconomyKinds {
 public:
  static void RegisterKinds();
};
