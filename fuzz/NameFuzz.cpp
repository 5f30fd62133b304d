#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "Engine/MapName.h"
#include "FuzzCheck.h"
#include "FuzzFolders.h"
#include "framework/Files/FileManager.h"
#include "framework/Files/myFile.h"
#include "platform/DeferredQueue.h"
#include "platform/FileUrl.h"
#include "platform/Folders.h"
#include "platform/ZipArchive.h"
#include "support/FakeDownloader.h"

namespace {

namespace fs = std::filesystem;

bool isBelow(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && relative != "." && *relative.begin() != "..";
}

bool resolvesBelow(const fs::path& path, const fs::path& folder) {
  std::error_code ec1, ec2;
  const fs::path real = fs::weakly_canonical(path, ec1);
  const fs::path realFolder = fs::weakly_canonical(folder, ec2);
  return !ec1 && !ec2 && isBelow(real, realFolder);
}

bool followsMapNameRule(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

// The game folder, with a link inside it that leads out of it, so a name through the link
// must be refused too.
const fs::path& linkedGameFolder() {
  static const fs::path folder = [] {
    const fs::path game = FuzzFolders::gameFolder();
    fs::create_directories(game);
    fs::create_directory_symlink(FuzzFolders::root() / "documents", game / "outside");
    return game;
  }();
  return folder;
}

}  // namespace

// Any bytes as a name from outside: a map name, an archive entry, a file of the game folder, a
// download target. Each check that takes a name gives a path inside its folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  const fs::path& game = linkedGameFolder();

  FuzzCheck(MapName::IsSafe(name) == followsMapNameRule(name), "the map-name rule as written");
  const auto map = MapName::PathIn(game / "maps", name, ".tmx");
  FuzzCheck(map.has_value() == MapName::IsSafe(name), "a map name gives a path when it is safe");
  if (map) FuzzCheck(map->parent_path() == game / "maps", "a map path lies in its folder");

  if (platform::ZipArchive::isSafeName(name))
    FuzzCheck(isBelow((game / name).lexically_normal(), game), "a safe entry stays below");
  if (const auto child = platform::Folders::safeChild(game, name))
    FuzzCheck(resolvesBelow(*child, game), "a safe child resolves inside its folder");
  if (const std::string url = myFile::FullKalmora2Path(name); !url.empty())
    FuzzCheck(resolvesBelow(*platform::FileUrl::toPath(url), game), "a game file stays inside");

  {
    FakeDownloader downloads;
    FileManager manager;
    manager.AddDownloadUrl("http://127.0.0.1:9/fuzz", name);
    for (const FakeDownloader::Request& request : downloads.requests)
      FuzzCheck(resolvesBelow(request.target, game), "a download lands in the game folder");
  }
  platform::DeferredQueue::run();
  return 0;
}
