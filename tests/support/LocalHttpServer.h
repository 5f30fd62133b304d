#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// A tiny blocking HTTP server on 127.0.0.1 for download tests: it answers canned responses by
// path, one connection at a time, on its own thread. Unknown paths get 404.
class LocalHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    // Extra header lines, each ending in "\r\n".
    std::string headers;
    // Sends the body chunked, so the client does not learn its size.
    bool chunked = false;
  };

  LocalHttpServer();
  ~LocalHttpServer();

  void serve(const std::string& path, Response response);
  std::string url(const std::string& path) const;
  int requests() const { return requests_; }
  // The requests for one path, its query included.
  int requests(const std::string& path);

  // A port on 127.0.0.1 where nothing listens.
  static int closedPort();

 private:
  void run();
  void answer(int connection);
  Response responseFor(const std::string& path);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::map<std::string, int> requestsByPath_;
  std::thread thread_;
};
