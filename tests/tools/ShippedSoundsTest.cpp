// Every sound file the game loads by id and every music track it asks for by name, as the sound
// generator wrote them into the application folder: present under the exact name, decodable by
// the mixer the game plays them with, and of a length that fits what they are.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// effectFiles() copies this list and replaces entry 7, counted from 0, so a name added or moved
// ahead of "Ready" would make it change the wrong one.
const std::vector<std::string> kAirshipMembers = {"Attack_1", "Attack_2", "Attack_3", "Death",
                                                  "Move_1",   "Move_2",   "Move_3",   "Ready",
                                                  "What_1",   "What_2",   "What_3"};
// The airship list without "Death", so a block that uses it yields ten files instead of eleven.
const std::vector<std::string> kArcherMembers = {"Attack_1", "Attack_2", "Attack_3", "Move_1",
                                                 "Move_2",   "Move_3",   "Ready",    "What_1",
                                                 "What_2",   "What_3"};

// A run of files whose names begin alike. The name is stem + member + ".mp3" with nothing put in
// between, so the stem brings its own underscore: "HUM_KNIGHT_" and "Ready" give
// "HUM_KNIGHT_Ready.mp3".
struct Block {
  std::string stem;
  std::vector<std::string> members;
};

// The effect files under "sounds", in id order, spelled as the game loads them.
std::vector<std::string> effectFiles() {
  // These go into the result as they stand, extension included; the lists further down leave
  // ".mp3" to the loops that append them.
  std::vector<std::string> files = {"HUMAN_Build more farms.mp3",
                                    "HUMAN_More gold is required.mp3",
                                    "HUMAN_More lumber is required.mp3",
                                    "HUMAN_More oil is required.mp3",
                                    "HUMAN_Our forces are under attack.mp3",
                                    "HUMAN_Our town is under siege.mp3"};
  // Odd spellings are deliberate data: "Move_3 " ends in a blank, so the file is
  // "HUM_PEASANT_Move_3 .mp3". Trimming it would make one test miss that file and another report
  // it as unexpected. The blocks give 11 + 10 + 10 + 11 + 1 + 10 + 2 + 9 = 64 names.
  const std::vector<Block> human = {{"HUM_AIRSHIP_", kAirshipMembers},
                                    {"HUM_ARCHER_", kArcherMembers},
                                    {"HUM_KNIGHT_", kArcherMembers},
                                    {"HUM_PEASANT_",
                                     {"Bild", "Death", "GOLDMINER", "Move_1", "Move_2", "Move_3 ",
                                      "Ready", "What_1", "What_2", "What_3", "Work complete"}},
                                    {"HUM_SHIP_", {"Death"}},
                                    {"HUM_SIMPLE SHIP_", kArcherMembers},
                                    {"HUM_Tanker_", {"Move", "Ready and What"}},
                                    {"HUM_WARRIOR_",
                                     {"Attack_1", "Attack_2", "Death", "Move_1", "Move_2", "Ready",
                                      "What_1", "What_2", "What_3"}}};
  std::vector<std::string> berserk = kAirshipMembers;
  // Entry 7 is "Ready"; this block alone has it with a trailing blank, as "NECR_BERSERK_Ready
  // .mp3".
  berserk[7] = "Ready ";
  const std::vector<Block> necromant = {{"NECR_AIRSHIP_", kAirshipMembers},
                                        {"NECR_BERSERK_", berserk},
                                        {"NECR_BRUTE_", kAirshipMembers},
                                        {"NECR_SIMPLE SHIP_", kArcherMembers},
                                        {"NECR_SKELETON_", kAirshipMembers},
                                        {"NECR_WORKER_",
                                         {"Bild", "Death", "GOLDMINER", "Move_2", "Move_3", "Ready",
                                          "What_1", "What_2", "What_3", "Work complete"}}};
  for (const Block& block : human)
    for (const std::string& member : block.members) files.push_back(block.stem + member + ".mp3");
  // The spoken lines start with "NECRO_", while the unit blocks of the same side start with
  // "NECR_". The underscore in "We_re" belongs to the file name.
  for (const char* line : {"Our camp is in trouble", "We need more farms", "We need more gold",
                           "We need more lumber", "We need more oil", "We_re under attack"})
    files.push_back(std::string("NECRO_") + line + ".mp3");
  for (const Block& block : necromant)
    for (const std::string& member : block.members) files.push_back(block.stem + member + ".mp3");
  // Paths relative to "sounds" with forward slashes, the same form the folder walk below gets from
  // generic_string(), so the two can be compared as plain strings.
  const std::vector<std::string> folders = {"boom/crash1",
                                            "menu/cancel",
                                            "menu/MENU_CLICK_1",
                                            "menu/MENU_SWITCH_1",
                                            "units/crush",
                                            "units/Death_1",
                                            "units/Death_2",
                                            "units/Death_3",
                                            "units/Death_4",
                                            "units/Death_5",
                                            "units/Death_6",
                                            "units/outof_bunker",
                                            "units/to_bunker",
                                            "weapons/DESTROYED_WOOD",
                                            "weapons/electric_arc",
                                            "weapons/GUN_TURRET_FIRE",
                                            "weapons/HUM_ARCHER_WEAPON",
                                            "weapons/HUM_BALLISTA_Fire",
                                            "weapons/HUM_BALLISTA_Move",
                                            "weapons/HUM_KNIGHT_WEAPON",
                                            "weapons/HUM_PEASANT_WOOD_1",
                                            "weapons/HUM_PEASANT_WOOD_2",
                                            "weapons/HUM_WARRIOR_WEAPON",
                                            "weapons/IMPACT_WOOD",
                                            "weapons/NECR_BERSERK_WEAPON",
                                            "weapons/NECR_BRUTE_WEAPON",
                                            "weapons/NECR_CATAPULT_Fire",
                                            "weapons/NECR_SKELETON_WEAPON",
                                            "weapons/NECR_WORKER_WOOD_1",
                                            "weapons/NECR_WORKER_WOOD_2",
                                            "weapons/WATER_SPLASH",
                                            "buildings/BLACKSMITH_SELECT",
                                            "buildings/CASTLE_GOLD_UPLOAD",
                                            "buildings/HUM_FARM_SELECT",
                                            "buildings/HUM_SAWMILL_SELECT",
                                            "buildings/MAGIC_SELECT",
                                            "buildings/MAKE_BUILDINGS",
                                            "buildings/NECR_FARM_SELECT",
                                            "buildings/NECR_MAGTOWER_SELECT",
                                            "buildings/NECR_SAWMILL_SELECT",
                                            "buildings/NECR_WORKER_GOLDMINER",
                                            "buildings/SHIPYARD_SELECT",
                                            "buildings/TOWER_SELECT"};
  // These 43 complete the sum: 6 + 64 + 6 + 64 + 43 = 183, the size the first test insists on.
  for (const std::string& file : folders) files.push_back(file + ".mp3");
  return files;
}

