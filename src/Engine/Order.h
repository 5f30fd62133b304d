#pragma once

#include <cstdint>
#include <optional>

#include "Engine/UnitHandle.h"
#include "Engine/myPoint.h"

// One order of a map object: what to do, to or with which unit, and where. The codes are the one
// vocabulary of unit behaviour, of the game server's frames, of saved orders and of replays.
// Positive codes are player and network orders (sent to the server in a network game unless they
// came from it), negative codes are local states of one unit and never leave it, and codes from
// 5000 up are server and lobby messages. An order owns nothing; an order list keeps a copy.
class Order {
 public:
  // Unit orders, sent to the server.
  static constexpr int32_t MOVE = 2;
  static constexpr int32_t FIRE = 3;
  static constexpr int32_t WORLD = 4;
  static constexpr int32_t MOVEAROUND = 5;
  static constexpr int32_t MOVEAROUND2 = 5;
  static constexpr int32_t MOVEHOME = 6;
  static constexpr int32_t LANDING = 7;
  static constexpr int32_t FREE = 8;
  static constexpr int32_t BUNKER = 11;
  static constexpr int32_t DEPLOY = 20;
  static constexpr int32_t REDEPLOY = 21;
  static constexpr int32_t MOVE2 = 22;
  static constexpr int32_t UPGRADE = 30;
  static constexpr int32_t CAPTUREBUILDING = 31;
  static constexpr int32_t DEAD = 66;
  static constexpr int32_t REPAIR = 90;
  static constexpr int32_t SELL = 91;
  static constexpr int32_t MONEY = 99;
  static constexpr int32_t DONE = 102;
  static constexpr int32_t ON_CREATE = 2000;
  static constexpr int32_t RESTORE = 2001;
  static constexpr int32_t APP_EXIT = 3000;

  // Local states, never sent.
  static constexpr int32_t NOTHING = -1;
  static constexpr int32_t FIREMOVE = -2;
  static constexpr int32_t EXPLOSION = -9;
  static constexpr int32_t CRUSH = -10;
  static constexpr int32_t BUILDPLACE = -11;
  static constexpr int32_t BUILDDONE = -13;
  static constexpr int32_t BUILDINGWORK = -14;
  static constexpr int32_t TIMER = -15;
  static constexpr int32_t FROZEN = -23;
  static constexpr int32_t FLAMEDEAD = -66;
  static constexpr int32_t GETTIBERIUM = -81;
  static constexpr int32_t HOMETIBERIUM = -82;
  static constexpr int32_t TIBERIUMFIRE = -83;
  static constexpr int32_t FINDTIBERIUM = -84;
  static constexpr int32_t FINDTIBERIUMGLOBAL = -85;
  static constexpr int32_t LOADTIBERIUM = -86;
  static constexpr int32_t CREATE = -100;
  static constexpr int32_t REMOVE = -101;
  static constexpr int32_t STATE = -103;
  static constexpr int32_t WARFACTORY_OPENDOR = -201;
  static constexpr int32_t WARFACTORY_MAKE = -202;
  static constexpr int32_t WARFACTORY_CLOSEDOR = -203;
  static constexpr int32_t WARFACTORY_NEEDPLACE = -204;
  static constexpr int32_t WARFACTORY_GETOUT = -205;
  static constexpr int32_t WARFACTORY_CREATEUNIT = -210;
  static constexpr int32_t TANK_GAUSBACK = -220;
  static constexpr int32_t WARFACTORY_OPENDOR2 = -221;
  static constexpr int32_t WARFACTORY_MAKE2 = -222;
  static constexpr int32_t WARFACTORY_CLOSEDOR2 = -223;
  static constexpr int32_t FINDANDATTACK = -1000;
  static constexpr int32_t FINDANDATTACKMIN = -1001;
  static constexpr int32_t HELP = -1002;
  static constexpr int32_t TIMER_HIDELIFE = -1003;
  static constexpr int32_t TIMER_HIDEPOWER = -1004;
  static constexpr int32_t RICOCHET = -1009;
  static constexpr int32_t BUILD = -1111;
  static constexpr int32_t LOADFROMFILE = -2002;

