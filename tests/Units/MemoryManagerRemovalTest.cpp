/*
 * Covers what happens when an object dies and leaves the world: points and the kill streak, the
 * count of dead enemies, technology, the hook for a side's last building of a type, the return to
 * the pool, and the end of the mission. Each test builds an EndRulesWorld for a game type, fills
 * it, kills objects and reads the counters or the ending. Side 1 is the local side. Some counters
 * are statics of MemoryManager that carry over between tests, so they are reset beforehand or
 * measured as a difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Panel/InformPanel.h"
#include "Engine/myGameType.h"
#include "Primitives/Building.h"
#include "Units/EndRulesKit.h"
#include "Units/MemoryManager.h"

namespace {

using Kind = RuleUnit::Kind;
using G = myGameType;
using M = MemoryManager;

constexpr int32_t kFarm = M::cFarm;
constexpr int32_t kBarrack = M::cBarrack;

// A building of the local side's types that counts the runs of its last-of-its-type hook.
class HookBuilding : public Building {
 public:
  // Holds the caller's counter by reference, so the counter has to live for as long as the hook
  // can run.
  HookBuilding(int32_t code, int32_t side, int& runs)
      : Building(0, 0, 0, 0, 10, 10, side), code_(code), runs_(runs) {}
  // The code is what makes two buildings twins, so the test can give this class any type it needs.
  int32_t toString() const override { return code_; }
  void OnLastBuilding() override {
    // Counts first and then runs the base hook, so the usual effects still take place and the
    // ending can be checked along with the count.
    ++runs_;
    Building::OnLastBuilding();
  }

 private:
  int32_t code_;
  int& runs_;
};

class MemoryManagerRemovalTest : public ::testing::Test {
 protected:
  // The streak is static, and a value left by an earlier test would change the bonus.
  void SetUp() override { M::killCounter = 0; }
};

// Ten kills pay 500, or 50 apiece. The eleventh comes on a streak of ten and pays 60, which gives
// 560.
TEST_F(MemoryManagerRemovalTest, EnemyWarUnitDeathsPayTheLocalSideWithAStreakBonus) {
  EndRulesWorld game(G::GAME_TANK);
  game.add(1, Kind::WarUnit);
  for (int i = 0; i < 10; ++i) EndRulesWorld::kill(game.add(2, Kind::WarUnit));
  EXPECT_EQ(M::killCounter, 10);
  EXPECT_EQ(EndRulesWorld::points(), 500);
  EndRulesWorld::kill(game.add(2, Kind::WarUnit));
  EXPECT_EQ(EndRulesWorld::points(), 560);

  // Losing a war unit of its own ends the local side's streak but takes back no points.
  EndRulesWorld::kill(game.add(1, Kind::WarUnit));
  EXPECT_EQ(M::killCounter, 0);
  EXPECT_EQ(EndRulesWorld::points(), 560);
}

TEST_F(MemoryManagerRemovalTest, ADeathOfAnySideLowersItsArmyUseAndPaysByItsPoints) {
  EndRulesWorld game(G::GAME_TANK);
  game.add(1, Kind::WarUnit);
  // Side 3 starts with an army use of 4, so the single death must leave 3. The unit's own Points,
  // 100, are what is paid.
  InformPanel::Increase(4, InformPanel::PUnits, 3);
  RuleUnit* siege = game.add(3, Kind::WarUnit, M::cCatapult);
  siege->Points = 100;
  EndRulesWorld::kill(siege);
  EXPECT_EQ(InformPanel::GetResource(3, InformPanel::PUnits), 3);
  EXPECT_EQ(EndRulesWorld::points(), 100);
}

TEST_F(MemoryManagerRemovalTest, WarUnitsOfNoSideChangeNoCounter) {
  EndRulesWorld game(G::GAME_TANK);
  game.add(1, Kind::WarUnit);
  // Starting from 3 shows both possible errors: a counted kill would give 4, a reset streak 0.
  M::killCounter = 3;
  EndRulesWorld::kill(game.add(0, Kind::WarUnit));
  EndRulesWorld::kill(game.add(-1, Kind::WarUnit));
  EXPECT_EQ(M::killCounter, 3);
  EXPECT_EQ(EndRulesWorld::points(), 0);
}

TEST_F(MemoryManagerRemovalTest, EveryDeathOfAnotherSideCountsOnce) {
  EndRulesWorld game(G::GAME_TANK);
  game.add(1, Kind::WarUnit);
  // This count is not reset in SetUp, so the test compares with its value beforehand. Sides 2 and
  // -1 add one each and the local side's death adds nothing, hence two. Side -1 counts here
  // although its war units leave the streak alone.
  const int32_t before = M::deadEnemyCount;
  EndRulesWorld::kill(game.add(2, Kind::Other, 7));
  EndRulesWorld::kill(game.add(-1, Kind::Other, 7));
  EndRulesWorld::kill(game.add(1, Kind::Other, 7));
  EXPECT_EQ(M::deadEnemyCount, before + 2);
}

TEST_F(MemoryManagerRemovalTest, TheLastObjectOfACodeTakesItsTechnologyFromItsSide) {
  EndRulesWorld game(G::GAME_TANK);
  game.add(1, Kind::WarUnit);
  RuleUnit* first = game.add(2, Kind::WarUnit, M::cWarrior);
  RuleUnit* second = game.add(2, Kind::WarUnit, M::cWarrior, false);
  // Two warriors still make a technology of 1: it stands for having the code at all, not for the
  // number of objects.
  ASSERT_EQ(InformPanel::GetResource(2, InformPanel::PTech), 1);
  EndRulesWorld::kill(first);
  EXPECT_EQ(InformPanel::GetResource(2, InformPanel::PTech), 1) << "an unready twin still counts";
  EndRulesWorld::kill(second);
  EXPECT_EQ(InformPanel::GetResource(2, InformPanel::PTech), 0);
}

// Each marker dies as the last object of its code, which for a warrior would lower the technology.
// It must stay at the 1 the living warrior brought.
TEST_F(MemoryManagerRemovalTest, MarkersAndTitlesNeverTakeTechnology) {
  EndRulesWorld game(G::GAME_TANK);
  game.add(1, Kind::WarUnit);
  game.add(2, Kind::WarUnit, M::cWarrior);
  for (int32_t code : {M::cCommandSignalRed, M::cCommandSignalGreen, M::cTitle})
    EndRulesWorld::kill(game.add(2, Kind::Other, code, false));
  EXPECT_EQ(InformPanel::GetResource(2, InformPanel::PTech), 1);
}

// One object of the case dies; the rest stand. Side 1 keeps a ready worker unless the case says
// otherwise, so only the rule under test can end the mission.
struct Standing {
  int32_t side;
  Kind kind;
  // Kind and code are independent. A WarUnit left with the default farm code is still no building
  // for the rules, which is why the first case below is won while such a unit stands.
  int32_t code = kFarm;
  bool ready = true;
};

struct RuleCase {
  std::string name;
  int32_t gameType;
  std::vector<Standing> standing;
  Standing dying;
  // One of "won", "lost" or "none", as ending() reports it.
  std::string expected;
  // Given to the dying object alone. In the defence game types an oil identifier decides the
  // mission; elsewhere it has no effect.
  std::string id = {};
  // Switched off in the cases about what keeps the local side alive, where a standing worker would
  // hide the answer.
  bool localWorker = true;
};

// Built on the first call and kept, so the returned reference stays valid. Many cases come in
// pairs that differ in one object: with GAME_SIMPLEAI2_IDC25, side 2's last building gives "none"
// while side 5 has one and "won" while only side 3 does.
const std::vector<RuleCase>& ruleCases() {
  static const std::vector<RuleCase> cases = {
      {"13: last building of side 5",
       G::GAME_SIMPLEAI_IDC5,
       {{5, Kind::WarUnit}},
       {5, Kind::Building},
       "won"},
      {"13: another building of the side stands",
       G::GAME_SIMPLEAI_IDC5,
       {{2, Kind::Building, kBarrack}},
       {2, Kind::Building},
       "none"},
      {"13: an unready twin does not keep the side",
       G::GAME_SIMPLEAI_IDC5,
       {{2, Kind::Building, kFarm, false}},
       {2, Kind::Building},
       "won"},
      {"13: a gold mine and an oil patch are no one's buildings",
       G::GAME_SIMPLEAI_IDC5,
       {{666, Kind::Building, M::cMiner},
        {10, Kind::Building, M::cOil},
        {-1, Kind::Building, kBarrack},
        {2, Kind::Building, M::cMiner}},
       {2, Kind::Building},
       "won"},
      {"13: the local side's last building",
       G::GAME_SIMPLEAI_IDC5,
       {},
       {1, Kind::Building},
       "lost"},
      {"13: an unfinished building triggers nothing",
       G::GAME_SIMPLEAI_IDC5,
       {},
       {2, Kind::Building, kFarm, false},
       "none"},
      {"1: last building of side 2", G::GAME_SIMPLEAI_IDC2, {}, {2, Kind::Building}, "won"},
      {"-1: the tutorial ends by the building rule", G::GAME_NO, {}, {2, Kind::Building}, "won"},
      {"11: side 2 falls while its ally 3 stands",
       G::GAME_SIMPLEAI2_IDC23,
       {{3, Kind::Building}},
       {2, Kind::Building},
       "none"},
      {"11: side 3 falls after its ally 2",
       G::GAME_SIMPLEAI2_IDC23,
       {},
       {3, Kind::Building},
       "won"},
      {"44: side 3 falls while its ally 2 stands",
       G::GAME_SKIRMISH2_IDC25,
       {{2, Kind::Building}},
       {3, Kind::Building},
       "none"},
      {"12: side 2 falls while its ally 5 stands",
       G::GAME_SIMPLEAI2_IDC25,
       {{5, Kind::Building}},
       {2, Kind::Building},
       "none"},
      {"12: side 2 falls while side 3 stands",
       G::GAME_SIMPLEAI2_IDC25,
       {{3, Kind::Building}},
       {2, Kind::Building},
       "won"},
      {"9: the local side's last building",
       G::GAME_MULTIPLEER,
       {{2, Kind::Building}},
       {1, Kind::Building},
       "lost"},
      {"9: the last enemy building",
       G::GAME_MULTIPLEER,
       {{1, Kind::Building}},
       {2, Kind::Building},
       "won"},
      {"9: an oil patch of side 10 is not an enemy",
       G::GAME_MULTIPLEER,
       {{10, Kind::Building, M::cOil}, {666, Kind::Building, M::cMiner}},
       {2, Kind::Building},
       "won"},
      {"9: an enemy building stands",
       G::GAME_MULTIPLEER,
       {{3, Kind::Building}},
       {2, Kind::Building},
       "none"},
      {"2: an oil identifier dies", G::GAME_DEFENCE, {}, {2, Kind::Other, 7}, "lost", "myoilwell"},
      {"22: an oil identifier dies", G::GAME_DEFENCE1, {}, {-1, Kind::Other, 7}, "lost", "oil"},
      {"222: an oil identifier dies", G::GAME_AIRDEFENCE, {}, {2, Kind::Other, 7}, "lost", "oil2"},
      {"2: buildings do not decide", G::GAME_DEFENCE, {}, {2, Kind::Building}, "none"},
      {"13: the identifier plays no part",
       G::GAME_SIMPLEAI_IDC5,
       {{2, Kind::Building}},
       {2, Kind::Other, 7},
       "none",
       "myoilwell"},
      {"5: buildings do not decide", G::GAME_TANK, {}, {2, Kind::Building}, "none"},
      {"66: buildings do not decide", G::GAME_MENUAI, {}, {2, Kind::Building}, "none"},
      {"99: buildings do not decide", G::GAME_MULTIPLEERVIEW, {}, {2, Kind::Building}, "none"},
      {"100: buildings do not decide", G::GAME_REPLAY, {}, {2, Kind::Building}, "none"},
      {"5: towers alone do not keep the local side",
       G::GAME_TANK,
       {{1, Kind::Building, M::cTower}, {1, Kind::Building, M::cNtower3}},
       {1, Kind::WarUnit, M::cPeasant},
       "lost",
       {},
       false},
      {"5: an unready farm does not keep the local side",
       G::GAME_TANK,
       {{1, Kind::Building, kFarm, false}},
       {1, Kind::WarUnit, M::cPeasant},
       "lost",
       {},
       false},
      {"5: a finished farm keeps the local side",
       G::GAME_TANK,
       {{1, Kind::Building}},
       {1, Kind::WarUnit, M::cPeasant},
       "none",
       {},
       false},
  };
  return cases;
}

TEST_F(MemoryManagerRemovalTest, WinAndLoseRulesByGameType) {
  for (const RuleCase& c : ruleCases()) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so that an ending reached in one cannot leak into the next.
    EndRulesWorld game(c.gameType);
    if (c.localWorker) game.add(1, Kind::WarUnit, M::cPeasant);
    // When another side's object dies, the local side gets a building, or it could lose by the
    // building rule. When a local object dies, nothing is added, because that very loss is under
    // test.
    if (c.dying.side != 1) game.add(1, Kind::Building);
    for (const Standing& s : c.standing) game.add(s.side, s.kind, s.code, s.ready);
    RuleUnit* dying = game.add(c.dying.side, c.dying.kind, c.dying.code, c.dying.ready, c.id);
    EndRulesWorld::kill(dying);
    EXPECT_EQ(game.ending(), c.expected);
  }
}

// The first kill already wins. The second again removes the last enemy building, so without a
// guard a second banner would appear.
TEST_F(MemoryManagerRemovalTest, LaterDeathsDoNotEndTheMissionAgain) {
  EndRulesWorld game(G::GAME_SIMPLEAI_IDC5);
  game.add(1, Kind::WarUnit);
  game.add(1, Kind::Building);
  EndRulesWorld::kill(game.add(2, Kind::Building));
  EndRulesWorld::kill(game.add(3, Kind::Building));
  EXPECT_EQ(game.banners(), 1);
}

TEST_F(MemoryManagerRemovalTest, APooledObjectGoesBackToThePool) {
  EndRulesWorld game(G::GAME_TANK);
  game.add(1, Kind::WarUnit);
  RuleUnit* pooled = game.add(2, Kind::Other, 7);
  pooled->ObjectCache = true;
  // The waiting order shows that going back to the pool clears orders; one left over would still
  // be there when the object is used again.
  pooled->AddOrder(UnitHandle(), Order::TIMER);
  // The pool is shared by the whole program and may already hold objects, so the growth is tested
  // and not the size.
  const std::size_t before = M::CacheSize();
  EndRulesWorld::kill(pooled);
  EXPECT_EQ(M::CacheSize(), before + 1);
  EXPECT_FALSE(pooled->OrderExist(Order::TIMER));
}

struct HookCase {
  std::string name;
  int32_t gameType;
  std::vector<Standing> standing;
  int32_t side;
  bool ready;
  int runs;
  std::string ending;
};

// The hook runs when the building that dies is local and ready and no ready local building of its
// type is left. Each case changes one of these conditions.
TEST_F(MemoryManagerRemovalTest, TheLocalSidesLastReadyBuildingOfATypeRunsItsHook) {
  const std::vector<HookCase> cases = {
      {"an unfinished twin does not count",
       G::GAME_TANK,
       {{1, Kind::Building, kBarrack, false}},
       1,
       true,
       1,
       "none"},
      {"a ready twin keeps the type",
       G::GAME_TANK,
       {{1, Kind::Building, kBarrack}},
       1,
       true,
       0,
       "none"},
      {"another type does not keep it",
       G::GAME_TANK,
       {{1, Kind::Building, kFarm}},
       1,
       true,
       1,
       "none"},
      {"a twin of another side does not keep it",
       G::GAME_TANK,
       {{2, Kind::Building, kBarrack}},
       1,
       true,
       1,
       "none"},
      {"another side's last building", G::GAME_TANK, {}, 2, true, 0, "none"},
      {"an unfinished building", G::GAME_TANK, {}, 1, false, 0, "none"},
      {"9: the hook, then the loss", G::GAME_MULTIPLEER, {{2, Kind::Building}}, 1, true, 1, "lost"},
  };
  for (const HookCase& c : cases) {
    SCOPED_TRACE(c.name);
    EndRulesWorld game(c.gameType);
    // The worker keeps side 1 in play under GAME_TANK, so those cases end with "none". Under
    // GAME_MULTIPLEER it does not help, and the last case is lost after the hook has run.
    game.add(1, Kind::WarUnit, M::cPeasant);
    for (const Standing& s : c.standing) game.add(s.side, s.kind, s.code, s.ready);
    int runs = 0;
    // This shared pointer keeps the building alive through its own removal, until the end of the
    // round.
    auto dying = std::make_shared<HookBuilding>(kBarrack, c.side, runs);
    game.world->AddObject(dying);
    // The building counts as unfinished until this call; without it the hook must not run.
    if (c.ready) dying->setM_ready(true);
    EndRulesWorld::kill(dying.get());
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(game.ending(), c.ending);
  }
}

}  // namespace
