/*
 * Serves canned responses to download tests from a background thread. The test registers routes
 * and reads counters while the thread accepts a connection, reads the request head, counts it,
 * answers and closes. Routes and counts per path are shared by both threads under one mutex; the
 * stop flag and the total are atomic.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace {

int boundSocket(int* port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reads back for the caller.
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("bind failed");
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  *port = ntohs(address.sin_port);
  return fd;
}

bool readable(int fd, int timeoutMs) {
  pollfd entry{fd, POLLIN, 0};
  // A timeout and a poll error both count as not readable.
  return ::poll(&entry, 1, timeoutMs) > 0;
}

void sendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // One send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a connection
    // closed by the client into an error instead of a signal that would end the test process.
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

std::string reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  listener_ = boundSocket(&port_);
  ::listen(listener_, 16);
  // Started last, since the thread uses the listener at once. The socket already listens, so a
  // client may connect as soon as the constructor returns.
  thread_ = std::thread([this] { run(); });
}

LocalHttpServer::~LocalHttpServer() {
  stopping_ = true;
  // The thread is joined before the listener is closed, so it cannot poll a closed descriptor. A
  // connection being answered is finished first.
  thread_.join();
  ::close(listener_);
}

int LocalHttpServer::closedPort() {
  int port = 0;
  // The socket is bound but not set to listen, and closing it leaves the port number unused.
  int fd = boundSocket(&port);
  ::close(fd);
  return port;
}

void LocalHttpServer::serve(const std::string& path, Response response) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(response);
}

std::string LocalHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::requests(const std::string& path) {
  std::lock_guard lock(mutex_);
  const auto it = requestsByPath_.find(path);
  return it == requestsByPath_.end() ? 0 : it->second;
}

LocalHttpServer::Response LocalHttpServer::responseFor(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto it = routes_.find(path);
  // Returns a copy, so the lock is not held during the slow sending and `serve` can replace the
  // route meanwhile.
  if (it != routes_.end()) return it->second;
  return {404, "not found", "", false};
}

void LocalHttpServer::run() {
  while (!stopping_) {
    // The short timeout makes an idle thread look at the stop flag about every 20 ms.
    if (!readable(listener_, 20)) continue;
    int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    answer(connection);
    ::close(connection);
  }
}

void LocalHttpServer::answer(int connection) {
  std::string request;
  char buffer[4096];
  // Only a hang guard: a client on a loaded machine may take long to send its request.
  while (request.find("\r\n\r\n") == std::string::npos && readable(connection, 60000)) {
    ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  const std::size_t start = request.find(' ') + 1;
  // The path lies between the first two spaces: in "GET /a?x=1 HTTP/1.1" it starts at 4 and the
  // next space is at 10, which gives the six characters "/a?x=1".
  const std::string path = request.substr(start, request.find(' ', start) - start);
  ++requests_;
  {
    std::lock_guard lock(mutex_);
    // Counted before the answer is sent, so a client that has its response finds the request in
    // the count.
    ++requestsByPath_[path];
  }
  Response response = responseFor(path);
  std::string head =
      "HTTP/1.1 " + std::to_string(response.status) + " " + reason(response.status) + "\r\n";
  head += "Connection: close\r\n" + response.headers;
  if (response.chunked) {
    char size[32];
    // A chunk's size is written in hexadecimal, so a body of 300 bytes is announced as "12c". The
    // whole body is one chunk, and a chunk of size 0 ends it.
    std::snprintf(size, sizeof size, "%zx\r\n", response.body.size());
    sendAll(connection,
            head + "Transfer-Encoding: chunked\r\n\r\n" + size + response.body + "\r\n0\r\n\r\n");
  } else {
    sendAll(connection, head + "Content-Length: " + std::to_string(response.body.size()) +
                            "\r\n\r\n" + response.body);
  }
  ::shutdown(connection, SHUT_WR);
}
