// The art the build generated, loaded through the game's own texture store: every key of the
// table finds its picture or its frames, every tile of the shipped maps its picture, and every
// animation class shows the frames of its key.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Statics.h"
#include "Engine/mySeparateImage.h"
#include "assetgen/FrameCounts.h"
#include "framework/Files/myFile.h"
#include "img/atlas/code/AnimationClasses.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslatorRows.h"
#include "platform/FileStore.h"
#include "platform/Log.h"
#include "platform/Texture.h"
#include "support/GeneratedArt.h"
#include "tiled/TiledReader.h"

namespace {

using platform::Texture;
using C = FrameCounts;

// Pads the number to three digits, so frame 7 of key 446a is 446a007, the form under which the
// store holds the frames of a sequence.
std::string frameName(const std::string& key, int frame) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", frame);
  return key + number;
}

// The store is filled once for the whole suite and the tests only read it. A test that reset the
// statics would leave the later ones with nothing to find.
class GeneratedArtTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { loaded_ = GeneratedArt::load(); }
  // The loaded art lives in static state, which would otherwise reach the suites that run later in
  // the same process.
  static void TearDownTestSuite() { Statics::ResetAll(); }

  // Looks a picture up without the store's warning for a missing one reaching the output.
  static bool found(const std::string& name) {
    // The answer has to be taken between the two log calls, because the lookup itself writes the
    // warning. The captured text is thrown away.
    platform::Log::startCapture();
    const bool present = !myAtlases::getTexture(name).isEmpty();
    platform::Log::stopCapture();
    return present;
  }

  // Static because SetUpTestSuite runs before any fixture object exists. It keeps what the load
  // reported, for the first test to examine.
  static GeneratedArt::Load loaded_;
};

GeneratedArt::Load GeneratedArtTest::loaded_;

TEST_F(GeneratedArtTest, TheStoreLoadsTheWholeFolderCleanly) {
  // Loading reports back through callbacks, so the count shows that the end was announced exactly
  // once, neither missed nor repeated.
  EXPECT_EQ(loaded_.completions, 1);
  ASSERT_FALSE(loaded_.progress.empty());
  EXPECT_EQ(loaded_.progress.back(), "load atlases 100 % ...");
  // Looks for the words that mark the store's own messages; other lines in the log do not matter
  // here.
  EXPECT_EQ(loaded_.log.find("texture store"), std::string::npos) << loaded_.log;
}

// A sequence is the key's frames numbered from 000 without a gap, nothing else under the key, all
// of one size so that frames and layers line up.
TEST_F(GeneratedArtTest, EveryKeyFindsItsPictureOrItsFrames) {
  for (const myTranslatorRow& row : myTranslatorRows) {
    // A row that is not a sequence names one picture by its full key, with no frame number added.
    if (!row.sequence) {
      EXPECT_TRUE(found(row.value)) << row.name;
      continue;
    }
    const std::vector<Texture> frames = myAtlases::getTextures(row.value);
    // Has to stop the test, since the size checks below read frames[0].
    ASSERT_FALSE(frames.empty()) << row.name;
    for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
      // Position and number are compared one by one. If frame 003 were missing, position 3 would
      // hold 004 and this lookup would fail; a stray picture under the key makes the list longer,
      // and then its last number is not found.
      ASSERT_TRUE(found(frameName(row.value, i))) << row.name << " frame " << i;
      EXPECT_EQ(frames[i], myAtlases::getTexture(frameName(row.value, i))) << row.name;
      EXPECT_EQ(frames[i].width(), frames[0].width()) << row.name << " frame " << i;
      EXPECT_EQ(frames[i].height(), frames[0].height()) << row.name << " frame " << i;
    }
  }
}

// The names under which the ground looks a map's tiles up: the picture's source without ".png"
// and the terrain folder. Markers are read, never drawn.
std::set<std::string> drawnTileNames(const TiledMap& map) {
  std::set<std::string> names;
  // Takes the source by value because it is cut down in place before it is stored.
  auto add = [&names](std::string source) {
    // A tileset or a tile without a picture of its own has an empty source. The marker folder has
    // to be tested here, while the path is still whole.
    if (source.empty() || source.starts_with("system/")) return;
    // Each part is removed once, where it first occurs, and a source without it is left as it is:
    // units/peas.png becomes units/peas.
    for (const std::string_view part : {".png", "cliff_kalmora_gr/"})
      if (const auto at = source.find(part); at != std::string::npos) source.erase(at, part.size());
    names.insert(source);
  };
  for (std::size_t i = 0; i < map.tilesets.size(); ++i) {
    const TiledTileset& tileset = *map.tilesets.getTileset(i);
    // A picture may belong to the tileset as a whole or to its single tiles, so both are offered
    // and add drops the empty ones.
    add(tileset.image.source);
    for (const auto& [id, tile] : tileset.tiles) add(tile.image.source);
  }
  return names;
}

