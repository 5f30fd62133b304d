/*
 * Runs a loopback TCP listener from a single frame-poll callback, without blocking. A poll takes a
 * waiting connection, reads and decodes what has arrived, then sends one queued piece. Each
 * decoded frame is stored, offered to the scripted login and then passed to onFrame, so replies
 * can start leaving in the same poll. The state serves one client at a time: a new connection
 * replaces the old one and restarts its records.
 */
#include "support/LoopbackGameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

constexpr int32_t kSuccess = 5202;
constexpr int32_t kLogin = 4;
constexpr int32_t kToken = 102;
constexpr int32_t kPadding = 28;

void put(std::string& out, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  out += {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
          static_cast<char>(u)};
}

// Big-endian, like put; the caller checks that four bytes are there. Without the uint8_t step a
// byte such as 0xFF could sign-extend and swamp the higher bytes.
int32_t get(const std::string& in, std::size_t at) {
  const auto b = [&](std::size_t i) {
    return static_cast<uint32_t>(static_cast<uint8_t>(in[at + i]));
  };
  return static_cast<int32_t>(b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3));
}

void nonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Field count of each client kind; texts are read apart.
int fieldsOf(uint8_t kind) {
  switch (kind) {
    case 1:
      return 9;
    case 3:
    case 5:
    case 6:
    case 9:
    case 10:
      return 3;
    case 4:
    case 7:
    case 8:
    case 14:
      return 1;
    case 22:
      return 5;
    default:
      return -1;
  }
}

}  // namespace

LoopbackGameServer::LoopbackGameServer() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  // The port is left zero, so the system picks a free one and getsockname reads it back.
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      listen(listener_, 4) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("the loopback game server cannot listen");
  port_ = ntohs(address.sin_port);
  nonBlocking(listener_);
  pollId_ = platform::FramePolls::add([this] { poll(); });
}

LoopbackGameServer::~LoopbackGameServer() {
  // The poll callback holds `this`, so it goes first.
  platform::FramePolls::remove(pollId_);
  drop();
  ::close(listener_);
}

void LoopbackGameServer::send(const std::string& bytes, std::size_t piece) {
  // Ten bytes with piece 4 leave as 4, 4 and 2. Empty input queues nothing.
  if (piece == 0) piece = bytes.size();
  for (std::size_t at = 0; at < bytes.size(); at += piece)
    outbox_.push_back(bytes.substr(at, piece));
}

void LoopbackGameServer::drop() {
  if (client_ >= 0) ::close(client_);
  client_ = -1;
  // Unsent pieces must not reach the next client; bytes_ and frames_ stay readable until then.
  outbox_.clear();
}

void LoopbackGameServer::poll() {
  accept();
  receive();
  deliver();
}

void LoopbackGameServer::accept() {
  const int fd = ::accept(listener_, nullptr, nullptr);
  if (fd < 0) return;
  drop();
  nonBlocking(fd);
  client_ = fd;
  ++connections_;
  bytes_.clear();
  // Must restart with bytes_, or the unsigned subtraction in decode would wrap.
  decoded_ = 0;
  frames_.clear();
}

void LoopbackGameServer::receive() {
  if (client_ < 0) return;
  char chunk[4096];
  for (;;) {
    const ssize_t count = ::recv(client_, chunk, sizeof(chunk), 0);
    if (count > 0) {
      bytes_.append(chunk, static_cast<std::size_t>(count));
      continue;
    }
    if (count == 0) drop();
    break;
  }
  // Runs even after a close, so frames that came just before it are still recorded.
  decode();
}

// One piece per poll, so a client sees each piece in an arrival of its own.
void LoopbackGameServer::deliver() {
  if (client_ < 0 || outbox_.empty()) return;
  const std::string piece = outbox_.front();
  outbox_.pop_front();
  ::send(client_, piece.data(), piece.size(), MSG_NOSIGNAL);
}

void LoopbackGameServer::decode() {
  // An incomplete frame returns without moving decoded_, so the next receive retries it from its
  // start.
  while (bytes_.size() - decoded_ >= 2) {
    const auto kind = static_cast<uint8_t>(bytes_[decoded_ + 1]);
    Frame frame{kind, {}, {}};
    std::size_t size = 0;
    if (kind == 2) {
      if (bytes_.size() - decoded_ < 10) return;
      // The length counts UTF-16 units; the text runs up to the two closing zero bytes.
      const std::size_t end = bytes_.find(std::string(2, '\0'), decoded_ + 10);
      if (end == std::string::npos) return;
      frame.fields = {get(bytes_, decoded_ + 2), get(bytes_, decoded_ + 6)};
      frame.text = bytes_.substr(decoded_ + 10, end - decoded_ - 10);
      // Two header bytes, two fields, the text and its end: "abc" ends at offset 13 and takes 15
      // bytes.
      size = end + 2 - decoded_;
    } else {
      const int count = fieldsOf(kind);
      if (count < 0) throw std::runtime_error("the client sent kind " + std::to_string(kind));
      size = 2 + 4 * static_cast<std::size_t>(count);
      if (bytes_.size() - decoded_ < size) return;
      for (int i = 0; i < count; ++i) frame.fields.push_back(get(bytes_, decoded_ + 2 + 4 * i));
    }
    decoded_ += size;
    frames_.push_back(frame);
    // Goes before onFrame, so the login reply is queued ahead of the script's own.
    answer(frames_.back());
    if (onFrame) onFrame(frames_.back());
  }
}

void LoopbackGameServer::answer(const Frame& frame) {
  // decode gives kind 2 two fields and kind 1 nine, so these indexes exist.
  const bool login = frame.kind == 2 && frame.fields[0] == kLogin;
  const bool again = frame.kind == 1 && frame.fields[2] == kSuccess;
  if (!login && !again) return;
  send(order(0, 0, kSuccess, rating, 0, 0, 0, 0));
  send(text(kToken, token));
}

std::string LoopbackGameServer::order(int32_t index, int32_t side, int32_t code, int32_t x,
                                      int32_t y, int32_t target, int32_t typeCode,
                                      int32_t targetType) {
  std::string out{'\0', '\1'};
  // The closing zero makes nine fields, a frame of 38 bytes.
  for (int32_t value : {index, side, code, x, y, target, typeCode, targetType, 0}) put(out, value);
  return out;
}

std::string LoopbackGameServer::move(int32_t index, int32_t x, int32_t y) {
  std::string out{'\0', '\3'};
  for (int32_t value : {index, x, y}) put(out, value);
  return out;
}

std::string LoopbackGameServer::created(int32_t code, int32_t index, int32_t typeCode, int32_t side,
                                        int32_t x, int32_t y) {
  std::string out{'\0', '\x16'};
  for (int32_t value : {code, index, typeCode, side, x, y}) put(out, value);
  return out;
}

std::string LoopbackGameServer::text(int32_t id, const std::string& utf8, bool continued) {
  std::string out{'\0', static_cast<char>(continued ? 99 : 2)};
  put(out, id);
  put(out, static_cast<int32_t>(utf8.size()));
  out += utf8;
  // The length field keeps the unpadded size: a 5-byte text says 5 and gets 23 spaces.
  if (utf8.size() < kPadding) out.append(kPadding - utf8.size(), ' ');
  return out;
}
