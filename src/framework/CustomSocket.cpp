/*
 * Runs the client's link to the game server from a poll made once per frame. The poll opens a due
 * reconnection, then passes the link's events on: a new connection may log in, bytes go through
 * the frame reader to the windows or the command handler, and a close may schedule the next
 * attempt. Outgoing calls build a frame and write it at once; nothing is queued for later when the
 * link is down. The reader, the stall timer and the link belong to one stream, so they are reset
 * together whenever that stream is replaced.
 */
#include "framework/CustomSocket.h"

#include <exception>
#include <variant>
#include <vector>

#include "Engine/Game.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Menu/Room/ServerDispatch.h"
#include "Menu/SimpleRedWindow.h"
#include "Menu/myOptions.h"
#include "framework/ClientFrames.h"
#include "framework/GooglePlay/Social.h"
#include "platform/Log.h"
#include "platform/TcpClient.h"
#include "platform/Timer.h"

namespace {

constexpr int32_t kLogin = 4;
constexpr int32_t kNothing = 2;
constexpr int32_t kNames = 1;
constexpr int32_t kFirstGamesPage = 3;
constexpr int32_t kLastGamesPage = 49;
constexpr int32_t kFirstRoomsPage = 1000;
constexpr int32_t kLastRoomsPage = 1099;
constexpr int32_t kNotice = 99;
constexpr int32_t kMembers = 96;
constexpr int32_t kJoined = 98;
constexpr int32_t kToken = 102;

// The frame polls are made first, so they outlive the socket that leaves them at exit.
std::unique_ptr<CustomSocket>& instance() {
  platform::FramePolls::count();
  static std::unique_ptr<CustomSocket> socket;
  return socket;
}

// Diagnostics reach the debug log only with the statistics setting on.
void note(const std::string& line) {
  if (!myOptions::showStats) return;
  if (Game* game = Game::getInstance()) game->ShowMessage(line);
}

bool networkGame() {
  return WARWorld::GameType() == myGameType::GAME_MULTIPLEER;
}

const char* flag(bool value) {
  return value ? "true" : "false";
}

// "?" and "|" separate the server's fields; control characters would break its lines.
std::string cleaned(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Where char is signed, the bytes of non-ASCII letters are negative and would pass as below
    // 0x20; the unsigned copy keeps them in the name.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '?' || c == '|' || byte < 0x20 || byte == 0x7F) continue;
    out.push_back(c);
  }
  return out;
}

// Tells which text ids are shown in a window; route drops the others, apart from the token and the
// notice, which it handles earlier.
bool windowsText(int32_t id) {
  return id == kNames || (id >= kFirstGamesPage && id <= kLastGamesPage) ||
         (id >= kFirstRoomsPage && id <= kLastRoomsPage) || id == kMembers ||
         id == CustomSocket::MES_CHAT97 || id == kJoined || id == CustomSocket::MES_CREATE100 ||
         id == CustomSocket::MES_TOURNAMENT104 || id == CustomSocket::MES_TOURNAMENT_END105;
}

}  // namespace

CustomSocket& CustomSocket::getInstance() {
  std::unique_ptr<CustomSocket>& socket = instance();
  // Also true after ResetStatics, so the next use builds a new socket from the settings of that
  // moment.
  if (!socket)
    socket = std::make_unique<CustomSocket>(myOptions::MultipleerURL, myOptions::multiplayerPort);
  return *socket;
}

void CustomSocket::ResetStatics() {
  instance().reset();
  _host.clear();
  _port = 0;
  tokenId.clear();
  disconnectFlag = false;
  reconnectDelay = std::chrono::milliseconds(500);
}

CustomSocket::CustomSocket(std::string host, int32_t port)
    : stallTimer_(std::make_unique<platform::Timer>(kStalledFrameMs, 1)) {
  _host = std::move(host);
  _port = port;
  stallTimer_->addEventListener(platform::Event::TIMER,
                                [this](platform::Event&) { onStalledFrame(); });
  pollId_ = platform::FramePolls::add([this] { poll(); });
  open();
}

CustomSocket::~CustomSocket() {
  // The registered poll captures this object, so it must not outlive it.
  platform::FramePolls::remove(pollId_);
}

