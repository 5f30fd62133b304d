#include "Menu/VideoLink.h"

#include <cctype>
#include <string_view>

#include "Menu/Room/ServicePages.h"
#include "Menu/myOptions.h"

namespace {

constexpr std::string_view kVideoKey = "?v=";

// The base address of the settings without its trailing slashes.
std::string siteBase() {
  std::string base = myOptions::VideoSiteURL;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

bool validId(const std::string& id) {
  if (id.empty() || id.size() > VideoLink::MaxId) return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

}  // namespace

bool VideoLink::IsVideoPage(const std::string& url) {
  const std::string& name = myOptions::VideoSiteName;
  if (name.empty()) return false;
  // A service page may name the site in its query; only a page of its own counts.
  return ServicePages::Holds(url, name) && !url.starts_with(ServicePages::Address("/"));
}

std::optional<std::string> VideoLink::WatchAddress(const std::string& url) {
  const std::size_t at = url.find(kVideoKey);
  if (at == std::string::npos || at == 0) return std::nullopt;
  const std::size_t begin = at + kVideoKey.size();
  const std::size_t end = url.find_first_of("&#", begin);
  const std::string id =
      url.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
  if (!validId(id)) return std::nullopt;
  return siteBase() + "/watch?v=" + ServicePages::Encoded(id);
}
