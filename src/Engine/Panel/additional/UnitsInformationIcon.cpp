/*
 * Gathers the units behind one selection icon as handles and shows how many were added. The label
 * is built on the first CompleteTexts; later calls only replace its text.
 */
#include "Engine/Panel/additional/UnitsInformationIcon.h"

#include "Engine/myUnit.h"
#include "Menu/Controlls/myBitmapNumericalFont.h"
#include "img/atlas/code/myAtlases.h"

namespace {

constexpr int32_t kCountSize = 25;
constexpr int32_t kCountColour = 7;

}  // namespace

UnitsInformationIcon::UnitsInformationIcon(const std::string& texture, int32_t code)
    : platform::Button(myAtlases::getTexture(texture)), code_(code) {
  setScale(0.5);
}

void UnitsInformationIcon::AddUnit(myUnit* unit) {
  units_.emplace_back(unit);
}

std::vector<myUnit*> UnitsInformationIcon::Units() const {
  std::vector<myUnit*> alive;
  for (const UnitHandle& unit : units_)
    if (myUnit* living = unit.get()) alive.push_back(living);
  return alive;
}

void UnitsInformationIcon::CompleteTexts() {
  // Counts handles, not survivors: with three units added and one dead since, the label shows 3
  // while Units returns two.
  const std::string text = std::to_string(units_.size());
  if (count_) {
    count_->setText(text);
    return;
  }
  count_ = std::make_shared<myBitmapNumericalFont>(text, kCountSize, kCountColour);
  count_->setPosition(20, -5);
  addChild(count_);
}
