#include "zip/ZipHelper.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "framework/Files/FileManager.h"
#include "platform/DeferredQueue.h"
#include "platform/FileStore.h"
#include "platform/Folders.h"
#include "platform/Log.h"

namespace {

using Running = std::vector<std::unique_ptr<ZipHelper>>;

// Never destroyed, so no unpacker's timer outlives the timer clock at exit.
Running& running() {
  static Running* helpers = new Running;
  return *helpers;
}

}  // namespace

ZipHelper::ZipHelper(const std::string& url, bool maps, Done done) : maps_(maps) {
  donefunction = std::move(done);
  platform::DeferredQueue::post([this, alive = lifetime_.watch(), url] {
    if (!alive.expired()) OnRead(platform::ZipArchive::read(url));
  });
}

void ZipHelper::Start(const std::string& url, bool maps, Done done) {
  running().push_back(std::make_unique<ZipHelper>(url, maps, std::move(done)));
}

void ZipHelper::StopAll() {
  running().clear();
  donefunction = nullptr;
}

void ZipHelper::Forget() {
  // Deferred: the helper is inside its own timer's dispatch.
  platform::DeferredQueue::post([this, alive = lifetime_.watch()] {
    if (alive.expired()) return;
    std::erase_if(running(), [this](const auto& held) { return held.get() == this; });
  });
}

void ZipHelper::OnRead(std::optional<platform::ZipArchive> archive) {
  // The reader has logged why; whoever waits still hears that this archive is done.
  failed_ = !archive;
  archive_ = failed_ ? platform::ZipArchive() : std::move(*archive);
  if (timer_) return;
  timer_ = std::make_unique<platform::Timer>(kTickMs);
  timer_->addEventListener(platform::Event::TIMER, [this](platform::Event&) { OnTick(); });
  timer_->start();
}

void ZipHelper::OnTick() {
  const std::size_t count = archive_->numFiles();
  int spent = 0;
  while (static_cast<std::size_t>(numFiles_) < count && spent < kTickBudget) {
    const Outcome outcome = HandleEntry(static_cast<std::size_t>(numFiles_));
    ++numFiles_;
    // Only the first of a run of present files costs anything.
    if (outcome == Outcome::Written || spent == 0) ++spent;
  }
  if (static_cast<std::size_t>(numFiles_) >= count) Finish();
}

ZipHelper::Outcome ZipHelper::HandleEntry(std::size_t index) {
  const std::string& name = archive_->name(index);
  const auto target = TargetOf(name);
  if (!target || platform::FileStore::exists(*target)) return Outcome::Skipped;
  // A failed write is left behind rather than tried again on every tick.
  if (!platform::FileStore::write(*target, archive_->content(index)))
    platform::Log::error("Unpacking: left out '" + name + "', it could not be written");
  return Outcome::Written;
}

std::optional<std::filesystem::path> ZipHelper::TargetOf(const std::string& name) const {
  if (maps_) return platform::Folders::safeChild(FileManager::GetCustomMapsDir(), name);
  return platform::Folders::safeChild(FileManager::GetKalmora2Dir(), "offline/" + name);
}

void ZipHelper::Finish() {
  timer_->stop();
  timer_->removeEventListeners();
  finished_ = true;
  archive_.reset();
  // A copy: the callback may start another unpacker, which replaces the slot.
  const Done done = donefunction;
  Forget();
  if (!done) return;
  try {
    done();
  } catch (const std::exception& e) {
    platform::Log::error(std::string("Unpacking: the completion handler failed: ") + e.what());
  }
}
