#pragma once

#include <map>
#include <optional>
#include <string>

namespace pugi {
class xml_node;
}

// Named text values of a map, layer, object, tile or terrain.
class TiledProperties {
 public:
  // Every `property` of the element's `properties` children; a later name replaces an earlier.
  static TiledProperties fromXml(const pugi::xml_node& owner);

  std::optional<std::string> get(const std::string& key) const;
  void set(const std::string& key, const std::string& value);
  bool empty() const { return values_.empty(); }

 private:
  std::map<std::string, std::string> values_;
};
