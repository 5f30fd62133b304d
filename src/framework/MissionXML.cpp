/*
 * Turns constant tables of built-in maps into shared mission records and hands out the record that
 * a start needs. Campaign, multiplayer and menu rows are built once at program start and again by
 * Reset. Watching and replays choose by map number between a shared built-in row and a new custom
 * record, while a restored game gets a new record. Because built-in rows are shared,
 * MultiplayerRow writes the game type on each use.
 */
#include "framework/MissionXML.h"

#include <algorithm>
#include <array>

#include "Engine/MapName.h"
#include "Engine/myGameType.h"
#include "framework/Files/FileManager.h"
#include "platform/Log.h"

namespace {

using Row = MissionXML::Row;
using Type = myGameType;

// One line of a campaign table. The optional values are those a mission may leave out, as
// "hummission1" does with all three.
struct CampaignMission {
  const char* name;
  int32_t gameType;
  int32_t gold;
  int32_t wood;
  std::optional<int32_t> aistart;
  std::optional<int32_t> G;
  std::optional<int32_t> W;
  int32_t userTech;
};

// clang-format off
constexpr std::array<CampaignMission, 14> kHumanMissions{{
    {"hummission1", Type::GAME_NO, 500, 500, std::nullopt, std::nullopt, std::nullopt, 1},
    {"hummission2", Type::GAME_SIMPLEAI_IDC5, 300, 300, 180, -1000, -1000, 1},
    {"hummission3", Type::GAME_SIMPLEAI_IDC5, 200, 200, 180, -1000, -1000, 1},
    {"hummission4", Type::GAME_SIMPLEAI_IDC5, 100, 100, 120, -1000, -1000, 2},
    {"hummission5", Type::GAME_SIMPLEAI_IDC5, 100, 100, 120, -1000, -1000, 2},
    {"hummission6", Type::GAME_SIMPLEAI_IDC5, 100, 100, 120, -1000, -1000, 3},
    {"hummission7", Type::GAME_SIMPLEAI_IDC2, 1000, 1000, 180, -1000, -1000, 3},
    {"hummission8", Type::GAME_SIMPLEAI_IDC5, 900, 1000, 180, -1500, -1500, 3},
    {"hummission9", Type::GAME_SIMPLEAI_IDC5, 900, 1000, 180, -1500, -1500, 3},
    {"hummission10", Type::GAME_SIMPLEAI_IDC5, 900, 1000, 180, -1500, -1500, 3},
    {"hummission11", Type::GAME_SIMPLEAI_IDC5, 900, 1000, 180, -1500, -1500, 3},
    {"hummission12", Type::GAME_SIMPLEAI_IDC5, 900, 1000, 180, -1500, -1500, 3},
    {"hummission13", Type::GAME_SIMPLEAI_IDC5, 900, 1000, 180, -1500, -1500, 3},
    {"hummission14", Type::GAME_SIMPLEAI_IDC5, 900, 1000, 180, -1500, -1500, 3},
}};

constexpr std::array<CampaignMission, 14> kNecromantMissions{{
    {"necrmission1", Type::GAME_SIMPLEAI_IDC2, 300, 300, 130, -500, -500, 1},
    {"necrmission2", Type::GAME_SIMPLEAI_IDC2, 300, 300, 100, -150, -200, 1},
    {"necrmission3", Type::GAME_SIMPLEAI_IDC2, 200, 200, 50, -200, -200, 1},
    {"necrmission4", Type::GAME_SIMPLEAI_IDC2, 100, 100, 90, -10, -10, 2},
    {"necrmission5", Type::GAME_SIMPLEAI_IDC2, 100, 100, 90, -200, -200, 2},
    {"necrmission6", Type::GAME_SIMPLEAI_IDC2, 300, 300, 140, -800, -600, 2},
    {"necrmission7", Type::GAME_SIMPLEAI_IDC2, 1000, 1000, 130, -400, -400, 2},
    {"necrmission8", Type::GAME_SIMPLEAI_IDC2, 996, 1000, 130, -200, -200, 2},
    {"necrmission9", Type::GAME_SIMPLEAI_IDC2, 999, 1000, 4, 200, 200, 2},
    {"necrmission10", Type::GAME_SIMPLEAI_IDC2, 998, 1000, 130, -200, -200, 3},
    {"necrmission11", Type::GAME_SIMPLEAI_IDC2, 997, 1000, 130, -200, -200, 3},
    {"necrmission12", Type::GAME_SIMPLEAI_IDC2, 1000, 1000, 130, -200, -200, 3},
    {"necrmission13", Type::GAME_SIMPLEAI_IDC2, 1000, 1000, 130, -200, -200, 3},
    {"necrmission14", Type::GAME_SIMPLEAI_IDC2, 1000, 1000, 130, -200, -200, 3},
}};
// clang-format on

struct MultiplayerMap {
  const char* name;
  int32_t maxUser;
};

// The place in this table is the map number, not the digit that ends the name: "pvp2x2_3" is map
// number 2. Reordering the lines would renumber the maps.
constexpr std::array<MultiplayerMap, 4> kMultiplayerMaps{{
    {"pvp1x1_1", 2},
    {"pvp1x1_2", 2},
    {"pvp2x2_3", 4},
    {"pvp2x2_4", 4},
}};

// Leaves the key out when there is no value. A reader that passes a default then gets that
// default, which a stored 0 would prevent.
void setIfAny(MissionRecord& record, const std::string& key, std::optional<int32_t> value) {
  if (value) record.set(key, *value);
}

// The table's size is part of the parameter type, so a campaign of another length needs this
// signature changed too. The stored index counts from 0: "hummission1" has index 0 and
// "hummission14" index 13.
std::vector<Row> campaignRows(const std::array<CampaignMission, 14>& table) {
  std::vector<Row> rows;
  for (int32_t index = 0; index < static_cast<int32_t>(table.size()); ++index) {
    const CampaignMission& mission = table[index];
    auto row = std::make_shared<MissionRecord>();
    row->set("index", index);
    row->set("Name", mission.name);
    row->set("GameType", mission.gameType);
    row->set("gold", mission.gold);
    row->set("wood", mission.wood);
    setIfAny(*row, "aistart", mission.aistart);
    setIfAny(*row, "G", mission.G);
    setIfAny(*row, "W", mission.W);
    row->set("UserTech", mission.userTech);
    row->set("Enable", true);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<Row> multiplayerRows() {
  std::vector<Row> rows;
  for (const MultiplayerMap& map : kMultiplayerMaps) {
    auto row = std::make_shared<MissionRecord>();
    row->set("Name", map.name);
    row->set("GameType", Type::GAME_MULTIPLEER);
    row->set("gold", 400);
    row->set("wood", 400);
    row->set("Enable", true);
    row->set("MaxUser", map.maxUser);
    // A negative Chunk marks a row without a download number of its own, which makes
    // NetworkMapNumber look the number up by name.
    row->set("Chunk", -1);
    rows.push_back(std::move(row));
  }
  return rows;
}

Row menuRow(const char* name, int32_t level) {
  auto row = std::make_shared<MissionRecord>();
  row->set("Name", name);
  row->set("GameType", Type::GAME_MENUAI);
  row->set("aistart", 0);
  row->set("level", level);
  row->set("winter", false);
  return row;
}

// The order matters, as the main menu plays the first row. The values set here on the demo are in
// addition to those of menuRow; the second row goes without them.
std::vector<Row> menuRows() {
  Row demo = menuRow("menu_new2", 7);
  demo->set("Enable", true);
  demo->set("G", 10000);
  demo->set("W", 10000);
  return {demo, menuRow("test_sea", 1)};
}

std::vector<MissionXML::Campaign> campaigns() {
  // The numbers 1 and 2 are the ones CampaignMissions tests for.
  return {{1, "hummission1", "ic_humside"}, {2, "necrmission_description", "ic_necrside"}};
}

}  // namespace

// These initialisers run in the order written, before main. The tables they read are constexpr and
// therefore ready by then.
std::vector<Row> MissionXML::missions = campaignRows(kHumanMissions);
std::vector<Row> MissionXML::missions2 = campaignRows(kNecromantMissions);
std::vector<Row> MissionXML::multipleerMissions = multiplayerRows();
std::vector<MissionXML::Campaign> MissionXML::Campaings = campaigns();
std::vector<Row> MissionXML::menuMissions = menuRows();

const std::vector<Row>& MissionXML::CampaignMissions() {
  // A static empty table, so that the returned reference stays valid after the call.
  static const std::vector<Row> none;
  if (ID == 1) return missions;
  if (ID == 2) return missions2;
  return none;
}

std::optional<std::string> MissionXML::GetExtensionCustomMap(int32_t gameType) {
  if (gameType == Type::GAME_MULTIPLEER) return "_MULT";
  return std::nullopt;
}

bool MissionXML::CustomMapOnDevice(int32_t mapNumber) {
  // Map 57 gives "57_MULT.tmx". The optional can be dereferenced unchecked because this game type
  // has a suffix; for a type without one it would be empty.
  const std::string file =
      std::to_string(mapNumber) + *GetExtensionCustomMap(Type::GAME_MULTIPLEER);
  return FileManager::FileExists(file + ".tmx", FileManager::GetCustomMapsDir());
}

Row MissionXML::MultiplayerRow(int32_t mapNumber, int32_t gameType) {
  // The number comes from outside the table, so both ends are checked before it is used as an
  // index. With the four built-in rows, 0 to 3 pass.
  if (mapNumber < 0 || mapNumber >= static_cast<int32_t>(multipleerMissions.size())) {
    platform::Log::warning("No built-in multiplayer map number " + std::to_string(mapNumber));
    return nullptr;
  }
  Row row = multipleerMissions[mapNumber];
  // Writes into the shared row, not a copy: after a replay of map 0, row 0 keeps GAME_REPLAY until
  // the next start writes its own type.
  row->set("GameType", gameType);
  return row;
}

Row MissionXML::ForNetworkGame(int32_t mapNumber) {
  return MultiplayerRow(mapNumber, Type::GAME_MULTIPLEER);
}

// `row` must be a valid index into the table; it is not checked here.
int32_t MissionXML::NetworkMapNumber(std::size_t row) {
  const std::vector<Row>& table = multipleerMissions;
  const int32_t chunk = table[row]->getInt("Chunk", -1);
  if (chunk >= 0) return chunk;
  const std::string name = table[row]->getText("Name").value_or("");
  const auto same = [&](const Row& other) { return other->getText("Name").value_or("") == name; };
  // The search always succeeds, since the row itself matches its own name. If a later row repeats
  // the name of row 2 and has no Chunk, both give 2.
  return static_cast<int32_t>(std::find_if(table.begin(), table.end(), same) - table.begin());
}

// Makes a new record on each call and keeps it out of the multiplayer table, so nothing written to
// it reaches a later start. Map 57 gets the name and guid "57". The "custom" flag is what
// ReplayFile::StartGame reads to know that the map must be on the device.
Row MissionXML::CustomRow(int32_t mapNumber, int32_t gameType) {
  auto record = std::make_shared<MissionRecord>();
  record->set("Chunk", mapNumber);
  record->set("Name", std::to_string(mapNumber));
  record->set("guid", std::to_string(mapNumber));
  record->set("custom", true);
  record->set("GameType", gameType);
  return record;
}

Row MissionXML::ForWatching(int32_t mapNumber, int32_t gameId) {
  // Numbers up to 30 are looked up among the built-in maps and higher ones become custom. A number
  // such as 12 has no built-in row, so it gives null rather than a custom record.
  Row row = mapNumber <= kLastReservedMapNumber
                ? MultiplayerRow(mapNumber, Type::GAME_MULTIPLEERVIEW)
                : CustomRow(mapNumber, Type::GAME_MULTIPLEERVIEW);
  if (row) row->set("gameId", gameId);
  return row;
}

Row MissionXML::ForReplay(int32_t mapNumber) {
  Row row = mapNumber <= kLastReservedMapNumber ? MultiplayerRow(mapNumber, Type::GAME_REPLAY)
                                                : CustomRow(mapNumber, Type::GAME_REPLAY);
  // A replay has no game id passed in, so the map number is stored as the id.
  if (row) row->set("gameId", mapNumber);
  return row;
}

Row MissionXML::ForRestore(const std::string& name, int32_t gameType, bool custom) {
  // The name comes from a saved game, so it is checked before a record can carry it further. The
  // log line leaves the name itself out.
  if (!MapName::IsSafe(name)) {
    platform::Log::warning(
        "Saved game not restored: its map name holds more than letters, digits, '_' and '-'");
    return nullptr;
  }
  auto record = std::make_shared<MissionRecord>();
  record->set("Name", name);
  record->set("GameType", gameType);
  record->set("restore", true);
  // The key is written only for custom maps; for others it stays absent rather than false.
  if (custom) record->set("custom", true);
  return record;
}

// Builds new records instead of repairing the old ones, which drops all that earlier starts wrote
// into them. A game that still holds a row keeps the old record alive through its shared pointer,
// and from then on its changes no longer reach the catalogue.
void MissionXML::Reset() {
  missions = campaignRows(kHumanMissions);
  missions2 = campaignRows(kNecromantMissions);
  multipleerMissions = multiplayerRows();
  Campaings = campaigns();
  menuMissions = menuRows();
  ID = 1;
}
