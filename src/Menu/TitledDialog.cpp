/*
 * Adds a centred title across the frame's width to the base window and hides OK, since there is
 * nothing to confirm.
 */
#include "Menu/TitledDialog.h"

#include "Menu/myMessages.h"

namespace {

constexpr double kTitleY = 90;
constexpr double kTitleHeight = 90;
constexpr double kTitleSize = 60;
constexpr std::uint32_t kTitleColor = 0xFFFFFF;

}  // namespace

TitledDialog::TitledDialog(int titleId) : titleId_(titleId) {}

void TitledDialog::OnCreate() {
  SimpleRedWindow::OnCreate();
  auto title = std::make_shared<platform::TextField>(
      FrameWidth, kTitleHeight, myMessages::GetString(titleId_), kTitleSize, kTitleColor);
  title->setName("title");
  title->setHAlign(platform::TextField::HAlign::Center);
  // The title only shows text, so it takes no touches from what lies under it.
  title->setTouchable(false);
  title->setY(kTitleY);
  addChild(title);
  setDisposedObject(title);
  if (buttonOk) buttonOk->setVisible(false);
}
