#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Order.h"
#include "framework/ServerFrameReader.h"
#include "platform/FramePolls.h"

class myUnit;
class myPoint;

namespace platform {
class TcpClient;
class Timer;
}  // namespace platform

// The one connection to the game server: sends orders and texts as frames, decodes what the
// server sends and hands it on, logs in, and in a network game reconnects after a loss. It is
// polled once per frame and never blocks the frame.
class CustomSocket {
 public:
  static constexpr int32_t MES_CHAT97 = 97;
  static constexpr int32_t MES_CREATE100 = 100;
  static constexpr int32_t MES_CREATESAVE101 = 101;
  static constexpr int32_t MES_JOIN103 = 103;
  static constexpr int32_t MES_TOURNAMENT104 = 104;
  static constexpr int32_t MES_TOURNAMENT_END105 = 105;
  static constexpr int32_t PACKETSIZE = 38;

  // One order as the game gave it to send, with the unit's index, side and type code at the time
  // (0, 0 and 0 without a unit).
  struct SentOrder {
    Order order;
    int32_t unitIndex = 0;
    int32_t side = 0;
    int32_t unitType = 0;
  };
  using CommandHandler = std::function<void(const ServerFrameReader::Command&)>;

  // Host and port of the connection last made.
  static inline std::string _host;
  static inline int32_t _port = 0;
  // The online service's web token; kept in memory only and never logged.
  static inline std::string tokenId;
  // A close during a network game: the next connect logs in again.
  static inline bool disconnectFlag = false;
  // The first wait before a reconnection; it doubles with each failed attempt.
  static inline std::chrono::milliseconds reconnectDelay{500};
  static constexpr std::chrono::milliseconds kMaxReconnectDelay{30000};
  // A frame begun and then left without a byte for this long closes the connection: a server
  // that stops mid-frame would otherwise keep the client waiting for ever. Generous, so that a
  // long text on a slow link still arrives.
  static constexpr double kStalledFrameMs = 15000;
  // At most this many orders are kept for sentOrders(); the older half goes first.
  static constexpr std::size_t kKeptOrders = 1024;

  // Made on first use with the game server of the settings, and connecting at once.
  static CustomSocket& getInstance();
  // Closes and forgets the connection and every static above.
  static void ResetStatics();

  CustomSocket(std::string host, int32_t port);
  ~CustomSocket();
  CustomSocket(const CustomSocket&) = delete;
  CustomSocket& operator=(const CustomSocket&) = delete;

  bool connected() const;
  // Connects when down; in every case the next Hello sends the login text.
  void Connect();
  void Hello();
  void close();
  // Runs the connection's pending work: the frame loop calls it once per frame.
  void poll();
  // The server's commands go to the interface's dispatch unless a test listens instead.
  void listen(CommandHandler handler) { commandHandler_ = std::move(handler); }

  // `unit` may be null for orders that concern no unit.
  void SendOrder(const Order& order, const myUnit* unit);
  // A request that the server create a unit of type `typ` for side `idc` at (x, y).
  void SendCustomOrder(int32_t orderType, int32_t typ, int32_t x, int32_t y, int32_t idc);
  // Tells the server that this client knows no unit of that index.
  void SendDeadOrder(int32_t index);
  void SendMessage(const std::string& str, int32_t id);
  void StartGame(const myPoint& p, bool non);

  // The last orders given to SendOrder and SendCustomOrder, sent or not, oldest first.
  const std::vector<SentOrder>& sentOrders() const { return sent_; }
  // The indexes reported as unknown, in order.
  const std::vector<int32_t>& missingUnits() const { return missing_; }
  void clearSentOrders() {
    sent_.clear();
    missing_.clear();
  }

  // The bytes of a frame that has begun to arrive and is not whole yet.
  std::size_t partialBytes() const { return reader_.pending(); }

  // The login text: alias and id cleaned of the separators and control characters.
  static std::string LoginText(const std::string& alias, const std::string& id, int version);

 private:
  void open();
  bool write(const std::string& frame);
  template <typename T>
  static void keep(std::vector<T>& kept, T value);
  void onConnected();
  void onClosed(const std::string& why);
  void onData(const std::string& bytes);
  void route(int32_t id, const std::string& text);
  void scheduleReconnect();
  // Waits out the stall time while a frame is partly there, starting again at every arrival.
  void watchPartialFrame();
  void onStalledFrame();

  std::unique_ptr<platform::TcpClient> link_;
  ServerFrameReader reader_;
  std::unique_ptr<platform::Timer> stallTimer_;
  platform::FramePolls::Id pollId_ = 0;
  bool reconnecting_ = false;
  int attempts_ = 0;
  std::chrono::steady_clock::time_point nextAttempt_;
  std::vector<SentOrder> sent_;
  std::vector<int32_t> missing_;
  CommandHandler commandHandler_;
};
