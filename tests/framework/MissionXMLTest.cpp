/*
 * Checks the mission catalogue: the fields of its rows, the choice of campaign table, and the
 * records handed out to start, watch, replay or restore a game. Rows are shared pointers in static
 * tables, and a start on a built-in map writes into the row itself, so a change made by one call
 * is seen by the next. Custom maps and restored games get a new record instead. Most field checks
 * go through expectExactly(), which also fails on a field that should be absent.
 */
#include "framework/MissionXML.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Engine/MapName.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "platform/Log.h"
#include "support/FreshStatics.h"

namespace {

using Fields = std::map<std::string, std::string>;

// Every field a mission record may hold.
const char* const kAllFields[] = {"Name",     "index",   "GameType", "gold",    "wood",
                                  "Enable",   "aistart", "G",        "W",       "O",
                                  "UserTech", "level",   "winter",   "MaxUser", "Chunk",
                                  "guid",     "priz",    "gameId",   "custom",  "restore"};

// The record holds exactly these fields, with these values.
void expectExactly(const MissionRecord& record, const Fields& fields) {
  // Only names listed in kAllFields are looked at, so a new record field has to be added there
  // before a stray one can be noticed. A field missing from the expected map must be missing from
  // the record as well; an empty or zero value does not count as missing.
  for (const char* key : kAllFields) {
    auto expected = fields.find(key);
    if (expected == fields.end())
      EXPECT_FALSE(record.has(key)) << key;
    else
      EXPECT_EQ(record.getText(key), expected->second) << key;
  }
}

// Builds the expected fields of one campaign row. An empty aistart, g or w means that the row must
// not have that field at all, as in the first Human mission; the other values are expected in
// every row, with Enable at "true".
Fields campaignFields(const std::string& index, const std::string& name, const std::string& type,
                      const std::string& gold, const std::string& wood, const std::string& aistart,
                      const std::string& g, const std::string& w, const std::string& userTech) {
  Fields fields{{"index", index}, {"Name", name},         {"GameType", type}, {"gold", gold},
                {"wood", wood},   {"UserTech", userTech}, {"Enable", "true"}};
  if (!aistart.empty()) fields["aistart"] = aistart;
  if (!g.empty()) fields["G"] = g;
  if (!w.empty()) fields["W"] = w;
  return fields;
}

class MissionXMLTest : public FreshStatics {};

TEST_F(MissionXMLTest, HumanMissionsHoldTheirFields) {
  // A sample of rows, each with its position in the table. Values are compared as text, so a
  // number must also be written in the same form.
  const std::pair<int, Fields> rows[] = {
      {0, campaignFields("0", "hummission1", "-1", "500", "500", "", "", "", "1")},
      {1, campaignFields("1", "hummission2", "13", "300", "300", "180", "-1000", "-1000", "1")},
      {3, campaignFields("3", "hummission4", "13", "100", "100", "120", "-1000", "-1000", "2")},
      {5, campaignFields("5", "hummission6", "13", "100", "100", "120", "-1000", "-1000", "3")},
      {6, campaignFields("6", "hummission7", "1", "1000", "1000", "180", "-1000", "-1000", "3")},
      {7, campaignFields("7", "hummission8", "13", "900", "1000", "180", "-1500", "-1500", "3")},
      {13, campaignFields("13", "hummission14", "13", "900", "1000", "180", "-1500", "-1500", "3")},
  };
  // Stops the test on a wrong size, because the loop below indexes the table up to 13.
  ASSERT_EQ(MissionXML::missions.size(), 14u);
  for (const auto& [index, fields] : rows) {
    SCOPED_TRACE(index);
    expectExactly(*MissionXML::missions[index], fields);
  }
}

TEST_F(MissionXMLTest, NecromantMissionsHoldTheirFields) {
  // Row 5 has different values for G and W, so it would show the two being swapped. Row 8 is the
  // one in this sample where both are positive.
  const std::pair<int, Fields> rows[] = {
      {0, campaignFields("0", "necrmission1", "1", "300", "300", "130", "-500", "-500", "1")},
      {3, campaignFields("3", "necrmission4", "1", "100", "100", "90", "-10", "-10", "2")},
      {5, campaignFields("5", "necrmission6", "1", "300", "300", "140", "-800", "-600", "2")},
      {7, campaignFields("7", "necrmission8", "1", "996", "1000", "130", "-200", "-200", "2")},
      {8, campaignFields("8", "necrmission9", "1", "999", "1000", "4", "200", "200", "2")},
      {9, campaignFields("9", "necrmission10", "1", "998", "1000", "130", "-200", "-200", "3")},
      {13, campaignFields("13", "necrmission14", "1", "1000", "1000", "130", "-200", "-200", "3")},
  };
  ASSERT_EQ(MissionXML::missions2.size(), 14u);
  for (const auto& [index, fields] : rows) {
    SCOPED_TRACE(index);
    expectExactly(*MissionXML::missions2[index], fields);
  }
}

// The game type decides the computer opponents: none for the tutorial, side 2 for the seventh
// Human mission and every Necromant one, side 5 for the other Human missions.
TEST_F(MissionXMLTest, EachCampaignMissionHasItsIndexNameAndOpponents) {
  // The index counts from 0 and the names from 1, so index 6 is hummission7, the Human mission
  // with the different opponent.
  for (int i = 0; i < 14; ++i) {
    const MissionRecord& human = *MissionXML::missions[i];
    const MissionRecord& necromant = *MissionXML::missions2[i];
    EXPECT_EQ(human.getInt("index"), i);
    EXPECT_EQ(necromant.getInt("index"), i);
    EXPECT_EQ(human.getText("Name"), "hummission" + std::to_string(i + 1));
    EXPECT_EQ(necromant.getText("Name"), "necrmission" + std::to_string(i + 1));
    // In the rows checked above these three types are stored as "-1", "1" and "13".
    int32_t humanType = i == 0   ? myGameType::GAME_NO
                        : i == 6 ? myGameType::GAME_SIMPLEAI_IDC2
                                 : myGameType::GAME_SIMPLEAI_IDC5;
    EXPECT_EQ(human.getInt("GameType"), humanType) << i;
    EXPECT_EQ(necromant.getInt("GameType"), myGameType::GAME_SIMPLEAI_IDC2) << i;
  }
}

// The position in the table is the map number used for network games, so reordering the rows would
// change which map a number starts. A Chunk of -1 marks a built-in map; a downloaded one has its
// own number there.
TEST_F(MissionXMLTest, MultiplayerMapsByMapNumber) {
  const std::pair<const char*, const char*> maps[] = {
      {"pvp1x1_1", "2"}, {"pvp1x1_2", "2"}, {"pvp2x2_3", "4"}, {"pvp2x2_4", "4"}};
  ASSERT_EQ(MissionXML::multipleerMissions.size(), std::size(maps));
  for (std::size_t number = 0; number < std::size(maps); ++number) {
    SCOPED_TRACE(number);
    expectExactly(*MissionXML::multipleerMissions[number], {{"Name", maps[number].first},
                                                            {"MaxUser", maps[number].second},
                                                            {"Enable", "true"},
                                                            {"GameType", "9"},
                                                            {"gold", "400"},
                                                            {"wood", "400"},
                                                            {"Chunk", "-1"}});
  }
}

TEST_F(MissionXMLTest, AStartNamesABuiltInMapByItsFirstRowAndADownloadedOneByItsNumber) {
  for (std::size_t row = 0; row < MissionXML::multipleerMissions.size(); ++row)
    EXPECT_EQ(MissionXML::NetworkMapNumber(row), static_cast<int32_t>(row));
  // Row 4 is now the same record as row 1. The search stops at the first row of that map, so the
  // answer is 1 and not 4.
  MissionXML::multipleerMissions.push_back(MissionXML::multipleerMissions[1]);
  EXPECT_EQ(MissionXML::NetworkMapNumber(4), 1) << "a second row of a map is the first's number";
  auto custom = std::make_shared<MissionRecord>();
  // A Chunk that is not negative is used as the number as it stands, whatever the row's position:
  // row 5 gives 34.
  custom->set("Chunk", 34);
  MissionXML::multipleerMissions.push_back(custom);
  EXPECT_EQ(MissionXML::NetworkMapNumber(5), 34);
  // Drops the two added rows again, since the table is static and other checks count on four.
  MissionXML::multipleerMissions.resize(4);
}

TEST_F(MissionXMLTest, MenuMapsAndCampaigns) {
  ASSERT_EQ(MissionXML::menuMissions.size(), 2u);
  expectExactly(*MissionXML::menuMissions[0], {{"Name", "menu_new2"},
                                               {"GameType", "66"},
                                               {"aistart", "0"},
                                               {"level", "7"},
                                               {"winter", "false"},
                                               {"Enable", "true"},
                                               {"G", "10000"},
                                               {"W", "10000"}});
  // Unlike the first menu map, this row has no Enable, G or W, and the check fails if one appears.
  expectExactly(*MissionXML::menuMissions[1], {{"Name", "test_sea"},
                                               {"GameType", "66"},
                                               {"aistart", "0"},
                                               {"level", "1"},
                                               {"winter", "false"}});

  // These ids are the values MissionXML::ID takes to select a mission table.
  ASSERT_EQ(MissionXML::Campaings.size(), 2u);
  EXPECT_EQ(MissionXML::Campaings[0].ID, 1);
  EXPECT_EQ(MissionXML::Campaings[0].Name, "hummission1");
  EXPECT_EQ(MissionXML::Campaings[0].img, "ic_humside");
  EXPECT_EQ(MissionXML::Campaings[1].ID, 2);
  EXPECT_EQ(MissionXML::Campaings[1].Name, "necrmission_description");
  EXPECT_EQ(MissionXML::Campaings[1].img, "ic_necrside");
}

// A started mission is the catalogue row itself, and its technology limit applies at once.
TEST_F(MissionXMLTest, ARowPutIntoOptionsMapIsTheRowItself) {
  // A reference into the table, so the pointer comparison below shows that the options hold the
  // row and not a copy of it.
  const MissionXML::Row& row = MissionXML::missions2[4];
  WARWorld::setOptionsMap(row);
  EXPECT_EQ(WARWorld::optionsMap().get(), row.get());
  EXPECT_EQ(WARWorld::GameType(), myGameType::GAME_SIMPLEAI_IDC2);
  EXPECT_EQ(DownPanel::userTech, 2);

  // The menu map has no technology limit and leaves the previous one.
  WARWorld::setOptionsMap(MissionXML::menuMissions[0]);
  EXPECT_EQ(DownPanel::userTech, 2);
  EXPECT_EQ(WARWorld::GameType(), myGameType::GAME_MENUAI);
}

TEST_F(MissionXMLTest, TheActiveCampaignSelectsTheMissionTable) {
  MissionXML::ID = 1;
  // Addresses are compared because the table itself must come back, not an equal copy.
  EXPECT_EQ(&MissionXML::CampaignMissions(), &MissionXML::missions);
  MissionXML::ID = 2;
  EXPECT_EQ(&MissionXML::CampaignMissions(), &MissionXML::missions2);
  // An id without a campaign gives an empty table rather than falling back to one of the two.
  for (int id : {0, 3, -1}) {
    MissionXML::ID = id;
    EXPECT_TRUE(MissionXML::CampaignMissions().empty()) << id;
  }
  // The loop left the id at -1; Reset() brings back the first campaign.
  MissionXML::Reset();
  EXPECT_EQ(MissionXML::ID, 1);
}

TEST_F(MissionXMLTest, EachMultiplayerStartWritesItsGameTypeIntoTheRow) {
  MissionXML::Row replay = MissionXML::ForReplay(2);
  // Comparing the shared pointers shows that the built-in row was changed in place. For a replay,
  // gameId holds the map number.
  ASSERT_EQ(replay, MissionXML::multipleerMissions[2]);
  EXPECT_EQ(replay->getInt("GameType"), myGameType::GAME_REPLAY);
  EXPECT_EQ(replay->getInt("gameId"), 2);

  // The row still has the replay type from the call above, so a network start must write its own
  // type each time instead of relying on the catalogue value.
  MissionXML::Row network = MissionXML::ForNetworkGame(2);
  ASSERT_EQ(network, MissionXML::multipleerMissions[2]);
  EXPECT_EQ(network->getInt("GameType"), myGameType::GAME_MULTIPLEER);

  // Here gameId is the number of the watched game, 5123, and not the map number 1. The row keeps
  // its other fields, such as the name.
  MissionXML::Row watching = MissionXML::ForWatching(1, 5123);
  ASSERT_EQ(watching, MissionXML::multipleerMissions[1]);
  EXPECT_EQ(watching->getInt("GameType"), myGameType::GAME_MULTIPLEERVIEW);
  EXPECT_EQ(watching->getInt("gameId"), 5123);
  EXPECT_EQ(watching->getText("Name"), "pvp1x1_2");
}

TEST_F(MissionXMLTest, AReplayOrAWatchedGameOfACustomMapIsANewRecord) {
  // No row has the number 31, so a record is made from the number alone: it serves as Chunk, Name
  // and guid, and for a replay as gameId too. The tables are not involved.
  MissionXML::Row record = MissionXML::ForReplay(31);
  ASSERT_TRUE(record);
  expectExactly(*record, {{"Chunk", "31"},
                          {"Name", "31"},
                          {"guid", "31"},
                          {"custom", "true"},
                          {"GameType", "100"},
                          {"gameId", "31"}});
  // Differs from the replay record in its type and in gameId, which is that of the watched game.
  MissionXML::Row watched = MissionXML::ForWatching(32, 5123);
  ASSERT_TRUE(watched);
  expectExactly(*watched, {{"Chunk", "32"},
                           {"Name", "32"},
                           {"guid", "32"},
                           {"custom", "true"},
                           {"GameType", "99"},
                           {"gameId", "5123"}});
}

TEST_F(MissionXMLTest, AMapNumberWithoutARowStartsNothing) {
  // 4 is the first number past the built-in rows, and 30 is the last one before 31, which the test
  // above accepts as a custom map for replays and watching. Numbers between the two ranges and
  // negative ones give a null row.
  for (int32_t number : {4, 17, 30, -1}) {
    platform::Log::startCapture();
    EXPECT_FALSE(MissionXML::ForNetworkGame(number)) << number;
    EXPECT_FALSE(MissionXML::ForWatching(number, 7)) << number;
    EXPECT_FALSE(MissionXML::ForReplay(number)) << number;
    EXPECT_NE(platform::Log::stopCapture().find("No built-in multiplayer map number"),
              std::string::npos);
  }
  // A refused start must leave every row as it was, with the network type from the catalogue.
  for (const MissionXML::Row& row : MissionXML::multipleerMissions)
    EXPECT_EQ(row->getInt("GameType"), myGameType::GAME_MULTIPLEER);
}

TEST_F(MissionXMLTest, ARestoredGameGetsANewRecordWithASafeMapName) {
  MissionXML::Row plain = MissionXML::ForRestore("necrmission3", 1, false);
  ASSERT_TRUE(plain);
  // An ordinary map has no custom field at all, rather than one set to false.
  expectExactly(*plain, {{"Name", "necrmission3"}, {"GameType", "1"}, {"restore", "true"}});

  MissionXML::Row custom = MissionXML::ForRestore("42", 9, true);
  ASSERT_TRUE(custom);
  expectExactly(*custom,
                {{"Name", "42"}, {"GameType", "9"}, {"restore", "true"}, {"custom", "true"}});

  // A name that climbs out of its folder, holds a slash or a space, or is empty gives a null
  // record and a log line, so the caller has to check the result before starting.
  for (const char* name : {"../options", "maps/x", "", "a b"}) {
    platform::Log::startCapture();
    EXPECT_FALSE(MissionXML::ForRestore(name, 1, false)) << name;
    EXPECT_NE(platform::Log::stopCapture().find("not restored"), std::string::npos);
  }
}

// Watching (99) and replays (100) get no suffix either, although they show multiplayer games. The
// result is an empty optional, not an empty string.
TEST_F(MissionXMLTest, CustomMapSuffixOnlyForNetworkGames) {
  EXPECT_EQ(MissionXML::GetExtensionCustomMap(myGameType::GAME_MULTIPLEER), "_MULT");
  for (int32_t type : {1, -1, 99, 100, 66})
    EXPECT_FALSE(MissionXML::GetExtensionCustomMap(type).has_value()) << type;
}

TEST_F(MissionXMLTest, EveryCatalogueMapNameIsSafe) {
  // Goes through all four tables, so a map added to one of them is checked without changing this
  // test. A row without a name is tested as an empty name.
  for (const auto* table : {&MissionXML::missions, &MissionXML::missions2,
                            &MissionXML::multipleerMissions, &MissionXML::menuMissions})
    for (const MissionXML::Row& row : *table)
      EXPECT_TRUE(MapName::IsSafe(row->getText("Name").value_or(""))) << *row->getText("Name");
  for (const MissionXML::Campaign& campaign : MissionXML::Campaings)
    EXPECT_TRUE(MapName::IsSafe(campaign.Name));
}

}  // namespace
