#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The names of saved games in the game folder. A save name is a plain file name, never a path,
// so whatever the player types stays in the folder; the load list shows every name this makes.
class SaveName {
 public:
  static constexpr std::size_t MaxTyped = 64;
  static constexpr std::string_view Extension = ".sav";
  static constexpr std::string_view Default = "save.xml";

  // The file for a typed name: ".sav" added unless the name already ends in it or is the
  // default; none (logged) for a name that is no plain file name.
  static std::optional<std::string> FromTyped(std::string_view typed);
  // Not empty, at most a typed name plus the extension long, no folder separator, no "..",
  // no control character.
  static bool IsPlain(std::string_view name);
  // A name the load list shows: a plain name ending in ".sav", or the default.
  static bool IsListed(std::string_view name);
  // The listed saves of the game folder, in the order of its listing.
  static std::vector<std::string> List();
  // The preview picture that goes with a save.
  static std::string PreviewOf(std::string_view save) { return std::string(save) + ".png"; }
};