  // Server and lobby messages.
  static constexpr int32_t SERV_STARTGAME = 5000;
  static constexpr int32_t SERV_REPLACEINDEX = 5001;
  static constexpr int32_t SERV_GETNEWID = 5003;
  static constexpr int32_t SERV_SETNEWID = 5004;
  static constexpr int32_t SERV_ENDGAME = 5005;
  static constexpr int32_t SERV_JOIN = 5007;
  static constexpr int32_t SERV_CANCEL = 5008;
  static constexpr int32_t SERV_INFOGAME = 5009;
  static constexpr int32_t SERV_REWARDS = 5010;
  static constexpr int32_t SERV_GETRUNGAMES = 5011;
  static constexpr int32_t SERV_SINHRONIZATION = 5012;
  static constexpr int32_t SERV_EXIT = 5013;
  static constexpr int32_t SERV_SINHRONIZATION_CREATEUNIT = 5014;
  static constexpr int32_t SERV_GETFREEGAMESNEW = 5015;
  static constexpr int32_t SERV_STARTGAME_NON = 5016;
  static constexpr int32_t SERV_GETTOKEN = 5017;
  static constexpr int32_t SERV_SETOPTIONS = 5018;
  static constexpr int32_t SERV_TOURNAMENTREADY = 5019;
  static constexpr int32_t SERV_TOURNAMENTNOTREADY = 5020;
  static constexpr int32_t SERV_NEED2BUILDALL = 5021;
  static constexpr int32_t SERV_NEED2BUILDME = 5022;
  static constexpr int32_t SERV_CLOSEGAME = 5100;
  static constexpr int32_t SERV_ENDGAMERESIGN = 5101;
  static constexpr int32_t SERV_WRONG_VERSION = 5200;
  static constexpr int32_t SERV_SUCCESS = 5202;
  static constexpr int32_t SERV_WRONG_VERSION_EXIT = 5222;
  static constexpr int32_t SERV_GIFT = 5225;
  static constexpr int32_t SERV_SETTEAM = 5226;
  static constexpr int32_t SERV_ROOM_CREATE = 5500;
  static constexpr int32_t SERV_ROOM_CLOSE = 5501;
  static constexpr int32_t SERV_ROOM_JOIN = 5502;
  static constexpr int32_t SERV_ROOM_KICK = 5503;
  static constexpr int32_t SERV_ROOM_CHANGERASSA = 5504;
  static constexpr int32_t SERV_ROOM_CHANGEMAP = 5505;
  static constexpr int32_t SERV_ROOM_START = 5506;
  static constexpr int32_t SERV_ROOM_READY = 5507;
  static constexpr int32_t SERV_ROOM_WONTSTART = 5508;
  static constexpr int32_t SERV_ROOM_GETROOM = 5509;
  static constexpr int32_t SERV_INFOROOM = 5510;
  static constexpr int32_t SERV_ROOMADDUSER = 5511;
  static constexpr int32_t SERV_ROOMDELUSER = 5512;
  static constexpr int32_t SERV_ROOMGETUSERLIST = 5513;
  static constexpr int32_t SERV_ROOM_CHANGETEEM = 5514;

  Order() = default;
  Order(UnitHandle atom, int32_t type, std::optional<myPoint> point = std::nullopt,
        bool net = false)
      : _atom(atom), _type(type), _point(point), Net(net) {}

  // The unit the order concerns: the target, the product, often the ordered unit itself.
  UnitHandle _atom;
  int32_t _type = NOTHING;
  // The target point; for server codes a pair of integers carried as x and y.
  std::optional<myPoint> _point;
  // Always 0; the generic network frame carries it as its last field.
  int32_t ticks = 0;
  // Came from the game server (or a replay), so queuing it must not send it back.
  bool Net = false;
};