bool CustomSocket::connected() const {
  return link_ && link_->connected();
}

void CustomSocket::open() {
  // Bytes left from a half-received frame belong to the old stream and would be misread as the
  // start of the new one.
  reader_.reset();
  stallTimer_->reset();
  link_ = std::make_unique<platform::TcpClient>();
  link_->connect(_host, _port);
}

void CustomSocket::Connect() {
  // While a reconnection is waiting, opening is left to poll, so this call does not cut the wait
  // short.
  if (!connected() && !reconnecting_) open();
  Social::serverNeedName = true;
}

void CustomSocket::close() {
  if (link_) link_->close();
  stallTimer_->reset();
  // Cancels a waiting reconnection too; otherwise poll would open the link again.
  reconnecting_ = false;
}

void CustomSocket::Hello() {
  note(std::string("Hello ") + flag(Social::serverNeedName));
  // The flag is only read here; while it stays set, each Hello sends the login text again.
  if (Social::serverNeedName)
    SendMessage(LoginText(Social::userName, Social::userId, myOptions::multiplayerVersion), kLogin);
  else
    SendOrder(Order(UnitHandle(), Order::SERV_SUCCESS), nullptr);
}

std::string CustomSocket::LoginText(const std::string& alias, const std::string& id, int version) {
  return cleaned(alias) + "?" + cleaned(id) + "?" + std::to_string(version);
}

bool CustomSocket::write(const std::string& frame) {
  return connected() && link_->write(frame);
}

template <typename T>
void CustomSocket::keep(std::vector<T>& kept, T value) {
  // At 1024 entries the oldest 512 go in one move, leaving 513 after the push, so a full list is
  // not shifted for every new order.
  if (kept.size() >= kKeptOrders) kept.erase(kept.begin(), kept.begin() + kKeptOrders / 2);
  kept.push_back(std::move(value));
}

void CustomSocket::SendOrder(const Order& order, const myUnit* unit) {
  SentOrder sent{order};
  if (unit) {
    sent.unitIndex = unit->ItemIndex();
    sent.side = unit->IdCommand;
    sent.unitType = unit->toString();
  }
  keep(sent_, sent);
  if (write(ClientFrames::order(order, unit))) return;
  // Units keep giving orders while the connection is down: one line per attempt, not per order.
  if (!reconnecting_) note("возможен разрыв соединения");
  // Outside a network game an order that could not be written is simply dropped.
  if (networkGame()) scheduleReconnect();
}

void CustomSocket::SendCustomOrder(int32_t orderType, int32_t typ, int32_t x, int32_t y,
                                   int32_t idc) {
  keep(sent_, SentOrder{Order(nullptr, orderType, myPoint(x, y)), 0, idc, typ});
  // The result is ignored: unlike SendOrder, a failed write here starts no reconnection.
  write(ClientFrames::customOrder(orderType, typ, x, y, idc));
}

void CustomSocket::SendDeadOrder(int32_t index) {
  keep(missing_, index);
  write(ClientFrames::deadUnit(index));
}

void CustomSocket::SendMessage(const std::string& str, int32_t id) {
  write(ClientFrames::text(str, id));
}

void CustomSocket::StartGame(const myPoint& p, bool non) {
  SendOrder(Order(UnitHandle(), non ? Order::SERV_STARTGAME : Order::SERV_STARTGAME_NON, p),
            nullptr);
}

void CustomSocket::poll() {
  if (reconnecting_ && std::chrono::steady_clock::now() >= nextAttempt_) {
    // Cleared before opening, so that a failure of this attempt can schedule the next one.
    reconnecting_ = false;
    open();
  }
  if (!link_) return;
  // The events are a local copy because the handlers below may replace or drop link_. Data is
  // handled before the close, so bytes that arrived together with it are not lost.
  platform::TcpClient::Events events = link_->poll();
  if (events.connected) onConnected();
  if (!events.data.empty()) onData(events.data);
  if (events.closed) onClosed(events.description);
}

