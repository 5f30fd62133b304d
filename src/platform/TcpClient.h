#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// One TCP client connection that never blocks: connect, write and read run in the background of
// poll(), which the owner calls once per frame on the main thread.
class TcpClient {
 public:
  // What happened since the previous poll, in this order.
  struct Events {
    bool connected = false;
    std::string data;
    // Set when the connection ended or could not be made; the description says why.
    bool closed = false;
    std::string description;
  };

  TcpClient();
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  // Starts connecting; a host of the reserved ".invalid" domain fails at once, unasked.
  void connect(const std::string& host, int port);
  bool connected() const;
  // Queued and sent in order; false (and nothing queued) while not connected.
  bool write(std::string_view bytes);
  Events poll();
  // Closes without a close event.
  void close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
