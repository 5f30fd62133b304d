/*
 * Checks how a cell keeps its occupants and watchers, and whom it tells when a unit enters. A
 * probe stands in for units: it writes down who crushed it and whom it was told about, and can run
 * a hook in the middle of either call. Entering lists the unit, and for a fighter also raises the
 * count, crushes the occupants and tells the watchers. The last tests reach cells through the land
 * grid installed for all units, which has to be set before a unit moves and cleared afterwards.
 */
#include "pathfinding/Cell.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/UnitGrid.h"
#include "Engine/myUnit.h"
#include "pathfinding/AStarMapVO.h"

namespace {

// Codes a probe answers from toString(). The build cases rely on kPeasant and kWorker being let
// through where kWarrior is not.
constexpr int32_t kPeasant = 0x01400001;
constexpr int32_t kWorker = 0x02400005;
constexpr int32_t kWarrior = 0x01400002;
constexpr int32_t kBallista = 0x01200001;
constexpr int32_t kZone = 2000;

// A map object that records what its cell tells it; the fighters say they are war units.
class Probe : public myUnit {
 public:
  // Only a Fighter is a war unit and only a Building is a building; a Marker is neither.
  enum Kind { Fighter, Building, Marker };

  Probe(std::string name, Kind kind, int32_t code = kWarrior)
      : myUnit(0, 0, 0, 0, 10, 10, 2), kind_(kind), code_(code) {
    setName(std::move(name));
    // A cell ignores a unit that needs no tile, so a probe must ask for one to be listed at all.
    needTile = true;
    serverNeeded = kind != Marker;
  }

  bool isBuilding() const override { return kind_ == Building; }
  bool isWarUnit() const override { return kind_ == Fighter; }
  int32_t toString() const override { return code_; }
  bool Crush(myUnit& mover) override {
    crushedBy.push_back(mover.name());
    // Calling an empty std::function throws, and most tests set no hook. The name is recorded
    // first, so it is kept whatever the hook does to the cell.
    if (onCrush) onCrush();
    return false;
  }
  void tile_handler(myUnit& unit, UnitCell& cell) override {
    told.push_back(unit.name());
    if (onNotice) onNotice();
  }

  // A watch of its own that never stops, as the cell sees it.
  CellWatchers::Watcher watch{this, true};
  std::vector<std::string> crushedBy;
  std::vector<std::string> told;
  std::function<void()> onCrush;
  std::function<void()> onNotice;