// A restored game draws the object tiles ("units1/peas") as terrain too, so they are pictures of
// the art as much as the terrain tiles are.
TEST_F(GeneratedArtTest, EveryTileThatTheShippedMapsDrawFindsItsPicture) {
  std::set<std::string> names;
  for (const std::filesystem::path& file :
       platform::FileStore::list(std::filesystem::path(BREVORN_DEFAULT_APP_DIR) / "maps")) {
    // The folder may hold other files beside the maps, and those are not for the reader.
    if (file.extension() != ".tmx") continue;
    const TiledReader::Result read =
        TiledReader::loadFromText(myFile::ReadXML(file.string()).value_or(""), file.string());
    // Stops before the map is dereferenced; the message names the file that could not be read.
    ASSERT_TRUE(read.ok()) << file;
    // Many maps share tiles, and the set keeps each name once, so every picture is looked up a
    // single time.
    names.merge(drawnTileNames(*read.map));
  }
  // Guards against an empty pass: with no maps listed, or names cut in another way, the loop below
  // would find nothing missing.
  ASSERT_TRUE(names.count("units/peas")) << "the maps hold object tiles";
  // Gathers the names first, so a failure lists every missing picture at once.
  std::vector<std::string> missing;
  for (const std::string& name : names)
    if (!found(name)) missing.push_back(name);
  EXPECT_EQ(missing, std::vector<std::string>{});
}

// Gives every animation class a function of one and the same type, so that a table can hold them
// as plain pointers. The class must derive from mySeparateImage and take the reverse flag alone.
template <class Animation>
std::shared_ptr<mySeparateImage> make(bool reverse) {
  return std::make_shared<Animation>(reverse);
}

// Holds a way to build the animation, not an instance. The table can therefore be read without any
// art loaded, as the counting test does.
struct AnimationCase {
  std::shared_ptr<mySeparateImage> (*make)(bool reverse);
  const char* key;
  int frames;
};

// A sequence holds the frames of all headings, so its length is the number of headings times the
// frames for one heading. Standing units have a single frame per heading.
constexpr int kStop = C::kFootHeadings;
constexpr int kRun = C::kFootHeadings * C::kRunPerHeading;
constexpr int kFire = C::kFootHeadings * C::kFirePerHeading;
constexpr int kWork = C::kFootHeadings * C::kWorkPerHeading;
constexpr int kDeath = C::kFootHeadings * C::kDeathPerHeading;
// Two headings share one run of firing frames. The division comes first and drops a remainder, so
// the number of headings must be even: 16, for example, would give 8 runs.
constexpr int kTurretFire = C::kTurretHeadings / 2 * C::kTurretFirePerPair;

