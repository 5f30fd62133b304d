#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "FuzzCheck.h"
#include "FuzzFolders.h"
#include "framework/Files/FileManager.h"
#include "platform/DeferredQueue.h"
#include "platform/FileStore.h"
#include "platform/FileUrl.h"
#include "platform/Timer.h"
#include "platform/ZipArchive.h"
#include "zip/ZipHelper.h"

namespace {

namespace fs = std::filesystem;

bool isBelow(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// Files the unpacker wrote anywhere in the temporary folder other than its own target.
bool wroteOnlyInto(const fs::path& target, const fs::path& archive) {
  for (const auto& entry : fs::recursive_directory_iterator(FuzzFolders::root())) {
    if (entry.is_directory() || entry.path() == archive) continue;
    if (!isBelow(entry.path(), target)) return false;
  }
  return true;
}

}  // namespace

// Any bytes as an archive unpacked into the game folder, as offline pages or, for inputs of odd
// length, as downloaded maps. The unpacker ends within one tick per entry and per piece of a
// tick's bytes (an archive the reader refuses counts as empty, a damaged entry ends it) and
// writes nothing outside its folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path archive = FuzzFolders::root() / "input.zip";
  const bool maps = size % 2;
  std::error_code ignored;
  fs::remove_all(FuzzFolders::gameFolder(), ignored);
  const fs::path target =
      maps ? FileManager::GetCustomMapsDir() : FuzzFolders::gameFolder() / "offline";
  platform::FileStore::write(archive, std::string_view(reinterpret_cast<const char*>(data), size));

  const auto opened = platform::ZipArchive::open(
      archive.string(), maps ? ZipHelper::kMaxMapBytes : platform::ZipArchive::kMaxTotalSize);
  bool readable = opened.has_value();
  std::size_t ticks = 1;
  for (std::size_t i = 0; opened && i < opened->numFiles(); ++i) {
    readable = readable && opened->content(i).has_value();
    ticks += 1 + opened->size(i) / ZipHelper::kTickBytes;
  }

  platform::Timer::resetClock();
  bool done = false;
  ZipHelper helper(platform::FileUrl::fromPath(archive), maps, [&done] { done = true; });
  platform::DeferredQueue::run();
  for (std::size_t tick = 0; tick < ticks && !helper.finished(); ++tick) {
    platform::Timer::advance(ZipHelper::kTickMs);
    platform::DeferredQueue::run();
  }
  FuzzCheck(helper.finished(), "every archive is unpacked to its end, an unreadable one as empty");
  FuzzCheck(opened || helper.failed(), "an archive that cannot be opened is told apart");
  FuzzCheck(!readable || !helper.failed(), "an archive whose every entry reads is unpacked");
  FuzzCheck(done == helper.finished(), "the callback runs when the last entry is handled");
  FuzzCheck(wroteOnlyInto(target, archive), "nothing is written outside the unpacking folder");
  ZipHelper::StopAll();
  platform::DeferredQueue::run();
  return 0;
}
