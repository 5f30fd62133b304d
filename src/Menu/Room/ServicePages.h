#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The addresses of the online service's pages and downloads, all under the base address of the
// settings. Ids, names and tokens come from the server or from pages, so every one is
// percent-encoded before it joins an address. The web token reads "null" until it arrives.
class ServicePages {
 public:
  // `text` with every byte but letters, digits and "-_.~" written as %XX.
  static std::string Encoded(const std::string& text);
  // The base address without its trailing slashes, followed by `path`.
  static std::string Address(const std::string& path);
  // A page address names `part` somewhere past its first character.
  static bool Holds(const std::string& url, std::string_view part);

  // A room of the lobby, and the player of a row whose id names no room.
  static std::string RoomInfo(int32_t roomId);
  static std::string InfoUser(const std::string& playerName);
  // The chat page the game room's server text names.
  static std::string Chat(const std::string& chatId);
  static std::string CustomMapDescription(int32_t mapNumber);
  static std::string MapPackage(int32_t mapNumber);
  static std::string GameDetails(int32_t gameId);
  // With the token once it has arrived, without it before.
  static std::string Top100();
  // The replay game's page begins with this; the replay id follows it.
  static std::string GameInfoPrefix();
  static std::string GameInfo(const std::string& replayId);
  static std::string Replay(const std::string& replayId);
  static std::string Tournaments();
  static std::string TournamentConfig(const std::string& tournamentId);
  static std::string TournamentView(const std::string& tournamentId);
  static std::string Information();
  static std::string MapDescription(int32_t mapNumber);

 private:
  // "L=" + language + "&T=" + token.
  static std::string LanguageAndToken();
  static std::string Language();
  static std::string Token();
};
