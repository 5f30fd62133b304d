#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tiled/TiledLayer.h"
#include "tiled/TiledObject.h"

// A layer of objects in file order, also found by name (the last of a name) and by type.
// Objects without a name or type are only in the list.
class TiledObjectLayer : public TiledLayer {
 public:
  static std::unique_ptr<TiledObjectLayer> fromXml(const pugi::xml_node& node);

  void addObject(TiledObject object);
  const std::vector<TiledObject>& objects() const { return objects_; }
  // Null out of range or for an unknown name.
  const TiledObject* getObjectByIndex(size_t index) const;
  const TiledObject* getObjectByName(const std::string& name) const;
  // In file order; empty for an unknown type.
  std::vector<const TiledObject*> getObjectsByType(const std::string& type) const;

 private:
  std::vector<TiledObject> objects_;
  std::map<std::string, size_t> byName_;
  std::map<std::string, std::vector<size_t>> byType_;
};
