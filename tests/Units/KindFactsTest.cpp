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
#include "Units/WorkerKinds.h"

namespace {

using M = MemoryManager;
using Facts = std::set<std::string>;

bool anyOf(int32_t code, std::initializer_list<int32_t> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The answers as the game's code lists gave them.
Facts factsOf(int32_t code) {
  Facts facts;
  auto note = [&](const char* name, bool holds) {
    if (holds) facts.insert(name);
  };
  note("isWorker", anyOf(code, {M::cPeasant, M::cWorker}));
  note("isTower",
       anyOf(code, {M::cTower, M::cTower2, M::cTower3, M::cNtower, M::cNtower2, M::cNtower3}));
  note("isCastle", anyOf(code, {M::cCastl, M::cNcastle}));
  note("isBarracks", anyOf(code, {M::cBarrack, M::cNbarracks}));
  note("trainsWarUnits", anyOf(code, {M::cBarrack, M::cNbarracks, M::cMagic, M::cNmagic}));
  note("isShipyard", anyOf(code, {M::cShipyard, M::cNshipyard}));
  note("takesGarrison", code == M::cTower);
  note("opponentIgnores", anyOf(code, {M::cAirship, M::cNAirship}));
  return facts;
}

struct Case {
  int32_t code;
  Facts facts;
};

// Every kind of every family, both factions, and a few codes without a row.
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

TEST(KindFactsTest, EveryKindAnswersAsItsCodeListsDid) {
  for (const Case& c : kCases) EXPECT_EQ(factsOf(c.code), c.facts) << std::hex << c.code;
}

std::vector<int32_t> rowCodes() {
  std::vector<int32_t> codes;
  for (const auto& row : FootSoldierKinds::All()) codes.push_back(row.code);
  for (const auto& row : WorkerKinds::All()) codes.push_back(row.code);
  for (const auto& row : BuildingKinds::All()) codes.push_back(row.code);
  for (const auto& row : ShipKinds::Shipyards()) codes.push_back(row.building.code);
  for (const auto& row : TowerKinds::All()) codes.push_back(row.code);
  for (const auto& row : ShipKinds::Ships()) codes.push_back(row.code);
  for (const auto& row : SiegeEngineKinds::All()) codes.push_back(row.code);
  for (const auto& row : AirshipKinds::All()) codes.push_back(row.code);
  return codes;
}

TEST(KindFactsTest, EveryRowHasItsCase) {
  const std::vector<int32_t> codes = rowCodes();
  EXPECT_EQ(codes.size(), 39u);
  for (int32_t code : codes) {
    EXPECT_TRUE(
        std::any_of(kCases.begin(), kCases.end(), [code](const Case& c) { return c.code == code; }))
        << std::hex << code;
  }
}

}  // namespace
