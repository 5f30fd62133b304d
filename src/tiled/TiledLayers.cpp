/*
 * Owns the map's layers and answers queries with lists of plain pointers into them, valid only
 * while this object keeps the layers.
 */
#include "tiled/TiledLayers.h"

void TiledLayers::addLayer(std::unique_ptr<TiledLayer> layer) {
  layers_.push_back(std::move(layer));
}

std::vector<const TiledLayer*> TiledLayers::getVisibleLayers() const {
  std::vector<const TiledLayer*> visible;
  for (const auto& layer : layers_) {
    if (layer->visible) visible.push_back(layer.get());
  }
  return visible;
}

std::vector<const TiledTileLayer*> TiledLayers::getTileLayers() const {
  return layersOf<TiledTileLayer>();
}

std::vector<const TiledObjectLayer*> TiledLayers::getObjectLayers() const {
  return layersOf<TiledObjectLayer>();
}

// Picks layers by their actual class. The template is defined in this source file, so only code
// here can instantiate it.
template <typename Kind>
std::vector<const Kind*> TiledLayers::layersOf() const {
  std::vector<const Kind*> found;
  for (const auto& layer : layers_) {
    if (const auto* kind = dynamic_cast<const Kind*>(layer.get())) found.push_back(kind);
  }
  return found;
}
