/*
 * Checks the integer codes that name unit kinds against the bits packed into them. One table pairs
 * each code of the two factions with its decimal value, faction and category; a second lists the
 * codes that are tested for distinctness only. The tests walk these constant tables and create no
 * units, so they share no changing state and can run in any order. A new code is covered only once
 * it stands in one of the tables, and the two counts of 65 then have to grow with it.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Units/MemoryManager.h"
#include "Units/UnitMask.h"

namespace {

using M = MemoryManager;
using U = UnitMask;

// One expected row. The bits are listed apart from the decimal value, so a code is checked both as
// a number and for its meaning. For example 17301505 is 0x01080001: the mask 0x00FF0000 leaves
// 0x00080000, which has to be SHIPS, and the low 16 bits, here 1, tell apart kinds of the same
// faction and category.
struct CodeCase {
  int code;
  int decimal;
  int faction;
  int category;
};

// The decimal values are the ones saves, replays and the server carry.
const std::vector<CodeCase> kFactionCodes = {
    {M::cTanker, 17301505, U::Humans, U::SHIPS},
    {M::cSimpleShip, 17301506, U::Humans, U::SHIPS},
    {M::cBuildingFoundation, 17825793, U::Humans, U::BUILDING},
    {M::cFarm, 17825799, U::Humans, U::BUILDING},
    {M::cCastl, 17825800, U::Humans, U::BUILDING},
    {M::cBlacksmith, 17825801, U::Humans, U::BUILDING},
    {M::cBarrack, 17825802, U::Humans, U::BUILDING},
    {M::cSawmill, 17825803, U::Humans, U::BUILDING},
    {M::cShipyard, 17825804, U::Humans, U::BUILDING},
    {M::cMarket, 17825805, U::Humans, U::BUILDING},
    {M::cMagic, 17825806, U::Humans, U::BUILDING},
    {M::cMiner, 17825842, U::Humans, U::BUILDING},
    {M::cOil, 17825843, U::Humans, U::BUILDING},
    {M::cTower, 17956884, U::Humans, U::BUILDING | U::DEFENCE},
    {M::cTower2, 17956885, U::Humans, U::BUILDING | U::DEFENCE},
    {M::cTower3, 17956886, U::Humans, U::BUILDING | U::DEFENCE},
    {M::cBallista, 18874369, U::Humans, U::VEHICLE},
    {M::cPeasant, 20971521, U::Humans, U::SOLDIERS},
    {M::cWarrior, 20971522, U::Humans, U::SOLDIERS},
    {M::cKnight, 20971523, U::Humans, U::SOLDIERS},
    {M::cArcher, 20971524, U::Humans, U::SOLDIERS},
    {M::cVarik, 20971534, U::Humans, U::SOLDIERS},
    {M::cAirship, 25165825, U::Humans, U::AVIATION},
    {M::cNTanker, 34078723, U::Necromants, U::SHIPS},
    {M::cNShip, 34078724, U::Necromants, U::SHIPS},
    {M::cNbarracks, 34603009, U::Necromants, U::BUILDING},
    {M::cNblacksmith, 34603010, U::Necromants, U::BUILDING},
    {M::cNcastle, 34603011, U::Necromants, U::BUILDING},
    {M::cNfarm, 34603013, U::Necromants, U::BUILDING},
    {M::cNmagic, 34603014, U::Necromants, U::BUILDING},
    {M::cNsawmill, 34603015, U::Necromants, U::BUILDING},
    {M::cNtower, 34603016, U::Necromants, U::BUILDING},
    {M::cNtower2, 34603017, U::Necromants, U::BUILDING},
    {M::cNtower3, 34603018, U::Necromants, U::BUILDING},
    {M::cNshipyard, 34603019, U::Necromants, U::BUILDING},
    {M::cCatapult, 35651586, U::Necromants, U::VEHICLE},
    {M::cSkeleton, 37748740, U::Necromants, U::SOLDIERS},
    {M::cWorker, 37748741, U::Necromants, U::SOLDIERS},
    {M::cBrute, 37748742, U::Necromants, U::SOLDIERS},
    {M::cBerserk, 37748743, U::Necromants, U::SOLDIERS},
    {M::cMolral, 37748746, U::Necromants, U::SOLDIERS},
    {M::cNAirship, 41943041, U::Necromants, U::AVIATION},
};

// No faction or category is claimed for these, so they take part in the distinctness test only.
const std::vector<int> kPlainCodes = {M::cAnyUnit,
                                      M::cEffect,
                                      M::cTiberium,
                                      M::cCommandSignalRed,
                                      M::cCommandSignalGreen,
                                      M::cFlag,
                                      M::cArcherLineBullet,
                                      M::cBalistaLineBullet,
                                      M::cCatapultCore,
                                      M::cRocketFog,
                                      M::cFire,
                                      M::cParticleSmoke,
                                      M::cElectro,
                                      M::cRedLamp,
                                      M::cBerserkDsk,
                                      M::cBullet80mm,
                                      M::cFireBall,
                                      M::cTitle,
                                      M::cTileWood,
                                      M::cCrater,
                                      M::cmyFrag,
                                      M::cDust,
                                      M::cZone};

TEST(UnitCodesTest, FactionCodesCarryTheirFactionAndCategoryBits) {
  for (const CodeCase& c : kFactionCodes) {
    EXPECT_EQ(c.code, c.decimal);
    // Masking with both factions at once also catches a code that carries the bits of both.
    EXPECT_EQ(c.code & (U::Humans | U::Necromants), c.faction) << c.decimal;
    // The whole byte is compared, so an extra category bit fails as well. cTower is 17956884, or
    // 0x01120014, and has to show BUILDING and DEFENCE, while cNtower, 34603016 or 0x02100008, has
    // to show BUILDING alone.
    EXPECT_EQ(c.code & 0x00FF0000, c.category) << c.decimal;
  }
}

TEST(UnitCodesTest, EveryCodeIsDistinct) {
  std::set<int> codes(kPlainCodes.begin(), kPlainCodes.end());
  for (const CodeCase& c : kFactionCodes) codes.insert(c.code);
  // 42 faction codes and 23 plain ones. A code used twice shrinks the set but not the sum of the
  // table sizes, so the two checks together tell a collision from a row that was added or removed.
  EXPECT_EQ(codes.size(), 65u);
  EXPECT_EQ(kPlainCodes.size() + kFactionCodes.size(), 65u);
}

TEST(UnitCodesTest, WarUnitsAreSoldiersVehiclesAndAirshipsButNotShips) {
  // 0xE00000 joins 0x800000, 0x400000 and 0x200000, the bits of AVIATION, SOLDIERS and VEHICLE.
  // SHIPS is 0x080000 and lies below the mask, so a ship gives 0.
  EXPECT_EQ(U::MASK_WARUNITS, 0xE00000);
  for (const CodeCase& c : kFactionCodes) {
    const bool war = (c.code & U::MASK_WARUNITS) != 0;
    const bool expected =
        c.category == U::SOLDIERS || c.category == U::VEHICLE || c.category == U::AVIATION;
    EXPECT_EQ(war, expected) << c.decimal;
  }
}

}  // namespace
