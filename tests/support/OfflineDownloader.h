#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "platform/DownloadQueue.h"
#include "platform/Downloader.h"

// The tests' network: addresses on this machine go to the real queue; every other request stays
// open without an answer, as if the network never replied, so no test reaches outside.
class OfflineDownloader : public platform::Downloader {
 public:
  Id start(const std::string& url, const std::filesystem::path& target,
           Callbacks callbacks) override {
    if (local(url)) return queue_.start(url, target, std::move(callbacks));
    held_.insert(nextHeld_);
    return nextHeld_++;
  }
  void cancel(Id id) override {
    if (!held_.erase(id)) queue_.cancel(id);
  }

 private:
  static bool local(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return true;
    const std::string host = url.substr(scheme + 3);
    return host.rfind("127.", 0) == 0 || host.rfind("localhost", 0) == 0 ||
           host.rfind("[::1]", 0) == 0;
  }

  platform::DownloadQueue queue_;
  std::set<Id> held_;
  // Far above the queue's own ids, so a cancel finds the right owner.
  Id nextHeld_ = Id(1) << 62;
};
