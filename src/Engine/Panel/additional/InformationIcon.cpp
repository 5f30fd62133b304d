/*
 * Builds a still picture from an atlas key and keeps the key and the code for callers.
 */
#include "Engine/Panel/additional/InformationIcon.h"

#include "img/atlas/code/myAtlases.h"
#include "platform/Image.h"

InformationIcon::InformationIcon(const std::string& texture, int32_t code)
    : Code(code), texture_(texture) {
  auto image = std::make_shared<platform::Image>(myAtlases::getTexture(texture));
  image->setScale(0.6);
  addChild(image);
}
