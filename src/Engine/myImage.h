#pragma once

#include <memory>
#include <string_view>

#include "platform/Image.h"
#include "platform/Texture.h"

// An image of one picture of the texture store.
class myImage : public platform::Image {
 public:
  explicit myImage(platform::Texture texture);

  // An image of the picture named `mask`; without such a picture, an image that shows nothing.
  static std::shared_ptr<myImage> ImageFromTexureName(std::string_view mask);
};
