#include "platform/FileUrl.h"

#include <string_view>
#include <system_error>

#include "platform/Log.h"

namespace platform {

namespace {

constexpr std::string_view kScheme = "file://";

// The slash counts as plain so that folder separators stay readable; bytes of 0x80 and above match
// no range and get encoded.
bool isPlain(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must exist: "%41" gives 4 * 16 + 1 = 65, the letter A, while "a%2" ends too
    // early and yields none.
    int high = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
    int low = high >= 0 ? hexValue(text[i + 2]) : -1;
    if (low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

std::optional<std::filesystem::path> refuse(const std::string& url) {
  Log::warning("Not a local file address: " + url);
  return std::nullopt;
}

// The system cuts a path at its first NUL, so a path holding one names another file.
bool holdsNul(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

// A NUL would cut the log line short.
std::string shownWithoutNul(std::string_view text) {
  std::string shown;
  for (char c : text) shown += c == '\0' ? std::string("%00") : std::string(1, c);
  return shown;
}

std::optional<std::filesystem::path> refuseNul(std::string_view pathOrUrl) {
  Log::warning("Refused a path holding a NUL byte: " + shownWithoutNul(pathOrUrl));
  return std::nullopt;
}

}  // namespace

std::string FileUrl::fromPath(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  if (holdsNul(path.native())) {
    refuseNul(path.native());
    return {};
  }
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  std::string url(kScheme);
  // If absolute fails, the path is used as given. Normalizing works on the text alone, so
  // "/a/../b" becomes "/b" without following symbolic links. The loop variable is unsigned so that
  // the shift below yields an index from 0 to 15: byte 0xC3 becomes "%C3".
  for (unsigned char c : (ec ? path : full).lexically_normal().string()) {
    if (isPlain(c)) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

std::optional<std::filesystem::path> FileUrl::toPath(const std::string& pathOrUrl) {
  if (holdsNul(pathOrUrl)) return refuseNul(pathOrUrl);
  // Anything without the "file:" prefix counts as a native path, so a percent sign in it is left
  // alone.
  if (!pathOrUrl.starts_with("file:")) return std::filesystem::path(pathOrUrl);
  if (!pathOrUrl.starts_with(kScheme)) return refuse(pathOrUrl);
  std::string_view rest = std::string_view(pathOrUrl).substr(kScheme.size());
  if (rest.starts_with("localhost/")) rest.remove_prefix(std::string_view("localhost").size());
  if (!rest.starts_with('/')) return refuse(pathOrUrl);
  auto decoded = percentDecoded(rest);
  if (!decoded) return refuse(pathOrUrl);
  // An encoded %00 turns into a NUL only through decoding, so the first check can't catch it.
  if (holdsNul(*decoded)) return refuseNul(pathOrUrl);
  return std::filesystem::path(*decoded);
}

}  // namespace platform
