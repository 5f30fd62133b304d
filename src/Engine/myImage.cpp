/*
 * Looks a picture up by name in the atlases and wraps its texture in a new image.
 */
#include "Engine/myImage.h"

#include <utility>

#include "img/atlas/code/myAtlases.h"

myImage::myImage(platform::Texture texture) : Image(std::move(texture)) {}

std::shared_ptr<myImage> myImage::ImageFromTexureName(std::string_view mask) {
  return std::make_shared<myImage>(myAtlases::getTexture(mask));
}
