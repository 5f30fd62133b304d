#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/FramePolls.h"

// A game server on 127.0.0.1 for the connection tests. It has no thread: it polls its sockets
// among the frame polls, so a test steps client and server together. Its codec is its own, so
// that the client's is checked against a second reading of the protocol.
class LoopbackGameServer {
 public:
  // One frame from the client: its kind, its 32-bit fields and, for a text, the text bytes.
  struct Frame {
    uint8_t kind = 0;
    std::vector<int32_t> fields;
    std::string text;
  };

  LoopbackGameServer();
  ~LoopbackGameServer();
  LoopbackGameServer(const LoopbackGameServer&) = delete;
  LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

  int port() const { return port_; }
  bool clientConnected() const { return client_ >= 0; }
  int connections() const { return connections_; }
  // Everything the current client sent since it connected, and its frames.
  const std::string& bytes() const { return bytes_; }
  const std::vector<Frame>& frames() const { return frames_; }

  // Sends at the next poll, all at once or `piece` bytes per poll.
  void send(const std::string& bytes, std::size_t piece = 0);
  // Closes the client's connection, as a server going down would.
  void drop();

  // The scripted login: text 4 or order 5202 is answered with 5202 (the rating) and text 102.
  int32_t rating = 1500;
  std::string token = "web-token-7";
  // Scripted players: called with every frame from the client after the login answer, so a
  // test can answer lobby, room and game frames through send().
  std::function<void(const Frame&)> onFrame;

  static std::string order(int32_t index, int32_t side, int32_t code, int32_t x, int32_t y,
                           int32_t target, int32_t typeCode, int32_t targetType);
  static std::string move(int32_t index, int32_t x, int32_t y);
  // Kind 22: the answer to a creation request, with the index the server issued.
  static std::string created(int32_t code, int32_t index, int32_t typeCode, int32_t side, int32_t x,
                             int32_t y);
  // Kind 2, or kind 99 for a part held for the next text.
  static std::string text(int32_t id, const std::string& utf8, bool continued = false);

 private:
  void poll();
  void accept();
  void receive();
  void deliver();
  void decode();
  void answer(const Frame& frame);

  int listener_ = -1;
  int client_ = -1;
  int port_ = 0;
  int connections_ = 0;
  std::string bytes_;
  std::size_t decoded_ = 0;
  std::vector<Frame> frames_;
  std::deque<std::string> outbox_;
  platform::FramePolls::Id pollId_ = 0;
};
