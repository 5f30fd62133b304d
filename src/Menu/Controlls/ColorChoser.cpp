/*
 * Shows a group of colour radios and reads and writes one colorID setting through the pointer that
 * setting() picks by idCmd. The constructor only registers a listener; the first arrival on a
 * stage runs build, which makes the radios, attaches the change listener and then selects the
 * stored colour. Settings count from 1 and group indexes from 0, so both directions shift by one.
 */
#include "Menu/Controlls/ColorChoser.h"

#include <array>
#include <string>

#include "Menu/Controlls/myControlsOption.h"
#include "Menu/OwnMenu.h"
#include "Menu/myOptions.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Event.h"
#include "platform/Quad.h"

namespace {

constexpr std::array<std::uint32_t, ColorChoser::Colors> kColors = {0x0000FF, 0xFF0000, 0x008000,
                                                                    0xFFFF00};
constexpr double kSquare = 70;
constexpr double kFirst = 10;
constexpr double kSquareBorder = 5;

}  // namespace

ColorChoser::ColorChoser(int idCmd, bool vertical) : idCmd(idCmd), vertical(vertical) {
  addEventListener(
      platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { build(); }, this);
}

ColorChoser::~ColorChoser() {
  // Leaving the group may move its selection; nobody is to hear of that now.
  group_->removeEventListeners();
  group_->removeAllItems();
}

platform::Radio* ColorChoser::radio(int index) const {
  // This also covers the time before build, when radios_ is empty and each index gives null.
  if (index < 0 || index >= static_cast<int>(radios_.size())) return nullptr;
  return radios_[index].get();
}

void ColorChoser::build() {
  // A chooser can leave a stage and come back, and its radios must not be added twice.
  if (built_) return;
  built_ = true;
  for (int index = 0; index < Colors; ++index) addColor(index, kColors[index]);
  group_->addEventListener(
      platform::Event::CHANGE, [this](platform::Event&) { onChange(); }, this);
  // The change listener is already attached, so selecting here can reach onChange; preselected_ is
  // still false then, and the event is ignored.
  preselect();
  preselected_ = true;
}

void ColorChoser::addColor(int index, std::uint32_t rgb) {
  // Laid out along a row when vertical, down a column otherwise.
  const double along = kFirst + kSquare * index;
  // Index 2 gives along = 10 + 70 * 2 = 150: when vertical, the radio stands at (150, 10) and its
  // square at (145, 5).
  const double x = vertical ? along : kFirst;
  const double y = vertical ? kFirst : along;
  auto square = std::make_shared<platform::Quad>(kSquare, kSquare, rgb);
  square->setPosition(x - kSquareBorder, y - kSquareBorder);
  addChild(square);
  auto radio =
      std::make_shared<platform::Radio>(myAtlases::getTexture(myTranslator::dialogsspr_off));
  myControlsOption::radioInitializer(*radio);
  radio->setPosition(x, y);
  radio->setToggleGroup(group_.get());
  addChild(radio);
  radios_.push_back(std::move(radio));
}

int* ColorChoser::setting() const {
  switch (idCmd) {
    case 1:
      return &myOptions::colorID1;
    case 2:
      return &myOptions::colorID2;
    case 3:
      return &myOptions::colorID3;
    case 4:
      return &myOptions::colorID4;
    default:
      return nullptr;
  }
}

void ColorChoser::preselect() {
  const int* stored = setting();
  if (!stored) return;
  // A stored 3 selects index 2; a stored 0 or 5 falls outside the range and is reported instead.
  const int index = *stored - 1;
  if (index < 0 || index >= Colors) {
    OwnMenu::ErrorMessage("no colour " + std::to_string(*stored) + " for side " +
                          std::to_string(idCmd));
    return;
  }
  group_->setSelectedIndex(index);
}

void ColorChoser::onChange() {
  if (!preselected_) return;
  int* stored = setting();
  const int index = group_->selectedIndex();
  // A negative index must not be stored: -1 would become 0, which preselect rejects.
  if (stored && index >= 0) *stored = index + 1;
}
