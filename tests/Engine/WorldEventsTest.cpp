/*
 * Checks what a world tells its WorldEvents listener, in which order, how often and at which tick.
 * The recording listener turns each call into a line of text stamped with the world's EventTime,
 * so comparing one list covers all four. The world is given the listener as a plain pointer, so
 * each test sets it after building the world and takes it away before either of them goes. One
 * group works with buildings in a shared fixture; the other builds a small world per case to play
 * out deaths and mission ends.
 */
#include "Engine/WorldEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Panel/InformPanel.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Units/BuildingWorld.h"
#include "Units/EndRulesKit.h"
#include "Units/MemoryManager.h"

namespace {

using G = myGameType;
using Kind = RuleUnit::Kind;

// Writes down what the world tells, each line with the tick it came at.
class RecordingEvents : public WorldEvents {
 public:
  explicit RecordingEvents(const WARWorld& world) : world_(world) {}

  void FrameStarted() override { add("frame"); }
  void BuildingDeploy(int32_t code, int32_t side, myUnit* building) override {
    // The word ready is added only for a building that is there and finished, so the text also
    // proves the state at the moment of the call.
    add("deploy " + std::to_string(code) + " of " + std::to_string(side) +
        (building && building->m_ready() ? " ready" : ""));
  }
  void FirstBlood() override { add("first blood"); }
  void TutorialEnded() override { add("tutorial ended"); }
  void UnlockAchievement(const std::string& achievement) override {
    add("achievement " + achievement);
  }
  void SubmitScore(const std::string& leaderboard, double points) override {
    // The cast drops the fraction, so 1200.0 is written as 1200.
    add("score " + leaderboard + " " + std::to_string(static_cast<int>(points)));
  }
  void ShowLeaderBoard(const std::string& leaderboard) override { add("board " + leaderboard); }

  std::vector<std::string> heard;

 private:
  void add(const std::string& line) {
    heard.push_back(line + " at " + std::to_string(world_.EventTime));
  }

  // Kept as a reference so that add reads the tick at the time of each call.
  const WARWorld& world_;
};

class WorldEventsTest : public BuildingWorld {
 protected:
  void SetUp() override {
    BuildingWorld::SetUp();
    events = std::make_unique<RecordingEvents>(*world);
    world->setEvents(events.get());
  }
  void TearDown() override {
    // Detached first, so that nothing the world does while being torn down reaches the listener.
    world->setEvents(nullptr);
    BuildingWorld::TearDown();
  }

  std::unique_ptr<RecordingEvents> events;
};

// The panels step at the start of each frame, before its tick counts.
TEST_F(WorldEventsTest, EachFrameIsToldBeforeItsTick) {
  world->UpdateGame();
  world->UpdateGame();
  EXPECT_EQ(events->heard, (std::vector<std::string>{"frame at 0", "frame at 1"}));
}

// Placing a building tells nothing; the end of its construction tells it once, finished.
TEST_F(WorldEventsTest, ABuildingIsToldOnceWhenItsConstructionEnds) {
  Building& farm = place(M::cFarm, 300, 300, 2);
  EXPECT_TRUE(events->heard.empty());
  farm.OnBuild();
  farm.OnBuild();
  // Two building steps must leave a single line; a report from both would make the list longer.
  EXPECT_EQ(events->heard,
            std::vector<std::string>{"deploy " + std::to_string(M::cFarm) + " of 2 ready at 0"});
}

TEST(WorldEventsEndTest, OnlyTheFirstEnemyDeathIsTheFirstBlood) {
  EndRulesWorld game(G::GAME_TANK);
  RecordingEvents events(*game.world);
  game.world->setEvents(&events);
  // Stays alive, so that the death of the next unit does not leave side 1 without units.
  game.add(1, Kind::WarUnit);
  EndRulesWorld::kill(game.add(1, Kind::WarUnit));
  EXPECT_TRUE(events.heard.empty()) << "an own loss is none";
  EndRulesWorld::kill(game.add(2, Kind::WarUnit));
  EndRulesWorld::kill(game.add(3, Kind::WarUnit));
  EXPECT_EQ(events.heard, std::vector<std::string>{"first blood at 0"});
  // The listener is declared after the game and so destroyed before it; without this the world
  // would hold a dangling pointer.
  game.world->setEvents(nullptr);
}

// The account hears of a mission's end before the tutorial ends, and only of the first end.
TEST(WorldEventsEndTest, TheMissionsEndTellsTheAccountThenEndsTheTutorialOnce) {
  struct Case {
    bool won;
    std::vector<std::string> heard;
  };
  for (const Case& c :
       {Case{true,
             {"achievement first.win at 0", "score grp.board 1200 at 0", "tutorial ended at 0"}},
        Case{false,
             {"score grp.board 1200 at 0", "board grp.board at 0", "tutorial ended at 0"}}}) {
    SCOPED_TRACE(c.won ? "won" : "lost");
    EndRulesWorld game(G::GAME_SIMPLEAI_IDC2, "grp.board");
    RecordingEvents events(*game.world);
    game.world->setEvents(&events);
    // The achievement to unlock. It is set in both cases, but only a win reports it.
    WARWorld::optionsMap()->set("priz", "first.win");
    InformPanel::Increase(1200, InformPanel::PPoints, 1);
    if (c.won)
      game.world->MissionComplete();
    else
      game.world->MissionFailed();
    // Both kinds of end are tried again after the first, and neither may add a line.
    game.world->MissionComplete();
    game.world->MissionFailed();
    EXPECT_EQ(events.heard, c.heard);
    game.world->setEvents(nullptr);
  }
}

TEST(WorldEventsEndTest, TheDemoWorldsEndTellsNobody) {
  EndRulesWorld game(G::GAME_MENUAI);
  RecordingEvents events(*game.world);
  game.world->setEvents(&events);
  WARWorld::demoMode = true;
  game.world->MissionComplete();
  // The flag is static and would outlast this world, so it is put back before the checks.
  WARWorld::demoMode = false;
  EXPECT_TRUE(events.heard.empty());
  game.world->setEvents(nullptr);
}

}  // namespace