// Every animation class the game builds, with its key and the frame count the art promises.
const std::vector<AnimationCase>& animationCases() {
  // Built on the first call and then shared by both tests that walk it. A new row also changes the
  // group counts and the total expected by the counting test.
  static const std::vector<AnimationCase> cases = {
      // Human units.
      {&make<unitsHumAirshipBase>, "50a", C::kAirshipHeadings},
      {&make<unitsHumAirshipShadow>, "52a", C::kAirshipHeadings},
      {&make<unitsHumArcherDeath>, "53a", kDeath},
      {&make<unitsHumArcherFire>, "54a", kFire},
      {&make<unitsHumArcherRun>, "56a", kRun},
      {&make<unitsHumArcherStop>, "57a", kStop},
      {&make<unitsHumBallistaBase>, "58a", C::kVehicleHeadings},
      {&make<unitsHumBallistaBase2>, "59a", C::kVehicleHeadings},
      {&make<unitsHumBallistaFire>, "60a", C::kVehicleHeadings * C::kBallistaFirePerHeading},
      {&make<unitsHumKnigthDeath>, "62a", kDeath},
      {&make<unitsHumKnigthFire>, "63a", kFire},
      {&make<unitsHumKnigthRun>, "65a", kRun},
      {&make<unitsHumKnigthStop>, "66a", kStop},
      {&make<unitsHumPeasantDeath>, "67a", kDeath},
      {&make<unitsHumPeasantFire>, "68a", kWork},
      {&make<unitsHumPeasantRun>, "70a", kRun},
      {&make<unitsHumPeasantRung>, "71a", kRun},
      {&make<unitsHumPeasantRunw>, "72a", kRun},
      {&make<unitsHumPeasantStop>, "73a", kStop},
      {&make<unitsHumShipAnim>, "240a", C::kVehicleHeadings * C::kWakePerHeading},
      {&make<unitsHumShipBase>, "241a", C::kVehicleHeadings},
      {&make<unitsHumShipDestroyed>, "242a", C::kSinking},
      {&make<unitsHumShipWat1>, "244a", C::kSinking},
      {&make<unitsHumShipWat2>, "245a", C::kSinking},
      {&make<unitsHumTankerBase>, "247a", C::kVehicleHeadings},
      {&make<unitsHumVarikDeath>, "389a", kDeath},
      {&make<unitsHumVarikFire>, "390a", kFire},
      {&make<unitsHumVarikRun>, "392a", kRun},
      {&make<unitsHumVarikStop>, "393a", kStop},
      {&make<unitsHumWarriorDeath>, "74a", kDeath},
      {&make<unitsHumWarriorFire>, "75a", kFire},
      {&make<unitsHumWarriorRun>, "77a", kRun},
      {&make<unitsHumWarriorStop>, "78a", kStop},
      // Necromant units.
      {&make<unitsNecrBerserkDeath>, "79a", kDeath},
      {&make<unitsNecrBerserkFire>, "80a", kFire},
      {&make<unitsNecrBerserkRun>, "82a", kRun},
      {&make<unitsNecrBerserkStop>, "83a", kStop},
      {&make<unitsNecrBruteDeath>, "84a", kDeath},
      {&make<unitsNecrBruteFire>, "85a", kFire},
      {&make<unitsNecrBruteRun>, "87a", kRun},
      {&make<unitsNecrBruteStop>, "88a", kStop},
      {&make<unitsNecrCatapultBase>, "89a", C::kVehicleHeadings},
      {&make<unitsNecrCatapultBase2>, "90a", C::kVehicleHeadings},
      {&make<unitsNecrCatapultFire>, "91a", C::kVehicleHeadings * C::kCatapultFirePerHeading},
      {&make<unitsNecrMolralDeath>, "394a", kDeath},
      {&make<unitsNecrMolralFire>, "395a", kFire},
      {&make<unitsNecrMolralRun>, "397a", kRun},
      {&make<unitsNecrMolralStop>, "398a", kStop},
      {&make<unitsNecrNairshipBase>, "93a", C::kAirshipHeadings},
      {&make<unitsNecrNairshipShadow>, "95a", C::kAirshipHeadings},
      {&make<unitsNecrNshipBase>, "249a", C::kVehicleHeadings},
      {&make<unitsNecrNtankerBase>, "251a", C::kVehicleHeadings},
      {&make<unitsNecrSkeletonDeath>, "96a", kDeath},
      {&make<unitsNecrSkeletonFire>, "97a", kFire},
      {&make<unitsNecrSkeletonRun>, "99a", kRun},
      {&make<unitsNecrSkeletonStop>, "100a", kStop},
      {&make<unitsNecrWorkerDeath>, "101a", kDeath},
      {&make<unitsNecrWorkerFire>, "102a", kWork},
      {&make<unitsNecrWorkerRun>, "104a", kRun},
      {&make<unitsNecrWorkerRung>, "105a", kRun},
      {&make<unitsNecrWorkerRunw>, "106a", kRun},
      {&make<unitsNecrWorkerStop>, "107a", kStop},
      // Human buildings.
      {&make<buildingsHumBarracksAnim>, "108a", C::kWorkLoop},
      {&make<buildingsHumBarracksMake>, "114a", C::kConstructionStages},
      {&make<buildingsHumBlacksmithAnim>, "115a", C::kWorkLoop},
      {&make<buildingsHumBlacksmithAnim2>, "116a", C::kWorkLoop},
      {&make<buildingsHumBlacksmithMake>, "122a", C::kConstructionStages},
      {&make<buildingsHumCastleAnim>, "123a", C::kWorkLoop},
      {&make<buildingsHumCastleMake>, "129a", C::kConstructionStages},
      {&make<buildingsHumCastleUp1>, "130a", C::kUpgradeLoop},
      {&make<buildingsHumCastleUp2>, "131a", C::kUpgradeLoop},
      {&make<buildingsHumFarmAnim>, "132a", C::kWorkLoop},
      {&make<buildingsHumFarmMake>, "138a", C::kConstructionStages},
      {&make<buildingsHumMagicAnim>, "254a", C::kWorkLoop},
      {&make<buildingsHumMagicMake>, "260a", C::kConstructionStages},
      {&make<buildingsHumMarketAnim>, "261a", C::kWorkLoop},
      {&make<buildingsHumMarketMake>, "267a", C::kConstructionStages},
      {&make<buildingsHumSawmillAnim>, "139a", C::kWorkLoop},
      {&make<buildingsHumSawmillAnim2>, "140a", C::kWorkLoop},
      {&make<buildingsHumSawmillMake>, "146a", C::kConstructionStages},
      {&make<buildingsHumShipyardAnim>, "268a", C::kWorkLoop},
      {&make<buildingsHumShipyardMake>, "274a", C::kConstructionStages},
      {&make<buildingsHumTower2Anim>, "282a", C::kTurretHeadings},
      {&make<buildingsHumTower2Fire>, "287a", kTurretFire},
      {&make<buildingsHumTower2Make>, "289a", C::kConstructionStages},
      {&make<buildingsHumTower3Anim>, "290a", C::kTurretHeadings},
      {&make<buildingsHumTower3Fire>, "295a", kTurretFire},
      {&make<buildingsHumTower3Make>, "297a", C::kConstructionStages},
      {&make<buildingsHumTowerAnim>, "275a", C::kWorkLoop},
      {&make<buildingsHumTowerMake>, "281a", C::kConstructionStages},
      // Necromant buildings.
      {&make<buildingsNecrNbarracksAnim>, "147a", C::kWorkLoop},
      {&make<buildingsNecrNbarracksAnim2>, "148a", C::kWorkLoop},
      {&make<buildingsNecrNbarracksMake>, "154a", C::kConstructionStages},
      {&make<buildingsNecrNblacksmithAnim>, "155a", C::kWorkLoop},
      {&make<buildingsNecrNblacksmithAnim2>, "156a", C::kWorkLoop},
      {&make<buildingsNecrNblacksmithMake>, "162a", C::kConstructionStages},
      {&make<buildingsNecrNcastleAnim>, "298a", C::kWorkLoop},
      {&make<buildingsNecrNcastleAnim2>, "299a", C::kWorkLoop},
      {&make<buildingsNecrNcastleAnim3>, "300a", C::kWorkLoop},
      {&make<buildingsNecrNcastleMake>, "306a", C::kConstructionStages},
      {&make<buildingsNecrNcastleUp1>, "307a", C::kUpgradeLoop},
      {&make<buildingsNecrNcastleUp2>, "308a", C::kUpgradeLoop},
      {&make<buildingsNecrNfarmAnim>, "163a", C::kWorkLoop},
      {&make<buildingsNecrNfarmMake>, "169a", C::kConstructionStages},
      {&make<buildingsNecrNmagicAnim>, "309a", C::kWorkLoop},
      {&make<buildingsNecrNmagicMake>, "315a", C::kConstructionStages},
      {&make<buildingsNecrNsawmillAnim>, "170a", C::kWorkLoop},
      {&make<buildingsNecrNsawmillMake>, "176a", C::kConstructionStages},
      {&make<buildingsNecrNshipyardAnim>, "177a", C::kWorkLoop},
      {&make<buildingsNecrNshipyardMake>, "183a", C::kConstructionStages},
      {&make<buildingsNecrNtower2Fire>, "327a", C::kGunTowerFire},
      {&make<buildingsNecrNtower2Make>, "329a", C::kConstructionStages},
      {&make<buildingsNecrNtower3Anim>, "330a", C::kWorkLoop},
      {&make<buildingsNecrNtower3Make>, "336a", C::kConstructionStages},
      {&make<buildingsNecrNtowerAnim>, "316a", C::kWorkLoop},
      {&make<buildingsNecrNtowerMake>, "322a", C::kConstructionStages},
      // Map objects and markers.
      {&make<otherCommandGreenAnim>, "380a", C::kCommandMarker},
      {&make<otherCommandRedAnim>, "381a", C::kCommandMarker},
      {&make<otherDustAnim>, "771a", C::kDust},
      {&make<otherLampBlue>, "40a", C::kLamp},
      {&make<otherLampRed>, "41a", C::kLamp},
      {&make<otherMinerAnim>, "235a", C::kWorkLoop},
      {&make<otherMinerMake>, "236a", C::kConstructionStages},
      {&make<otherOil>, "237a", C::kOilStages},
      {&make<otherRankAnim>, "238a", C::kRanks},
      {&make<otherWoods>, "42a", C::kTreeStages},
      {&make<otherWoods2>, "43a", C::kTreeStages},
      {&make<otherWoods3>, "44a", C::kTreeStages},
      {&make<otherWoods4>, "45a", C::kTreeStages},
      {&make<otherWoodsnecr>, "46a", C::kTreeStages},
      {&make<otherWoodsnecr2>, "47a", C::kTreeStages},
      {&make<otherWoodsnecr3>, "48a", C::kTreeStages},
      {&make<otherWoodsnecr4>, "49a", C::kTreeStages},
      // Explosions.
      {&make<explosionBoom3Anim>, "450a", C::kExplosion},
      {&make<explosionBoom4Anim>, "451a", C::kExplosion},
      {&make<explosionBoom5Anim>, "452a", C::kExplosion},
      {&make<explosionBuildings>, "453a", C::kBuildingExplosion},
      {&make<explosionWatersplsh>, "454a", C::kExplosion},
      // Interface.
      {&make<dialogsProgress>, "446a", C::kProgress},
  };
  return cases;
}

