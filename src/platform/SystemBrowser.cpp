/*
 * Checks a web address against a strict pattern, then passes it to an installed launcher or,
 * without one, to a child process running the desktop's opener. The child runs on its own; a
 * per-frame poll collects its exit status later, so the caller never waits.
 */
#include "platform/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/FramePolls.h"
#include "platform/Log.h"

extern char** environ;

namespace platform {

namespace {

constexpr const char* kOpener = "xdg-open";

SystemBrowser::Launcher& installed() {
  static SystemBrowser::Launcher launcher;
  return launcher;
}

// The opener is collected once it has handed the address on, so it never lingers as a zombie.
void reapLater(pid_t pid) {
  // The callback needs its own id to remove itself, but the id is known only after add() returns,
  // so both share it through the heap.
  auto id = std::make_shared<FramePolls::Id>(0);
  *id = FramePolls::add([pid, id] {
    int status = 0;
    // With WNOHANG, 0 means the child still runs; its pid or -1 ends the polling.
    if (waitpid(pid, &status, WNOHANG) != 0) FramePolls::remove(*id);
  });
}

}  // namespace

bool SystemBrowser::IsSafeAddress(const std::string& url) {
  if (url.size() > MaxAddress) return false;
  std::size_t hostAt = 0;
  if (url.starts_with("https://"))
    hostAt = 8;
  else if (url.starts_with("http://"))
    hostAt = 7;
  else
    return false;
  if (hostAt >= url.size() || url[hostAt] == '/' || url[hostAt] == ':') return false;
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`')
      return false;
  }
  return true;
}

bool SystemBrowser::Open(const std::string& url) {
  if (!IsSafeAddress(url)) {
    Log::warning("the system browser was not asked to open an address it must not: " + url);
    return false;
  }
  const Launcher& launcher = installed();
  const bool started = launcher ? launcher(url) : launch(url);
  if (!started) Log::warning("the system browser could not be started for " + url);
  return started;
}

SystemBrowser::Launcher SystemBrowser::Install(Launcher launcher) {
  return std::exchange(installed(), std::move(launcher));
}

bool SystemBrowser::launch(const std::string& url) {
  // The argument array wants writable char pointers, so both strings are copied and kept alive
  // through the call.
  std::string program = kOpener;
  std::string address = url;
  std::vector<char*> argv{program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns the error number itself and does not report through errno.
  if (error != 0) {
    Log::warning(std::string(kOpener) + ": " + std::strerror(error));
    return false;
  }
  reapLater(pid);
  return true;
}

}  // namespace platform
