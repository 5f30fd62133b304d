#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The online service names a tournament by a 36-character id: eight, four, four, four and twelve
// hexadecimal digits joined by hyphens. Ids reach the game in server texts and in page addresses
// and go back into addresses and the settings, so each one is checked before use.
class TournamentId {
 public:
  static constexpr std::size_t Length = 36;

  static bool IsValid(const std::string& id);
  // The value of the address's query key "ID" when it is a valid id.
  static std::optional<std::string> FromAddress(const std::string& url);
};
