/*
 * Checks which command tiles a selected unit or building offers, calling the static functions of
 * PanelTileChoice directly with codes, technology bits and flags. The table of cases goes through
 * shownCodes, which chains StateOf, TilesFor and Shown and compares the codes that remain. The
 * tests after it look at what that chain hides: the kind of a tile, the tiles Shown drops, the
 * upgrading and video flags, and the state chosen for a unit. The last test gives GroupsOf a
 * selection of units and checks how it is divided.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Panel/PanelTileChoice.h"
#include "Engine/Resources.h"
#include "Engine/WorldTestKinds.h"
#include "Units/MemoryManager.h"
#include "support/FreshStatics.h"

namespace {

using MM = MemoryManager;
using R = Resources;
using C = PanelTileChoice;
using Kind = PanelTile::Kind;

// Follows a selection through the whole chain: the code gives the state, the state and technology
// give the tiles, and Shown drops those that may not be pressed.
std::vector<int32_t> shownCodes(int32_t code, int32_t tech, int32_t userTech = 3,
                                bool upgrading = false, bool videos = false) {
  // The flags are warUnit and ready. Workers go in with warUnit false here and true in the state
  // table below, and get the building menu either way.
  const int32_t state = C::StateOf(code, false, true);
  std::vector<int32_t> codes;
  for (const PanelTile& tile :
       C::Shown(C::TilesFor(state, code, tech, userTech, upgrading, videos)))
    codes.push_back(tile.code);
  return codes;
}

// One row of the table. tech is a union of TECH_ bits, and userTech limits how far a castle may be
// upgraded: 1 allows none, 2 the first, 3 the second too. shown is compared as a vector, so a
// changed tile order fails as well.
struct TileCase {
  std::string name;
  int32_t code;
  int32_t tech;
  int32_t userTech;
  std::vector<int32_t> shown;
};

class DownPanelTilesTest : public ::testing::TestWithParam<TileCase> {};

TEST_P(DownPanelTilesTest, ShowsTheTilesTheTechnologyAllows) {
  const TileCase& c = GetParam();
  EXPECT_EQ(shownCodes(c.code, c.tech, c.userTech), c.shown);
}

// TECH_MAGIC is left out, so the barracks cases add it by hand. The worker's cNmagic tile does not
// need it: clearing TECH_BLACKSMITH from this set is enough to remove that tile.
constexpr int32_t kAllBuildingBits = R::TECH_FARM | R::TECH_BARRACK | R::TECH_SAMWILL |
                                     R::TECH_BLACKSMITH | R::TECH_CASTLE2 | R::TECH_CASTLE3;

// Many neighbouring rows differ in one bit, which shows what that bit unlocks: TECH_CASTLE2 adds
// the human sawmill, TECH_MAGIC the human airship. A castle that holds TECH_CASTLE2 is due its
// second upgrade, so userTech 2 leaves just the peasant. The name becomes part of the test's name,
// so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Selections, DownPanelTilesTest,
    ::testing::Values(
        TileCase{"HumanWorkerAtStart", MM::cPeasant, 0, 3, {MM::cFarm, MM::cCastl}},
        TileCase{"HumanWorkerWithFarmAndBarracks",
                 MM::cPeasant,
                 R::TECH_FARM | R::TECH_BARRACK,
                 3,
                 {MM::cFarm, MM::cCastl, MM::cBarrack, MM::cTower, MM::cMarket}},
        TileCase{"HumanWorkerAfterFirstUpgradeGetsTheSawmill",
                 MM::cPeasant,
                 R::TECH_FARM | R::TECH_BARRACK | R::TECH_CASTLE2,
                 3,
                 {MM::cFarm, MM::cCastl, MM::cBarrack, MM::cTower, MM::cMarket, MM::cSawmill}},
        TileCase{"NecromantWorkerWithoutBlacksmithHasNoMagic",
                 MM::cWorker,
                 kAllBuildingBits & ~R::TECH_BLACKSMITH,
                 3,
                 {MM::cNfarm, MM::cNcastle, MM::cNbarracks, MM::cNtower, MM::cMarket, MM::cNsawmill,
                  MM::cNtower2, MM::cNblacksmith, MM::cNshipyard}},
        TileCase{"NecromantWorkerWithEverything",
                 MM::cWorker,
                 kAllBuildingBits,
                 3,
                 {MM::cNfarm, MM::cNcastle, MM::cNbarracks, MM::cNtower, MM::cMarket, MM::cNsawmill,
                  MM::cNtower2, MM::cNblacksmith, MM::cNshipyard, MM::cNmagic}},
        TileCase{"CastleWithoutAllowance", MM::cCastl, R::TECH_BARRACK, 1, {MM::cPeasant}},
        TileCase{"CastleFirstUpgrade", MM::cCastl, R::TECH_BARRACK, 2, {MM::cPeasant, MM::cCastl}},
        TileCase{"CastleSecondUpgradeBeyondAllowance",
                 MM::cCastl,
                 R::TECH_BARRACK | R::TECH_CASTLE2 | R::TECH_SAMWILL,
                 2,
                 {MM::cPeasant}},
        TileCase{"NecromantCastleSecondUpgrade",
                 MM::cNcastle,
                 R::TECH_BARRACK | R::TECH_CASTLE2 | R::TECH_SAMWILL,
                 3,
                 {MM::cWorker, MM::cNcastle}},
        TileCase{"CastleAfterBothUpgrades", MM::cNcastle, kAllBuildingBits, 3, {MM::cWorker}},
        TileCase{"BarracksWithoutMagic",
                 MM::cBarrack,
                 R::TECH_SAMWILL | R::TECH_BLACKSMITH,
                 3,
                 {MM::cWarrior, MM::cKnight, MM::cArcher, MM::cBallista}},
        TileCase{"BarracksWithMagic",
                 MM::cBarrack,
                 R::TECH_SAMWILL | R::TECH_BLACKSMITH | R::TECH_MAGIC,
                 3,
                 {MM::cWarrior, MM::cKnight, MM::cArcher, MM::cBallista, MM::cAirship}},
        TileCase{"NecromantBarracksWithMagicOnly",
                 MM::cNbarracks,
                 R::TECH_MAGIC,
                 3,
                 {MM::cSkeleton, MM::cNAirship, MM::cMolral}},
        TileCase{
            "NecromantBarracksWithEverything",
            MM::cNbarracks,
            R::TECH_SAMWILL | R::TECH_BLACKSMITH | R::TECH_MAGIC,
            3,
            {MM::cSkeleton, MM::cBerserk, MM::cBrute, MM::cCatapult, MM::cNAirship, MM::cMolral}},
        TileCase{"HumanMagicBuilding", MM::cMagic, 0, 3, {MM::cVarik}},
        TileCase{"NecromantMagicBuilding", MM::cNmagic, 0, 3, {MM::cMolral}},
        TileCase{"HumanShipyard", MM::cShipyard, 0, 3, {MM::cTanker, MM::cSimpleShip}},
        TileCase{"NecromantShipyard", MM::cNshipyard, 0, 3, {MM::cNTanker, MM::cNShip}},
        TileCase{"MarketOutsideACampaign", MM::cMarket, 0, 3, {2, 3}},
        TileCase{"FarmHasNoTiles", MM::cFarm, kAllBuildingBits, 3, {}},
        TileCase{"TowerHasNoTiles", MM::cTower, kAllBuildingBits, 3, {}},
        TileCase{"SoldierHasNoTiles", MM::cKnight, kAllBuildingBits, 3, {}}),
    [](const ::testing::TestParamInfo<TileCase>& info) { return info.param.name; });

// TilesFor also returns tiles that are not allowed yet. At technology 0 the worker gets ten, of
// which the table's first row shows two: the farm comes first with true, cMagic last with false.
TEST(DownPanelTilesKindTest, TilesCarryThePressTheyStandFor) {
  const auto worker = C::TilesFor(C::cBuildingMenu, MM::cPeasant, 0, 3);
  EXPECT_EQ(worker.size(), 10u);
  EXPECT_EQ(worker.front(), (PanelTile{Kind::Building, MM::cFarm, true}));
  EXPECT_EQ(worker.back(), (PanelTile{Kind::Building, MM::cMagic, false}));
  const auto castle = C::TilesFor(C::cCastl, MM::cCastl, R::TECH_BARRACK, 3);
  ASSERT_EQ(castle.size(), 2u);
  EXPECT_EQ(castle[0], (PanelTile{Kind::Unit, MM::cPeasant, true}));
  // An upgrade carries the castle's own code, which is also the code of the castle in the worker's
  // menu, so the kind must tell the two presses apart.
  EXPECT_EQ(castle[1], (PanelTile{Kind::Upgrade, MM::cCastl, true}));
  for (const PanelTile& tile : C::TilesFor(C::cMarket, MM::cMarket, 0, 3, false, true))
    EXPECT_EQ(tile.kind, Kind::Exchange);
}

// The castle in the test above has the same code, technology and allowance and gets two tiles. The
// last argument, upgrading, takes away both, the peasant included.
TEST(DownPanelTilesKindTest, AnUpgradingCastleOffersNothing) {
  EXPECT_TRUE(C::TilesFor(C::cCastl, MM::cCastl, R::TECH_BARRACK, 3, true).empty());
}

// The table's market row, with the flag off, shows 2 and 3; the flag appends 4 and 7.
TEST(DownPanelTilesKindTest, TheMarketOffersRewardedVideosOnlyWhenAllowed) {
  EXPECT_EQ(shownCodes(MM::cMarket, 0, 3, false, true), (std::vector<int32_t>{2, 3, 4, 7}));
}

struct StateCase {
  int32_t code;
  bool warUnit;
  bool ready;
  int32_t state;
};

// An unready unit gets cCancel whatever its code, and a worker's code outranks its warUnit flag.
// Barracks and magic buildings of both sides share cBarrack, while the two castles have states of
// their own.
TEST(DownPanelTilesKindTest, TheStateFollowsTheUnit) {
  const StateCase cases[] = {
      {MM::cPeasant, true, true, C::cBuildingMenu},
      {MM::cWorker, true, true, C::cBuildingMenu},
      {MM::cKnight, true, true, C::cWarUnit},
      {MM::cFarm, false, true, C::cRootMenu},
      {MM::cBarrack, false, true, C::cBarrack},
      {MM::cNbarracks, false, true, C::cBarrack},
      {MM::cMagic, false, true, C::cBarrack},
      {MM::cNmagic, false, true, C::cBarrack},
      {MM::cShipyard, false, true, C::cShipyard},
      {MM::cNshipyard, false, true, C::cShipyard},
      {MM::cTower, false, true, C::cRootMenu},
      {MM::cNAirship, true, true, C::cWarUnit},
      {MM::cCastl, false, true, C::cCastl},
      {MM::cNcastle, false, true, C::cNCastl},
      {MM::cMarket, false, true, C::cMarket},
      {MM::cBarrack, false, false, C::cCancel},
      {MM::cKnight, true, false, C::cCancel},
      {MM::cBuildingFoundation, false, true, C::cRootMenu},
  };
  // The rows share one assertion, so the printed code tells which of them failed.
  for (const StateCase& c : cases)
    EXPECT_EQ(C::StateOf(c.code, c.warUnit, c.ready), c.state) << std::hex << c.code;
}

class DownPanelGroupsTest : public FreshStatics {};

TEST_F(DownPanelGroupsTest, AMixedSelectionGroupsByKindInOrderOfFirstOccurrence) {
  std::vector<std::shared_ptr<TestUnit>> units;
  for (int32_t code : {MM::cKnight, MM::cArcher, MM::cKnight, MM::cArcher, MM::cKnight})
    units.push_back(makeTestUnit("unit", code, 1, 0, 0, 1));
  // The groups hold plain pointers, so the shared pointers in units must stay alive until the last
  // check.
  std::vector<myUnit*> selection;
  for (const auto& unit : units) selection.push_back(unit.get());
  // The selection becomes knight, archer, null, knight, archer, knight. The null must neither form
  // a group nor end the one being filled.
  selection.insert(selection.begin() + 2, nullptr);

  const std::vector<PanelGroup> groups = C::GroupsOf(selection);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].code, MM::cKnight);
  EXPECT_EQ(groups[0].units,
            (std::vector<myUnit*>{units[0].get(), units[2].get(), units[4].get()}));
  EXPECT_EQ(groups[1].code, MM::cArcher);
  EXPECT_EQ(groups[1].units.size(), 2u);
}

}  // namespace
