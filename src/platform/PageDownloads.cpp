/*
 * Starts downloads through the shared Downloader and keeps two records: the ones still running,
 * keyed by a serial, and the path of each target file since the last clear. A report travels from
 * the Downloader's callback into finish, which passes the outcome to the caller's function.
 * Clearing empties both records, so a late report finds no entry and goes no further.
 */
#include "platform/PageDownloads.h"

#include <system_error>

#include "platform/FileStore.h"
#include "platform/Log.h"

namespace platform {
namespace {

// File names stay unique across every view of the run.
std::uint64_t nextFileNumber() {
  static std::uint64_t number = 0;
  return ++number;
}

}  // namespace

PageDownloads::PageDownloads(std::filesystem::path folder) : folder_(std::move(folder)) {}

PageDownloads::~PageDownloads() {
  clear();
}

void PageDownloads::fetch(const std::string& url, Done done) {
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
  const std::filesystem::path target =
      folder_ / ("download-" + std::to_string(nextFileNumber()) + ".part");
  files_.push_back(target);
  const std::uint64_t serial = nextSerial_++;
  // The callback holds only a weak reference, so it can tell that this object is gone before it
  // touches a member.
  std::weak_ptr<char> life = alive_;
  Downloader::Callbacks callbacks{
      .progress = [](std::int64_t, std::int64_t) {},
      .done =
          [this, life, serial, url, done = std::move(done)](bool ok, const std::string& message) {
            if (!life.expired()) finish(serial, ok, url, message, done);
          }};
  active_[serial] = {Downloader::instance().start(url, target, std::move(callbacks)), target};
}

void PageDownloads::finish(std::uint64_t serial, bool ok, const std::string& url,
                           const std::string& message, const Done& done) {
  const auto found = active_.find(serial);
  if (found == active_.end()) return;
  // Copied because erasing the entry destroys it; the entry goes first, so that done may itself
  // call fetch or clear.
  const std::filesystem::path target = found->second.target;
  active_.erase(found);
  if (!ok) Log::warning("PageDownloads: cannot download " + url + ": " + message);
  done(ok ? std::optional<std::filesystem::path>(target) : std::nullopt);
}

void PageDownloads::clear() {
  for (const auto& [serial, download] : active_) Downloader::instance().cancel(download.id);
  active_.clear();
  for (const std::filesystem::path& file : files_) FileStore::remove(file);
  files_.clear();
}

}  // namespace platform
