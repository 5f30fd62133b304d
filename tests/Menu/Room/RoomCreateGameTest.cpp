/*
 * Tests the game room from both sides, as joiner and as creator, against a scripted server on a
 * loopback connection. Control runs in a circle: a press or choice sends a numbered command, the
 * script answers, and the answer changes the rows, buttons or map. Tests therefore wait for the
 * effect instead of checking straight after the press. Other tests hand server commands to the
 * room directly, to try bad numbers, member lists, custom maps and closing. The room is reached
 * through its static instance, which is null once it has closed.
 */
#include "Menu/Room/RoomCreateGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/MissionRecord.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Menu/Controlls/ChoiseFraction.h"
#include "Menu/MinimapItem.h"
#include "Menu/OwnMenu.h"
#include "Menu/Room/RoomFixture.h"
#include "Menu/Room/RoomItem.h"
#include "Menu/Room/RoomSelectMap.h"
#include "Menu/Room/Rooms.h"
#include "Menu/Room/WaitSpinner.h"
#include "Units/UnitMask.h"
#include "framework/CustomSocket.h"
#include "framework/MissionXML.h"
#include "platform/FileStore.h"
#include "platform/Log.h"
#include "platform/Timer.h"
#include "support/FakeDownloader.h"
#include "support/FreshStatics.h"
#include "support/LoopbackGameServer.h"
#include "support/PollUntil.h"
#include "support/ScriptedRoom.h"
#include "support/ZipFixture.h"
#include "zip/ZipHelper.h"

