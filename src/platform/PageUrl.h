#pragma once

#include <string>
#include <string_view>

namespace platform {

// Addresses of pages and of what they link to and show.
class PageUrl {
 public:
  // An http or https address.
  static bool isWeb(std::string_view url);
  // `href` taken relative to the page at `base` (a "file://" address, a plain path or a web
  // address): an address with a scheme of its own stays as it is; a relative one lies beside
  // the page, a rooted one on the page's host or file system. A page's own fragment or query
  // is dropped for files. Empty for a link that leads to no page: only a fragment, a scheme
  // other than http, https and file, or a file address on a page from the web.
  static std::string resolve(const std::string& base, const std::string& href);
};

}  // namespace platform
