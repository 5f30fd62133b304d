/*
 * Works out which cards the command panel offers, from plain values: a type code, technology bits
 * and a castle allowance. StateOf turns the selected unit into a panel state, TilesFor turns that
 * state and the same code into tiles, and Shown drops the disabled ones. A tile whose gate is not
 * met stays in TilesFor's list with `enabled` false. The gates of buildings and units sit in the
 * tables, those of castle upgrades in castleTiles.
 */
#include "Engine/Panel/PanelTileChoice.h"

#include <algorithm>
#include <array>

#include "Engine/Panel/InformPanel.h"
#include "Engine/Resources.h"
#include "Engine/myUnit.h"
#include "Units/MemoryManager.h"
#include "Units/UnitKinds.h"
#include "Units/UnitMask.h"

namespace {

using MM = MemoryManager;
using R = Resources;
using Kind = PanelTile::Kind;

// A tile shows when the side has every bit of its gate.
struct GatedCode {
  int32_t code;
  // Technology bits that must all be present; 0 asks for none.
  int32_t gate;
};

// One building under both workers' type codes, with a gate they share.
struct WorkerRow {
  int32_t human;
  int32_t necromant;
  int32_t gate;
};

// The row order is the order of the cards. Gates joined with | need both technologies, so cSawmill
// waits for TECH_BARRACK and TECH_CASTLE2. cMarket stands in both columns because the two workers
// build the same one.
constexpr std::array<WorkerRow, 10> kWorkerRows = {{
    {MM::cFarm, MM::cNfarm, 0},
    {MM::cCastl, MM::cNcastle, 0},
    {MM::cBarrack, MM::cNbarracks, R::TECH_FARM},
    {MM::cTower, MM::cNtower, R::TECH_BARRACK},
    {MM::cMarket, MM::cMarket, R::TECH_BARRACK},
    {MM::cSawmill, MM::cNsawmill, R::TECH_BARRACK | R::TECH_CASTLE2},
    {MM::cTower2, MM::cNtower2, R::TECH_SAMWILL},
    {MM::cBlacksmith, MM::cNblacksmith, R::TECH_CASTLE3},
    {MM::cShipyard, MM::cNshipyard, R::TECH_CASTLE3},
    {MM::cMagic, MM::cNmagic, R::TECH_CASTLE3 | R::TECH_BLACKSMITH},
}};

struct FactoryRow {
  int32_t building;
  std::vector<GatedCode> units;
};

// Built on the first call and shared by later ones. Each building has one row, and the units'
// order there is the order of their cards.
const std::vector<FactoryRow>& factoryRows() {
  static const std::vector<FactoryRow> rows = {
      {MM::cBarrack,
       {{MM::cWarrior, 0},
        {MM::cKnight, R::TECH_SAMWILL},
        {MM::cArcher, R::TECH_SAMWILL},
        {MM::cBallista, R::TECH_BLACKSMITH},
        {MM::cAirship, R::TECH_MAGIC}}},
      {MM::cNbarracks,
       {{MM::cSkeleton, 0},
        {MM::cBerserk, R::TECH_SAMWILL},
        {MM::cBrute, R::TECH_SAMWILL},
        {MM::cCatapult, R::TECH_BLACKSMITH},
        {MM::cNAirship, R::TECH_MAGIC},
        {MM::cMolral, R::TECH_MAGIC}}},
      {MM::cMagic, {{MM::cVarik, 0}}},
      {MM::cNmagic, {{MM::cMolral, 0}}},
      {MM::cShipyard, {{MM::cTanker, 0}, {MM::cSimpleShip, 0}}},
      {MM::cNshipyard, {{MM::cNTanker, 0}, {MM::cNShip, 0}}},
  };
  return rows;
}

// Comparing with `bits`, not with 0, demands the whole set: tech 4 against bits 6 gives 4, which
// is not 6, so false. Bits 0 pass for any tech.
bool has(int32_t tech, int32_t bits) {
  return (tech & bits) == bits;
}

// A building without a row gives an empty list.
std::vector<PanelTile> unitTilesOf(int32_t building, int32_t tech) {
  std::vector<PanelTile> tiles;
  for (const FactoryRow& row : factoryRows()) {
    if (row.building != building) continue;
    for (const GatedCode& unit : row.units)
      tiles.push_back({Kind::Unit, unit.code, has(tech, unit.gate)});
  }
  return tiles;
}

// The first matching fact decides. Castles split by the Humans bit of their code, and a code that
// is none of these buildings keeps the caller's fallback.
int32_t stateOfCode(int32_t code, int32_t fallback) {
  const KindFacts& facts = UnitKinds::Facts(code);
  if (facts.trainsWarUnits) return PanelTileChoice::cBarrack;
  if (facts.isShipyard) return PanelTileChoice::cShipyard;
  if (facts.isCastle)
    return (code & UnitMask::Humans) != 0 ? PanelTileChoice::cCastl : PanelTileChoice::cNCastl;
  return code == MM::cMarket ? PanelTileChoice::cMarket : fallback;
}

}  // namespace

