/*
 * Finds the program's folders from environment variables with fallbacks, and resolves relative
 * names under a folder. A lookup tries the program's own variable, then the XDG one where it has
 * one, then a built-in place; it creates no folder. `safeChild` tests the name's text first, then
 * the normalized path, then the path with its links followed, and its refusals all go through
 * `refuse`.
 */
#include "platform/Folders.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> fromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so the next fallback gets its turn.
  if (!value || !*value) return std::nullopt;
  return fs::path(value);
}

// XDG variables that are empty or relative are to be ignored.
std::optional<fs::path> fromXdg(const char* name) {
  auto value = fromEnvironment(name);
  if (value && value->is_absolute()) return value;
  return std::nullopt;
}

fs::path home() {
  if (auto value = fromEnvironment("HOME")) return *value;
  // The overloads that take an error code report failure without throwing; the last resort is then
  // the relative ".".
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  return ec ? fs::path(".") : here;
}

bool isDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// Drops a trailing separator, so "a/b/" and "a/b" compare equal.
fs::path withoutTrailingSeparator(const fs::path& path) {
  return path.has_filename() || path == path.root_path() ? path : path.parent_path();
}

// Whether `path` lies strictly below `root`.
bool isBelow(fs::path path, fs::path root) {
  path = withoutTrailingSeparator(path);
  root = withoutTrailingSeparator(root);
  auto p = path.begin();
  // Compares whole parts, not characters, so "/data2/x" is not below "/data".
  for (const fs::path& part : root) {
    if (p == path.end() || *p != part) return false;
    ++p;
  }
  // Equal paths have no part left over, so the folder itself does not count.
  return p != path.end();
}

bool hasParentStep(const fs::path& name) {
  // Only a whole ".." part counts; a name such as "a..b" passes.
  for (const fs::path& part : name)
    if (part == "..") return true;
  return false;
}

// Takes the name by value to mask its control characters, so a line break in it cannot split the
// log line.
std::optional<fs::path> refuse(const fs::path& folder, std::string name, const char* reason) {
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  Log::warning("Refused file name '" + name + "' under " + folder.string() + ": " + reason);
  return std::nullopt;
}

}  // namespace

fs::path Folders::cache() {
  // Taken as it stands, even when relative, unlike the XDG variable after it.
  if (auto dir = fromEnvironment("BREVORN_CACHE_DIR")) return *dir;
  if (auto dir = fromXdg("XDG_CACHE_HOME")) return *dir;
  return home() / ".cache";
}

fs::path Folders::documents() {
  if (auto dir = fromEnvironment("BREVORN_DOCUMENTS_DIR")) return *dir;
  if (auto dir = fromXdg("XDG_DOCUMENTS_DIR")) return *dir;
  return home() / "Documents";
}

fs::path Folders::storage() {
  if (auto dir = fromEnvironment("BREVORN_STORAGE_DIR")) return *dir;
  // The XDG folder is shared between programs, hence the subfolder; the program's own variable
  // names the final folder.
  if (auto dir = fromXdg("XDG_DATA_HOME")) return *dir / "brevorn";
  return home() / ".local" / "share" / "brevorn";
}

fs::path Folders::application() {
  if (auto dir = fromEnvironment("BREVORN_APP_DIR")) return *dir;
  // An installed program keeps its data beside its own folder.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // A program at /opt/game/bin/game looks for /opt/game/data.
    fs::path installed = exe.parent_path().parent_path() / "data";
    if (isDirectory(installed)) return installed;
  }
  return fs::path(BREVORN_DEFAULT_APP_DIR);
}

std::optional<fs::path> Folders::safeChild(const fs::path& folder,
                                           const std::string& relativeName) {
  if (relativeName.empty()) return refuse(folder, relativeName, "empty name");
  // This also catches an embedded null character, where C file calls would end the name.
  if (std::any_of(relativeName.begin(), relativeName.end(),
                  [](unsigned char c) { return c < 0x20; }))
    return refuse(folder, relativeName, "control character");
  const fs::path name(relativeName);
  // Joining an absolute path with / would replace the folder instead of extending it.
  if (name.has_root_path()) return refuse(folder, relativeName, "absolute name");
  if (hasParentStep(name)) return refuse(folder, relativeName, "parent folder step");

  const fs::path root = folder.lexically_normal();
  const fs::path child = (folder / name).lexically_normal();
  if (!isBelow(child, root)) return refuse(folder, relativeName, "outside the folder");

  std::error_code ec1, ec2;
  // Only the part that exists has its links resolved, so a file still to be created passes. The
  // folder is resolved too, as it may itself be reached through a link.
  const fs::path realRoot = fs::weakly_canonical(folder, ec1);
  const fs::path realChild = fs::weakly_canonical(child, ec2);
  if (ec1 || ec2) return refuse(folder, relativeName, "cannot be resolved");
  if (!isBelow(realChild, realRoot))
    return refuse(folder, relativeName, "leads outside the folder");
  return child;
}

}  // namespace platform
