// From the lobby to the first units of a network game: the player joins a scripted player's room
// from the lobby's list, picks the Necromants and gets ready; the server starts the game, and the
// map asks it for the castle of that faction, which arrives under the server's index.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Menu/Controlls/ChoiseFraction.h"
#include "Menu/Room/RoomCreateGame.h"
#include "Menu/Room/RoomFixture.h"
#include "Menu/Room/RoomItem.h"
#include "Units/MemoryManager.h"
#include "Units/UnitMask.h"
#include "support/ScriptedLobby.h"
#include "support/ScriptedNetGame.h"
#include "support/ScriptedRoom.h"

namespace {

using M = MemoryManager;
constexpr int32_t kRoom = RoomFixture::kRoom;

// The room's game is played on the shipped map, which the fixture's application folder lacks.
void copyMap(const std::string& map) {
  const std::string name = "maps/" + map + ".tmx";
  const std::filesystem::path to = std::filesystem::path(std::getenv("BREVORN_APP_DIR")) / name;
  std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(std::filesystem::path(BREVORN_DEFAULT_APP_DIR) / name, to,
                             std::filesystem::copy_options::overwrite_existing);
}

using NetworkGameFromLobbyTest = RoomFixture;

TEST_F(NetworkGameFromLobbyTest, AJoinedRoomsGameStartsWithTheCastleOfTheChosenFaction) {
  copyMap("pvp1x1_1");
  ScriptedLobby lobbyScript(server);
  lobbyScript.pages = {"Brenna 1|77"};
  lobbyScript.rooms = {kRoom};
  ScriptedRoom roomScript(server, false);
  ScriptedNetGame game(server);
  game.peerCastle = M::cCastl;
  game.peerCastleX = 10 * 32;
  game.peerCastleY = 10 * 32;

  RoomCreateGame* joined = joinListedRoom();
  ASSERT_NE(joined, nullptr);
  RoomCreateGame& room = *joined;
  ASSERT_TRUE(until([&] { return room.rowCount() == 2 && room.mapName == "pvp1x1_1"; }));
  room.fraction->group().setSelectedIndex(1);
  room.OnOK();

  ASSERT_TRUE(until([&] { return game.created().size() == 2; })) << "the castles were asked for";
  const ScriptedNetGame::Unit own = game.created()[0];
  EXPECT_EQ(own.typeCode, M::cNcastle);
  EXPECT_EQ(own.side, 1);
  EXPECT_EQ(WARWorld::GameType(), myGameType::GAME_MULTIPLEER);
  EXPECT_EQ(WARWorld::networkSide, roomScript.side);
  WARWorld& world = *WARWorld::getInstance();
  ASSERT_TRUE(until([&] { return world.GetUnitIndex(game.created()[1].index) != nullptr; }));
  myUnit* castle = world.GetUnitIndex(own.index);
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(castle->toString(), M::cNcastle);
  EXPECT_EQ(castle->IdCommand, 1);
  EXPECT_EQ(world.GetUnitIndex(game.created()[1].index)->IdCommand, 2);
}

}  // namespace
