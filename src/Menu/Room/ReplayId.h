#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The replay that a game's information page names: the rest of the page's address after the
// page prefix. It becomes a file name in the game folder and a download address, so only a
// short plain name is taken.
class ReplayId {
 public:
  static constexpr std::size_t MaxLength = 64;

  // Letters, digits, '_' and '-', 1 to MaxLength of them.
  static bool IsSafe(std::string_view id);
  // The id when `address` begins with `pagePrefix`; none for another page, and none with a log
  // line when the id is not safe.
  static std::optional<std::string> FromPage(const std::string& address,
                                             const std::string& pagePrefix);
};
