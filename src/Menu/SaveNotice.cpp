/*
 * Shows a one-line message as a dialog, using the base window for loading, closing and the OK
 * button.
 */
#include "Menu/SaveNotice.h"

#include "Engine/Game.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

namespace {

constexpr double kTextY = 400;
constexpr double kTextHeight = 90;
constexpr double kTextSize = 40;
constexpr std::uint32_t kTextColor = 0xFFFFFF;

}  // namespace

void SaveNotice::Show(const std::string& text) {
  Game* game = Game::getInstance();
  // Without a display root or its stage the text is dropped silently.
  if (!game || !game->stage()) return;
  game->stage()->addChild(std::make_shared<SaveNotice>(text));
}

void SaveNotice::OnCreate() {
  SimpleRedWindow::OnCreate();
  auto line =
      std::make_shared<platform::TextField>(FrameWidth, kTextHeight, text_, kTextSize, kTextColor);
  line->setName("notice");
  line->setHAlign(platform::TextField::HAlign::Center);
  line->setTouchable(false);
  line->setY(kTextY);
  addChild(line);
  setDisposedObject(line);
  // The button is only hidden: the inherited OnBack still closes the notice when called.
  if (buttonCancel) buttonCancel->setVisible(false);
}
