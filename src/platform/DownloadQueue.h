#pragma once

#include <memory>

#include "platform/Downloader.h"
#include "platform/FramePolls.h"

namespace platform {

// HTTP and HTTPS downloads over libcurl's multi interface, advanced by a frame poll that is
// registered while any transfer is in flight. Redirects are followed (to http and https only);
// a status of 400 or more is a failure. The body goes to a temporary file beside the target and
// is renamed over it on success only. An address on a host of the reserved ".invalid" domain is
// never asked: it fails at once, without a log line.
class DownloadQueue : public Downloader {
 public:
  DownloadQueue();
  ~DownloadQueue() override;

  Id start(const std::string& url, const std::filesystem::path& target,
           Callbacks callbacks) override;
  void cancel(Id id) override;
  // Transfers in flight, and failures not yet reported.
  std::size_t pending() const;

 private:
  struct State;

  void poll();
  void reportProgress();
  void finishCompleted();
  void finish(Id id, int result);
  void reportRefused();
  // Logs the refusal, then reports it as `queueRefusal` does.
  void refuse(Id id, const std::string& url, Callbacks callbacks, const std::string& reason);
  // Reports a failure from the next poll, without asking anyone.
  void queueRefusal(Id id, Callbacks callbacks, const std::string& reason);
  void updatePolling();

  std::unique_ptr<State> state_;
};

}  // namespace platform