// Reads the file in binary, so that the bytes are compared unchanged. A file that cannot be opened
// comes back as an empty string, not as an error.
std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opens the mixer on the silent driver at the files' own rate, as the game's player would.
class ShippedSoundsTest : public testing::Test {
 protected:
  // Runs once for the whole suite, so the tests share one open mixer. It has to be open before
  // secondsOf() is called, because loading a chunk converts it to the format given here.
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  }
  // Undoes the setup in reverse: the mixer is closed while SDL's audio is still up.
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    SDL_Quit();
  }

  // The decoded length in seconds, or a negative number when the mixer cannot decode the file.
  static double secondsOf(const fs::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return -1;
    // The chunk holds converted samples, and alen counts bytes: two per 16-bit sample, one
    // channel. 88200 bytes are 44100 samples, which at 22050 a second make 2 seconds. Another
    // format or channel count in Mix_OpenAudio would need another divisor.
    const double seconds = chunk->alen / 2.0 / kRate;
    Mix_FreeChunk(chunk);
    return seconds;
  }

  // Used both to open the mixer and to turn samples into seconds; the two must agree or the
  // lengths come out wrong.
  static constexpr int kRate = 22050;
  const fs::path app_ = BREVORN_DEFAULT_APP_DIR;
};

TEST_F(ShippedSoundsTest, EveryEffectIsThereDecodesAndIsShort) {
  const std::vector<std::string> files = effectFiles();
  // The count guards the list itself: a name dropped from effectFiles() by mistake would otherwise
  // just go untested. Stopping here also keeps the loop from running over a wrong list.
  ASSERT_EQ(files.size(), 183u);
  for (const std::string& name : files) {
    const fs::path file = app_ / "sounds" / name;
    ASSERT_TRUE(fs::is_regular_file(file)) << "missing " << file;
    const double seconds = secondsOf(file);
    // A file that cannot be decoded gives -1 and so fails this lower bound too; that is the case
    // in which the mixer's error text explains the failure.
    EXPECT_GE(seconds, 0.03) << name << ": " << Mix_GetError();
    EXPECT_LE(seconds, 4.0) << name;
  }
}