int32_t PanelTileChoice::StateOf(int32_t code, bool warUnit, bool ready) {
  int32_t state = cRootMenu;
  if (UnitKinds::Facts(code).isWorker)
    state = cBuildingMenu;
  else if (warUnit)
    state = cWarUnit;
  // A production building, castle or market overrides the worker or war unit state chosen above,
  // which serves only as the fallback.
  state = stateOfCode(code, state);
  // A unit that is not ready gets the cancel state whatever its code.
  return ready ? state : cCancel;
}

int32_t PanelTileChoice::StateOf(const myUnit& unit) {
  // toString() delivers the numeric type code here, not text.
  return StateOf(unit.toString(), unit.isWarUnit(), unit.m_ready());
}

std::vector<PanelTile> PanelTileChoice::TilesFor(int32_t state, int32_t code, int32_t tech,
                                                 int32_t userTech, bool upgrading,
                                                 bool rewardVideos) {
  switch (state) {
    case cBuildingMenu:
      return workerTiles(code, tech);
    case cCastl:
    case cNCastl:
      // A running upgrade takes away the worker card too, not just the upgrade card.
      return upgrading ? std::vector<PanelTile>{} : castleTiles(code, tech, userTech);
    case cBarrack:
    case cShipyard:
      return unitTilesOf(code, tech);
    case cMarket:
      return marketTiles(rewardVideos);
    // The root menu, war unit, multi-build and cancel states have no tiles.
    default:
      return {};
  }
}

std::vector<PanelTile> PanelTileChoice::Shown(const std::vector<PanelTile>& tiles) {
  std::vector<PanelTile> shown;
  std::copy_if(tiles.begin(), tiles.end(), std::back_inserter(shown),
               [](const PanelTile& tile) { return tile.enabled; });
  return shown;
}

// Null entries are skipped. Codes 5, 8, 5 give two groups: 5 with two units, then 8 with one. The
// groups point to the caller's units and do not own them.
std::vector<PanelGroup> PanelTileChoice::GroupsOf(const std::vector<myUnit*>& units) {
  std::vector<PanelGroup> groups;
  for (myUnit* unit : units) {
    if (!unit) continue;
    const int32_t code = unit->toString();
    auto group = std::find_if(groups.begin(), groups.end(),
                              [code](const PanelGroup& known) { return known.code == code; });
    if (group == groups.end())
      groups.push_back({code, {unit}});
    else
      group->units.push_back(unit);
  }
  return groups;
}

std::vector<PanelTile> PanelTileChoice::workerTiles(int32_t code, int32_t tech) {
  // Only cWorker selects the necromant column; any other code gets the human buildings.
  const bool necromant = code == MM::cWorker;
  std::vector<PanelTile> tiles;
  for (const WorkerRow& row : kWorkerRows)
    tiles.push_back({Kind::Building, necromant ? row.necromant : row.human, has(tech, row.gate)});
  return tiles;
}

std::vector<PanelTile> PanelTileChoice::castleTiles(int32_t code, int32_t tech, int32_t userTech) {
  const int32_t worker = code == MM::cNcastle ? MM::cWorker : MM::cPeasant;
  // The two upgrade steps exclude each other through TECH_CASTLE2: the first needs it absent, the
  // second present. An allowance of 2 permits the first step only, 3 permits both, and 1 or less
  // permits neither.
  const bool first = has(tech, R::TECH_BARRACK) && !has(tech, R::TECH_CASTLE2) && userTech > 1;
  const bool second =
      has(tech, R::TECH_SAMWILL | R::TECH_CASTLE2) && !has(tech, R::TECH_CASTLE3) && userTech > 2;
  return {{Kind::Unit, worker, true}, {Kind::Upgrade, code, first || second}};
}

// Gold and wood are offered at all times; the army and technology cards depend on the rewarded
// videos.
std::vector<PanelTile> PanelTileChoice::marketTiles(bool rewardVideos) {
  return {{Kind::Exchange, InformPanel::PGold, true},
          {Kind::Exchange, InformPanel::PWood, true},
          {Kind::Exchange, InformPanel::PArmy, rewardVideos},
          {Kind::Exchange, InformPanel::PTech, rewardVideos}};
}
