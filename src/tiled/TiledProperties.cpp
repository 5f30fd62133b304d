/*
 * Collects an element's properties into a map from name to text and looks them up there. Missing
 * `name` or `value` attributes are read as empty text, so such a property is still stored.
 */
#include "tiled/TiledProperties.h"

#include <pugixml.hpp>

TiledProperties TiledProperties::fromXml(const pugi::xml_node& owner) {
  TiledProperties properties;
  for (const pugi::xml_node group : owner.children("properties")) {
    for (const pugi::xml_node property : group.children("property")) {
      properties.set(property.attribute("name").value(), property.attribute("value").value());
    }
  }
  return properties;
}

// Returns a copy, and nullopt keeps an absent key apart from one whose value is empty.
std::optional<std::string> TiledProperties::get(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void TiledProperties::set(const std::string& key, const std::string& value) {
  values_[key] = value;
}
