/*
 * Compares the rows of the building table with each other and with the buildings made from them.
 * The first tests need no world: they reduce each human and necromant pair to the names of the
 * values that differ, and look for gaps and duplicates in the rows. The world tests then create
 * buildings through MemoryManager and check their values, the animations that start when
 * construction ends, and the effect on the army limit.
 */
#include "Units/BuildingKinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Units/BuildingWorld.h"
#include "Units/Castle.h"
#include "Units/MemoryManager.h"
#include "Units/UnitMask.h"

namespace {

using M = MemoryManager;

// The values of a row that a twin may differ in only where the pair says so.
std::set<std::string> differences(const BuildingData& a, const BuildingData& b) {
  // Works and upgrades are compared loosely: works by how many makers are set, upgrades by whether
  // the first slot is filled. Twins with different makers in equal number, or with different
  // upgrades, therefore count as alike.
  std::set<std::string> found;
  if (a.power != b.power) found.insert("power");
  if (a.techLevel != b.techLevel) found.insert("techLevel");
  if (a.alwaysTall != b.alwaysTall) found.insert("alwaysTall");
  if (a.rally != b.rally) found.insert("rally");
  if (a.selectSound != b.selectSound) found.insert("selectSound");
  if (a.facts != b.facts) found.insert("facts");
  auto works = [](const BuildingData& row) {
    int n = 0;
    for (auto make : row.work) n += make != nullptr;
    return n;
  };
  if (works(a) != works(b)) found.insert("work");
  if ((a.upgrades[0] != nullptr) != (b.upgrades[0] != nullptr)) found.insert("upgrades");
  return found;
}

// The meant set is exact: a pair fails if it differs in something not named here, and also if a
// named difference has gone.
struct Twins {
  int32_t human;
  int32_t necromant;
  std::set<std::string> meant;
};

TEST(BuildingKindsTest, TwinsDifferOnlyWhereMeant) {
  // A deliberate new difference between twins has to be added here under the name that
  // differences() gives it.
  const Twins pairs[] = {
      {M::cCastl, M::cNcastle, {"alwaysTall", "work"}},
      {M::cBarrack, M::cNbarracks, {"work"}},
      {M::cMagic, M::cNmagic, {"power"}},
      {M::cFarm, M::cNfarm, {"selectSound"}},
      {M::cSawmill, M::cNsawmill, {"selectSound", "work"}},
      {M::cBlacksmith, M::cNblacksmith, {"selectSound"}},
  };
  for (const Twins& pair : pairs) {
    const BuildingData& human = BuildingKinds::Row(pair.human);
    const BuildingData& necromant = BuildingKinds::Row(pair.necromant);
    EXPECT_EQ(differences(human, necromant), pair.meant) << human.name;
    EXPECT_TRUE(human.code & UnitMask::Humans) << human.name;
    EXPECT_TRUE(necromant.code & UnitMask::Necromants) << necromant.name;
  }
}

TEST(BuildingKindsTest, EveryRowIsWhole) {
  std::set<int32_t> codes;
  for (const BuildingData& row : BuildingKinds::All()) {
    // insert() reports false for a code already in the set, so two rows with one code fail at the
    // second.
    EXPECT_TRUE(codes.insert(row.code).second) << row.name;
    EXPECT_TRUE(row.code & UnitMask::BUILDING) << row.name;
    EXPECT_NE(row.construction, nullptr) << row.name;
    // Only the first work slot must be filled; the others may be null.
    EXPECT_NE(row.work[0], nullptr) << row.name;
    EXPECT_NE(row.make, nullptr) << row.name;
    for (const char* colour : row.colours) EXPECT_NE(colour, nullptr) << row.name;
  }
  EXPECT_EQ(codes.size(), 13u);
  // Row() throws for a code without a row and does not return a default, so callers have to pass a
  // code from the table.
  EXPECT_THROW(BuildingKinds::Row(M::cShipyard), std::out_of_range);
}

class BuildingKindsWorldTest : public BuildingWorld {};

// The buildings are never added to the world, so these are the values straight from creation; each
// is disposed of before the next is made.
TEST_F(BuildingKindsWorldTest, TheFactoryMakesEveryKindWithItsValues) {
  for (const BuildingData& row : BuildingKinds::All()) {
    auto made = MemoryManager::CreateUnit(row.code, 0, 0, 1);
    auto* building = dynamic_cast<Building*>(made.get());
    ASSERT_NE(building, nullptr) << row.name;
    EXPECT_EQ(building->toString(), row.code);
    EXPECT_EQ(building->Speed, 3);
    EXPECT_EQ(building->_Power, row.power);
    EXPECT_EQ(building->TechLevel, row.techLevel);
    // The rally flag decides two things together: whether the building has a collection point and
    // whether it is a ProductionBuildings.
    EXPECT_EQ(building->pointCollection.has_value(), row.rally);
    EXPECT_EQ(building->_DDX, row.width);
    EXPECT_EQ(building->MaxHealth(), UnitSettings::GetHealth(1, row.code).MaxHealth);
    EXPECT_EQ(dynamic_cast<ProductionBuildings*>(building) != nullptr, row.rally) << row.name;
    const bool castle = row.code == M::cCastl || row.code == M::cNcastle;
    EXPECT_EQ(dynamic_cast<Castle*>(building) != nullptr, castle) << row.name;
    // The loop goes one past each end: colours 1 to 4 have a picture, while 0 and 5 must give
    // null.
    for (int32_t colour = 0; colour <= 5; ++colour) {
      const bool has = building->GetBuildingColor(colour) != nullptr;
      EXPECT_EQ(has, colour >= 1 && colour <= 4) << row.name << " " << colour;
    }
    made->Dispose();
  }
}

TEST_F(BuildingKindsWorldTest, FinishingStartsTheWorkAnimationsAboveTheOverlay) {
  auto& barracks = ready<Factory>(M::cNbarracks, 300, 300);
  ASSERT_EQ(barracks.look().work().size(), 2u);
  // Children with a higher index are drawn later, so every work sprite must come after the colour
  // overlay to be seen on top of it.
  const int overlay = barracks.getChildIndex(barracks.colorImage.get());
  for (const auto& sprite : barracks.look().work()) {
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_TRUE(sprite->loop());
    EXPECT_EQ(sprite->fps(), 3);
    EXPECT_GT(barracks.getChildIndex(sprite.get()), overlay);
  }
  EXPECT_TRUE(barracks.colorImage->visible());
}

// The farm brings the limit to 10, then the two buildings take 8 each: 10 - 8 = 2 and 2 - 8 = -6.
// The limit may fall below zero and is not cut off there.
TEST_F(BuildingKindsWorldTest, MagicAndMarketLowerTheArmyLimitAndStandTall) {
  ready(M::cFarm, 100, 100);
  ASSERT_EQ(resource(1, InformPanel::PArmy), 10);
  Building& magic = ready(M::cMagic, 500, 100);
  EXPECT_EQ(resource(1, InformPanel::PArmy), 2);
  EXPECT_TRUE(hasTech(1, Resources::TECH_MAGIC));
  EXPECT_EQ(magic.parent(), world->layerOf(WARWorld::LAYER3));
  Building& market = ready(M::cMarket, 100, 600);
  EXPECT_EQ(resource(1, InformPanel::PArmy), -6);
  EXPECT_EQ(market.GetLayer(), WARWorld::LAYER3);
  // Destroying them gives nothing back.
  magic.setDead(true);
  market.setDead(true);
  EXPECT_EQ(resource(1, InformPanel::PArmy), -6);
  // The market follows its owner's colour like any other building.
  Building& necroMarket = ready(M::cMarket, 600, 600, 2);
  EXPECT_NE(necroMarket.colorImage, nullptr);
}

}  // namespace
