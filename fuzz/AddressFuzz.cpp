#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzCheck.h"
#include "platform/FileUrl.h"
#include "platform/PageUrl.h"

namespace {

bool startsWithFileScheme(const std::string& url) {
  std::string scheme = url.substr(0, 5);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "file:";
}

}  // namespace

// Any bytes as addresses: the whole input as a file address, and, split at its first line
// break, a page and a link on it. A file address decodes to a path that encodes back to
// itself; a resolved link leads to a web page or a file, or is dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The empty path is left out: it names no file, and encodes to the bare "file://".
  if (const auto path = platform::FileUrl::toPath(input); path && !path->empty()) {
    const std::string url = platform::FileUrl::fromPath(*path);
    const auto again = platform::FileUrl::toPath(url);
    FuzzCheck(again.has_value(), "an encoded path is a well-formed file address");
    if (input.starts_with("file://"))
      FuzzCheck(*again == path->lexically_normal(), "a file address encodes back to its path");
  }

  const std::size_t lineBreak = input.find('\n');
  const std::string base = input.substr(0, lineBreak);
  const std::string href = lineBreak == std::string::npos ? "" : input.substr(lineBreak + 1);
  const std::string link = platform::PageUrl::resolve(base, href);
  FuzzCheck(
      link.empty() || base.empty() || platform::PageUrl::isWeb(link) || startsWithFileScheme(link),
      "a link resolves to a web page, a file, or nothing");
  if (startsWithFileScheme(link)) platform::FileUrl::toPath(link);
  return 0;
}
