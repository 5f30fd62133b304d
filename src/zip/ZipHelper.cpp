#include "zip/ZipHelper.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "framework/Files/FileManager.h"
#include "platform/AtomicFile.h"
#include "platform/DeferredQueue.h"
#include "platform/FileStore.h"
#include "platform/Folders.h"
#include "platform/Log.h"

namespace {

using Running = std::vector<std::unique_ptr<ZipHelper>>;

// Inflated and written at a time, so an entry is never held whole.
constexpr std::size_t kPieceBytes = 64 << 10;

// Never destroyed, so no unpacker's timer outlives the timer clock at exit.
Running& running() {
  static Running* helpers = new Running;
  return *helpers;
}

}  // namespace

ZipHelper::ZipHelper(const std::string& url, bool maps, Done done) : maps_(maps) {
  donefunction = std::move(done);
  platform::DeferredQueue::post([this, alive = lifetime_.watch(), url] {
    if (!alive.expired())
      OnRead(platform::ZipArchive::open(
          url, maps_ ? kMaxMapBytes : platform::ZipArchive::kMaxTotalSize));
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
  std::size_t budget = kTickBytes;
  while (static_cast<std::size_t>(numFiles_) < count && spent < kTickBudget && budget > 0) {
    const Outcome outcome = HandleEntry(static_cast<std::size_t>(numFiles_), budget);
    if (outcome == Outcome::Unfinished) return;
    if (outcome == Outcome::Damaged) {
      failed_ = true;
      break;
    }
    ++numFiles_;
    // Only the first of a run of present files costs anything.
    if (outcome == Outcome::Written || spent == 0) ++spent;
  }
  if (failed_ || static_cast<std::size_t>(numFiles_) >= count) Finish();
}

ZipHelper::Outcome ZipHelper::HandleEntry(std::size_t index, std::size_t& budget) {
  if (!stream_) {
    const Outcome begun = Begin(index);
    if (begun != Outcome::Unfinished) return begun;
  }
  const Outcome outcome = Copy(index, budget);
  if (outcome != Outcome::Unfinished) End();
  return outcome;
}

ZipHelper::Outcome ZipHelper::Begin(std::size_t index) {
  target_ = TargetOf(archive_->name(index));
  if (!target_ || platform::FileStore::exists(*target_)) return Outcome::Skipped;
  stream_ = archive_->stream(index);
  return stream_ ? Outcome::Unfinished : Outcome::Damaged;
}

// The file is made only once bytes have been read, so a damaged entry leaves no folder behind.
ZipHelper::Outcome ZipHelper::Copy(std::size_t index, std::size_t& budget) {
  const std::string& name = archive_->name(index);
  std::string piece;
  while (budget > 0 && !stream_->finished()) {
    piece.clear();
    if (!stream_->read(piece, std::min(budget, kPieceBytes))) {
      platform::Log::warning("Unpacking: the entry '" + name + "' of " + archive_->path() +
                             " is damaged; it and the entries after it are left out");
      return Outcome::Damaged;
    }
    budget -= piece.size();
    if (!file_) {
      file_ = std::make_unique<platform::AtomicFile>(*target_);
      if (!file_->open()) return LeftOut(name);
    }
    if (!file_->write(piece)) return LeftOut(name);
  }
  if (!stream_->finished()) return Outcome::Unfinished;
  // A failed write is left behind rather than tried again on every tick.
  return file_->commit() ? Outcome::Written : LeftOut(name);
}

ZipHelper::Outcome ZipHelper::LeftOut(const std::string& name) {
  platform::Log::error("Unpacking: left out '" + name +
                       "', it could not be written: " + file_->error());
  return Outcome::Written;
}

void ZipHelper::End() {
  file_.reset();
  stream_.reset();
  target_.reset();
}

std::optional<std::filesystem::path> ZipHelper::TargetOf(const std::string& name) const {
  if (maps_) return platform::Folders::safeChild(FileManager::GetCustomMapsDir(), name);
  return platform::Folders::safeChild(FileManager::GetKalmora2Dir(), "offline/" + name);
}

void ZipHelper::Finish() {
  timer_->stop();
  timer_->removeEventListeners();
  finished_ = true;
  End();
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
