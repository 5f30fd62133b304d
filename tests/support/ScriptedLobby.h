#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/LoopbackGameServer.h"

// A game server's lobby on the loopback server: it hands out its pages of open rooms one at a
// time as the client asks for them, answers a question about a room it lists and lets the client
// join it.
class ScriptedLobby {
 public:
  static constexpr int32_t kFirstPage = 1000;
  static constexpr int32_t kJoin = 5502;
  static constexpr int32_t kGetRoom = 5509;
  static constexpr int32_t kInfoRoom = 5510;

  explicit ScriptedLobby(LoopbackGameServer& server) : server_(server) {
    server.onFrame = [this](const LoopbackGameServer::Frame& frame) { answer(frame); };
  }
  ~ScriptedLobby() { server_.onFrame = nullptr; }
  ScriptedLobby(const ScriptedLobby&) = delete;
  ScriptedLobby& operator=(const ScriptedLobby&) = delete;

  // The texts of the room pages, first page first; a page past the last is sent empty.
  std::vector<std::string> pages;
  // The rooms the server knows: it answers questions and joins for these only.
  std::vector<int32_t> rooms;

  // What the client asked for: the pages (x and y of each request), the rooms it asked about
  // and the rooms it asked to join.
  struct Asked {
    int32_t x, y;
    bool operator==(const Asked&) const = default;
  };
  std::vector<Asked> pagesAsked;
  std::vector<int32_t> roomsAsked;
  std::vector<int32_t> joins;

  // Sends a page as the server would, asked for or not.
  void sendPage(int32_t page, const std::string& text) {
    server_.send(LoopbackGameServer::text(kFirstPage + page, text));
  }

 private:
  void answer(const LoopbackGameServer::Frame& frame) {
    if (frame.kind != 1 || frame.fields.size() < 5) return;
    const int32_t code = frame.fields[2];
    const int32_t x = frame.fields[3];
    if (code == kGetRoom) {
      pagesAsked.push_back({x, frame.fields[4]});
      if (x >= 0 && x < static_cast<int32_t>(pages.size()))
        sendPage(x, pages[x]);
      else if (x >= 0)
        sendPage(x, "");
    }
    if (code == kInfoRoom) {
      roomsAsked.push_back(x);
      if (knows(x)) sendOrder(kInfoRoom, x);
    }
    if (code == kJoin) {
      joins.push_back(x);
      if (knows(x)) sendOrder(kJoin, x);
    }
  }

  bool knows(int32_t room) const {
    for (int32_t known : rooms)
      if (known == room) return true;
    return false;
  }
  void sendOrder(int32_t code, int32_t x) {
    server_.send(LoopbackGameServer::order(0, 0, code, x, x, 0, 0, 0));
  }

  LoopbackGameServer& server_;
};
