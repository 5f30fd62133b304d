/*
 * Cuts a replay id out of a page address: the prefix must match first, then the remainder must
 * pass IsSafe.
 */
#include "Menu/Room/ReplayId.h"

#include "Engine/MapName.h"
#include "platform/Log.h"

bool ReplayId::IsSafe(std::string_view id) {
  return id.size() <= MaxLength && MapName::IsSafe(id);
}

std::optional<std::string> ReplayId::FromPage(const std::string& address,
                                              const std::string& pagePrefix) {
  // Searching backwards from position 0 can match only at the very start, so a prefix found later
  // in the address does not count.
  if (pagePrefix.empty() || address.rfind(pagePrefix, 0) != 0) return std::nullopt;
  std::string id = address.substr(pagePrefix.size());
  if (IsSafe(id)) return id;
  platform::Log::warning("replay: the page " + address + " names no usable replay (only 1 to " +
                         std::to_string(MaxLength) + " letters, digits, '_' and '-')");
  return std::nullopt;
}
