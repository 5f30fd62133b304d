/*
 * Turns a holder's soldiers into a piece of save text and builds them again from the parsed
 * element. SaveText joins what each soldier writes about itself, in list order. Restore walks the
 * saved elements in that same order, has restoreOne create and fill one unit through
 * MemoryManager, and hands each success to the caller's callback. A bad entry costs only itself,
 * since the walk goes on with the next one.
 */
#include "Primitives/BoardedSoldiers.h"

#include <charconv>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "Primitives/Soldier.h"
#include "Units/MemoryManager.h"
#include "platform/Log.h"

namespace {

template <class Number>
bool parse(const pugi::xml_attribute& attribute, Number& out) {
  const std::string_view text = attribute.value();
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text has to be used up: "12" passes, while "12a" stops after two characters and
  // fails, as does an empty text.
  return error == std::errc() && end == text.data() + text.size();
}

// A missing attribute gives `fallback`; one that is no number is logged and fails the entry.
template <class Number>
bool readNumber(const pugi::xml_node& element, const std::string& holder, const char* name,
                Number& out, Number fallback) {
  const pugi::xml_attribute attribute = element.attribute(name);
  out = fallback;
  if (!attribute) return true;
  if (parse(attribute, out)) return true;
  platform::Log::warning(holder + ": soldier attribute " + name + " is not a number: \"" +
                         attribute.value() + "\"");
  return false;
}

std::shared_ptr<Soldier> restoreOne(WARWorld* world, const pugi::xml_node& saved,
                                    const std::string& holder) {
  int32_t code = 0, sx = 0, sy = 0, side = 0, time = 0;
  double health = 0;
  // The numbers are read before any unit is made, so a bad one leaves nothing in the world to
  // undo.
  if (!readNumber(saved, holder, "typ", code, -1) || !readNumber(saved, holder, "x", sx, 0) ||
      !readNumber(saved, holder, "y", sy, 0) || !readNumber(saved, holder, "idc", side, -1) ||
      !readNumber(saved, holder, "EventTime", time, 0)) {
    return nullptr;
  }
  const pugi::xml_attribute guid = saved.attribute("guid");
  const std::shared_ptr<myUnit> made = MemoryManager::CreateUnit(
      world, code, sx, sy, side, guid ? std::optional<std::string>(guid.value()) : std::nullopt);
  auto soldier = std::dynamic_pointer_cast<Soldier>(made);
  if (!soldier) {
    platform::Log::warning(holder + ": soldier entry of type " + std::to_string(code) + " skipped");
    // By now a unit of another kind has been created in the world, so it is disposed of and not
    // just let go.
    if (made) made->Dispose();
    return nullptr;
  }
  soldier->restoreFlag = true;
  soldier->EventTime = time;
  // A health that does not read leaves the soldier at its full health.
  if (saved.attribute("lf") && readNumber(saved, holder, "lf", health, 0.0))
    soldier->SetCurrentHealth(health);
  soldier->RestoreAdditionalData(saved);
  return soldier;
}

}  // namespace

std::string BoardedSoldiers::SaveText(const std::vector<std::shared_ptr<Soldier>>& soldiers) {
  if (soldiers.empty()) return {};
  std::string text = "><soldiers>";
  for (const std::shared_ptr<Soldier>& soldier : soldiers) {
    // A soldier without a state is left out, so the text can hold fewer elements than the list.
    if (std::optional<std::string> element = soldier->GetXMLState()) text += *element;
  }
  return text + "</soldiers";
}

void BoardedSoldiers::Restore(WARWorld* world, const pugi::xml_node& element,
                              const std::string& holder, int32_t places,
                              const std::function<void(Soldier&)>& take) {
  int32_t made = 0, beyond = 0;
  for (const pugi::xml_node& soldiers : element.children("soldiers")) {
    for (const pugi::xml_node& saved : soldiers.children()) {
      if (saved.type() != pugi::node_element) continue;
      // Only a soldier really made uses up a place. With 2 places and the entries good, bad, good,
      // good, the first and third are taken and the fourth counts as beyond.
      if (made >= places) {
        ++beyond;
      } else if (std::shared_ptr<Soldier> soldier = restoreOne(world, saved, holder)) {
        ++made;
        take(*soldier);
      }
    }
  }
  if (beyond > 0)
    platform::Log::warning(holder + ": " + std::to_string(beyond) + " soldiers beyond its " +
                           std::to_string(places) + " places skipped");
}