// The constant name of a key, for messages.
std::string nameOf(const std::string& key) {
  // Returns the first row that has this value, so the search relies on a key standing for one
  // constant.
  for (const myTranslatorRow& row : myTranslatorRows) {
    if (row.value == key) return row.name;
  }
  // This text begins with none of the group prefixes, so a key that is not in the table lowers a
  // group's count in the test below.
  return "unknown key " + key;
}

TEST(AnimationCasesTest, CoverEveryGroupOfShownSequences) {
  // No prefix is the beginning of another, so a name is counted in one group at most. The counts
  // add up to 139, the size checked below.
  const std::vector<std::pair<std::string, int>> groups = {
      {"unitsHum", 33}, {"unitsNecr", 29}, {"buildingsHum", 28}, {"buildingsNecr", 26},
      {"other", 17},    {"explosion", 5},  {"dialogs", 1}};
  // A prefix that never came up is created with zero when it is read, so an empty group fails its
  // comparison like any other.
  std::map<std::string, int> counted;
  for (const AnimationCase& c : animationCases()) {
    const std::string name = nameOf(c.key);
    for (const auto& [prefix, count] : groups) {
      if (name.starts_with(prefix)) ++counted[prefix];
    }
  }
  // Catches a row whose name fits no prefix, which the group counts alone would not show.
  EXPECT_EQ(animationCases().size(), 139u);
  for (const auto& [prefix, count] : groups) EXPECT_EQ(counted[prefix], count) << prefix;
}

