#pragma once

// Every family of map objects adds its kinds to the factory here, once per run, before the first
// map is read.
class UnitKinds {
 public:
  static void RegisterAll();
};
