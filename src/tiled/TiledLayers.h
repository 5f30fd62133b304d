#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "tiled/TiledLayer.h"
#include "tiled/TiledObjectLayer.h"
#include "tiled/TiledTileLayer.h"

// The map's layers in file order; each query is a new list in that order.
class TiledLayers {
 public:
  void addLayer(std::unique_ptr<TiledLayer> layer);

  const std::vector<std::unique_ptr<TiledLayer>>& getAllLayers() const { return layers_; }
  std::vector<const TiledLayer*> getVisibleLayers() const;
  std::vector<const TiledTileLayer*> getTileLayers() const;
  std::vector<const TiledObjectLayer*> getObjectLayers() const;
  size_t length() const { return layers_.size(); }

 private:
  template <typename Kind>
  std::vector<const Kind*> layersOf() const;

  std::vector<std::unique_ptr<TiledLayer>> layers_;
};
