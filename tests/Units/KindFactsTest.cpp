/*
 * Checks the per-kind facts table from two sides. One test turns the row found for a code into a
 * set of fact names and compares it with a hand-written expectation; the other walks the family
 * tables and asks that each row has an expectation and is the very row the lookup hands back.
 * Together they make a new kind fail here until its expected facts are written down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Units/AirshipKinds.h"
#include "Units/BuildingKinds.h"
#include "Units/FootSoldierKinds.h"
#include "Units/MemoryManager.h"
#include "Units/ShipKinds.h"
#include "Units/SiegeEngineKinds.h"
#include "Units/TowerKinds.h"
#include "Units/UnitKinds.h"
#include "Units/WorkerKinds.h"

namespace {

using M = MemoryManager;
using Facts = std::set<std::string>;

// The names of the facts a code's row holds.
Facts factsOf(int32_t code) {
  const KindFacts& row = UnitKinds::Facts(code);
  Facts facts;
  // Facts that are false leave no entry, so a row with nothing set gives an empty set, the same
  // answer as a code without a row.
  auto note = [&](const char* name, bool holds) {
    if (holds) facts.insert(name);
  };
  note("isWorker", row.isWorker);
  note("isTower", row.isTower);
  note("isCastle", row.isCastle);
  note("isBarracks", row.isBarracks);
  note("trainsWarUnits", row.trainsWarUnits);
  note("isShipyard", row.isShipyard);
  note("takesGarrison", row.takesGarrison);
  note("opponentIgnores", row.opponentIgnores);
  return facts;
}

struct Case {
  int32_t code;
  Facts facts;
};

// Every kind of every family, both factions, with the facts its row holds (the answers the
// game gave before they were rows), and a few codes without a row.
const std::vector<Case> kCases = {
    {M::cPeasant, {"isWorker"}},
    {M::cWorker, {"isWorker"}},
    {M::cWarrior, {}},
    {M::cSkeleton, {}},
    {M::cKnight, {}},
    {M::cBrute, {}},
    {M::cArcher, {}},
    {M::cBerserk, {}},
    {M::cVarik, {}},
    {M::cMolral, {}},
    {M::cCastl, {"isCastle"}},
    {M::cNcastle, {"isCastle"}},
    {M::cBarrack, {"isBarracks", "trainsWarUnits"}},
    {M::cNbarracks, {"isBarracks", "trainsWarUnits"}},
    {M::cMagic, {"trainsWarUnits"}},
    {M::cNmagic, {"trainsWarUnits"}},
    {M::cFarm, {}},
    {M::cNfarm, {}},
    {M::cSawmill, {}},
    {M::cNsawmill, {}},
    {M::cBlacksmith, {}},
    {M::cNblacksmith, {}},
    {M::cMarket, {}},
    {M::cShipyard, {"isShipyard"}},
    {M::cNshipyard, {"isShipyard"}},
    {M::cTower, {"isTower", "takesGarrison"}},
    {M::cNtower, {"isTower"}},
    {M::cTower2, {"isTower"}},
    {M::cNtower2, {"isTower"}},
    {M::cTower3, {"isTower"}},
    {M::cNtower3, {"isTower"}},
    {M::cTanker, {}},
    {M::cNTanker, {}},
    {M::cSimpleShip, {}},
    {M::cNShip, {}},
    {M::cBallista, {}},
    {M::cCatapult, {}},
    {M::cAirship, {"opponentIgnores"}},
    {M::cNAirship, {"opponentIgnores"}},
    {M::cMiner, {}},
    {M::cOil, {}},
    {M::cTiberium, {}},
    {M::cBuildingFoundation, {}},
    {M::cFireBall, {}},
    {M::cAnyUnit, {}},
    {0, {}},
};

TEST(KindFactsTest, EveryKindAnswersFromItsRow) {
  // Whole sets are compared, so an extra fact fails just as a missing one does.
  for (const Case& c : kCases) EXPECT_EQ(factsOf(c.code), c.facts) << std::hex << c.code;
}

struct Row {
  int32_t code;
  const KindFacts* facts;
};

// Gathers the family tables into one list. The loops take rows by reference because the stored
// pointers must lead into the tables themselves, which therefore have to outlive the list.
std::vector<Row> allRows() {
  std::vector<Row> rows;
  auto add = [&](const auto& table) {
    for (const auto& row : table) rows.push_back({row.code, &row.facts});
  };
  add(FootSoldierKinds::All());
  add(WorkerKinds::All());
  add(BuildingKinds::All());
  // A shipyard keeps its code and facts one level down, in its building part, so the generic
  // lambda does not fit it.
  for (const ShipyardData& yard : ShipKinds::Shipyards())
    rows.push_back({yard.building.code, &yard.building.facts});
  add(TowerKinds::All());
  add(ShipKinds::Ships());
  add(SiegeEngineKinds::All());
  add(AirshipKinds::All());
  return rows;
}

// A new kind needs its case here, and its facts are read from its own row.
TEST(KindFactsTest, EveryRowHasItsCaseAndAnswersForItsCode) {
  const std::vector<Row> rows = allRows();
  // Catches a row added or dropped, and a family left out of allRows. The 46 cases exceed the 39
  // rows by the seven codes without a row.
  EXPECT_EQ(rows.size(), 39u);
  for (const Row& row : rows) {
    EXPECT_TRUE(std::any_of(kCases.begin(), kCases.end(),
                            [&](const Case& c) { return c.code == row.code; }))
        << std::hex << row.code;
    // Addresses are compared, not values: an equal copy would fail, and so would a second row with
    // the same code, since the lookup can return just one of them.
    EXPECT_EQ(&UnitKinds::Facts(row.code), row.facts) << std::hex << row.code;
  }
}

}  // namespace
