#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Downloader.h"

namespace platform {

// The page view's downloads, each into a file of its own in one folder. A download reports once
// with its file, or with none (and a log line) when it failed; cancelled, it never reports.
class PageDownloads {
 public:
  using Done = std::function<void(std::optional<std::filesystem::path> file)>;

  explicit PageDownloads(std::filesystem::path folder);
  ~PageDownloads();
  PageDownloads(const PageDownloads&) = delete;
  PageDownloads& operator=(const PageDownloads&) = delete;

  void fetch(const std::string& url, Done done);
  // Cancels every download in flight and removes every file the downloads made.
  void clear();

 private:
  struct Active {
    Downloader::Id id = 0;
    std::filesystem::path target;
  };

  void finish(std::uint64_t serial, bool ok, const std::string& url, const std::string& message,
              const Done& done);

  std::filesystem::path folder_;
  std::map<std::uint64_t, Active> active_;
  std::vector<std::filesystem::path> files_;
  std::uint64_t nextSerial_ = 1;
  // Reports that reach a destroyed set of downloads are dropped.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace platform
