/*
 * Plays the whole way from the lobby to a started network game, once as the joiner and once as the
 * creator, with scripts answering for the lobby, the room and the other player. Answers arrive
 * over the server connection, so each step waits with until() for the state the next one needs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/WARWorld.h"
#include "Menu/Controlls/ChoiseFraction.h"
#include "Menu/NetGameItem.h"
#include "Menu/Room/RoomCreateGame.h"
#include "Menu/Room/RoomFixture.h"
#include "Menu/Room/RoomItem.h"
#include "Menu/Room/Rooms.h"
#include "Units/UnitMask.h"
#include "support/ScriptedLobby.h"
#include "support/ScriptedRoom.h"

namespace {

using OnlineMeetingTest = RoomFixture;
using Sent = ScriptedRoom::Sent;
constexpr int32_t kRoom = RoomFixture::kRoom;

// Two players, one scripted, meet in the lobby and start a game from a room of theirs.
TEST_F(OnlineMeetingTest, FromTheLobbysListAJoinerReachesTheGameStart) {
  ScriptedLobby lobbyScript(server);
  lobbyScript.pages = {"Brenna 1|77"};
  lobbyScript.rooms = {kRoom};
  ScriptedRoom script(server, false);
  // Map numbers count from zero and the names from one, so 1 is pvp1x1_2.
  script.map = 1;
  RoomCreateGame* joined = joinListedRoom();
  ASSERT_NE(joined, nullptr);
  RoomCreateGame& room = *joined;
  EXPECT_EQ(room.id, kRoom);
  ASSERT_TRUE(until([&] { return room.rowCount() == 2 && room.mapName == "pvp1x1_2"; }));

  room.fraction->group().setSelectedIndex(1);
  press(*room.row(1)->teemButton);
  room.OnOK();
  // The faction, the team and the ready message must all have been sent before the start is
  // awaited.
  ASSERT_TRUE(
      sentAll(script, {{5504, UnitMask::Necromants, 0}, {5514, 1, 1}, {5507, kRoom, kRoom}}));
  ASSERT_TRUE(until([&] { return game->world() != nullptr; }));
  EXPECT_EQ(RoomCreateGame::instance(), nullptr);
  EXPECT_EQ(WARWorld::optionsMap()->getText("Name"), "pvp1x1_2");
  EXPECT_EQ(WARWorld::Fraction, UnitMask::Necromants);
}

TEST_F(OnlineMeetingTest, FromTheLobbysCreateTheCreatorReachesTheGameStart) {
  ScriptedLobby lobbyScript(server);
  ScriptedRoom script(server, true);
  // Leaves the creator alone in the room until join() brings the second player in.
  script.others.clear();
  auto lobby = std::make_shared<Rooms>();
  stage->addChild(lobby);
  settle();
  ASSERT_TRUE(until([&] { return lobby->buttonCreate->enabled(); }));
  press(*lobby->buttonCreate);
  ASSERT_TRUE(until([&] { return RoomCreateGame::instance() != nullptr; }));
  RoomCreateGame& room = *RoomCreateGame::instance();
  ASSERT_TRUE(room.createFlag);
  ASSERT_TRUE(until([&] { return room.id == kRoom; }));
  script.join("Brenna");
  // The member list asks for the room's map; the creator's choice follows the answer.
  ASSERT_TRUE(until([&] { return room.rowCount() == 2 && room.mapName == "pvp1x1_1"; }));
  room.ILoadMap(3);
  press(*room.row(1)->teemButton);
  // The first OK only declares the creator ready; the second one, after the server has set
  // canStart, starts the game.
  room.OnOK();
  ASSERT_TRUE(until([&] { return room.canStart; }));
  room.OnOK();
  ASSERT_TRUE(until([&] { return game->world() != nullptr; }));
  EXPECT_EQ(WARWorld::optionsMap()->getText("Name"), "pvp2x2_4");
  // The last map message must carry the creator's own choice, number 3, and not the map announced
  // earlier.
  EXPECT_EQ(script.sentOf(5505).back(), (Sent{5505, 3, 4}));
}

}  // namespace
