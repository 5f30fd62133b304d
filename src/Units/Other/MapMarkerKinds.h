#pragma once

// The factory rows of the map objects and markers: dust, crater, zone, flag, lamp, the two
// command markers and the title. The end banner is made by the world, not the factory.
class MapMarkerKinds {
 public:
  static void RegisterKinds();
};
