#pragma once

#include <cstdint>
#include <string>

namespace pugi {
class xml_node;
}

// The research bits of the player's account for the whole run: one bit per research achievement
// the game service reports unlocked. Nothing in play reads them; every saved game carries them
// and a restored one replaces them. So it does with the account's grade level in use.
class Research {
 public:
  static int32_t level() { return resaerchLevel; }
  static void Clear() { resaerchLevel = 0; }
  // The grade level in use for this game, `Social::GetLevel(false)`: a mission may raise it.
  static int32_t levelInUse() { return levelInUse_; }
  static void setLevelInUse(int32_t level) { levelInUse_ = level; }
  // The bit an achievement owns, 0 for an id that owns none.
  static int32_t GetLevel(const std::string& achievement);
  // Sets the achievement's bit; ids that own no bit change nothing.
  static void AddResaerch(const std::string& achievement);
  // The attribute text for a saved game, with its leading blank.
  static std::string GetXml();
  // Takes the bits of the element's `reserchLevel` when it has a non-empty one; a value that is
  // no 32-bit number is logged and leaves the bits as they were.
  static void RestoreFromXML(const pugi::xml_node& element);

 private:
  static inline int32_t resaerchLevel = 0;
  static inline int32_t levelInUse_ = 0;
};
