/*
 * Turns a table row into what a building shows. Dress prepares a new building, StartWork adds the
 * looping sprites when construction is done, and StopWork takes them off again. The sprites are
 * also kept in work_, which is how StopWork finds them among the building's children.
 */
#include "Units/BuildingLook.h"

#include "Engine/mySeparateImage.h"
#include "Primitives/Building.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Image.h"

namespace {

// The flag point of every producing building, also where its products come out.
constexpr double kRallyX = -32;
constexpr double kRallyY = 78;

}  // namespace

void BuildingLook::Dress(Building& building) const {
  building.Speed = Speed;
  building._Power = data_.power;
  building.TechLevel = data_.techLevel;
  building.selectSound = data_.selectSound;
  if (data_.rally) building.pointCollection = myPoint(kRallyX, kRallyY);
  if (data_.construction) building.buildImage = data_.construction(true);
  building.damageImage = std::make_shared<platform::Image>(myAtlases::getTexture(data_.damage));
}

std::shared_ptr<platform::Image> BuildingLook::Color(int32_t colorId) const {
  if (colorId < Building::cBlue || colorId > Building::cYellow) return nullptr;
  // The ids count up from cBlue, so cBlue reads entry 0 and cYellow entry 3.
  const char* key = data_.colours[static_cast<std::size_t>(colorId - Building::cBlue)];
  if (!key) return nullptr;
  return std::make_shared<platform::Image>(myAtlases::getTexture(key));
}

void BuildingLook::StartWork(Building& building) {
  if (const auto& overlay = building.colorImage) {
    building.removeChild(overlay.get());
    building.addChild(overlay);
  }
  // A repeated call moves the overlay to the top but adds no second set of sprites.
  if (!work_.empty()) return;
  for (BuildingData::MakeSprite make : data_.work) {
    if (!make) continue;
    std::shared_ptr<mySeparateImage> sprite = make(false);
    sprite->setFps(Speed);
    sprite->setLoop(true);
    building.addChild(sprite);
    sprite->play();
    work_.push_back(std::move(sprite));
  }
}

void BuildingLook::StopWork() {
  for (const auto& sprite : work_) {
    sprite->stop();
    sprite->removeFromParent();
  }
  // Once emptied, a second StopWork does nothing and a later StartWork builds new sprites.
  work_.clear();
}
