/*
 * Ties a toggle group of two radios to the global WARWorld::Fraction. The constructor selects the
 * radio of the current faction and only then registers its own listener, so building the control
 * writes nothing back. Listeners from addChangeEvent join the same group behind that one.
 */
#include "Menu/Controlls/ChoiseFraction.h"

#include <utility>

#include "Engine/WARWorld.h"
#include "Engine/myImage.h"
#include "Units/UnitMask.h"
#include "img/atlas/code/myTranslator.h"

namespace {

constexpr double kBackgroundX = -10;
constexpr double kBackgroundY = -5;
constexpr double kBackgroundStretch = 3.1;
constexpr double kNecromantsX = 170;

}  // namespace

ChoiseFraction::ChoiseFraction() {
  auto background = myImage::ImageFromTexureName(myTranslator::dialogsic_pan);
  background->setPosition(kBackgroundX, kBackgroundY);
  background->setScaleX(kBackgroundStretch);
  addChild(background);
  humans_ = myControlsOption::AddRadio(&disposal_, *this, 0, 0, "Humans", group_.get());
  necromants_ =
      myControlsOption::AddRadio(&disposal_, *this, kNecromantsX, 0, "Necromants", group_.get());
  // Indexes follow the order in which the radios were added, Humans 0 and Necromants 1; a faction
  // other than Humans selects 1.
  group_->setSelectedIndex(WARWorld::Fraction == UnitMask::Humans ? 0 : 1);
  group_->addEventListener(
      platform::Event::CHANGE, [this](platform::Event&) { onChange(); }, this);
}

ChoiseFraction::~ChoiseFraction() {
  // Leaving the group may move its selection; nobody is to hear of that now.
  group_->removeEventListeners();
  group_->removeAllItems();
}

void ChoiseFraction::onChange() {
  const int selected = group_->selectedIndex();
  // An index other than 0 or 1 leaves the stored faction as it was.
  if (selected == 0) WARWorld::Fraction = UnitMask::Humans;
  if (selected == 1) WARWorld::Fraction = UnitMask::Necromants;
}

void ChoiseFraction::addChangeEvent(std::function<void(platform::Event&)> listener) {
  group_->addEventListener(platform::Event::CHANGE, std::move(listener));
}

bool ChoiseFraction::enabled() const {
  // setEnabled switches both radios together, so one answers for the pair.
  return humans_->enabled();
}

void ChoiseFraction::setEnabled(bool enabled) {
  humans_->setEnabled(enabled);
  necromants_->setEnabled(enabled);
}

void ChoiseFraction::dispose() {
  // Leaving the group may move its selection; nobody is to hear of that now.
  group_->removeEventListeners();
  group_->removeAllItems();
  // Entries leave last to first; clearing the list afterwards means a repeated dispose finds
  // nothing to remove.
  for (auto it = disposal_.rbegin(); it != disposal_.rend(); ++it) (*it)->removeFromParent(true);
  disposal_.clear();
  Sprite::dispose();
}
