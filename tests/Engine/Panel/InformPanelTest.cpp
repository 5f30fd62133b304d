/*
 * Checks the ledger behind the top bar: amounts per side and kind, the room for new units, and the
 * saved element. Changes enter through Increase as doubles and are kept as whole numbers;
 * GetResource, CanCreateUnits and GetStateXML read them back, and SetStateXML restores the local
 * side. A side without a record reads 0 if it is the local one and 100 if not, and many tests use
 * that difference to tell whether a record exists. The ledger is static, so each test counts on
 * starting with an empty one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <pugixml.hpp>
#include <string>

#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/RadarWindow.h"
#include "Engine/Resources.h"
#include "platform/Log.h"
#include "support/FreshStatics.h"
#include "support/ResetStatics.h"

namespace {

constexpr int kLocal = 1;

class InformPanelTest : public FreshStatics {
 protected:
  // Text that does not parse fails the test and returns before the ledger is touched. The node
  // passed on is a handle into document, which therefore has to live through the call.
  static void restore(const std::string& text) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text.c_str()));
    InformPanel::SetStateXML(document.first_child());
  }

  static double read(int side, int kind) { return InformPanel::GetResource(side, kind); }
};

// Without a record there is also room for units on both sides, and the saved element is empty.
TEST_F(InformPanelTest, BeforeAnyChangeLocalSideReadsZeroAndOthersHundred) {
  for (int kind : {1, 2, 3, 4, 5, 6, 7, 9}) {
    EXPECT_EQ(read(kLocal, kind), 0) << kind;
    EXPECT_EQ(read(2, kind), 100) << kind;
  }
  EXPECT_TRUE(InformPanel::CanCreateUnits(kLocal));
  EXPECT_TRUE(InformPanel::CanCreateUnits(2));
  EXPECT_EQ(InformPanel::GetStateXML(), "<p/>");
}

// Once side 5 has a record, its untouched wood reads 0 instead of 100. Its points still read 100,
// as they do for sides other than the local one.
TEST_F(InformPanelTest, FirstChangeOfASideGivesItARecord) {
  InformPanel::Increase(300, InformPanel::PGold, 5);
  EXPECT_EQ(read(5, InformPanel::PGold), 300);
  EXPECT_EQ(read(5, InformPanel::PPoints), 100);
  EXPECT_EQ(read(5, InformPanel::PWood), 0);
  EXPECT_EQ(read(2, InformPanel::PGold), 100);
  EXPECT_EQ(read(kLocal, InformPanel::PGold), 0);
}

// The same amount goes to side 1 and to side 4; local and other are what each must read
// afterwards.
struct KindCase {
  int kind;
  double amount;
  double local;
  double other;
};

// The fixture it extends takes no parameters, so the parameter interface is added beside it.
class InformPanelKindTest : public InformPanelTest, public testing::WithParamInterface<KindCase> {};

TEST_P(InformPanelKindTest, EachKindReadsBackWhatItReceived) {
  const KindCase& c = GetParam();
  InformPanel::Increase(c.amount, c.kind, kLocal);
  InformPanel::Increase(c.amount, c.kind, 4);
  EXPECT_EQ(read(kLocal, c.kind), c.local) << c.kind;
  EXPECT_EQ(read(4, c.kind), c.other) << c.kind;
}

// Where the two readings differ, the amount was not kept for side 4: it still reads 100. The rows
// for PUnitUnderAttack and 9 read 0 and 100, as if nothing had been received.
INSTANTIATE_TEST_SUITE_P(
    Kinds, InformPanelKindTest,
    testing::Values(
        KindCase{InformPanel::PPoints, 40, 40, 100}, KindCase{InformPanel::PGold, 250, 250, 250},
        KindCase{InformPanel::PWood, -30, -30, -30}, KindCase{InformPanel::PArmy, 20, 20, 20},
        KindCase{InformPanel::POil, 75, 75, 75}, KindCase{InformPanel::PUnits, 3, 3, 3},
        KindCase{InformPanel::PTech, Resources::TECH_BARRACK, 64, 64},
        // Fractions are cut toward zero, beyond the range they stay at its ends.
        KindCase{InformPanel::PGold, 2.7, 2, 2}, KindCase{InformPanel::PWood, -2.7, -2, -2},
        KindCase{InformPanel::POil, 1e12, INT_MAX, INT_MAX},
        KindCase{InformPanel::PUnitUnderAttack, 5, 0, 100}, KindCase{9, 5, 0, 100}));

// The sum is cut after each change: 2.7 becomes 2, then 2 + 2.7 = 4.7 becomes 4. Keeping the
// fractions would give 5.4 and read 5.
TEST_F(InformPanelTest, FractionsAreCutInEveryRecordSum) {
  InformPanel::Increase(2.7, InformPanel::PGold, 3);
  InformPanel::Increase(2.7, InformPanel::PGold, 3);
  EXPECT_EQ(read(3, InformPanel::PGold), 4);
}

TEST_F(InformPanelTest, SpendingBeyondTheStockLeavesANegativeAmount) {
  InformPanel::Increase(100, InformPanel::PGold, kLocal);
  InformPanel::Increase(-250, InformPanel::PGold, kLocal);
  EXPECT_EQ(read(kLocal, InformPanel::PGold), -150);
}

// Technology is a set of bits and not a sum: a second 64 leaves 64 where adding would give 128.
// Adding 4 makes 68, taking 64 leaves 4, and taking it again changes nothing.
TEST_F(InformPanelTest, TechnologyBitIsSetAndClearedOnce) {
  InformPanel::Increase(64, InformPanel::PTech, 2);
  InformPanel::Increase(64, InformPanel::PTech, 2);
  EXPECT_EQ(read(2, InformPanel::PTech), 64);
  InformPanel::Increase(4, InformPanel::PTech, 2);
  EXPECT_EQ(read(2, InformPanel::PTech), 68);
  InformPanel::Increase(-64, InformPanel::PTech, 2);
  EXPECT_EQ(read(2, InformPanel::PTech), 4);
  InformPanel::Increase(-64, InformPanel::PTech, 2);
  EXPECT_EQ(read(2, InformPanel::PTech), 4);
}

// The negative amount names two bits and just one is held, so the change is dropped as a whole and
// the castle bit stays.
TEST_F(InformPanelTest, SeveralBitsAreClearedOnlyWhenAllAreSet) {
  InformPanel::Increase(Resources::TECH_CASTLE, InformPanel::PTech, 2);
  InformPanel::Increase(-(Resources::TECH_CASTLE | Resources::TECH_FARM), InformPanel::PTech, 2);
  EXPECT_EQ(read(2, InformPanel::PTech), Resources::TECH_CASTLE);
}

TEST_F(InformPanelTest, TreesAndNeutralObjectsKeepNoTechnology) {
  for (int side : {10, -1}) {
    InformPanel::Increase(64, InformPanel::PTech, side);
    EXPECT_EQ(read(side, InformPanel::PTech), 0) << side;
    EXPECT_EQ(read(side, InformPanel::PGold), 0) << "the record exists, side " << side;
  }
}

// The limit must be greater than the use: 4 against 4 is full, 5 against 4 has room, 5 against 7
// is full again. Side 3 has no record and so is not limited.
TEST_F(InformPanelTest, ArmyRoomNeedsTheLimitAboveTheUse) {
  InformPanel::Increase(4, InformPanel::PArmy, 2);
  InformPanel::Increase(4, InformPanel::PUnits, 2);
  EXPECT_FALSE(InformPanel::CanCreateUnits(2));
  InformPanel::Increase(1, InformPanel::PArmy, 2);
  EXPECT_TRUE(InformPanel::CanCreateUnits(2));
  InformPanel::Increase(3, InformPanel::PUnits, 2);
  EXPECT_FALSE(InformPanel::CanCreateUnits(2));
  EXPECT_TRUE(InformPanel::CanCreateUnits(3));
}

// The two amounts end at opposite ends of the int range, so working out limit minus use in an int
// would overflow.
TEST_F(InformPanelTest, ArmyRoomSurvivesExtremeFields) {
  InformPanel::Increase(1e12, InformPanel::PArmy, 2);
  InformPanel::Increase(-1e12, InformPanel::PUnits, 2);
  EXPECT_TRUE(InformPanel::CanCreateUnits(2));
}

TEST_F(InformPanelTest, ZeroChangeMakesNoRecordExceptForTheLocalArmyInUse) {
  for (int kind : {1, 2, 3, 4, 5, 7}) InformPanel::Increase(0, kind, kLocal);
  InformPanel::Increase(0, InformPanel::PGold, 2);
  EXPECT_TRUE(InformPanel::CanCreateUnits(kLocal));
  EXPECT_EQ(read(2, InformPanel::PGold), 100);

  // This zero does make a record, with limit 0 and use 0. No room is left, while a moment ago the
  // missing record allowed units.
  InformPanel::Increase(0, InformPanel::PUnits, kLocal);
  EXPECT_FALSE(InformPanel::CanCreateUnits(kLocal));
}

TEST_F(InformPanelTest, ScoreOfAnotherSideOnlyCreatesItsRecord) {
  InformPanel::Increase(50, InformPanel::PPoints, 3);
  EXPECT_EQ(read(3, InformPanel::PPoints), 100);
  EXPECT_EQ(read(3, InformPanel::PGold), 0);
  EXPECT_EQ(read(kLocal, InformPanel::PPoints), 0);
}

// Not-a-number has no whole value to be cut to, so it has to be refused before the conversion.
TEST_F(InformPanelTest, NotANumberChangesNothing) {
  InformPanel::Increase(300, InformPanel::PGold, 2);
  platform::Log::startCapture();
  InformPanel::Increase(std::nan(""), InformPanel::PGold, 2);
  const std::string log = platform::Log::stopCapture();
  EXPECT_EQ(read(2, InformPanel::PGold), 300);
  EXPECT_NE(log.find("not a number"), std::string::npos) << log;
}

TEST_F(InformPanelTest, EndGameEmptiesTheLedger) {
  InformPanel::Increase(300, InformPanel::PGold, kLocal);
  InformPanel::Increase(300, InformPanel::PGold, 2);
  InformPanel::EndGame();
  EXPECT_EQ(read(kLocal, InformPanel::PGold), 0);
  EXPECT_EQ(read(2, InformPanel::PGold), 100);
  EXPECT_EQ(InformPanel::GetStateXML(), "<p/>");
}

// An amount stands in the third of four fields, in hexadecimal with its sign in front: 1000 is
// 3e8, -500 is -1f4, 30 is 1e. Oil is written although it was not changed; the army is not written
// at all.
TEST_F(InformPanelTest, SaveElementHoldsTheLocalCounters) {
  InformPanel::Increase(1000, InformPanel::PGold, kLocal);
  InformPanel::Increase(-500, InformPanel::PWood, kLocal);
  InformPanel::Increase(30, InformPanel::PPoints, kLocal);
  InformPanel::Increase(20, InformPanel::PArmy, kLocal);
  EXPECT_EQ(InformPanel::GetStateXML(),
            "<p Gold='0,0,3e8,0' Wood='0,0,-1f4,0' Points='0,0,1e,0' Oil='0,0,0,0'/>");

  RadarWindow::miniMapPath = "minimap_hummission1.png";
  EXPECT_EQ(InformPanel::GetStateXML(),
            "<p Gold='0,0,3e8,0' Wood='0,0,-1f4,0' Points='0,0,1e,0' Oil='0,0,0,0'"
            " miniMap = 'minimap_hummission1.png'/>");
}

// The attribute is quoted with apostrophes, so a bare apostrophe in the name would end it early
// and a bare ampersand would start an entity. Either could keep restore from parsing the text.
TEST_F(InformPanelTest, MinimapPathIsEscapedSoTheSaveStaysReadable) {
  InformPanel::Increase(1, InformPanel::PGold, kLocal);
  RadarWindow::miniMapPath = "minimap_o'brien&co.png";
  const std::string text = InformPanel::GetStateXML();
  RadarWindow::miniMapPath = "minimap_kept.png";
  platform::Log::startCapture();
  restore(text);
  const std::string log = platform::Log::stopCapture();
  // It reads back, but a name that is no bare map picture is refused and changes nothing.
  EXPECT_EQ(RadarWindow::miniMapPath, "minimap_kept.png");
  EXPECT_NE(log.find("Minimap picture refused"), std::string::npos) << log;
}

// The amount is the sum of the four fields, the first and third being hexadecimal and the second
// and fourth decimal fractions. Gold is 10 + 1.5 + 11 + 2.5 = 25, wood is 1f4 = 500, and oil is 3
// + 4 = 7.
TEST_F(InformPanelTest, RestoreGivesTheSavedAmountsAtOnce) {
  restore(
      "<p Gold='a,1.5,b,2.5' Wood='1f4,0,0,0' Points='0,0,3e8,0' Oil='0,0,3,4'"
      " miniMap = 'minimap_necrmission2.png'/>");
  EXPECT_EQ(read(kLocal, InformPanel::PGold), 25);
  EXPECT_EQ(read(kLocal, InformPanel::PWood), 500);
  EXPECT_EQ(read(kLocal, InformPanel::PPoints), 1000);
  EXPECT_EQ(read(kLocal, InformPanel::POil), 7);
  EXPECT_EQ(RadarWindow::miniMapPath, "minimap_necrmission2.png");
}

// Counters are restored one by one: gold is taken, wood is absent and keeps 40, and oil has two
// fields instead of four and keeps 60.
TEST_F(InformPanelTest, RestoreLeavesAbsentOrBrokenCountersAlone) {
  InformPanel::Increase(40, InformPanel::PWood, kLocal);
  InformPanel::Increase(60, InformPanel::POil, kLocal);
  RadarWindow::miniMapPath = "minimap_kept.png";
  platform::Log::startCapture();
  restore("<p Gold='0,0,3e8,0' Oil='1,2'/>");
  platform::Log::stopCapture();
  EXPECT_EQ(read(kLocal, InformPanel::PGold), 1000);
  EXPECT_EQ(read(kLocal, InformPanel::PWood), 40);
  EXPECT_EQ(read(kLocal, InformPanel::POil), 60);
  EXPECT_EQ(RadarWindow::miniMapPath, "minimap_kept.png");
}

// Restoring gives the local side a record even when there is nothing to read, so the next save
// lists four zero counters instead of an empty element.
TEST_F(InformPanelTest, RestoringAnEmptyElementLosesNoGold) {
  restore("<p/>");
  EXPECT_EQ(read(kLocal, InformPanel::PGold), 0);
  EXPECT_EQ(InformPanel::GetStateXML(),
            "<p Gold='0,0,0,0' Wood='0,0,0,0' Points='0,0,0,0' Oil='0,0,0,0'/>");
}

TEST_F(InformPanelTest, SaveAndRestoreRoundTrip) {
  InformPanel::Increase(1234, InformPanel::PGold, kLocal);
  InformPanel::Increase(-56, InformPanel::PWood, kLocal);
  InformPanel::Increase(789, InformPanel::PPoints, kLocal);
  InformPanel::Increase(10, InformPanel::POil, kLocal);
  RadarWindow::miniMapPath = "minimap_hummission3.png";
  const std::string saved = InformPanel::GetStateXML();

  // Empties the ledger between saving and restoring, so that what is read afterwards can come from
  // the text alone.
  resetStatics();
  restore(saved);
  EXPECT_EQ(InformPanel::GetStateXML(), saved);
  EXPECT_EQ(read(kLocal, InformPanel::PGold), 1234);
}

}  // namespace
