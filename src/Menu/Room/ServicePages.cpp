/*
 * Builds addresses as plain strings from the settings' base address and the current token. The
 * page methods go through Address(), and text ids are passed through Encoded() first, while
 * numbers need no encoding. Nothing is cached, so a changed base, language or token shows in the
 * next address built.
 */
#include "Menu/Room/ServicePages.h"

#include <cctype>

#include "Menu/myOptions.h"
#include "framework/CustomSocket.h"

namespace {

constexpr const char* kNoToken = "null";

}  // namespace

std::string ServicePages::Encoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // A char may be negative, which std::isalnum does not accept and which would spoil the shift
    // below. As an unsigned byte, a blank (0x20) becomes "%20" and the two UTF-8 bytes of "é"
    // become "%C3%A9".
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(c);
      continue;
    }
    out += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
  }
  return out;
}

std::string ServicePages::Address(const std::string& path) {
  // `path` must bring its own leading slash. A base ending in "//" still gives a single slash
  // before it, and a base of nothing but slashes leaves the path alone.
  std::string base = myOptions::KalmoraStatURL;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

bool ServicePages::Holds(const std::string& url, std::string_view part) {
  // Only the first match counts: a `part` at position 0 gives false even if it occurs again later,
  // and so does an empty `part`, which is found at 0.
  const std::size_t at = url.find(part);
  return at != std::string::npos && at > 0;
}

std::string ServicePages::Language() {
  return Encoded(myOptions::Language);
}

std::string ServicePages::Token() {
  return CustomSocket::tokenId.empty() ? kNoToken : Encoded(CustomSocket::tokenId);
}

// Both parameters are present in any case: language "en" before the token arrives gives
// "L=en&T=null".
std::string ServicePages::LanguageAndToken() {
  return "L=" + Language() + "&T=" + Token();
}

std::string ServicePages::RoomInfo(int32_t roomId) {
  return Address("/RoomInfo?ID=" + std::to_string(roomId));
}

std::string ServicePages::InfoUser(const std::string& playerName) {
  return Address("/InfoUser?ID=" + Encoded(playerName));
}

std::string ServicePages::Chat(const std::string& chatId) {
  return Address("/Chat?ID=" + Encoded(chatId));
}

std::string ServicePages::CustomMapDescription(int32_t mapNumber) {
  return Address("/Content/CustomMapsDescription/" + std::to_string(mapNumber) + ".html");
}

std::string ServicePages::MapPackage(int32_t mapNumber) {
  return Address("/Content/" + std::to_string(mapNumber) + ".zip");
}

std::string ServicePages::GameDetails(int32_t gameId) {
  return Address("/GameDetails?ID=" + std::to_string(gameId));
}

std::string ServicePages::Top100() {
  // Here a missing token drops the T parameter instead of sending "null".
  if (CustomSocket::tokenId.empty()) return Address("/Top100?L=" + Language());
  return Address("/Top100?" + LanguageAndToken());
}

// Used for building as well as reading: Statistics passes it to ReplayId::FromPage() to find the
// id in the address of the page on show.
std::string ServicePages::GameInfoPrefix() {
  return Address("/GameInfo?ID=");
}

std::string ServicePages::GameInfo(const std::string& replayId) {
  return GameInfoPrefix() + Encoded(replayId);
}

std::string ServicePages::Replay(const std::string& replayId) {
  return Address("/Content/replays/" + Encoded(replayId) + ".xml");
}

std::string ServicePages::Tournaments() {
  return Address("/Tournaments?" + LanguageAndToken());
}

std::string ServicePages::TournamentConfig(const std::string& tournamentId) {
  // Encoding turns a "&" inside the id into "%26", so it cannot begin another parameter.
  return Address("/TournamentConfig?ID=" + Encoded(tournamentId) + "&" + LanguageAndToken());
}

std::string ServicePages::TournamentView(const std::string& tournamentId) {
  return Address("/TournamentView?ID=" + Encoded(tournamentId) + "&" + LanguageAndToken());
}

std::string ServicePages::Information() {
  return Address("/Information?" + LanguageAndToken());
}

std::string ServicePages::MapDescription(int32_t mapNumber) {
  return Address("/mapdescription?ID=" + std::to_string(mapNumber));
}