// Built plainly frame k is the key's texture k, built reversed it is texture n - 1 - k; reversing
// leaves the store's list alone, so a later plain instance still starts at texture 0.
TEST_F(GeneratedArtTest, EveryAnimationClassShowsTheFramesOfItsKey) {
  for (const AnimationCase& c : animationCases()) {
    const std::string name = nameOf(c.key);
    // A copy taken before either instance is built, so it keeps the store's order whatever the
    // constructors do.
    const std::vector<Texture> frames = myAtlases::getTextures(c.key);
    // Checks the art itself before the classes, and stops here because the loop below indexes
    // frames up to this count.
    ASSERT_EQ(static_cast<int>(frames.size()), c.frames) << name;
    // The reversed instance comes first on purpose. If it turned round the store's own list, the
    // plain one built next would start at the last texture and fail below.
    const std::shared_ptr<mySeparateImage> reversed = c.make(true);
    const std::shared_ptr<mySeparateImage> plain = c.make(false);
    ASSERT_EQ(plain->numFrames(), c.frames) << name;
    ASSERT_EQ(reversed->numFrames(), c.frames) << name;
    // Has to be read before the loop, since ShowIndex moves the current frame.
    EXPECT_EQ(plain->currentFrame(), 0) << name;
    for (int k = 0; k < c.frames; ++k) {
      // Each instance keeps its own position, so both have to be moved before their textures are
      // compared. A refused index would leave the previous picture showing, which is why this
      // stops the test.
      ASSERT_TRUE(plain->ShowIndex(k)) << name;
      ASSERT_TRUE(reversed->ShowIndex(k)) << name;
      EXPECT_EQ(plain->texture(), frames[k]) << name << " frame " << k;
      // The two indexes add up to the count less one: with four frames, k from 0 to 3 shows
      // textures 3, 2, 1 and 0.
      EXPECT_EQ(reversed->texture(), frames[c.frames - 1 - k]) << name << " frame " << k;
    }
  }
}

}  // namespace
