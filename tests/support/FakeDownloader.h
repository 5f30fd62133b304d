#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Downloader.h"
#include "platform/FileStore.h"

// A downloader that only records requests; the test decides how each one ends. It is installed
// while it lives.
class FakeDownloader : public platform::Downloader {
 public:
  struct Request {
    Id id;
    std::string url;
    std::filesystem::path target;
    Callbacks callbacks;
    bool open = true;
  };

  FakeDownloader() : previous_(install(this)) {}
  ~FakeDownloader() override { install(previous_); }

  Id start(const std::string& url, const std::filesystem::path& target,
           Callbacks callbacks) override {
    requests.push_back({nextId_, url, target, std::move(callbacks)});
    return nextId_++;
  }
  void cancel(Id id) override {
    for (Request& r : requests)
      if (r.id == id) r.open = false;
  }

  // Ends a request as the real queue does: the body replaces the target, then `done` runs.
  void succeed(std::size_t index, const std::string& body) {
    platform::FileStore::write(requests.at(index).target, body);
    finish(index, true, "");
  }
  void fail(std::size_t index, const std::string& reason) { finish(index, false, reason); }
  void progress(std::size_t index, std::int64_t received, std::int64_t total) {
    auto report = requests.at(index).callbacks.progress;
    report(received, total);
  }

  std::vector<std::string> openUrls() const {
    std::vector<std::string> urls;
    for (const Request& r : requests)
      if (r.open) urls.push_back(r.url);
    return urls;
  }

  std::vector<Request> requests;

 private:
  Downloader* previous_;

  void finish(std::size_t index, bool ok, const std::string& reason) {
    requests.at(index).open = false;
    // A copy: the handler may start requests, which moves the vector.
    auto done = requests.at(index).callbacks.done;
    done(ok, reason);
  }

  Id nextId_ = 1;
};
