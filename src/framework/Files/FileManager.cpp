/*
 * Names the game's folders, tests and deletes files in them, and runs a limited download queue
 * into the game folder. AddDownloadUrl sorts a request into refused, already present, started or
 * waiting; the result comes later through the deferred queue, a timer or the downloader, and
 * leaves as an event through Report. A finished download passes through OnDone, whose FreeSlot
 * feeds one waiting request back into AddDownloadUrl. FileCounter and running_ are kept apart: the
 * second counts downloads holding a slot, the first also covers requests whose delayed report is
 * pending.
 */
#include "framework/Files/FileManager.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

#include "Menu/myOptions.h"
#include "framework/Files/FileManagerEvent.h"
#include "platform/DeferredQueue.h"
#include "platform/FileStore.h"
#include "platform/FileUrl.h"
#include "platform/Folders.h"
#include "platform/Log.h"

namespace fs = std::filesystem;
using platform::FileStore;
using platform::Folders;

namespace {

constexpr double kPresentDelayMs = 400;
// The languages whose offline pages fall back to the English page, walked in this order.
constexpr std::array<std::string_view, 4> kFallbackLanguages = {"ru", "en", "uk", "de"};

// A folder that already exists is no error. A failure is only logged, so callers go on without the
// folder.
void createFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) platform::Log::error("Cannot create folder " + folder.string() + ": " + ec.message());
}

bool existsInGameFolder(const std::string& relativePath) {
  return FileManager::FileExists(relativePath, FileManager::GetKalmora2Dir());
}

// A total of zero or less gives 0 and avoids the division. The fraction is cut off, so 1 of 3
// bytes gives 33, and the cap turns 150 of 100 into 100.
int percentOf(std::int64_t received, std::int64_t total) {
  if (total <= 0 || received <= 0) return 0;
  return static_cast<int>(std::min(100.0, 100.0 * static_cast<double>(received) / total));
}

}  // namespace

FileManager::FileManager() : ID(nextId_++), downloader_(&platform::Downloader::instance()) {
  createFolder(GetKalmora2Dir());
}

FileManager::~FileManager() {
  // The callbacks of these streams hold a bare pointer to this manager, so they are cancelled
  // before it goes.
  for (const auto& [stream, target] : streams_) downloader_->cancel(stream);
}

void FileManager::ResetIdCounter() {
  nextId_ = 100;
}

fs::path FileManager::GetKalmora2Dir() {
  return Folders::cache() / myOptions::OUTFolder;
}

fs::path FileManager::GetAssetsDir() {
  return Folders::application() / "assets";
}

fs::path FileManager::GetSoundDir() {
  return Folders::application() / "sounds";
}

fs::path FileManager::GetSoundMusic() {
  return Folders::application() / "music";
}

fs::path FileManager::GetMapsDir() {
  return Folders::application() / "maps";
}

fs::path FileManager::GetOfflineDir() {
  return Folders::application() / "offline";
}

fs::path FileManager::GetCustomMapsDir() {
  fs::path folder = GetKalmora2Dir() / "maps";
  createFolder(folder);
  return folder;
}

bool FileManager::FileExists(const std::string& name, const fs::path& folder) {
  auto path = Folders::safeChild(folder, name);
  return path && FileStore::exists(*path);
}

void FileManager::DeleteFolderContent(const fs::path& folder) {
  for (const fs::path& entry : FileStore::list(folder)) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a folder is handed to remove like a
    // file instead of being kept as a sub-folder.
    if (!fs::is_directory(fs::symlink_status(entry, ec))) FileStore::remove(entry);
  }
}

// The first language whose prefix is found past the start decides: offline/uk_help.html becomes
// offline/en_help.html if that page exists, otherwise the path comes back unchanged. A prefix at
// position 0 is not replaced.
std::string FileManager::CheckFileToEng(const std::string& relativePath) {
  for (std::string_view language : kFallbackLanguages) {
    if (language == "en") continue;
    const std::string prefix = std::string(language) + "_";
    const std::size_t at = relativePath.find(prefix);
    if (at == std::string::npos || at == 0) continue;
    std::string english = relativePath;
    english.replace(at, prefix.size(), "en_");
    return existsInGameFolder(english) ? english : relativePath;
  }
  return relativePath;
}

