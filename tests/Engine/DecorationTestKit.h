#pragma once

#include <initializer_list>
#include <string>

#include "Engine/myUnit.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Texture.h"

// A map object of any layer whose body box and kind switches a test chooses.
class DecoratedUnit : public myUnit {
 public:
  DecoratedUnit(int32_t layer, int32_t side, int32_t height = 20, bool warUnit = true)
      : myUnit(0, 0, 3, 4, 16, height, side), layer(layer), warUnit(warUnit) {}

  int32_t GetLayer() const override { return layer; }
  bool isWarUnit() const override { return warUnit; }
  bool isBuilding() const override { return building; }

  int32_t layer;
  bool warUnit;
  bool building = false;
};

// A fake atlas of 8 x 6 pictures, one per key, forgotten again at the end of the test.
class FakeArt {
 public:
  explicit FakeArt(std::initializer_list<std::string> keys) {
    myAtlases::Reset();
    for (const std::string& key : keys)
      myAtlases::AddTexture(key, platform::Texture::fromSize(8, 6));
  }
  ~FakeArt() { myAtlases::Reset(); }
  FakeArt(const FakeArt&) = delete;
  FakeArt& operator=(const FakeArt&) = delete;

  // Whether `texture` is the picture of `key`.
  static bool is(const platform::Texture& texture, const std::string& key) {
    return !texture.isEmpty() && texture == myAtlases::getTexture(key);
  }
};
