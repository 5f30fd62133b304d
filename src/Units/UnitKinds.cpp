/*
 * Joins the separate kind tables behind two static calls. One passes registration on to the family
 * classes; the other finds the facts of a type code. The lookup flattens the tables into one
 * vector of code and pointer pairs on first use, sorts it and searches it by halves. The pointers
 * lead into the family tables, so those must keep their rows in place.
 */
#include "Units/UnitKinds.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Units/AirshipKinds.h"
#include "Units/BuildingKinds.h"
#include "Units/Bullets/BulletKinds.h"
#include "Units/FootSoldierKinds.h"
#include "Units/Nature/EconomyKinds.h"
#include "Units/Other/MapMarkerKinds.h"
#include "Units/ShipKinds.h"
#include "Units/SiegeEngineKinds.h"
#include "Units/TowerKinds.h"
#include "Units/WorkerKinds.h"

namespace {

// The facts of every row by type code, in code order.
using FactsIndex = std::vector<std::pair<int32_t, const KindFacts*>>;

const KindFacts kNoFacts{};

template <class Rows>
void addRows(FactsIndex& index, const Rows& rows) {
  // The row must be taken by reference: the index stores the address of its facts, and a copy
  // would leave a dangling pointer.
  for (const auto& row : rows) index.emplace_back(row.code, &row.facts);
}

FactsIndex factsIndex() {
  FactsIndex index;
  addRows(index, FootSoldierKinds::All());
  addRows(index, WorkerKinds::All());
  addRows(index, BuildingKinds::All());
  for (const ShipyardData& yard : ShipKinds::Shipyards())
    index.emplace_back(yard.building.code, &yard.building.facts);
  addRows(index, TowerKinds::All());
  addRows(index, ShipKinds::Ships());
  addRows(index, SiegeEngineKinds::All());
  addRows(index, AirshipKinds::All());
  // The search in Facts needs this order by code.
  std::sort(index.begin(), index.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return index;
}

}  // namespace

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

const KindFacts& UnitKinds::Facts(int32_t code) {
  // Built once from the const tables and never changed.
  static const FactsIndex index = factsIndex();
  const auto found = std::lower_bound(index.begin(), index.end(), code,
                                      [](const std::pair<int32_t, const KindFacts*>& entry,
                                         int32_t key) { return entry.first < key; });
  // A code between two rows lands on the next higher one, so only the equality test turns it into
  // the defaults.
  return found != index.end() && found->first == code ? *found->second : kNoFacts;
}
