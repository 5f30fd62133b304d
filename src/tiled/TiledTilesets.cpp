/*
 * Keeps the tilesets of a map and finds the one that concerns a gid. A picture is searched by
 * asking each tileset in turn, ownership by comparing first gids alone.
 */
#include "tiled/TiledTilesets.h"

void TiledTilesets::add(TiledTileset tileset) {
  // The size before the push is the new tileset's position; a repeated name is pointed at the
  // newer one.
  byName_[tileset.name] = list_.size();
  list_.push_back(std::move(tileset));
}

const TiledTileset* TiledTilesets::getTileset(size_t index) const {
  return index < list_.size() ? &list_[index] : nullptr;
}

const TiledTileset* TiledTilesets::getTilesetByName(const std::string& name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : &list_[found->second];
}

const TiledImage* TiledTilesets::imageForGid(uint32_t gid) const {
  for (const TiledTileset& tileset : list_) {
    if (const TiledImage* image = tileset.imageForGid(gid)) return image;
  }
  return nullptr;
}

// With first gids 1 and 10, gid 12 belongs to the second whatever their order in the list.
// Ownership does not mean the tile exists.
const TiledTileset* TiledTilesets::ownerOf(uint32_t gid) const {
  const TiledTileset* owner = nullptr;
  for (const TiledTileset& tileset : list_) {
    if (tileset.firstGid <= gid && (!owner || tileset.firstGid >= owner->firstGid)) {
      owner = &tileset;
    }
  }
  return owner;
}
