// The opponent's part of a saved game: its clock, money, places, plan and copy plan.
#include <charconv>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "Engine/AI/EnemyAI.h"
#include "Engine/Ledger.h"
#include "Engine/Numbers.h"
#include "Engine/SaveFields.h"
#include "platform/Log.h"

namespace {

// The attribute as a number; none when it is absent, and none with a log line when it is no
// number, so a broken save changes nothing of that field.
std::optional<double> number(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  const std::string_view text = attribute.value();
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    platform::Log::warning("opponent: saved " + std::string(node.name()) + " " + name + " '" +
                           std::string(text) + "' is no number, ignored");
    return std::nullopt;
  }
  return value;
}

void setInt(int32_t& field, const pugi::xml_node& node, const char* name) {
  if (auto value = number(node, name)) field = saturatingInt(*value);
}

}  // namespace

std::string EnemyAI::GetXml() const {
  std::string text = "<e MyTime = '" + std::to_string(MyTime) + "' Level = '" +
                     std::to_string(techLevel) + "' gold = '" +
                     SaveFields::Real(stock(Ledger::PGold)) + "' wood = '" +
                     SaveFields::Real(stock(Ledger::PWood)) + "' oil='" +
                     SaveFields::Real(stock(Ledger::POil)) + "' attackWaveCount = '" +
                     std::to_string(attackWaveCount) + "' wait='" + std::to_string(waitTime) + "'>";
  for (const SkirmishInfoItem& place : freeplace)
    text += "<f type='" + place.type + "' x = '" + SaveFields::Real(place.point.x) + "' y='" +
            SaveFields::Real(place.point.y) + "'/>";
  if (buildArray)
    for (int32_t code : *buildArray) text += "<b type='" + std::to_string(code) + "'/>";
  for (const auto& [code, count] : enemyUnitsPlan)
    text += "<en type='" + std::to_string(code) + "' count = '" + std::to_string(count) + "'/>";
  return text + "</e>";
}

void EnemyAI::RestoreAdditionalData(const pugi::xml_node& element) {
  const pugi::xml_node saved = element.child("e");
  if (!saved) return;
  setInt(MyTime, saved, "MyTime");
  setInt(techLevel, saved, "Level");
  setInt(attackWaveCount, saved, "attackWaveCount");
  // Older saves lack the start delay; their opponents wait as a new one would.
  setInt(waitTime, saved, "wait");
  credit(number(saved, "gold").value_or(0), Ledger::PGold);
  credit(number(saved, "wood").value_or(0), Ledger::PWood);
  credit(number(saved, "oil").value_or(0), Ledger::POil);
  // Restored, the plan is never made again.
  if (!buildArray) buildArray.emplace();
  for (const pugi::xml_node& child : saved.children()) restoreEntry(child);
}

void EnemyAI::restoreEntry(const pugi::xml_node& entry) {
  const std::string_view name = entry.name();
  if (name == "f") {
    const double x = saturatingInt(number(entry, "x").value_or(0));
    const double y = saturatingInt(number(entry, "y").value_or(0));
    freeplace.push_back({entry.attribute("type").value(), myPoint(x, y)});
    return;
  }
  const std::optional<double> type = number(entry, "type");
  if (!type) return;
  if (name == "b") buildArray->push_back(saturatingInt(*type));
  if (name != "en") return;
  if (const std::optional<double> count = number(entry, "count"))
    enemyUnitsPlan[saturatingInt(*type)] = saturatingInt(*count);
}