// The counterpart of the test before it: that one goes from the list to the folder, this one from
// the folder to the list, so together they require the two to match exactly.
TEST_F(ShippedSoundsTest, TheSoundsFolderHoldsNoOtherFileAndNoTwoAreAlike) {
  const std::vector<std::string> named = effectFiles();
  const std::set<std::string> expected(named.begin(), named.end());
  std::map<std::string, std::string> byContent;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(app_ / "sounds")) {
    if (!entry.is_regular_file()) continue;
    // Made relative to "sounds" so that a file in a subfolder reads "menu/cancel.mp3", as in the
    // list.
    const std::string name = fs::relative(entry.path(), app_ / "sounds").generic_string();
    EXPECT_TRUE(expected.count(name)) << "a file no sound id loads: " << name;
    // The whole content is the key. emplace() leaves an existing entry alone, so on a repeat `it`
    // still names the file met first, and the message can give both names of the pair.
    const auto [it, fresh] = byContent.emplace(contentOf(entry.path()), name);
    EXPECT_TRUE(fresh) << name << " is the same as " << it->second;
  }
}

// Each track is decoded twice: as a chunk, which is the way to get its length here, and through
// Mix_LoadMUS, the separate loader for streamed music. Passing one does not prove the other.
TEST_F(ShippedSoundsTest, EveryMusicTrackIsThereAndLoopsForSeconds) {
  for (const char* track : {"menu_track", "gameplay_track", "fight_track"}) {
    const fs::path file = app_ / "music" / (std::string(track) + ".mp3");
    ASSERT_TRUE(fs::is_regular_file(file)) << "missing " << file;
    const double seconds = secondsOf(file);
    EXPECT_GE(seconds, 5.0) << track << ": " << Mix_GetError();
    EXPECT_LE(seconds, 40.0) << track;
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    EXPECT_NE(music, nullptr) << track << ": " << Mix_GetError();
    // EXPECT_NE lets the test go on after a failure, so the pointer may still be null here.
    if (music) Mix_FreeMusic(music);
  }
}

TEST_F(ShippedSoundsTest, TheWholeSetStaysSmall) {
  std::uintmax_t bytes = 0;
  for (const char* folder : {"sounds", "music"})
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(app_ / folder))
      if (entry.is_regular_file()) bytes += entry.file_size();
  // The limit is 4194304 bytes for both folders together, and the sum has to stay below it, not
  // just reach it.
  EXPECT_LT(bytes, 4u * 1024 * 1024);
}

// Shows that the negative result of secondsOf() really occurs, without which the length checks
// above would say little about decoding. BREVORN_TEST_ROOT has to be set in the environment.
TEST_F(ShippedSoundsTest, ABrokenFileIsNotTakenForASound) {
  const fs::path broken = fs::path(getenv("BREVORN_TEST_ROOT")) / "broken.mp3";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the mixer opens the file.
  std::ofstream(broken, std::ios::binary) << "not a sound at all";
  EXPECT_LT(secondsOf(broken), 0);
}

}  // namespace
