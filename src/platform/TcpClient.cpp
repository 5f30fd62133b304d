/*
 * Runs one asynchronous TCP connection on a private io_context that is driven from poll() and
 * close(). Connecting leads from resolving to connecting to a read that starts itself again, while
 * writes go through a queue that sends one entry at a time. Handlers record what happened in one
 * shared Events value, and poll() hands it over and starts an empty one.
 */
#include "platform/TcpClient.h"

#include <array>
#include <asio.hpp>
#include <deque>

namespace platform {

using asio::ip::tcp;

// Handlers hold a plain pointer: they run only inside poll(), and the context that keeps them
// dies with this object.
struct TcpClient::Impl {
  // Declared before the resolver and the socket, which are built on it and must be destroyed
  // first.
  asio::io_context io;
  tcp::resolver resolver{io};
  tcp::socket socket{io};
  bool up = false;
  bool writing = false;
  std::deque<std::string> outbox;
  std::array<char, 4096> chunk{};
  Events events;

  void lost(const std::string& why) {
    // Closing the socket makes other pending operations fail as well; while a close is still
    // unreported, the first reason is kept.
    if (!up && events.closed) return;
    up = false;
    outbox.clear();
    asio::error_code ignored;
    socket.close(ignored);
    events.closed = true;
    events.description = why;
  }

  void start(const std::string& host, int port) {
    Impl* self = this;
    resolver.async_resolve(
        host, std::to_string(port),
        [self](const asio::error_code& error, tcp::resolver::results_type found) {
          if (error) return self->lost("resolve: " + error.message());
          asio::async_connect(self->socket, found,
                              [self](const asio::error_code& failed, const tcp::endpoint&) {
                                if (failed) return self->lost("connect: " + failed.message());
                                self->up = true;
                                self->events.connected = true;
                                self->read();
                              });
        });
  }

  void read() {
    Impl* self = this;
    socket.async_read_some(
        asio::buffer(chunk), [self](const asio::error_code& error, std::size_t count) {
          // Bytes are stored before the error is looked at. Data arrives in pieces of up to 4096
          // bytes with no message boundaries, so the owner has to split it.
          self->events.data.append(self->chunk.data(), count);
          if (error)
            return self->lost(error == asio::error::eof ? "closed by the peer"
                                                        : "read: " + error.message());
          self->read();
        });
  }

  void flush() {
    // One write at a time: async_write may send a buffer in several parts, and a second write
    // under way could mix its bytes in between.
    if (writing || outbox.empty() || !up) return;
    writing = true;
    Impl* self = this;
    asio::async_write(socket, asio::buffer(outbox.front()),
                      [self](const asio::error_code& error, std::size_t) {
                        self->writing = false;
                        if (error) return self->lost("write: " + error.message());
                        // The queue may have been emptied by lost() or close() since this write
                        // began.
                        if (!self->outbox.empty()) self->outbox.pop_front();
                        self->flush();
                      });
  }
};

TcpClient::TcpClient() : impl_(std::make_unique<Impl>()) {}

TcpClient::~TcpClient() {
  close();
}

void TcpClient::connect(const std::string& host, int port) {
  constexpr std::string_view kReserved = ".invalid";
  // A refused address is reported through the next poll(), just like a failed connection.
  if (host.empty() || port <= 0 || port > 65535 || host.ends_with(kReserved)) {
    impl_->events.closed = true;
    impl_->events.description = "no game server at \"" + host + "\"";
    return;
  }
  impl_->start(host, port);
}

bool TcpClient::connected() const {
  return impl_->up;
}

bool TcpClient::write(std::string_view bytes) {
  if (!impl_->up) return false;
  impl_->outbox.emplace_back(bytes);
  impl_->flush();
  return true;
}

TcpClient::Events TcpClient::poll() {
  // An io_context that ran out of work counts as stopped, and poll() would return at once without
  // the restart.
  impl_->io.restart();
  impl_->io.poll();
  return std::exchange(impl_->events, {});
}

void TcpClient::close() {
  asio::error_code ignored;
  impl_->resolver.cancel();
  impl_->socket.close(ignored);
  impl_->up = false;
  impl_->outbox.clear();
  // Runs the handlers that the cancelling made ready while this object still exists, then wipes
  // whatever they recorded.
  impl_->io.restart();
  impl_->io.poll();
  impl_->events = {};
}

}  // namespace platform
