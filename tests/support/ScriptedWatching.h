#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/LoopbackGameServer.h"

// A game server's side of watching on the loopback server: it hands out its pages of running
// games one at a time as the client asks for them, names the map of each game it knows, and
// once the client names the game it watches, sends that game's commands.
class ScriptedWatching {
 public:
  static constexpr int32_t kFirstPage = 3;
  static constexpr int32_t kInfoGame = 5009;
  static constexpr int32_t kRunningGames = 5011;
  static constexpr int32_t kWatch = 5012;
  static constexpr int32_t kStopWatching = 5013;

  explicit ScriptedWatching(LoopbackGameServer& server) : server_(server) {
    server.onFrame = [this](const LoopbackGameServer::Frame& frame) { answer(frame); };
  }
  ~ScriptedWatching() { server_.onFrame = nullptr; }
  ScriptedWatching(const ScriptedWatching&) = delete;
  ScriptedWatching& operator=(const ScriptedWatching&) = delete;

  // The texts of the pages of running games, first page first.
  std::vector<std::string> pages;
  // The map of each running game, by game id.
  std::map<int32_t, int32_t> maps;
  // Server frames of the watched game, sent once the client names it.
  std::vector<std::string> commands;

  // What the client asked for: the pages (their numbers), the games it asked about, the games it
  // started watching and how often it stopped.
  std::vector<int32_t> pagesAsked;
  std::vector<int32_t> gamesAsked;
  std::vector<int32_t> watched;
  int stops = 0;

 private:
  void answer(const LoopbackGameServer::Frame& frame) {
    if (frame.kind != 1 || frame.fields.size() < 5) return;
    const int32_t code = frame.fields[2];
    const int32_t x = frame.fields[3];
    if (code == kRunningGames) sendPage(x);
    if (code == kInfoGame) sendMap(x);
    if (code == kWatch) {
      watched.push_back(x);
      for (const std::string& command : commands) server_.send(command);
    }
    if (code == kStopWatching) ++stops;
  }

  void sendPage(int32_t page) {
    pagesAsked.push_back(page);
    if (page < 0 || page >= static_cast<int32_t>(pages.size())) return;
    server_.send(LoopbackGameServer::text(kFirstPage + page, pages[page]));
  }

  void sendMap(int32_t game) {
    gamesAsked.push_back(game);
    const auto known = maps.find(game);
    if (known == maps.end()) return;
    server_.send(LoopbackGameServer::order(0, 0, kInfoGame, known->second, 1500, 0, 0, 0));
  }

  LoopbackGameServer& server_;
};
