/*
 * Turns the address a page writes into one that can be loaded. The reference is trimmed and loses
 * its fragment, then its scheme, if it has one, decides whether it is returned or refused. Without
 * a scheme, the base picks the web or the file route, and both join paths and clean up their
 * segments with the same helpers. An empty result means there is nothing to follow.
 */
#include "platform/PageUrl.h"

#include <optional>
#include <vector>

#include "platform/FileUrl.h"

namespace platform {
namespace {

constexpr std::string_view kFileScheme = "file://";

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The scheme in lower case ("http" of "HTTP://x"); none for a relative address.
std::optional<std::string> schemeOf(std::string_view url) {
  std::string scheme;
  for (char c : url) {
    // A single letter before the colon is not taken as a scheme, so a drive path such as
    // "C:/pages" counts as having none.
    if (c == ':') return scheme.size() > 1 ? std::optional<std::string>(scheme) : std::nullopt;
    const char l = lower(c);
    const bool letter = l >= 'a' && l <= 'z';
    const bool later = l == '+' || l == '-' || l == '.' || (l >= '0' && l <= '9');
    // Digits and the signs +, - and . may follow the first letter but not begin a scheme; a slash
    // ends the search, so "img/a:b" has none.
    if (!letter && (scheme.empty() || !later)) return std::nullopt;
    scheme += l;
  }
  return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view withoutFragment(std::string_view url) {
  return url.substr(0, url.find('#'));
}

std::string_view withoutQuery(std::string_view url) {
  return url.substr(0, url.find('?'));
}

// A rooted path with its "." and ".." segments applied.
std::string normalised(std::string_view path) {
  std::vector<std::string_view> segments;
  std::size_t start = 1;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment == "..") {
      // Going above the root has no effect: "/../x" gives "/x".
      if (!segments.empty()) segments.pop_back();
    } else if (segment != "." && !(segment.empty() && end < path.size())) {
      // An empty segment is kept only at the end, where it preserves a trailing slash:
      // "/a//b/../c/" becomes "/a/c/".
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string out;
  for (std::string_view segment : segments) (out += '/') += segment;
  return out.empty() ? "/" : out;
}

// `reference` (without scheme) against a base split into its origin and its rooted path.
std::string joined(std::string_view origin, std::string_view basePath, std::string_view reference) {
  if (reference.starts_with('/')) return std::string(origin) + normalised(reference);
  // Everything up to the last slash is the page's folder: beside "/a/b.html", "c.png" becomes
  // "/a/c.png".
  const std::string_view folder = basePath.substr(0, basePath.rfind('/') + 1);
  return std::string(origin) + normalised(std::string(folder) + std::string(reference));
}

std::string resolveWeb(std::string_view base, std::string_view reference) {
  const std::size_t hostStart = base.find("://") + 3;
  const std::size_t pathStart = std::min(base.find('/', hostStart), base.size());
  const std::string_view path = withoutQuery(base.substr(pathStart));
  if (reference.starts_with("//"))
    return std::string(base.substr(0, base.find(':') + 1)) + std::string(reference);
  return joined(base.substr(0, pathStart), path.empty() ? "/" : path, reference);
}

std::string resolveFile(std::string_view base, std::string_view reference) {
  std::string fileBase(base);
  if (!base.starts_with(kFileScheme)) fileBase = FileUrl::fromPath(std::string(base));
  if (fileBase.empty()) return {};
  // Cuts off the scheme but keeps the path's leading slash, which normalised relies on when it
  // starts at index 1.
  const std::string_view path = std::string_view(fileBase).substr(kFileScheme.size());
  return std::string(kFileScheme) + joined("", withoutQuery(path), withoutQuery(reference));
}

}  // namespace

bool PageUrl::isWeb(std::string_view url) {
  const std::optional<std::string> scheme = schemeOf(url);
  return scheme && (*scheme == "http" || *scheme == "https");
}

std::string PageUrl::resolve(const std::string& base, const std::string& href) {
  const std::string_view reference = withoutFragment(trimmed(href));
  if (reference.empty()) return {};
  if (const std::optional<std::string> scheme = schemeOf(reference)) {
    // A page from the web may not make the view read the player's files.
    if (*scheme == "file") return isWeb(base) ? std::string() : std::string(reference);
    return *scheme == "http" || *scheme == "https" ? std::string(reference) : std::string();
  }
  if (base.empty()) return std::string(reference);
  if (isWeb(base)) return resolveWeb(withoutFragment(base), reference);
  // Only a web page can lend a scheme to a reference that names a host.
  if (reference.starts_with("//")) return {};
  return resolveFile(withoutFragment(base), reference);
}

}  // namespace platform
