#include "Units/UnitKinds.h"

#include "Units/AirshipKinds.h"
#include "Units/BuildingKinds.h"
#include "Units/Bullets/BulletKinds.h"
#include "Units/FootSoldierKinds.h"
#include "Units/Nature/EconomyKinds.h"
#include "Units/Other/MapMarkerKinds.h"
#include "Units/ShipKinds.h"
#include "Units/SiegeEngineKinds.h"
#include "Units/TowerKinds.h"

void UnitKinds::RegisterAll() {
  FootSoldierKinds::RegisterKinds();
  BulletKinds::RegisterKinds();
  MapMarkerKinds::RegisterKinds();
  BuildingKinds::RegisterKinds();
  EconomyKinds::RegisterKinds();
  TowerKinds::RegisterKinds();
  ShipKinds::RegisterKinds();
  SiegeEngineKinds::RegisterKinds();
  AirshipKinds::RegisterKinds();
}
