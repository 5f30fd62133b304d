#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "Engine/myImage.h"

// One glyph the number font has drawn: its image, the UTF-16 code of its character and its style.
class myBitmapSymbol {
 public:
  myBitmapSymbol(std::shared_ptr<myImage> _image, std::int32_t _char, std::int32_t _TypeFont)
      : image(std::move(_image)), charCode(_char), TypeFont(_TypeFont) {}

  std::shared_ptr<myImage> image;
  std::int32_t charCode;
  std::int32_t TypeFont;
};
