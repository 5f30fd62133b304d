#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "support/LoopbackGameServer.h"

// The server's part in a two-player network game on the loopback server, and the scripted player
// of the other seat. Every seat numbers the sides from its own view: the client is side 1 to
// itself and side 2 to the peer, and the other way round. The script issues the indexes of new
// units (negative, below the map's own), relays orders between the seats with the sides turned
// into the receiver's numbering, and tells each seat the end of the game.
class ScriptedNetGame {
 public:
  // One order as a seat received it, in that seat's numbering.
  struct Order {
    int32_t index = 0, side = 0, code = 0, x = 0, y = 0, target = 0;
    bool operator==(const Order&) const = default;
  };
  // One unit the server created, in the client's numbering.
  struct Unit {
    int32_t index, typeCode, side, x, y;
  };

  static constexpr int32_t kMove = 2;
  static constexpr int32_t kFire = 3;
  static constexpr int32_t kStartGame = 5000;
  static constexpr int32_t kGetNewId = 5003;
  static constexpr int32_t kSetNewId = 5004;
  static constexpr int32_t kEndGame = 5005;
  static constexpr int32_t kNeedToBuild = 5022;
  static constexpr int32_t kCloseGame = 5100;
  static constexpr int32_t kResign = 5101;
  // The side the map's shared objects are asked for, and the side the script gives them.
  static constexpr int32_t kSharedRequest = 22;
  int32_t sharedSide = -1;

  // A script already on the server (a lobby, a room) goes on hearing every frame, before the game.
  explicit ScriptedNetGame(LoopbackGameServer& server)
      : server_(server), before_(std::move(server.onFrame)) {
    server.onFrame = [this](const LoopbackGameServer::Frame& frame) {
      if (before_) before_(frame);
      answer(frame);
    };
  }
  ~ScriptedNetGame() { server_.onFrame = std::move(before_); }
  ScriptedNetGame(const ScriptedNetGame&) = delete;
  ScriptedNetGame& operator=(const ScriptedNetGame&) = delete;

  // The server starts the game on row `map` of the network maps, the client at start place
  // `clientStart` of the map.
  void start(int32_t map, int32_t clientStart) {
    sendOrder({.code = kStartGame, .x = map, .y = clientStart});
  }

  // The peer's start castle, asked for when the client asks for its own first building.
  int32_t peerCastle = 0;
  int32_t peerCastleX = 0, peerCastleY = 0;

  // The peer's production building asks for the index of a unit of `typeCode`; the new index.
  int32_t peerProduces(int32_t building, int32_t typeCode) {
    const int32_t index = issue();
    sendOrder(
        {.index = building, .side = kPeer, .code = kSetNewId, .y = typeCode, .target = index});
    return index;
  }
  // The peer moves one of its units; the client hears it with the peer's side.
  void peerMoves(int32_t index, int32_t x, int32_t y) {
    sendOrder({.index = index, .side = kPeer, .code = kMove, .x = x, .y = y});
  }
  // The peer gives up: the server closes the game for the client.
  void peerResigns() { sendOrder({.code = kResign}); }

  // What the peer heard of the client's orders, in the peer's numbering.
  const std::vector<Order>& peerHeard() const { return peerHeard_; }
  std::vector<Order> peerHeardOf(int32_t code) const {
    std::vector<Order> of;
    for (const Order& order : peerHeard_)
      if (order.code == code) of.push_back(order);
    return of;
  }
  bool heard(const Order& order) const {
    return std::find(peerHeard_.begin(), peerHeard_.end(), order) != peerHeard_.end();
  }
  // The units the server created so far, in the client's numbering.
  const std::vector<Unit>& created() const { return created_; }
  // The client told the server that it lost: the peer has won.
  bool peerWon() const { return peerWon_; }

 private:
  static constexpr int32_t kOwn = 1;
  static constexpr int32_t kPeer = 2;

  // Seats swap their numbers; neutral sides and the other players' stay.
  static int32_t forPeer(int32_t side) {
    if (side == kOwn) return kPeer;
    if (side == kPeer) return kOwn;
    return side;
  }

  void answer(const LoopbackGameServer::Frame& frame) {
    const std::vector<int32_t>& f = frame.fields;
    switch (frame.kind) {
      case 1:
        generic({.index = f[0], .side = f[1], .code = f[2], .x = f[3], .y = f[4], .target = f[5]});
        return;
      case 3:
        // A short frame names no side: the script takes the unit for the sender's own.
        relay({.index = f[0], .side = kOwn, .code = kMove, .x = f[1], .y = f[2]});
        return;
      case 5:
        relay({.index = f[0], .side = f[2], .code = kFire, .target = f[1]});
        return;
      case 22:
        if (f[0] == kNeedToBuild) build(f[1], f[2], f[3], f[4]);
        return;
      default:
        return;
    }
  }

  void generic(const Order& order) {
    if (order.code == kGetNewId) {
      sendOrder({.index = order.index,
                 .side = order.side,
                 .code = kSetNewId,
                 .y = order.x,
                 .target = issue()});
      return;
    }
    if (order.code == kEndGame) {
      peerWon_ = true;
      peerHeard_.push_back({.code = kCloseGame});
      return;
    }
    // Lobby orders name no unit.
    if (order.index != 0) relay(order);
  }

  // The client's order as the server hands it to the peer.
  void relay(Order order) {
    order.side = forPeer(order.side);
    peerHeard_.push_back(order);
  }

  // A creation request of the client; the client's start castle brings the peer's.
  void build(int32_t typeCode, int32_t side, int32_t x, int32_t y) {
    create(typeCode, side == kSharedRequest ? sharedSide : side, x, y);
    if (side != kOwn || peerStarted_ || peerCastle == 0) return;
    peerStarted_ = true;
    create(peerCastle, kPeer, peerCastleX, peerCastleY);
  }
  void create(int32_t typeCode, int32_t side, int32_t x, int32_t y) {
    const Unit unit{issue(), typeCode, side, x, y};
    created_.push_back(unit);
    server_.send(LoopbackGameServer::created(kNeedToBuild, unit.index, typeCode, side, x, y));
  }

  int32_t issue() { return --lastIndex_; }
  void sendOrder(const Order& o) {
    server_.send(LoopbackGameServer::order(o.index, o.side, o.code, o.x, o.y, o.target, 0, 0));
  }

  LoopbackGameServer& server_;
  std::function<void(const LoopbackGameServer::Frame&)> before_;
  int32_t lastIndex_ = 0;
  std::vector<Order> peerHeard_;
  std::vector<Unit> created_;
  bool peerStarted_ = false;
  bool peerWon_ = false;
};
