/*
 * Routes one decoded server command to its receiver. Frame() queues it in the world when a real
 * game is running and otherwise gives it to lobbyCommand(), which first offers it to roomCommand()
 * and handles the remaining codes itself. Receivers are reached through static calls and
 * singletons, so no window has to register here. The login and game start commands are the ones
 * with several steps, and those steps depend on their order.
 */
#include "Menu/Room/ServerDispatch.h"

#include <string>

#include "Engine/Game.h"
#include "Engine/Order.h"
#include "Engine/WARWorld.h"
#include "Menu/MultiplayerView.h"
#include "Menu/NetCreateGameMenu.h"
#include "Menu/Room/RoomCreateGame.h"
#include "Menu/Room/Rooms.h"
#include "Menu/SimpleRedWindow.h"
#include "Menu/TournamentRoom.h"
#include "Menu/Tournaments.h"
#include "Menu/myOptions.h"
#include "framework/CustomSocket.h"
#include "framework/GooglePlay/Social.h"
#include "framework/MissionXML.h"
#include "platform/Runtime.h"

namespace {

// Map numbers from here on name downloaded maps, which the server never starts directly.
constexpr int32_t kFirstCustomMap = 30;
constexpr int32_t kTournamentOption = 2;

using Command = CommandQueue::ServerCommand;

// The server starts a network game on one of the built-in maps.
void startGame(const Command& command) {
  // Stored before any of the early returns, so the side is updated even when the map number is 30
  // or higher and no game starts here.
  WARWorld::networkSide = command.y;
  if (command.x >= kFirstCustomMap) return;
  MissionXML::Row row = MissionXML::ForNetworkGame(command.x);
  Game* game = Game::getInstance();
  if (!row || !game) return;
  // The map's options are set before StartGame(), which is given only the name and the guid and
  // not the row.
  WARWorld::setOptionsMap(row);
  const std::string name = row->getText("Name").value_or("");
  game->StartGame(name, row->getText("guid").value_or(""), name, false);
}

// Stores the rating carried in x, then lets an open lobby ask for its rooms, so that request goes
// out ahead of the two options and the token request. With no lobby open SuccessConnect() does
// nothing, but the other three orders are still sent.
void loginAccepted(const Command& command) {
  Social::serverNeedName = false;
  WARWorld::UserRaiting = command.x;
  Rooms::SuccessConnect();
  CustomSocket& socket = CustomSocket::getInstance();
  socket.SendOrder(Order(nullptr, Order::SERV_SETOPTIONS, myPoint(3, myOptions::clientType)),
                   nullptr);
  socket.SendOrder(Order(nullptr, Order::SERV_SETOPTIONS, myPoint(4, myOptions::clientVersion)),
                   nullptr);
  socket.SendOrder(Order(nullptr, Order::SERV_GETTOKEN), nullptr);
}

// The game room's commands; false for every other code.
bool roomCommand(const Command& c) {
  switch (c.code) {
    case Order::SERV_ROOM_CLOSE:
      RoomCreateGame::RemoveDialog();
      return true;
    case Order::SERV_ROOM_CREATE:
    case Order::SERV_ROOM_READY:
    case Order::SERV_ROOM_WONTSTART:
    case Order::SERV_ROOMADDUSER:
    case Order::SERV_ROOMDELUSER:
      RoomCreateGame::IExecuteServerCmdStatic(c.index, c.side, c.code, c.x, c.y, c.target,
                                              c.typeCode, c.targetType);
      return true;
    case Order::SERV_ROOM_CHANGETEEM:
      RoomCreateGame::PChangeTeem(c.x, c.y);
      return true;
    case Order::SERV_ROOM_CHANGERASSA:
      RoomCreateGame::PChangeRassa(c.x, c.y);
      return true;
    case Order::SERV_ROOM_CHANGEMAP:
      RoomCreateGame::PLoadMap(c.x);
      return true;
    // These two answers belong to the lobby list and not to the game room: the first enables its
    // OK button, the second opens the room that was picked.
    case Order::SERV_INFOROOM:
    case Order::SERV_ROOM_JOIN:
      Rooms::IExecuteServerCmdStatic(c.index, c.side, c.code, c.x, c.y, c.target, c.typeCode,
                                     c.targetType);
      return true;
    default:
      return false;
  }
}

void lobbyCommand(const Command& command) {
  if (roomCommand(command)) return;
  switch (command.code) {
    case Order::SERV_SETOPTIONS:
      // Option 2 goes to the tournaments alone. Other options are packed into an order again, x as
      // the option and y as its value, and offered to all windows.
      if (command.x == kTournamentOption)
        Tournaments::IEnabledCreate();
      else
        SimpleRedWindow::AllWindowsExecuteOrder(
            Order(nullptr, Order::SERV_SETOPTIONS, myPoint(command.x, command.y)));
      return;
    case Order::SERV_SETTEAM:
      WARWorld::AddInTeam(command.x, command.y);
      return;
    case Order::SERV_SUCCESS:
      loginAccepted(command);
      return;
    case Order::SERV_INFOGAME:
      MultiplayerView::UpdateUserInfo(
          Order(nullptr, Order::SERV_INFOGAME, myPoint(command.x, command.y)), command.index);
      return;
    case Order::SERV_STARTGAME:
      // The waiting dialogs are closed before the start is tried, so they are gone even if
      // startGame() returns early for a custom map, an unknown map or a missing Game.
      RoomCreateGame::RemoveDialog();
      NetCreateGameMenu::RemoveDialog();
      TournamentRoom::RemoveDialog();
      startGame(command);
      return;
    case Order::SERV_WRONG_VERSION_EXIT:
      if (platform::Runtime* runtime = platform::Runtime::instance()) runtime->exit();
      return;
    // Codes without a case are dropped silently.
    default:
      return;
  }
}

}  // namespace

void ServerDispatch::Frame(int32_t index, int32_t side, int32_t code, int32_t x, int32_t y,
                           int32_t target, int32_t typeCode, int32_t targetType) {
  // The braces fill the fields by position, so this list must keep the order in which
  // ServerCommand declares them.
  const Command command{index, side, code, x, y, target, typeCode, targetType};
  WARWorld* world = WARWorld::getInstance();
  // The demo has a world too, but its commands must reach the lobby in front of it, so having a
  // world is not enough to take this branch.
  if (world && !WARWorld::demoMode) {
    world->commands().PushServer(command);
    // Taken as it arrives, as the socket's frames always were: a paused game still follows the
    // peer, and no frame moves to another tick.
    world->TakeCommands(CommandQueue::Source::Server, CommandQueue::Source::Server);
    return;
  }
  if (code == Order::SERV_GIFT && world) return;
  lobbyCommand(command);
}
