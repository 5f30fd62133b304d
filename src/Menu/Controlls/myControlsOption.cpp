/*
 * Builds labels and radio buttons straight into a container the caller supplies and hands them
 * back as shared pointers. AddRadio dresses the radio through radioInitializer and gets its text
 * from AddLabel, so both kinds of text follow the same rules for width, colour and touch.
 */
#include "Menu/Controlls/myControlsOption.h"

#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Utf8.h"

namespace {

constexpr double kRadioOffset = 10;
constexpr double kRadioLabelHeight = 40;
constexpr double kLetterPadding = 5;

}  // namespace

std::shared_ptr<platform::TextField> myControlsOption::AddLabel(
    platform::DisplayObjectContainer& container, double x, double y, double, double height,
    const std::string& text, double size) {
  // Each letter gets its size plus the padding: ten letters at size 24 make 10 * 29 = 290.
  const double width = static_cast<double>(platform::Utf8::length(text)) * (size + kLetterPadding);
  auto label = std::make_shared<platform::TextField>(width, height, text, size, cDefColor);
  label->setHAlign(platform::TextField::HAlign::Left);
  label->setTouchable(false);
  label->setPosition(x, y);
  container.addChild(label);
  return label;
}

std::shared_ptr<platform::Radio> myControlsOption::AddRadio(
    DisposalList* disposal, platform::DisplayObjectContainer& container, double x, double y,
    const std::string& text, platform::ToggleGroup* group, bool enabled, double size) {
  auto radio =
      std::make_shared<platform::Radio>(myAtlases::getTexture(myTranslator::dialogsspr_off));
  radioInitializer(*radio);
  // Only the radio is shifted; the label is measured from the unshifted point. With x = 100 the
  // radio stands at 90 and its label at 170.
  radio->setPosition(x - kRadioOffset, y - kRadioOffset);
  if (group) radio->setToggleGroup(group);
  container.addChild(radio);
  if (!enabled) radio->setEnabled(false);
  auto label = AddLabel(container, x + labelDx, y + labelDy, 0, kRadioLabelHeight, text, size);
  if (disposal) {
    disposal->push_back(label);
    disposal->push_back(radio);
  }
  return radio;
}

void myControlsOption::radioInitializer(platform::Radio& radio) {
  const platform::Texture off = myAtlases::getTexture(myTranslator::dialogsspr_off);
  const platform::Texture on = myAtlases::getTexture(myTranslator::dialogsspr_on);
  radio.setUpState(off);
  // The pressed looks are the opposite of the resting ones, for the plain and the selected radio
  // alike.
  radio.setDownState(on);
  radio.setSelectedUpState(on);
  radio.setSelectedDownState(off);
}
