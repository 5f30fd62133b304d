#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "img/atlas/code/myAtlases.h"
#include "platform/Texture.h"

// A glyph as a font placed it: the art key of its picture and its x.
struct Placed {
  std::string key;
  double x;
  bool operator==(const Placed&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << p.key << "@" << p.x;
}

// Glyph pictures of a given size registered in the store under their art keys, so that the key
// of a picture a font shows can be read back.
class GlyphKeys {
 public:
  void add(const std::string& key, double width, double height) {
    const platform::Texture texture = platform::Texture::fromSize(width, height);
    keys_.emplace_back(texture, key);
    myAtlases::AddTexture(key, texture);
  }
  std::string keyOf(const platform::Texture& texture) const {
    for (const auto& [t, key] : keys_)
      if (t == texture) return key;
    return "?";
  }

 private:
  std::vector<std::pair<platform::Texture, std::string>> keys_;
};
