/*
 * Pins the table that maps effect ids to files and the rule that turns a group id into one of its
 * members. Single effects have ids from 1 to 183; groups sit in a separate range that ends at 1037
 * and name a first member and a number of variants. The tests rely on members of a group having
 * consecutive ids.
 */
#include "framework/Sound/SoundTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/Sound/MultiSound.h"

namespace {

TEST(SoundTableTest, EveryEffectHasItsOwnFileInTheKnownFolders) {
  std::set<std::string> files;
  for (int32_t id = 1; id <= SoundTable::EffectCount; ++id) {
    const std::string file(SoundTable::File(id));
    ASSERT_TRUE(file.ends_with(".mp3")) << id << " " << file;
    files.insert(file);
    const auto slash = file.find('/');
    // A name without a slash lies directly in the sounds folder, so there is no subfolder to
    // check.
    if (slash != std::string::npos) {
      const std::string folder = file.substr(0, slash);
      EXPECT_TRUE(
          std::set<std::string>({"boom", "menu", "units", "weapons", "buildings"}).count(folder))
          << file;
    }
  }
  EXPECT_EQ(files.size(), 183u) << "no two ids share a file";
  // Zero, 184 and -1 lie just outside the table, and the lookup has to answer them too.
  EXPECT_EQ(SoundTable::File(0), "");
  EXPECT_EQ(SoundTable::File(184), "");
  EXPECT_EQ(SoundTable::File(-1), "");
}

// These names cannot be built from their ids: some have a space before the extension, and worker
// move 1 is file number 2. Tidying a name would make its file impossible to find.
TEST(SoundTableTest, TheFilesThatBreakThePatternAreKeptAsTheyAre) {
  const struct {
    int32_t id;
    const char* file;
  } cases[] = {
      {SoundIds::S_hum_Build_HUMAN_Build_more_farms, "HUMAN_Build more farms.mp3"},
      {SoundIds::S_necr_We_attack, "NECRO_We_re under attack.mp3"},
      {SoundIds::S_hum_PEASANT_move3, "HUM_PEASANT_Move_3 .mp3"},
      {SoundIds::S_necr_BERSERK_ready, "NECR_BERSERK_Ready .mp3"},
      {SoundIds::S_necr_WORKER_move1, "NECR_WORKER_Move_2.mp3"},
      {SoundIds::S_necr_WORKER_move2, "NECR_WORKER_Move_3.mp3"},
      {SoundIds::S_hum_SIMPLE_what3, "HUM_SIMPLE SHIP_What_3.mp3"},
      {SoundIds::S_hum_PEASANT_complete, "HUM_PEASANT_Work complete.mp3"},
      {SoundIds::S_hum_Tanker_readyand, "HUM_Tanker_Ready and What.mp3"},
      {SoundIds::S_units_death6, "units/Death_6.mp3"},
      {SoundIds::S_buildings_TOWER_SELECT, "buildings/TOWER_SELECT.mp3"},
  };
  for (const auto& c : cases) EXPECT_EQ(SoundTable::File(c.id), c.file) << c.id;
  EXPECT_EQ(SoundIds::S_hum_SHIP_death, 49);
  EXPECT_EQ(SoundIds::S_necr_WORKER_complete, 140);
  EXPECT_EQ(SoundIds::S_weapons_necr_WORKER_NECR_WORKER_WOOD_, 1037);
}

TEST(SoundTableTest, GroupsAreConsecutiveIdsOfOneFamily) {
  // Counting along with the list catches a gap, a duplicate or a wrong order; 1038 after the loop
  // means the last group was 1037.
  int32_t expected = SoundTable::FirstGroup;
  for (const SoundTable::Group& group : SoundTable::Groups()) {
    EXPECT_EQ(group.id, expected++);
    ASSERT_TRUE(group.variants == 2 || group.variants == 3 || group.variants == 6) << group.id;
    const std::string first(SoundTable::File(group.first));
    // The last member is first plus variants minus one, so a wrong variant count would reach into
    // another family. units/Death_6.mp3 is compared as units/Death.
    const std::string last(SoundTable::File(group.first + group.variants - 1));
    // Members differ only in what follows their last underscore, their number.
    EXPECT_EQ(first.substr(0, first.rfind('_')), last.substr(0, last.rfind('_'))) << group.id;
  }
  EXPECT_EQ(expected, 1038);
}

// The member is the first id plus the whole part of fraction times variants. For three variants
// from 7, 0.34 gives 1.02 and so 8, and 0.999 gives 2.997 and so 9. The fraction stays below 1, or
// the result would leave the group.
TEST(SoundTableTest, AGroupResolvesToEachMemberByTheDrawAndAnythingElsePasses) {
  const struct {
    int32_t id;
    double fraction;
    int32_t plays;
  } cases[] = {
      {SoundIds::S_hum_AIRSHIP_attack, 0.0, 7},
      {SoundIds::S_hum_AIRSHIP_attack, 0.34, 8},
      {SoundIds::S_hum_AIRSHIP_attack, 0.999, 9},
      {SoundIds::S_units_death, 0.0, 146},
      {SoundIds::S_units_death, 0.99, 151},
      {SoundIds::S_necr_WORKER_move, 0.2, 134},
      {SoundIds::S_necr_WORKER_move, 0.7, 135},
      {SoundIds::S_hum_WARRIOR_attack, 0.5, 63},
      {1000, 0.5, 1000},
      {1038, 0.5, 1038},
      {-1, 0.5, -1},
      {44, 0.9, 44},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MultiSound::Resolve(c.id, c.fraction), c.plays) << c.id << " at " << c.fraction;
}

}  // namespace