void CustomSocket::onConnected() {
  // The next loss starts again from the shortest wait.
  attempts_ = 0;
  note(std::string("connectHandler: connected ") + flag(disconnectFlag));
  // Without a flagged loss nothing is sent here; the first Hello is left to the caller.
  if (!disconnectFlag) return;
  Social::serverNeedName = true;
  disconnectFlag = false;
  Hello();
}

void CustomSocket::onClosed(const std::string& why) {
  note("closeHandler: " + why);
  if (!networkGame()) return;
  note(std::string("Connection lost") + flag(connected()));
  disconnectFlag = true;
  scheduleReconnect();
}

// One attempt at a time; each failure doubles the wait, up to its cap.
void CustomSocket::scheduleReconnect() {
  // Failed orders and close events can both ask for a reconnection; without this check each of
  // them would push the deadline further away.
  if (reconnecting_) return;
  note("TryConnect()");
  if (link_) link_->close();
  link_.reset();
  reader_.reset();
  stallTimer_->reset();
  Social::serverNeedName = true;
  // With the default 500 ms the waits are 500, 1000, 2000, 4000, 8000 and 16000 ms, then 32000 cut
  // to the 30000 cap. Limiting the exponent to 6 keeps the shift in range however many attempts
  // fail.
  auto delay = reconnectDelay * (1 << std::min(attempts_, 6));
  if (delay > kMaxReconnectDelay) delay = kMaxReconnectDelay;
  ++attempts_;
  nextAttempt_ = std::chrono::steady_clock::now() + delay;
  reconnecting_ = true;
}

void CustomSocket::onData(const std::string& bytes) {
  std::vector<ServerFrameReader::Item> items;
  const bool sound = reader_.feed(bytes, items);
  // Items already decoded are handled even when the reader reports a fault in the same bytes.
  for (const ServerFrameReader::Item& item : items) {
    try {
      if (const auto* text = std::get_if<ServerFrameReader::Text>(&item)) {
        route(text->id, text->text);
      } else if (commandHandler_) {
        commandHandler_(std::get<ServerFrameReader::Command>(item));
      } else {
        const auto& c = std::get<ServerFrameReader::Command>(item);
        ServerDispatch::Frame(c.index, c.side, c.code, c.x, c.y, c.target, c.typeCode,
                              c.targetType);
      }
    } catch (const std::exception& error) {
      // Caught for each item, so one failing handler does not stop the items after it.
      platform::Log::error(std::string("server frame: its handling failed: ") + error.what());
    }
  }
  if (sound) return watchPartialFrame();
  stallTimer_->reset();
  platform::Log::warning("server frame: " + reader_.error() + "; the connection is closed");
  // An order sent while handling the items can fail and drop link_, hence the null check.
  if (link_) link_->close();
  onClosed("bad frame");
}

void CustomSocket::watchPartialFrame() {
  stallTimer_->reset();
  // With no partial frame the timer stays stopped, so a link that is quiet between frames is not
  // closed.
  if (reader_.pending() > 0) stallTimer_->start();
}

void CustomSocket::onStalledFrame() {
  platform::Log::warning("server frame: the server stopped in the middle of a frame (" +
                         std::to_string(reader_.pending()) + " bytes, none for " +
                         std::to_string(static_cast<int>(kStalledFrameMs / 1000)) +
                         " s); the connection is closed");
  if (link_) link_->close();
  // Outside a network game onClosed returns before the reset in scheduleReconnect, so the partial
  // bytes are dropped here.
  reader_.reset();
  onClosed("stalled frame");
}

void CustomSocket::route(int32_t id, const std::string& text) {
  if (id == kToken) {
    tokenId = text;
    return;
  }
  if (id == kNotice) {
    note(text);
    return;
  }
  if (id == kNothing || !windowsText(id)) return;
  SimpleRedWindow::Message(id, text);
  // Each page of games asks for another: id 3 requests (1, 1) and id 49 requests (47, 47).
  if (id >= kFirstGamesPage && id <= kLastGamesPage)
    SendOrder(Order(UnitHandle(), Order::SERV_GETRUNGAMES, myPoint(id - 2, id - 2)), nullptr);
  // Chat goes to the window above and to the game as well.
  if (id == MES_CHAT97) Game::Chat(text);
}
