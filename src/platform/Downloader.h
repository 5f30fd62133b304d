#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// Fetches addresses into files. The real implementation is DownloadQueue; tests install a fake.
// Callbacks always arrive from a frame poll, never from inside `start` or `cancel`.
class Downloader {
 public:
  using Id = std::uint64_t;
  struct Callbacks {
    // Bytes received so far and the expected total, 0 when the server did not say.
    std::function<void(std::int64_t received, std::int64_t total)> progress;
    // Exactly once per started download unless it is cancelled; `message` explains a failure.
    std::function<void(bool ok, const std::string& message)> done;
  };

  virtual ~Downloader() = default;
  // Starts fetching `url` into `target`; the target is replaced only when the download succeeds.
  virtual Id start(const std::string& url, const std::filesystem::path& target,
                   Callbacks callbacks) = 0;
  // Stops a download without calling its callbacks; unknown ids are ignored.
  virtual void cancel(Id id) = 0;

  // The downloader the game uses: the installed one, else the real queue.
  static Downloader& instance();
  // Replaces the downloader (tests) and returns the one installed before; nullptr goes back to
  // the real queue.
  static Downloader* install(Downloader* downloader);
};

}  // namespace platform
