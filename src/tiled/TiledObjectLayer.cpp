/*
 * Builds an object layer from its XML node and answers lookups on it. Objects sit in one vector,
 * and the two maps hold positions in that vector, so addObject must be the one way in to keep them
 * in step.
 */
#include "tiled/TiledObjectLayer.h"

#include <pugixml.hpp>

std::unique_ptr<TiledObjectLayer> TiledObjectLayer::fromXml(const pugi::xml_node& node) {
  auto layer = std::make_unique<TiledObjectLayer>();
  layer->readCommon(node);
  for (const pugi::xml_node object : node.children("object")) {
    layer->addObject(TiledObject::fromXml(object));
  }
  return layer;
}

// Positions are stored rather than pointers because push_back may move the vector's elements. For
// the same reason a pointer handed out by a getter is good only until the next addObject.
void TiledObjectLayer::addObject(TiledObject object) {
  const size_t index = objects_.size();
  if (!object.name.empty()) byName_[object.name] = index;
  if (!object.type.empty()) byType_[object.type].push_back(index);
  // The move comes last, since the lines above still read the name and type.
  objects_.push_back(std::move(object));
}

const TiledObject* TiledObjectLayer::getObjectByIndex(size_t index) const {
  return index < objects_.size() ? &objects_[index] : nullptr;
}

const TiledObject* TiledObjectLayer::getObjectByName(const std::string& name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : &objects_[found->second];
}

std::vector<const TiledObject*> TiledObjectLayer::getObjectsByType(const std::string& type) const {
  std::vector<const TiledObject*> found;
  const auto indices = byType_.find(type);
  if (indices == byType_.end()) return found;
  for (size_t index : indices->second) found.push_back(&objects_[index]);
  return found;
}
