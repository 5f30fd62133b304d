#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/LoopbackGameServer.h"

// The other seats of one game room on the loopback server. The client is either the room's
// creator (row 0) or a joiner behind the scripted creator (row 1); the scripted players answer
// the client's room frames as a game server would and get ready as soon as the client does.
class ScriptedRoom {
 public:
  // One room order from the client.
  struct Sent {
    int32_t code, x, y;
    bool operator==(const Sent&) const = default;
  };

  static constexpr int32_t kStartGame = 5000;
  static constexpr int32_t kCreate = 5500;
  static constexpr int32_t kClose = 5501;
  static constexpr int32_t kKick = 5503;
  static constexpr int32_t kChangeRassa = 5504;
  static constexpr int32_t kChangeMap = 5505;
  static constexpr int32_t kStart = 5506;
  static constexpr int32_t kReady = 5507;
  static constexpr int32_t kWontStart = 5508;
  static constexpr int32_t kAddUser = 5511;
  static constexpr int32_t kUserList = 5513;
  static constexpr int32_t kChangeTeem = 5514;
  static constexpr int32_t kMembers = 96;

  // A script already on the server (a lobby) goes on hearing every frame, before the room.
  ScriptedRoom(LoopbackGameServer& server, bool clientCreates)
      : server_(server), before_(std::move(server.onFrame)), creator_(clientCreates) {
    server.onFrame = [this](const LoopbackGameServer::Frame& frame) {
      if (before_) before_(frame);
      answer(frame);
    };
  }
  ~ScriptedRoom() { server_.onFrame = std::move(before_); }
  ScriptedRoom(const ScriptedRoom&) = delete;
  ScriptedRoom& operator=(const ScriptedRoom&) = delete;

  // A scripted player joins the creator's room.
  void join(const std::string& name) {
    others.push_back(name);
    send(kAddUser, static_cast<int32_t>(others.size()), 0);
  }

  // The server starts the game on the room's map.
  void start() { send(kStartGame, map, side); }

  // The client's room orders so far, in order.
  const std::vector<Sent>& sent() const { return sent_; }
  // The client's orders of one code.
  std::vector<Sent> sentOf(int32_t code) const {
    std::vector<Sent> of;
    for (const Sent& s : sent_)
      if (s.code == code) of.push_back(s);
    return of;
  }
  // The chat lines the client sent.
  const std::vector<std::string>& chat() const { return chat_; }

  int32_t roomId = 77;
  std::string you = "you";
  // The scripted players: for a joining client the first is the creator.
  std::vector<std::string> others{"Brenna"};
  // The room's map, a table row or a custom map number; the side the start gives the client.
  int32_t map = 0;
  int32_t side = 1;
  // A joining client's creator starts once everyone is ready.
  bool autoStart = true;

 private:
  void answer(const LoopbackGameServer::Frame& frame) {
    if (frame.kind == 2 && frame.fields.at(0) == 97) chat_.push_back(frame.text);
    if (frame.kind != 1) return;
    const Sent order{frame.fields.at(2), frame.fields.at(3), frame.fields.at(4)};
    if (order.code < kCreate || order.code > kChangeTeem) return;
    sent_.push_back(order);
    react(order);
  }

  void react(const Sent& order) {
    switch (order.code) {
      case kCreate:
        send(kCreate, roomId, 0);
        return;
      case kUserList:
        server_.send(LoopbackGameServer::text(kMembers, members()));
        return;
      case kChangeMap:
        // The server answers a question for the map; a choice it keeps.
        if (order.x == -1)
          send(kChangeMap, map, 0);
        else
          map = order.x;
        return;
      case kChangeRassa:
        send(kChangeRassa, order.x, ownRow());
        return;
      case kChangeTeem:
        send(kChangeTeem, 1, order.y);
        return;
      case kReady:
        ready();
        return;
      case kStart:
        start();
        return;
      default:
        return;
    }
  }

  // The client and then every scripted player are ready; a joining client's creator then
  // starts, a creating client is allowed to.
  void ready() {
    send(kReady, ownRow(), 0);
    for (int32_t row = 0; row <= static_cast<int32_t>(others.size()); ++row)
      if (row != ownRow()) send(kReady, row, 0);
    if (creator_)
      send(kWontStart, 0, 0);
    else if (autoStart)
      start();
  }

  std::string members() const {
    std::vector<std::string> names = others;
    names.insert(creator_ ? names.begin() : names.begin() + 1, you);
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : "|") + name;
    return text;
  }
  int32_t ownRow() const { return creator_ ? 0 : 1; }
  void send(int32_t code, int32_t x, int32_t y) {
    server_.send(LoopbackGameServer::order(0, 0, code, x, y, 0, 0, 0));
  }

  LoopbackGameServer& server_;
  std::function<void(const LoopbackGameServer::Frame&)> before_;
  bool creator_;
  std::vector<Sent> sent_;
  std::vector<std::string> chat_;
};
