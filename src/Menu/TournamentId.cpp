/*
 * Checks ids against one fixed hyphenated form and takes them from the query part of an address.
 */
#include "Menu/TournamentId.h"

#include <cctype>
#include <string_view>

namespace {

constexpr std::string_view kKey = "ID=";

// Each group's length plus one hyphen gives the next position: 8, 8+1+4 = 13, then 18 and 23.
bool hyphenAt(std::size_t at) {
  return at == 8 || at == 13 || at == 18 || at == 23;
}

}  // namespace

bool TournamentId::IsValid(const std::string& id) {
  if (id.size() != Length) return false;
  for (std::size_t at = 0; at < id.size(); ++at) {
    const auto c = static_cast<unsigned char>(id[at]);
    if (hyphenAt(at) ? c != '-' : !std::isxdigit(c)) return false;
  }
  return true;
}

std::optional<std::string> TournamentId::FromAddress(const std::string& url) {
  const std::size_t query = url.find('?');
  if (query == std::string::npos) return std::nullopt;
  for (std::size_t at = url.find(kKey, query); at != std::string::npos;
       at = url.find(kKey, at + kKey.size())) {
    // In "?GUID=5&ID=x" the first hit follows a "U" and is skipped. The hit lies behind the "?",
    // so at - 1 stays in range.
    if (url[at - 1] != '?' && url[at - 1] != '&') continue;
    const std::size_t begin = at + kKey.size();
    const std::size_t end = url.find_first_of("&#", begin);
    std::string id = url.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    // The first real key decides; an invalid value does not send the search on to a later one.
    return IsValid(id) ? std::optional(std::move(id)) : std::nullopt;
  }
  return std::nullopt;
}
