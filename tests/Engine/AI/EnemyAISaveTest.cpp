/*
 * Checks that the opponent's state survives being written as XML text and read back: clock, level,
 * money, free places, building plan and copy plan. GetXml writes one e element; restore wraps it
 * in a parent and hands that to another opponent's RestoreAdditionalData. Money sits in the
 * world's ledger under the opponent's side, so the world is made before any opponent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "Engine/AI/EnemyAI.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/WARWorld.h"
#include "Units/MemoryManager.h"
#include "platform/Log.h"
#include "support/FreshStatics.h"

namespace {

using M = MemoryManager;

class EnemyAISaveTest : public FreshStatics {
 protected:
  // The opponent's money is kept in the ledger of the current world.
  std::shared_ptr<WARWorld> world = std::make_shared<WARWorld>(0, 0, nullptr);

  // Reads the saved text back into a new opponent of `side`, as the world hands it the element
  // "enemy1".
  static void restore(EnemyAI& enemy, const std::string& saved) {
    // The node points into this local document, so the opponent has to copy what it needs before
    // restore returns.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(("<enemy1>" + saved + "</enemy1>").c_str()));
    enemy.RestoreAdditionalData(document.child("enemy1"));
  }
  static void money(int32_t side, double gold, double wood, double oil) {
    InformPanel::Increase(gold, InformPanel::PGold, side);
    InformPanel::Increase(wood, InformPanel::PWood, side);
    InformPanel::Increase(oil, InformPanel::POil, side);
  }
};

TEST_F(EnemyAISaveTest, TheElementHoldsClockMoneyPlacesPlanAndCopyPlanAndReadsBack) {
  EnemyAI enemy(2);
  enemy.MyTime = 4321;
  enemy.techLevel = 3;
  enemy.attackWaveCount = 5;
  // A side's first payment starts its record from 0, not from the 100 it reads without one, so
  // these sums are saved as they stand.
  money(2, 250, -40, 7);
  enemy.AddFreePlace(3, 4);
  enemy.freeplace.push_back({SkirmishInfoItem::T_DEFENCE, myPoint(10.5, 20)});
  enemy.buildArray = std::vector<int32_t>{M::cFarm, M::cSawmill};
  enemy.enemyUnitsPlan = {{M::cKnight, 2}};
  const std::string saved = enemy.GetXml();
  // Compared character by character, uneven spacing included. The cell (3, 4) comes out as (128,
  // 160), that is (3 + 1) * 32 and (4 + 1) * 32, while the place pushed directly keeps its 10.5.
  EXPECT_EQ(
      saved,
      "<e MyTime = '4321' Level = '3' gold = '250' wood = '-40' oil='7' attackWaveCount = "
      "'5' wait='0'><f type='buildingPlace' x = '128' y='160'/><f type='defencePlace' x = '10.5' "
      "y='20'/><b type='17825799'/><b type='17825803'/><en type='20971523' count = "
      "'2'/></e>");

  EnemyAI again(3);
  restore(again, saved);
  EXPECT_EQ(again.MyTime, 4321);
  EXPECT_EQ(again.techLevel, 3);
  EXPECT_EQ(again.attackWaveCount, 5);
  EXPECT_EQ(InformPanel::GetResource(3, InformPanel::PGold), 250);
  ASSERT_EQ(again.freeplace.size(), 2u);
  EXPECT_EQ(again.freeplace[1].type, SkirmishInfoItem::T_DEFENCE);
  EXPECT_EQ(again.freeplace[1].point, myPoint(10, 20)) << "whole parts only";
  EXPECT_EQ(again.buildArray, enemy.buildArray);
  EXPECT_EQ(again.enemyUnitsPlan, enemy.enemyUnitsPlan);
}

// A side without a record of its own saves 100 of each; a save without a plan still keeps the
// opponent from making one.
TEST_F(EnemyAISaveTest, AFreshOpponentSavesItsDefaultsAndARestoredOneNeverPlansAgain) {
  const EnemyAI enemy(5);
  EXPECT_EQ(enemy.GetXml(),
            "<e MyTime = '0' Level = '1' gold = '100' wood = '100' oil='100' attackWaveCount = "
            "'2' wait='0'></e>");
  EnemyAI again(4);
  restore(again, "<e/>");
  // Set but empty differs from unset: an unset plan is filled by the first update after any wait,
  // a set one is left alone.
  ASSERT_TRUE(again.buildArray);
  EXPECT_TRUE(again.buildArray->empty());
  again.Update();
  EXPECT_TRUE(again.buildArray->empty());
}

TEST_F(EnemyAISaveTest, AnEmptyOrBrokenElementChangesOnlyWhatItCanRead) {
  EnemyAI empty(2);
  restore(empty, "");
  EXPECT_FALSE(empty.buildArray) << "no child, nothing happens";

  EnemyAI broken(3);
  // A clock other than the default 0 tells a kept value from a reset one.
  broken.MyTime = 77;
  platform::Log::startCapture();
  // The bad type does not stop the next b from being read, but the unreadable count drops its
  // whole en entry.
  restore(broken,
          "<e MyTime='soon' Level='2' gold='12'><b type='farm'/><b type='17825799'/>"
          "<en type='20971523' count='x'/></e>");
  const std::string logged = platform::Log::stopCapture();
  EXPECT_EQ(broken.MyTime, 77);
  EXPECT_EQ(broken.techLevel, 2);
  EXPECT_EQ(InformPanel::GetResource(3, InformPanel::PGold), 12);
  EXPECT_EQ(broken.buildArray, std::vector<int32_t>{M::cFarm});
  EXPECT_TRUE(broken.enemyUnitsPlan.empty());
  EXPECT_NE(logged.find("MyTime 'soon'"), std::string::npos) << logged;
  EXPECT_NE(logged.find("type 'farm'"), std::string::npos) << logged;
}

}  // namespace