namespace {

using RoomCreateGameTest = RoomFixture;
using Sent = ScriptedRoom::Sent;
constexpr int32_t kRoom = RoomFixture::kRoom;

TEST_F(RoomCreateGameTest, AJoinerMeetsTheCreatorChoosesAndStartsTheNetworkGame) {
  ScriptedRoom script(server, false);
  script.side = 2;
  // Without this the script could start the game as soon as the player is ready, before the later
  // checks on the open room.
  script.autoStart = false;
  // Runs from before the login to the end of the test, so that the last check can show the session
  // token was not written to the log at any point.
  platform::Log::startCapture();
  std::shared_ptr<RoomCreateGame> room = open(kRoom);
  ASSERT_TRUE(room->isCreated());
  EXPECT_FALSE(room->createFlag);
  EXPECT_FALSE(room->selectMapButton->enabled());
  EXPECT_EQ(room->buttonOk->text(), "Ready");
  // Select map has the look of the window's other red buttons.
  EXPECT_EQ(room->selectMapButton->fontColor(), room->buttonOk->fontColor());
  EXPECT_EQ(room->selectMapButton->fontSize(), room->buttonOk->fontSize());
  EXPECT_EQ(room->selectMapButton->scaleWhenDown(), room->buttonOk->scaleWhenDown());

  // The first connected tick logs in and asks for the members; the list asks for the map.
  ASSERT_TRUE(sentAll(script, {{5513, kRoom, 0}, {5505, -1, -1}}));
  EXPECT_EQ(server.frames().front().kind, 2);
  EXPECT_EQ(server.frames().front().fields.at(0), 4);
  // The map answer comes after the member list, so once the picture is there the rows are filled
  // too.
  ASSERT_TRUE(until([&] { return room->mapImage != nullptr; }));
  ASSERT_EQ(room->rowCount(), 2);
  EXPECT_EQ(room->row(0)->name(), "Brenna");
  EXPECT_EQ(room->row(1)->name(), "you");
  // A joiner gets no kick button on either row, not even on its own.
  EXPECT_EQ(room->row(0)->button, nullptr);
  EXPECT_EQ(room->row(1)->button, nullptr);
  EXPECT_EQ(room->mapName, "pvp1x1_1");
  EXPECT_EQ(room->picturePath(), (FileManager::GetMapsDir() / "minimap_pvp1x1_1.png").string());
  EXPECT_TRUE(script.sentOf(5505).size() == 1) << "a joiner does not announce the map";

  room->fraction->group().setSelectedIndex(1);
  ASSERT_TRUE(sentAll(script, {{5504, UnitMask::Necromants, 0}}));
  // The row changes once the server has answered, hence the wait; the other player's row keeps its
  // faction.
  ASSERT_TRUE(until([&] { return room->row(1)->factionCode() == UnitMask::Necromants; }));
  EXPECT_EQ(room->row(0)->factionCode(), UnitMask::Humans);

  press(*room->row(1)->teemButton);
  ASSERT_TRUE(sentAll(script, {{5514, 1, 1}}));
  ASSERT_TRUE(until([&] { return room->row(1)->team() == 1; }));
  // Teams count from zero in the messages and from one on the button: team 1 reads 2.
  EXPECT_EQ(room->row(1)->teemButton->text(), "2");

  room->OnOK();
  // OK locks the button and the faction choice at once, without waiting for the server's answer.
  EXPECT_FALSE(room->buttonOk->enabled());
  EXPECT_FALSE(room->fraction->enabled());
  ASSERT_TRUE(sentAll(script, {{5507, kRoom, kRoom}}));
  ASSERT_TRUE(until([&] { return room->row(0)->isReady(); }));
  EXPECT_TRUE(room->row(1)->isReady());

  // Every change in the room gives a joiner the choice again; the server's refusal takes it.
  script.join("Olaf");
  ASSERT_TRUE(until([&] { return room->rowCount() == 3; }));
  EXPECT_TRUE(room->buttonOk->enabled());
  EXPECT_TRUE(room->fraction->enabled());
  serverSays(5508, 0, 0);
  EXPECT_FALSE(room->buttonOk->enabled());
  EXPECT_FALSE(room->fraction->enabled());
  EXPECT_EQ(room->buttonOk->text(), "Ready");

  script.start();
  ASSERT_TRUE(until([&] { return RoomCreateGame::instance() == nullptr; }));
  // The side comes from the server's start message, which the script filled with 2.
  EXPECT_EQ(WARWorld::networkSide, 2);
  ASSERT_NE(game->world(), nullptr);
  EXPECT_EQ(WARWorld::GameType(), myGameType::GAME_MULTIPLEER);
  EXPECT_EQ(WARWorld::optionsMap()->getText("Name"), "pvp1x1_1");
  EXPECT_EQ(platform::Log::stopCapture().find(server.token), std::string::npos);
}

TEST_F(RoomCreateGameTest, ACreatorGathersAPlayerPicksTheMapAndStartsOnceAllowed) {
  ScriptedRoom script(server, true);
  // The creator begins alone, so the row and the map announcement can be tied to the join below.
  script.others.clear();
  script.side = 3;
  std::shared_ptr<RoomCreateGame> room = open();
  ASSERT_TRUE(room->createFlag);
  EXPECT_TRUE(room->selectMapButton->enabled());
  ASSERT_TRUE(sentAll(script, {{5500, UnitMask::Humans, 0}}));
  // A new room has no number of its own; it gets one from the server's answer, and later commands
  // carry it.
  ASSERT_TRUE(until([&] { return room->id == kRoom; }));

  // A player joins: the room asks for the members, the list for the map, which it announces.
  script.join("Brenna");
  // First the members are asked for, then the map with -1 and -1, and last comes the announcement
  // of map 0 with 2, the number sent for a one against one map.
  ASSERT_TRUE(sentAll(script, {{5513, kRoom, 0}, {5505, -1, -1}, {5505, 0, 2}}));
  ASSERT_EQ(room->rowCount(), 2);
  EXPECT_EQ(room->row(0)->name(), "you");
  EXPECT_EQ(room->row(0)->button, nullptr);
  ASSERT_NE(room->row(1)->button, nullptr);
  // The kick names the row: the second row sends 1 together with the room's number.
  press(*room->row(1)->button);
  ASSERT_TRUE(sentAll(script, {{5503, 1, kRoom}}));

  press(*room->selectMapButton);
  settle();
  auto* picker = top<RoomSelectMap>();
  ASSERT_NE(picker, nullptr);
  EXPECT_FALSE(room->visible());
  EXPECT_FALSE(picker->buttonOk->enabled());
  ASSERT_EQ(picker->container->numChildren(), 4);
  // The third entry is map number 2, and its name counts from one: pvp2x2_3.
  press(*picker->container->getChildAt(2));
  EXPECT_EQ(picker->Chunk, 2);
  // The expected ending is exactly 24 characters long, so only the end of the address is compared
  // and the folder before it does not matter.
  EXPECT_EQ(tail(picker->pageUrl(), 24), "offline/en_pvp2x2_3.html");
  picker->OnOK();
  EXPECT_TRUE(room->visible());
  EXPECT_EQ(room->mapName, "pvp2x2_3");
  // A two against two map is announced with 4 where the one against one map had 2.
  ASSERT_TRUE(sentAll(script, {{5505, 2, 4}}));

  room->fraction->group().setSelectedIndex(1);
  press(*room->row(1)->teemButton);
  ASSERT_TRUE(sentAll(script, {{5504, UnitMask::Necromants, 0}, {5514, 1, 1}}));
  ASSERT_TRUE(until([&] { return room->row(1)->team() == 1; }));

  // Before the server allows it, OK only declares ready.
  room->OnOK();
  // Unlike a joiner, the creator keeps OK enabled after declaring ready, because the same button
  // is needed for the start.
  EXPECT_TRUE(room->buttonOk->enabled());
  ASSERT_TRUE(sentAll(script, {{5507, kRoom, kRoom}}));
  ASSERT_TRUE(until([&] { return room->canStart; }));
  EXPECT_TRUE(room->row(0)->isReady());
  EXPECT_TRUE(room->row(1)->isReady());
  EXPECT_EQ(room->buttonOk->text(), "Start");
  // No start command may have gone out yet; only the second OK sends 5506.
  EXPECT_EQ(script.sentOf(5506).size(), 0u);

  room->OnOK();
  ASSERT_TRUE(sentAll(script, {{5506, kRoom, kRoom}, {5507, kRoom, kRoom}}));
  ASSERT_TRUE(until([&] { return RoomCreateGame::instance() == nullptr; }));
  EXPECT_EQ(WARWorld::networkSide, 3);
  ASSERT_NE(game->world(), nullptr);
  EXPECT_EQ(WARWorld::optionsMap()->getText("Name"), "pvp2x2_3");
}

TEST_F(RoomCreateGameTest, ServerInputNamingNoRowTeamOrMapIsLoggedAndIgnored) {
  std::shared_ptr<RoomCreateGame> room = open(kRoom);
  RoomCreateGame::Message(96, "Brenna|you");
  ASSERT_EQ(room->rowCount(), 2);
  // OK locks the controls first, so a bad command that wrongly counted as a change in the room
  // would show by enabling them again.
  room->OnOK();
  ASSERT_FALSE(room->buttonOk->enabled());
  struct Case {
    int32_t code, x, y;
  };
  // With two rows, valid row numbers are 0 and 1. For 5507 and 5512 the row is the first number;
  // for 5514 and 5504 it is the second, after the team or faction. So 5514 with 1 and 2 names a
  // good team but a missing row, and with -1 and 0 a good row but a bad team.
  for (const Case& c :
       {Case{5507, 2, 0}, Case{5507, -1, 0}, Case{5512, 5, 0}, Case{5512, -3, 0}, Case{5514, 1, 2},
        Case{5514, 1, 2147483647}, Case{5514, -1, 0}, Case{5514, 2147483647, -1},
        Case{5504, UnitMask::Necromants, 2}, Case{5505, -7, 0}}) {
    platform::Log::startCapture();
    serverSays(c.code, c.x, c.y);
    const std::string log = platform::Log::stopCapture();
    EXPECT_NE(log, "") << c.code << " " << c.x << " " << c.y;
    EXPECT_EQ(room->rowCount(), 2) << c.code;
    EXPECT_FALSE(room->row(0)->isReady() || room->row(1)->isReady()) << c.code;
    // A row without a team holds -1, so this also shows that no rejected team was stored.
    EXPECT_EQ(room->row(0)->team(), -1) << c.code;
    EXPECT_EQ(room->row(0)->factionCode(), UnitMask::Humans) << c.code;
    EXPECT_FALSE(room->buttonOk->enabled()) << "a change the room did not make enables nothing";
  }
  // The largest team still counts from one without overflowing.
  serverSays(5514, 2147483647, 1);
  // 2147483647 plus one does not fit in 32 bits, so the label has to be worked out in a wider
  // type.
  EXPECT_EQ(room->row(1)->teemButton->text(), "2147483648");
  EXPECT_EQ(RoomCreateGame::instance(), room.get());

  // A map index below the custom numbers that names no built-in map leaves for the lobby.
  platform::Log::startCapture();
  serverSays(5505, 10, 0);
  EXPECT_NE(platform::Log::stopCapture().find("map 10"), std::string::npos);
  EXPECT_EQ(RoomCreateGame::instance(), nullptr);
  frame();
  EXPECT_NE(top<Rooms>(), nullptr);
}

TEST_F(RoomCreateGameTest, AStartOnAMapOutsideTheTableClosesTheRoomAndStartsNothing) {
  // The table has maps 0 to 3, so 4 is the first number past its end. 45 lies among the custom
  // numbers, but no such map is known in this test.
  for (int32_t map : {4, 29, -1, 45}) {
    // Each number needs a new room, because the start before it closed the last one.
    std::shared_ptr<RoomCreateGame> room = open(kRoom);
    platform::Log::startCapture();
    serverSays(5000, map, 1);
    const std::string log = platform::Log::stopCapture();
    EXPECT_EQ(RoomCreateGame::instance(), nullptr) << map;
    EXPECT_EQ(game->world(), nullptr) << map;
    // The log has to name the number only for those below 30; for 45 closing the room without a
    // world is all that is asked.
    if (map < 30) {
      EXPECT_NE(log.find(std::to_string(map)), std::string::npos) << map;
    }
  }
}

TEST_F(RoomCreateGameTest, TheMemberListGivesRowsWithKickButtonsOnTheCreatorsOtherRows) {
  std::shared_ptr<RoomCreateGame> room = open();
  // The first row is the creator's own and gets no kick button; the other two do.
  RoomCreateGame::Message(96, "you|Brenna|Olaf");
  ASSERT_EQ(room->rowCount(), 3);
  EXPECT_EQ(room->row(0)->state(), 1);
  EXPECT_EQ(room->row(0)->button, nullptr);
  EXPECT_NE(room->row(1)->button, nullptr);
  EXPECT_NE(room->row(2)->button, nullptr);

  // An empty first part gives no first row; a join adds one without a kick button.
  RoomCreateGame::Message(96, "|Brenna||Olaf");
  // The list has four parts, two of them empty, and gives two rows. It also replaces the three
  // earlier rows instead of adding to them.
  ASSERT_EQ(room->rowCount(), 2);
  EXPECT_EQ(room->row(0)->name(), "Brenna");
  EXPECT_NE(room->row(0)->button, nullptr);
  RoomCreateGame::Message(98, "Ida");
  ASSERT_EQ(room->rowCount(), 3);
  EXPECT_EQ(room->row(2)->name(), "Ida");
  EXPECT_EQ(room->row(2)->button, nullptr);

  // A row added by a join takes the faction set at that moment, while rows already there keep
  // theirs.
  WARWorld::Fraction = UnitMask::Necromants;
  RoomCreateGame::Message(98, "Jon");
  EXPECT_EQ(room->row(3)->factionCode(), UnitMask::Necromants);
  EXPECT_EQ(room->row(0)->factionCode(), UnitMask::Humans);
  serverSays(5504, UnitMask::Necromants, 0);
  EXPECT_EQ(room->row(0)->factionCode(), UnitMask::Necromants);

  // A member gone takes its row; the later rows move up.
  serverSays(5512, 1, 0);
  // Four rows less the second leave three, and Ida moves from index 2 to 1. Later commands must
  // use the new numbers.
  ASSERT_EQ(room->rowCount(), 3);
  EXPECT_EQ(room->row(1)->name(), "Ida");
}

// A package of map `number` whose room picture is a real picture.
std::string mapPackage(int32_t number) {
  const std::filesystem::path archive = std::filesystem::temp_directory_path() / "room-map.zip";
  const std::string picture = *platform::FileStore::read(
      std::filesystem::path(BREVORN_DEFAULT_APP_DIR) / "maps" / "minimap_pvp1x1_1.png");
  const std::string n = std::to_string(number);
  ZipFixture::Write(archive, {{"minimap" + n + "_MULT.jpg", picture}, {n + "_MULT.tmx", "<map/>"}});
  return *platform::FileStore::read(archive);
}

TEST_F(RoomCreateGameTest, ACustomMapIsAnnouncedAtOnceAndShownOnceItsPackageIsUnpacked) {
  FakeDownloader downloads;
  myOptions::KalmoraStatURL = "https://stats.test/";
  // A picture left from an earlier run would make the map count as present, and no download would
  // be asked for.
  std::filesystem::remove(FileManager::GetCustomMapsDir() / "minimap45_MULT.jpg");
  ScriptedRoom script(server, true);
  script.map = 45;
  std::shared_ptr<RoomCreateGame> room = open();
  ASSERT_TRUE(sentAll(script, {{5500, UnitMask::Humans, 0}}));
  RoomCreateGame::Message(96, "you");
  // The announcement goes out while the package is still missing, so the other players do not wait
  // for the creator's download.
  ASSERT_TRUE(sentAll(script, {{5505, -1, -1}, {5505, 45, 2}}));
  EXPECT_EQ(room->customMapName, "45");
  EXPECT_TRUE(room->animate->visible());
  EXPECT_TRUE(room->animate->starting());
  ASSERT_EQ(downloads.openUrls(), std::vector<std::string>{"https://stats.test/Content/45.zip"});
  EXPECT_EQ(downloads.requests[0].target, FileManager::GetKalmora2Dir() / "45.zip");
  // Until the package is unpacked there is no picture, only the running spinner.
  EXPECT_EQ(room->mapImage, nullptr);

  // Completes the first request with the package's bytes. Unpacking takes further rounds, so the
  // picture is waited for.
  downloads.succeed(0, mapPackage(45));
  ASSERT_TRUE(until([&] { return room->mapImage != nullptr; }));
  EXPECT_FALSE(room->animate->visible());
  EXPECT_EQ(room->picturePath(), (FileManager::GetCustomMapsDir() / "minimap45_MULT.jpg").string());
  EXPECT_TRUE(std::filesystem::exists(FileManager::GetCustomMapsDir() / "45_MULT.tmx"));

  // On the device the package is not fetched again.
  RoomCreateGame::PLoadMap(45);
  // The count stays at the one earlier request, and the spinner does not come back.
  EXPECT_EQ(downloads.requests.size(), 1u);
  EXPECT_FALSE(room->animate->visible());
}

TEST_F(RoomCreateGameTest, ChatLinesOfUpToSixtyFourLettersAreSentAndTheServersChatPageShown) {
  ScriptedRoom script(server, false);
  myOptions::KalmoraStatURL = "https://stats.test/";
  std::shared_ptr<RoomCreateGame> room = open(kRoom);
  ASSERT_TRUE(sentAll(script, {{5513, kRoom, 0}}));
  EXPECT_EQ(room->input->maxChars(), 64u);
  // Pressed with nothing typed: the list of chat lines checked below must not gain an entry from
  // it.
  press(*room->chatSend);
  room->input->setFocus();
  room->input->setText("hello all");
  room->input->dispatchEventWith(platform::TextInput::ENTER);
  EXPECT_EQ(room->input->text(), "");
  // The same Enter reaches the oldest dialog, which stays as it was.
  room->OnOK();
  EXPECT_TRUE(room->buttonOk->enabled());
  // By the time the chat line has arrived, a ready message sent by the OK before it would have
  // been seen as well, which gives the check for no 5507 its weight.
  ASSERT_TRUE(until([&] { return !script.chat().empty(); }));
  EXPECT_EQ(script.chat(), std::vector<std::string>{"hello all"});
  EXPECT_TRUE(script.sentOf(5507).empty());

  // The page is made only when the server first names a chat.
  EXPECT_EQ(room->webView, nullptr);
  RoomCreateGame::Message(97, "room 7&T=x");
  ASSERT_NE(room->webView, nullptr);
  // The identifier is percent-encoded: the space becomes %20, & becomes %26 and = becomes %3D.
  // Without that, the part after & would be read as a second parameter.
  EXPECT_EQ(room->webView->location(), "https://stats.test/Chat?ID=room%207%26T%3Dx");
}

TEST_F(RoomCreateGameTest, WithTheConnectionDownNothingIsSentAndBackStillReachesTheLobby) {
  // Nothing listens there.
  myOptions::multiplayerPort = 1;
  std::shared_ptr<RoomCreateGame> room = open(kRoom);
  // Twenty rounds of 500 ms let ten seconds of timer time pass, enough for the room to meet the
  // dead connection many times over.
  for (int i = 0; i < 20; ++i) {
    frame();
    platform::Timer::advance(500);
    pollRounds(1);
  }
  room->fraction->group().setSelectedIndex(1);
  // The choice is stored on this side even though it cannot be sent.
  EXPECT_EQ(WARWorld::Fraction, UnitMask::Necromants);
  // The timer has to survive the failed attempts, or the room would stop working its connection.
  EXPECT_TRUE(room->myTimer->running());
  EXPECT_EQ(room->rowCount(), 0);
  room->OnBack();
  EXPECT_EQ(RoomCreateGame::instance(), nullptr);
  EXPECT_NE(top<Rooms>(), nullptr);
  EXPECT_TRUE(server.frames().empty());
}

TEST_F(RoomCreateGameTest, BackSendsTheCloseAndTheServersCloseShowsTheMenu) {
  ScriptedRoom script(server, false);
  std::shared_ptr<RoomCreateGame> room = open(kRoom);
  ASSERT_TRUE(sentAll(script, {{5513, kRoom, 0}}));
  room->OnBack();
  ASSERT_TRUE(sentAll(script, {{5501, kRoom, kRoom}}));
  EXPECT_NE(top<Rooms>(), nullptr);

  // Back has put the lobby up; it is removed so that the second room opens over the menu alone.
  top<Rooms>()->Dispose();
  std::shared_ptr<RoomCreateGame> again = open(kRoom);
  ASSERT_NE(OwnMenu::GetInstance(), nullptr);
  EXPECT_FALSE(OwnMenu::GetInstance()->touchable());
  // Here the server closes the room, which leads to the menu, whereas the player's own Back leads
  // to the lobby.
  serverSays(5501, 0, 0);
  EXPECT_TRUE(OwnMenu::GetInstance()->touchable());
  EXPECT_EQ(RoomCreateGame::instance(), nullptr);
  EXPECT_TRUE(again->isDisposed());
  // Commands for a closed room are dropped.
  serverSays(5507, 0, 0);
  RoomCreateGame::PLoadMap(1);
  EXPECT_EQ(again->mapName, "");
}

TEST_F(RoomCreateGameTest, ThePickersBackShowsTheRoomWithoutAChoiceAndAClosedRoomIsLeftAlone) {
  std::shared_ptr<RoomCreateGame> room = open();
  // Gives the room a known map, so that a choice wrongly taken over from the picker would change
  // the name.
  room->ILoadMap(1);
  press(*room->selectMapButton);
  settle();
  auto* picker = top<RoomSelectMap>();
  ASSERT_NE(picker, nullptr);
  // Map 3 is marked but not confirmed, and Back has to drop it.
  press(*picker->container->getChildAt(3));
  picker->OnBack();
  EXPECT_TRUE(room->visible());
  EXPECT_EQ(room->mapName, "pvp1x1_2");
  EXPECT_EQ(picker->webView, nullptr);

  press(*room->selectMapButton);
  settle();
  picker = top<RoomSelectMap>();
  ASSERT_NE(picker, nullptr);
  press(*picker->container->getChildAt(0));
  // The room goes while its picker is still open, so the OK that follows has no room to give its
  // map to and must only close the picker.
  RoomCreateGame::RemoveDialog();
  settle();
  picker->OnOK();
  EXPECT_TRUE(picker->isDisposed());
}

TEST_F(RoomCreateGameTest, APickedCustomMapIsChosenByItsNumberWithTheServicesDescription) {
  myOptions::KalmoraStatURL = "https://stats.test/";
  auto custom = std::make_shared<MissionRecord>();
  custom->set("Name", "45");
  custom->set("Enable", true);
  custom->set("Chunk", 45);
  MissionXML::multipleerMissions.push_back(custom);
  // A copy that differs only in being disabled; the picker must leave it out, so four built-in
  // maps and one custom map make five entries.
  auto hidden = std::make_shared<MissionRecord>(*custom);
  hidden->set("Enable", false);
  MissionXML::multipleerMissions.push_back(hidden);
  // Stands in for the network before the room opens, because choosing a custom map starts a
  // download.
  FakeDownloader downloads;
  std::shared_ptr<RoomCreateGame> room = open();
  press(*room->selectMapButton);
  settle();
  auto* picker = top<RoomSelectMap>();
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->container->numChildren(), 5);
  press(*picker->container->getChildAt(4));
  // A custom map is known by its own number, not by its place in the list: the fifth entry gives
  // 45, not 4.
  EXPECT_EQ(picker->Chunk, 45);
  EXPECT_EQ(picker->pageUrl(), "https://stats.test/Content/CustomMapsDescription/45.html");
  picker->OnOK();
  EXPECT_EQ(room->customMapName, "45");
  // Its download is still running: the room goes before the downloader does.
  room->Dispose();
}

}  // namespace
