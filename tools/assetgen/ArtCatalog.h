#pragma once

#include <string>
#include <vector>

#include "ArtJob.h"
#include "KeyTable.h"

// Every picture the game needs: one job per key of the table, the terrain and object tiles by
// name, and the pictures that live as files of their own.
class ArtCatalog {
 public:
  ArtCatalog(const KeyTable& keys, std::vector<std::string> tiles)
      : keys_(keys), tiles_(std::move(tiles)) {}

  // Throws when a key has no art.
  std::vector<ArtJob> jobs() const;

  // Reads the terrain tile names, one a line ("#" starts a comment).
  static std::vector<std::string> loadTileNames(const std::string& file);
  // The tile name of every map object in every object folder, "units/castl" to "units3/nship".
  static std::vector<std::string> objectTileNames();

 private:
  const KeyTable& keys_;
  std::vector<std::string> tiles_;
};
