#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/LoopbackGameServer.h"

// The tournament side of the game server on the loopback server: it grants the right to create
// tournaments when asked, answers a creation with the new tournament's id and a join with the
// tournament's room, and keeps what the client sent.
class ScriptedTournament {
 public:
  // One order from the client without a unit.
  struct Sent {
    int32_t code, x, y;
    bool operator==(const Sent&) const = default;
  };
  // One text from the client.
  struct Text {
    int32_t id;
    std::string text;
    bool operator==(const Text&) const = default;
  };

  static constexpr int32_t kSetOptions = 5018;
  static constexpr int32_t kCreateOption = 2;
  static constexpr int32_t kCreate = 100;
  static constexpr int32_t kSave = 101;
  static constexpr int32_t kJoin = 103;
  static constexpr int32_t kRoom = 104;

  explicit ScriptedTournament(LoopbackGameServer& server) : server_(server) {
    server.onFrame = [this](const LoopbackGameServer::Frame& frame) { answer(frame); };
  }
  ~ScriptedTournament() { server_.onFrame = nullptr; }
  ScriptedTournament(const ScriptedTournament&) = delete;
  ScriptedTournament& operator=(const ScriptedTournament&) = delete;

  // The client's orders of one code, and its texts of one id.
  std::vector<Sent> sentOf(int32_t code) const {
    std::vector<Sent> of;
    for (const Sent& s : sent_)
      if (s.code == code) of.push_back(s);
    return of;
  }
  std::vector<std::string> textsOf(int32_t id) const {
    std::vector<std::string> of;
    for (const Text& t : texts_)
      if (t.id == id) of.push_back(t.text);
    return of;
  }

  // The id the next created tournament gets; a join is answered with the id it names.
  std::string newId = "0f8e2c1a-4b6d-4e9f-a1b2-c3d4e5f60718";
  // Whether a question for the right to create is granted.
  bool grants = true;

 private:
  void answer(const LoopbackGameServer::Frame& frame) {
    if (frame.kind == 2) {
      const Text text{frame.fields.at(0), frame.text};
      texts_.push_back(text);
      if (text.id == kCreate) server_.send(LoopbackGameServer::text(kCreate, newId));
      if (text.id == kJoin) server_.send(LoopbackGameServer::text(kRoom, text.text));
      return;
    }
    if (frame.kind != 1 || frame.fields.at(0) != 0) return;
    const Sent order{frame.fields.at(2), frame.fields.at(3), frame.fields.at(4)};
    sent_.push_back(order);
    if (order.code == kSetOptions && order.x == kCreateOption && grants)
      server_.send(LoopbackGameServer::order(0, 0, kSetOptions, kCreateOption, 1, 0, 0, 0));
  }

  LoopbackGameServer& server_;
  std::vector<Sent> sent_;
  std::vector<Text> texts_;
};