std::string FileManager::GetOfflineDirSTR(const std::string& relativePath, bool checkExists2En) {
  std::string chosen = relativePath;
  if (checkExists2En && !existsInGameFolder(relativePath)) chosen = CheckFileToEng(relativePath);
  // The path is resolved under the game folder, not under GetOfflineDir.
  auto path = Folders::safeChild(GetKalmora2Dir(), chosen);
  return path ? platform::FileUrl::fromPath(*path) : std::string();
}

int FileManager::AddDownloadUrl(const std::string& urlString, const std::string& outputFile) {
  // Counted before the cases split, since each later report takes one off again. With four
  // downloads running, a fifth new file raises the count to 5 and the waiting case brings it back
  // to 4; it is counted again when FreeSlot resubmits it.
  ++FileCounter;
  auto target = Folders::safeChild(GetKalmora2Dir(), outputFile);
  if (!target) {
    ReportRefused();
  } else if (!myOptions::NeedReload && FileStore::exists(*target)) {
    ReportPresent();
  } else if (running_ < nFiles) {
    StartDownload(urlString, *target);
  } else {
    waitingUrls_.push_back(urlString);
    waitingFiles_.push_back(outputFile);
    --FileCounter;
  }
  return ID;
}

// A file already there takes no slot in running_. The one-shot timer is stored in timers_ because
// it would otherwise be destroyed on return, before it could fire.
void FileManager::ReportPresent() {
  auto timer = std::make_unique<platform::Timer>(kPresentDelayMs, 1);
  // TIMER_COMPLETE is the timer's last act, so a listener may let go of this manager.
  timer->addEventListener(platform::Event::TIMER_COMPLETE, [this](platform::Event&) {
    --FileCounter;
    Report(FileManagerEvent::FILELOADCOMPLETE);
  });
  timer->start();
  timers_.push_back(std::move(timer));
}

void FileManager::ReportRefused() {
  // Posted rather than sent, so the event does not come from inside AddDownloadUrl. The manager
  // may be gone when the queue runs, hence the watch tested before any member is touched.
  platform::DeferredQueue::post([this, alive = lifetime_.watch()] {
    if (alive.expired()) return;
    --FileCounter;
    Report(FileManagerEvent::FILELOADERROR);
  });
}

void FileManager::StartDownload(const std::string& url, const fs::path& target) {
  ++running_;
  // A copy, since target refers to the caller's path, which is gone when progress arrives.
  const std::string name = target.filename().string();
  // The stream id is known only once start returns; callbacks arrive later, from a frame poll.
  auto stream = std::make_shared<Stream>(0);
  platform::Downloader::Callbacks callbacks;
  callbacks.progress = [this, name](std::int64_t received, std::int64_t total) {
    OnProgress(name, received, total);
  };
  callbacks.done = [this, stream](bool ok, const std::string&) { OnDone(*stream, ok); };
  *stream = downloader_->start(url, target, std::move(callbacks));
  streams_.emplace(*stream, target);
}

void FileManager::OnProgress(const std::string& name, std::int64_t received, std::int64_t total) {
  if (ProgressMessage)
    ProgressMessage("Load " + name + " " + std::to_string(percentOf(received, total)) + "%");
}

// On success the event goes out before the next request starts: with four running and one waiting
// it carries 3. On failure FreeSlot resubmits the waiting request first, so the error event
// carries 4.
void FileManager::OnDone(Stream stream, bool ok) {
  streams_.erase(stream);
  --FileCounter;
  if (!ok) {
    // The slot is freed first, so a waiting window that retries at once finds it.
    FreeSlot();
    Report(FileManagerEvent::FILELOADERROR);
    return;
  }
  // Taken before the event, because a listener may destroy this manager while handling it.
  auto alive = lifetime_.watch();
  Report(FileManagerEvent::FILELOADCOMPLETE);
  if (!alive.expired()) FreeSlot();
}

void FileManager::FreeSlot() {
  --running_;
  if (waitingUrls_.empty()) return;
  // Both stacks are popped together, as an address and its file belong to each other by position.
  std::string url = std::move(waitingUrls_.back());
  std::string file = std::move(waitingFiles_.back());
  waitingUrls_.pop_back();
  waitingFiles_.pop_back();
  AddDownloadUrl(url, file);
}

// Callers lower FileCounter first, so the count leaves out the request being reported.
void FileManager::Report(const char* type) {
  FileManagerEvent event(type, FileCounter, ID);
  dispatchEvent(event);
}