 private:
  Kind kind_;
  int32_t code_;
};

// The count is 2 because the zone, a marker, is listed but not counted. The guard subscribes after
// the vehicle and the zone are in, so it hears of the soldier alone.
TEST(CellTest, EnteringFighterIsCountedCrushesOccupantsAndIsAnnounced) {
  Cell cell;
  Probe vehicle("vehicle", Probe::Fighter, kBallista), zone("zone", Probe::Marker, kZone);
  Probe soldier("soldier", Probe::Fighter), guard("guard", Probe::Fighter);
  cell.add(vehicle);
  cell.add(zone);
  cell.addHandler(guard.watch);
  cell.add(soldier);
  EXPECT_EQ(cell.unit_count, 2);
  EXPECT_EQ(vehicle.crushedBy, std::vector<std::string>{"soldier"});
  EXPECT_EQ(zone.crushedBy, std::vector<std::string>{"soldier"});
  EXPECT_EQ(cell.unit_array, (std::vector<myUnit*>{&vehicle, &zone, &soldier}));
  EXPECT_EQ(guard.told, std::vector<std::string>{"soldier"});
}

TEST(CellTest, NonFightingEntrantCrushesNobody) {
  Cell cell;
  Probe soldier("soldier", Probe::Fighter), zone("zone", Probe::Marker, kZone);
  cell.add(soldier);
  cell.add(zone);
  EXPECT_EQ(cell.unit_count, 1);
  EXPECT_TRUE(soldier.crushedBy.empty());
  EXPECT_EQ(cell.unit_array.size(), 2u);
}

TEST(CellTest, UnitWithoutTileChangesNothing) {
  Cell cell;
  Probe soldier("soldier", Probe::Fighter), drifter("drifter", Probe::Fighter);
  Probe guard("guard", Probe::Fighter);
  cell.add(soldier);
  cell.addHandler(guard.watch);
  drifter.needTile = false;
  cell.add(drifter);
  EXPECT_EQ(cell.unit_count, 1);
  EXPECT_TRUE(soldier.crushedBy.empty());
  EXPECT_TRUE(guard.told.empty());
  EXPECT_FALSE(cell.holds(drifter));
}

TEST(CellTest, RemovingOneOfThreeKeepsTheOthers) {
  Cell cell;
  Probe a("a", Probe::Fighter), b("b", Probe::Fighter), c("c", Probe::Marker);
  cell.add(a);
  cell.add(b);
  cell.add(c);
  cell.remove(a);
  EXPECT_EQ(cell.unit_array, (std::vector<myUnit*>{&b, &c}));
  EXPECT_EQ(cell.unit_count, 1);
  cell.remove(a);  // not listed any more: the count stays
  EXPECT_EQ(cell.unit_count, 1);
}

// For `me` the list is passed over up to `other`: the asker itself, then the marker, then the
// building. For `other` the first entry already fits.
TEST(CellTest, FirstFighterSkipsTheAskerAndNonFighters) {
  Cell cell;
  Probe me("me", Probe::Fighter), zone("zone", Probe::Marker, kZone);
  Probe tower("tower", Probe::Building), other("other", Probe::Fighter);
  for (Probe* unit : {&me, &zone, &tower, &other}) cell.add(*unit);
  EXPECT_EQ(cell.firstFighterOtherThan(me), &other);
  EXPECT_EQ(cell.firstFighterOtherThan(other), &me);
  EXPECT_EQ(cell.fightingUnitCount(), 2);
  EXPECT_TRUE(cell.holds(zone));
}

TEST(CellTest, WatcherSubscribedTwiceHearsTwiceUntilRemovedTwice) {
  Cell cell;
  Probe guard("guard", Probe::Fighter), shooter("shooter", Probe::Fighter);
  const CellWatchers::Ticket first = cell.addHandler(guard.watch);
  const CellWatchers::Ticket second = cell.addHandler(guard.watch);
  cell.fire(shooter);
  EXPECT_EQ(guard.told.size(), 2u);
  cell.removeHandler(first);
  cell.fire(shooter);
  EXPECT_EQ(guard.told.size(), 3u);
  cell.removeHandler(second);
  // A ticket stands for one subscription, and handing it in again has to change nothing.
  cell.removeHandler(second);
  cell.fire(shooter);
  EXPECT_EQ(guard.told.size(), 3u);
}

TEST(CellTest, ReceiversMayChangeTheListsDuringANotice) {
  Cell cell;
  Probe first("first", Probe::Fighter), second("second", Probe::Fighter);
  Probe third("third", Probe::Fighter), intruder("intruder", Probe::Fighter);
  // A crushed unit dies and leaves, and takes the next occupant with it.
  cell.add(first);
  cell.add(second);
  // Set only after `second` is in, since that entry already crushes `first` and would run the hook
  // too early.
  first.onCrush = [&] {
    cell.remove(first);
    cell.remove(second);
  };
  // A watcher leaves during its own notice and subscribes a newcomer, who is not told.
  const CellWatchers::Ticket watch = cell.addHandler(first.watch);
  cell.addHandler(third.watch);
  first.onNotice = [&] {
    cell.removeHandler(watch);
    cell.addHandler(second.watch);
  };
  cell.add(intruder);
  // The intruder's entry crushes `first`, whose hook takes both occupants out, so `second` must
  // not be crushed even though it was listed when the entry began. In the notice `third` is still
  // told although the watcher before it has just left.
  EXPECT_EQ(first.crushedBy, (std::vector<std::string>{"second", "intruder"}));
  EXPECT_TRUE(second.crushedBy.empty());
  EXPECT_EQ(cell.unit_array, std::vector<myUnit*>{&intruder});
  EXPECT_EQ(first.told.size(), 1u);
  EXPECT_EQ(third.told.size(), 1u);
  EXPECT_TRUE(second.told.empty());
}

struct BuildCase {
  const char* name;
  bool wall;
  std::vector<Probe::Kind> kinds;
  // Runs parallel to `kinds`: occupant i takes its code from the same index, so both lists need
  // the same length.
  std::vector<int32_t> codes;
  bool empty;
};

class IsEmptyForBuildTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(IsEmptyForBuildTest, AnswersAsTheOccupantsAllow) {
  const BuildCase& c = GetParam();
  Cell cell;
  cell.isWall = c.wall;
  // The cell keeps the units' addresses, which would change if a growing vector moved the probes
  // themselves; held by pointer they stay put.
  std::vector<std::unique_ptr<Probe>> units;
  for (std::size_t i = 0; i < c.kinds.size(); ++i) {
    units.push_back(std::make_unique<Probe>("unit", c.kinds[i], c.codes[i]));
    cell.add(*units.back());
  }
  EXPECT_EQ(cell.IsEmptyForBuild(), c.empty);
}

// Two workers pass and so does a marker alone, yet a worker beside a marker does not, so the
// answer can't be put together from one occupant at a time.
INSTANTIATE_TEST_SUITE_P(
    Occupants, IsEmptyForBuildTest,
    ::testing::Values(
        BuildCase{"Free", false, {}, {}, true}, BuildCase{"Wall", true, {}, {}, false},
        BuildCase{"Soldier", false, {Probe::Fighter}, {kWarrior}, false},
        BuildCase{"Workers", false, {Probe::Fighter, Probe::Fighter}, {kPeasant, kWorker}, true},
        BuildCase{"WorkerAndSoldier",
                  false,
                  {Probe::Fighter, Probe::Fighter},
                  {kPeasant, kWarrior},
                  false},
        BuildCase{"OnlyNonFighters", false, {Probe::Marker}, {kZone}, true},
        BuildCase{"WorkerBesideAMarker",
                  false,
                  {Probe::Fighter, Probe::Marker},
                  {kWorker, kZone},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// The unit base finds its cell through the installed land grid.
class LandGridSeamTest : public ::testing::Test {
 protected:
  void SetUp() override { UnitGrid::setLand(&grid); }
  // The grid dies with the fixture, and the installed pointer must not outlive it.
  void TearDown() override { UnitGrid::setLand(nullptr); }

  AStarMapVO grid{10, 8};
};

TEST_F(LandGridSeamTest, UnitsRegisterInTheCellUnderTheirCentre) {
  Probe soldier("soldier", Probe::Fighter), other("other", Probe::Fighter);
  // 80 / 32 is cut to 2, so this is cell (2, 2). `other` goes there first, to be listed ahead of
  // the soldier and crushed when it arrives from (1, 2).
  other.SetCurrentTile({80, 80});
  soldier.SetCurrentTile({40, 80});
  EXPECT_EQ(soldier.currentTile(), grid.getCell(1, 2));
  soldier.SetCurrentTile({70, 95});
  EXPECT_TRUE(grid.getCell(1, 2)->unit_array.empty());
  EXPECT_EQ(grid.getCell(2, 2)->unit_array, (std::vector<myUnit*>{&other, &soldier}));
  EXPECT_EQ(other.crushedBy, std::vector<std::string>{"soldier"});
  // Far enough out to miss the grid, as pixels from -31 to -1 would still be cut to column 0.
  soldier.SetCurrentTile({-500, 80});  // off the grid: the old registration stays
  EXPECT_EQ(soldier.currentTile(), grid.getCell(2, 2));
  soldier.needTile = false;
  soldier.SetCurrentTile({40, 80});
  // Down from 2: a unit that no longer needs a tile is still taken out of its old cell when it
  // moves.
  EXPECT_EQ(grid.getCell(2, 2)->unit_count, 1);
}

}  // namespace
