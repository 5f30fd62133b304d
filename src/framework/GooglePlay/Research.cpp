/*
 * Keeps the account's research achievements as bits of one shared number, where the place of an id
 * in the table decides its bit. GetLevel turns an id into that bit and AddResaerch merges it into
 * the number. GetXml and RestoreFromXML carry the number through a saved game, so both must use
 * the same attribute name.
 */
#include "framework/GooglePlay/Research.h"

#include <array>
#include <charconv>
#include <pugixml.hpp>
#include <string_view>

#include "platform/Log.h"

namespace {

// In bit order; the ninth bit has no achievement, so a saved game alone can set it.
constexpr std::array<std::string_view, 21> kAchievements = {"ACH_TIBERIUM_UPGRADE_5",
                                                            "ACH_TIBERIUM_UPGRADE_10",
                                                            "ACH_TIBERIUM_UPGRADE_15",
                                                            "ACH_SNIPER",
                                                            "ACH_HELICOPTER",
                                                            "ACH_BERTHA",
                                                            "ACH_CRUSADER2",
                                                            "ACH_PLAZMATOWER",
                                                            "",
                                                            "ACH_MOBILE_RADAR",
                                                            "ACH_POWER_UPGRADE",
                                                            "ACH_BOMBS",
                                                            "ACH_REPAIR_UPGRADE",
                                                            "ACH_TITAN_G1",
                                                            "ACH_TITAN_RC1",
                                                            "ACH_REPAIR_UPGRADE_LEVEL_2",
                                                            "ACH_ARMOR_UPGRADE_1",
                                                            "ACH_IMPROVING_OIL_RIG",
                                                            "ACH_IMPROVING_OIL_RIG_LEVEL_2",
                                                            "ACH_WEAPON_UPGRADE_1",
                                                            "ACH_STRIKER"};

}  // namespace

// The place in the table is the shift: ACH_SNIPER at place 3 gives 1 << 3 = 8, and the last of the
// 21 places gives 1 << 20, well within an int32_t. Saved games hold these bits, so moving an entry
// would change what older ones mean.
int32_t Research::GetLevel(const std::string& achievement) {
  if (achievement.empty()) return 0;
  for (std::size_t bit = 0; bit < kAchievements.size(); ++bit)
    if (kAchievements[bit] == achievement) return int32_t{1} << bit;
  return 0;
}

void Research::AddResaerch(const std::string& achievement) {
  const int32_t bit = GetLevel(achievement);
  // The test makes the addition act as a bitwise OR. With 5 stored, ACH_TIBERIUM_UPGRADE_10 (bit
  // 2) gives 7, and a second call leaves 7. An unknown id has bit 0, so it adds 0.
  if ((resaerchLevel & bit) == 0) resaerchLevel += bit;
}

std::string Research::GetXml() {
  return " reserchLevel = '" + std::to_string(resaerchLevel) + "'";
}

void Research::RestoreFromXML(const pugi::xml_node& element) {
  const std::string_view text = element.attribute("reserchLevel").value();
  if (text.empty()) return;
  // Parsed into a local first, so a failed read cannot disturb the stored bits.
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text such as "12x", which from_chars alone would accept as 12.
  if (error != std::errc() || end != text.data() + text.size()) {
    platform::Log::warning("saved research bits '" + std::string(text) + "' ignored");
    return;
  }
  resaerchLevel = value;
}
