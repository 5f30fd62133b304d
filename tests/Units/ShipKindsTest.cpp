/*
 * Checks the tables that describe ships and shipyards, and the units the factory makes from them.
 * The table tests compare rows field by field and turn the differences into a string of names, so
 * one expectation states both what differs and what is equal. The factory tests need a world and
 * then create units by code, comparing their type, armour, health, cost and name with the expected
 * values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "Units/ShipWorld.h"
#include "Units/UnitMask.h"

namespace {

using M = MemoryManager;

// Gives an empty string for equal fields and the name with a trailing space otherwise. The
// expected lists below therefore end in a space too.
std::string same(bool equal, const char* name) {
  return equal ? "" : std::string(name) + " ";
}

// The names come out in the order of the calls, so moving a comparison changes the expected
// strings. A field that is not compared here, such as the row's name, can differ unnoticed; a new
// field needs its own call.
std::string shipDifferences(const ShipData& a, const ShipData& b) {
  return same(a.code == b.code, "code") + same(a.width == b.width, "width") +
         same(a.height == b.height, "height") +
         same(a.attackDistance == b.attackDistance, "attackDistance") +
         same(a.body == b.body, "body") + same(a.wreck == b.wreck, "wreck") +
         same(a.wake == b.wake, "wake") +
         same(a.selectSound == b.selectSound && a.moveSound == b.moveSound &&
                  a.attackSound == b.attackSound && a.readySound == b.readySound,
              "sounds") +
         same(a.burstGap == b.burstGap, "burstGap") + same(a.home == b.home, "home") +
         same(a.facts == b.facts, "facts");
}

// Works like shipDifferences, with related fields reported as one: dx and dy as offset, width and
// height as size. Names and colours are left out of the comparison.
std::string shipyardDifferences(const ShipyardData& a, const ShipyardData& b) {
  const BuildingData& x = a.building;
  const BuildingData& y = b.building;
  return same(x.code == y.code, "code") + same(x.facts == y.facts, "facts") +
         same(x.dx == y.dx && x.dy == y.dy, "offset") +
         same(x.width == y.width && x.height == y.height, "size") +
         same(x.power == y.power, "power") + same(x.techLevel == y.techLevel, "tech") +
         same(x.alwaysTall == y.alwaysTall, "tall") + same(x.rally == y.rally, "rally") +
         same(x.construction == y.construction, "construction") + same(x.work == y.work, "work") +
         same(std::strcmp(x.damage, y.damage) == 0, "damage") +
         same(a.seeksWater == b.seeksWater, "seeksWater") +
         same(a.exitX == b.exitX && a.exitY == b.exitY, "exit");
}

TEST(ShipKindsTest, TwinsDifferOnlyWhereTheyAreMeantTo) {
  // Everything not listed must be equal: both tankers share their size, attack distance, wake,
  // sounds, burst gap and facts.
  EXPECT_EQ(shipDifferences(ShipKinds::Row(M::cTanker), ShipKinds::Row(M::cNTanker)),
            "code body wreck home ");
  EXPECT_EQ(shipDifferences(ShipKinds::Row(M::cSimpleShip), ShipKinds::Row(M::cNShip)),
            "code attackDistance body wake sounds burstGap ");
  EXPECT_EQ(shipyardDifferences(ShipKinds::ShipyardRow(M::cShipyard),
                                ShipKinds::ShipyardRow(M::cNshipyard)),
            "code offset size power tall construction work damage seeksWater ");
}

// A ship asked for its own faction gives its own code. An unknown faction such as -1, or a unit
// that is no ship such as the Warrior, gives no value.
TEST(ShipKindsTest, TheTwinOfAShipIsTheKindOfTheFactionThatDoesItsWork) {
  const int32_t H = UnitMask::Humans;
  const int32_t N = UnitMask::Necromants;
  struct Case {
    int32_t code, faction;
    std::optional<int32_t> twin;
  };
  const Case cases[] = {
      {M::cTanker, N, M::cNTanker},       {M::cNTanker, H, M::cTanker},
      {M::cSimpleShip, N, M::cNShip},     {M::cNShip, H, M::cSimpleShip},
      {M::cTanker, H, M::cTanker},        {M::cNShip, N, M::cNShip},
      {M::cSimpleShip, -1, std::nullopt}, {M::cWarrior, N, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShipKinds::Twin(c.code, c.faction), c.twin) << c.code << " " << c.faction;
}

// A fixture with its own name, because GoogleTest does not let TEST and TEST_F share one suite
// name.
class ShipKindsWorld : public ShipWorld {};

TEST_F(ShipKindsWorld, TheFactoryMakesEveryRowAsItsKind) {
  for (const ShipData& row : ShipKinds::Ships()) {
    // With cells of 32 pixels the shore lies at x = 640, so x = 700 is on the water side.
    auto made = MemoryManager::CreateUnit(row.code, 700, 300, 2);
    ASSERT_NE(made, nullptr) << row.name;
    EXPECT_EQ(made->toString(), row.code) << row.name;
    EXPECT_NE(dynamic_cast<Ship*>(made.get()), nullptr) << row.name;
    // The Necromant tanker has no row in the statistics and takes the light class.
    EXPECT_EQ(made->TypeArmor(), row.code == M::cNTanker ? 11 : 12) << row.name;
    made->Dispose();
  }
  for (const ShipyardData& row : ShipKinds::Shipyards()) {
    auto made = MemoryManager::CreateUnit(row.building.code, 300, 300, 2);
    ASSERT_NE(dynamic_cast<ShipyardKind*>(made.get()), nullptr) << row.building.name;
    EXPECT_EQ(made->toString(), row.building.code);
    EXPECT_EQ(made->TechLevel, 32);
    made->Dispose();
  }
  auto patch = MemoryManager::CreateUnit(M::cOil, 700, 300, 3);
  ASSERT_NE(dynamic_cast<Oil*>(patch.get()), nullptr);
  // The patch was asked for with side 3, yet it carries Oil::kSide: the side passed to the factory
  // does not count for oil.
  EXPECT_EQ(patch->IdCommand, Oil::kSide);
}

// Without a row of its own the Necromant tanker is made with the catalogue's defaults, unlike its
// Human twin.
TEST_F(ShipKindsWorld, TheNecromantTankerIsMadeWithTheDefaultsOfAKindWithoutARow) {
  auto tanker = MemoryManager::CreateUnit(M::cNTanker, 700, 300, 2);
  auto human = MemoryManager::CreateUnit(M::cTanker, 700, 500, 2);
  ASSERT_NE(tanker, nullptr);
  ASSERT_NE(human, nullptr);
  EXPECT_EQ(tanker->MaxHealth(), 100);
  EXPECT_EQ(human->MaxHealth(), 300);
  // All three cost entries fall back to 100, and the name to the literal text compared below.
  for (int index = 0; index < 3; ++index) EXPECT_EQ(UnitSettings::GetCost(M::cNTanker, index), 100);
  EXPECT_EQ(MemoryManager::GetUnitName(M::cNTanker), "unknow");
  EXPECT_EQ(MemoryManager::GetUnitName(M::cTanker), "Tanker");
  tanker->Dispose();
  human->Dispose();
}

}  // namespace
