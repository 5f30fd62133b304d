#pragma once

#include <optional>
#include <string>

// A link to the video site met in the online service's pages. The site's name and base address
// are settings; the watch link is built on the base from the video id alone, so nothing else of
// the page's address reaches the system browser.
class VideoLink {
 public:
  static constexpr std::size_t MaxId = 64;

  // The address has left the service for the video site.
  static bool IsVideoPage(const std::string& url);
  // The watch link of the page's "?v=" id, when it has one of letters, digits, "-" and "_".
  static std::optional<std::string> WatchAddress(const std::string& url);
};
