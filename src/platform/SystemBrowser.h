#pragma once

#include <functional>
#include <string>

namespace platform {

// Opens web addresses in the desktop's own browser. The program is started directly, never
// through a shell, and only for an address that passes IsSafeAddress. Tests install a launcher
// of their own, so that no browser ever starts.
class SystemBrowser {
 public:
  // Starts the browser on an address already checked; false when it could not be started.
  using Launcher = std::function<bool(const std::string& url)>;

  static constexpr std::size_t MaxAddress = 2048;

  // An http or https address with a host, of printable ASCII without blanks or quotes, and
  // not longer than MaxAddress.
  static bool IsSafeAddress(const std::string& url);
  // Checks the address, then hands it to the launcher; a refused or failed start is logged.
  static bool Open(const std::string& url);
  // Replaces the launcher and returns the one installed before; null goes back to the real one.
  static Launcher Install(Launcher launcher);

 private:
  static bool launch(const std::string& url);
};

}  // namespace platform
