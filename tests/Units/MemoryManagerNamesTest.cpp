/*
 * Pins down the lookups that lead from a unit code to its displayed name, its icon key and its
 * counterpart in the other faction, and from a map object's name to its code. Displayed names
 * depend on the global interface language, so the tests that change it share a fixture that puts
 * it back. Most expectations are written out by hand; two tests instead sweep a code range or the
 * shared name table to catch entries that disagree.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Menu/myOptions.h"
#include "Units/MapObjectNames.h"
#include "Units/MemoryManager.h"
#include "Units/UnitMask.h"

namespace {

using M = MemoryManager;

// The language is a static that outlives a test. It is saved when the fixture is built, before the
// test body runs, and restored in TearDown, which gtest also runs after a failed assertion.
class UnitNamesTest : public testing::Test {
 protected:
  void TearDown() override { myOptions::Language = saved; }
  std::string saved = myOptions::Language;
};

struct NameCase {
  int32_t code;
  const char* language;
  const char* name;
};

// Names are compared letter for letter, including case: the human castle is "Schloss" in German
// while the necromants' one is "schloss".
TEST_F(UnitNamesTest, NamesAKindInTheInterfaceLanguage) {
  const NameCase cases[] = {
      {M::cCastl, "ru", "Замок"},
      {M::cCastl, "uk", "Замок"},
      {M::cCastl, "ch", "城堡"},
      {M::cCastl, "de", "Schloss"},
      {M::cCastl, "en", "Castl"},
      {M::cPeasant, "uk", "Медик"},
      {M::cBarrack, "de", "Kasserne"},
      {M::cBlacksmith, "ru", "Кузница"},
      {M::cArcher, "de", "Bogenschütze"},
      {M::cSimpleShip, "en", "SimpleShip"},
      {M::cVarik, "ch", "瓦里克"},
      {M::cNcastle, "de", "schloss"},
      {M::cNcastle, "en", "Ncastle"},
      {M::cNsawmill, "ch", "据木场"},
      {M::cNShip, "en", "Nship"},
      {M::cWorker, "uk", "Працівник"},
      {M::cBrute, "ru", "Брут"},
      {M::cMolral, "ru", "Маг"},
      {M::cNAirship, "uk", "Повітряне судно"},
      {M::cNAirship, "de", "luftschiff"},
  };
  for (const NameCase& c : cases) {
    // Set anew for each row, so a name remembered from the previous language would show up as a
    // mismatch.
    myOptions::Language = c.language;
    EXPECT_EQ(M::GetUnitName(c.code), c.name) << c.language << " " << c.code;
  }
}

TEST_F(UnitNamesTest, UkrainianYiBecomesTheLatinI) {
  myOptions::Language = "uk";
  // The letter is kept apart because the Latin and the Cyrillic i look alike in an editor; joined
  // into one literal, a wrong one could not be seen.
  const std::string latinI = "i";
  EXPECT_EQ(M::GetUnitName(M::cWarrior), "Во" + latinI + "н");
  EXPECT_EQ(M::GetUnitName(M::cWarrior).find("ї"), std::string::npos);
  myOptions::Language = "ru";
  EXPECT_EQ(M::GetUnitName(M::cWarrior), "Воин");
}

// Languages without a column of their own share one set of names, and "en" is served the same way.
// A new translation would have to leave this list.
TEST_F(UnitNamesTest, EveryOtherLanguageTakesTheLastColumn) {
  const std::pair<int32_t, const char*> rows[] = {
      {M::cTanker, "Tanker"},   {M::cMagic, "Magic"},
      {M::cTower2, "Tower2"},   {M::cWarrior, "Warrior"},
      {M::cNtower3, "Ntower3"}, {M::cSkeleton, "Skeleton"},
      {M::cBerserk, "Berserk"}, {M::cNblacksmith, "Nblacksmith"},
  };
  for (const char* language : {"kr", "es", "pt", "fr", "en", ""}) {
    myOptions::Language = language;
    for (const auto& [code, name] : rows) EXPECT_EQ(M::GetUnitName(code), name) << language;
  }
}

// Having no name does not mean having no icon: cTower3, cNTanker, cOil and cBuildingFoundation are
// in the icon test below. The spelling "unknow" is the exact marker that EveryNamedKindHasAnIcon
// compares with, so the two must change together.
TEST_F(UnitNamesTest, ACodeWithoutARowIsUnknowInEveryLanguage) {
  for (const char* language : {"ru", "uk", "ch", "de", "en"}) {
    myOptions::Language = language;
    for (int32_t code : {M::cTower3, M::cNTanker, M::cTiberium, M::cZone, M::cFireBall,
                         M::cBuildingFoundation, M::cOil, -1, 0})
      EXPECT_EQ(M::GetUnitName(code), "unknow") << language << " " << code;
  }
}

TEST(UnitIconsTest, GivesTheIconKeyOfEachFaction) {
  const std::pair<int32_t, const char*> rows[] = {
      {M::cTanker, "248a000"},    {M::cBuildingFoundation, "713a000"},
      {M::cCastl, "128a000"},     {M::cMiner, "733a000"},
      {M::cOil, "743a000"},       {M::cTower3, "296a000"},
      {M::cKnight, "64a000"},     {M::cVarik, "391a000"},
      {M::cNTanker, "252a000"},   {M::cNcastle, "305a000"},
      {M::cNshipyard, "182a000"}, {M::cWorker, "103a000"},
      {M::cMolral, "396a000"},    {M::cNAirship, "94a000"},
  };
  // The result is an optional, and an empty one never equals a key, so a missing icon fails here
  // without a separate check.
  for (const auto& [code, key] : rows) EXPECT_EQ(M::GetUnitIcon(code), key) << code;
}

TEST(UnitIconsTest, NoIconForTreesEffectsProjectilesOrUnknownCodes) {
  for (int32_t code :
       {M::cTiberium, M::cZone, M::cArcherLineBullet, M::cFireBall, M::cCrater, M::cTitle, -1, 0})
    EXPECT_FALSE(M::GetUnitIcon(code).has_value()) << code;
}

TEST_F(UnitNamesTest, EveryNamedKindHasAnIcon) {
  myOptions::Language = "en";
  // Tries 512 blocks of 64 serials, 32768 codes in all, so a newly named kind is covered without
  // being listed. The second block, for example, runs from 0x01010000 to 0x0101003F. A kind
  // numbered outside these bounds would go unchecked.
  for (int32_t code = 0x01000000; code < 0x03000000; code += 0x10000) {
    for (int32_t serial = 0; serial < 0x40; ++serial) {
      if (M::GetUnitName(code + serial) == "unknow") continue;
      EXPECT_TRUE(M::GetUnitIcon(code + serial).has_value()) << code + serial;
    }
  }
}

// Several names may lead to one kind: "tower3" and "tower4" both give cTower3, "nmagic" and
// "nmagica" both give cNmagic. The reverse, one name for two kinds, is ruled out by the round trip
// test below.
TEST(MapObjectNamesTest, EveryNameGivesItsKind) {
  const std::pair<const char*, int32_t> rows[] = {
      {"farm", M::cFarm},
      {"castl", M::cCastl},
      {"blacksmith", M::cBlacksmith},
      {"Blacksmith", M::cBlacksmith},
      {"barrack", M::cBarrack},
      {"sawmill", M::cSawmill},
      {"shipyard", M::cShipyard},
      {"magicrun", M::cMagic},
      {"tower1", M::cTower},
      {"tower2", M::cTower2},
      {"tower3", M::cTower3},
      {"tower4", M::cTower3},
      {"gminer", M::cMiner},
      {"oil", M::cOil},
      {"tiberium", M::cTiberium},
      {"zone1", M::cZone},
      {"peas", M::cPeasant},
      {"warrior", M::cWarrior},
      {"knight", M::cKnight},
      {"arch", M::cArcher},
      {"bal", M::cBallista},
      {"airship", M::cAirship},
      {"tanker", M::cTanker},
      {"ship", M::cSimpleShip},
      {"nbarracks", M::cNbarracks},
      {"nblacksmith", M::cNblacksmith},
      {"ncastle", M::cNcastle},
      {"nfarm", M::cNfarm},
      {"nmagic", M::cNmagic},
      {"nmagica", M::cNmagic},
      {"nsawmill", M::cNsawmill},
      {"nshipyard", M::cNshipyard},
      {"ntower1", M::cNtower},
      {"ntower2", M::cNtower2},
      {"ntower3", M::cNtower3},
      {"nskeleton", M::cSkeleton},
      {"nworker", M::cWorker},
      {"nbrute", M::cBrute},
      {"nberserk", M::cBerserk},
      {"molral", M::cMolral},
      {"ncatapult", M::cCatapult},
      {"arsh", M::cNAirship},
      {"ntanker", M::cNTanker},
      {"nship", M::cNShip},
  };
  for (const auto& [name, code] : rows) EXPECT_EQ(M::GetUnitTypeCode(name), code) << name;
  // With equal sizes, a row added to the shared table fails until it is listed here too.
  EXPECT_EQ(std::size(rows), MapObjectNames::table.size());
}

// The map tool reads the same table the game does: each of its names comes back as its row.
TEST(MapObjectNamesTest, TheSharedTableRoundTrips) {
  std::set<std::string_view> names;
  for (const MapObjectNames::Row& row : MapObjectNames::table) {
    // insert reports false for a name already seen. A repeated name would be ambiguous, as a
    // lookup can give just one code for it.
    EXPECT_TRUE(names.insert(row.name).second) << "twice: " << row.name;
    EXPECT_EQ(M::GetUnitTypeCode(row.name), row.code) << row.name;
  }
}

// Matching is exact in case, spaces and path. "Blacksmith" works because it has a row of its own,
// while "Barrack" and "Farm" do not. "market" and "varik" show that a kind can exist without a map
// name; the answer is then -1.
TEST(MapObjectNamesTest, OtherNamesMakeNoObject) {
  for (const char* name : {"Barrack", "surprise", "tileWood", "landing", "mine", "", "Farm",
                           "farm ", "units/farm", "market", "varik", "tower"})
    EXPECT_EQ(M::GetUnitTypeCode(name), -1) << name;
}

struct MirrorCase {
  int32_t code;
  int32_t faction;
  int32_t result;
};

// The second argument is the faction wanted, not the faction of the code. Pairing is by kind and
// not complete: castles have a counterpart while cBarrack comes back unchanged, so a caller cannot
// rely on the result belonging to the faction it asked for.
TEST(MirrorUnitTest, TrainsTheCounterpartOfTheOwnFaction) {
  const int32_t H = UnitMask::Humans;
  const int32_t N = UnitMask::Necromants;
  const MirrorCase cases[] = {
      {M::cWarrior, N, M::cSkeleton},
      {M::cSkeleton, H, M::cWarrior},
      {M::cArcher, N, M::cBerserk},
      {M::cBerserk, H, M::cArcher},
      {M::cKnight, N, M::cBrute},
      {M::cBrute, H, M::cKnight},
      {M::cBallista, N, M::cCatapult},
      {M::cCatapult, H, M::cBallista},
      {M::cAirship, N, M::cNAirship},
      {M::cNAirship, H, M::cAirship},
      {M::cCastl, N, M::cNcastle},
      {M::cNcastle, H, M::cCastl},
      {M::cPeasant, N, M::cWorker},
      {M::cWorker, H, M::cPeasant},
      // Already of the faction.
      {M::cWarrior, H, M::cWarrior},
      {M::cSkeleton, N, M::cSkeleton},
      // No counterpart.
      {M::cVarik, N, M::cVarik},
      {M::cMolral, H, M::cMolral},
      {M::cSimpleShip, N, M::cSimpleShip},
      {M::cNTanker, H, M::cNTanker},
      {M::cBarrack, N, M::cBarrack},
      // The mask -1 matches no code, so every pair is mapped.
      {M::cWarrior, -1, M::cSkeleton},
      {M::cNcastle, -1, M::cCastl},
  };
  for (const MirrorCase& c : cases)
    EXPECT_EQ(M::MirrorUnit(c.code, c.faction), c.result) << c.code << " " << c.faction;
}

}  // namespace
