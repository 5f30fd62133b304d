/*
 * Shows a greeting window whose content waits for its frame picture. SetUserName puts the window
 * on the stage and stores the name; being added starts the load, and its success or failure leads
 * to onFrameLoaded, which either gives way to an open dialog or lays out frame, labels and
 * buttons. Both buttons end in Close. The flags `created_` and `closed_` keep layout and closing
 * from running twice, and OwnMenu::Hide in the constructor is paired with OwnMenu::Show in Close.
 */
#include "Menu/ProfileDlg.h"

#include <algorithm>

#include "Menu/Controlls/myControlsOption.h"
#include "Menu/DialogFrame.h"
#include "Menu/OwnMenu.h"
#include "Menu/SimpleRedWindow.h"
#include "Menu/myMessages.h"
#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"
#include "framework/GooglePlay/Social.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/DeferredQueue.h"
#include "platform/Event.h"
#include "platform/Stage.h"

namespace {

constexpr double kLabelSize = 50;
constexpr double kWelcomeX = 200;
constexpr double kNameX = 700;
constexpr double kNameGap = 30;
constexpr double kLabelY = 100;
constexpr double kLabelHeight = 80;
constexpr double kExitX = 1500;
constexpr double kExitY = 80;
constexpr double kOkX = 1250;
constexpr double kOkY = 800;

}  // namespace

ProfileDlg::ProfileDlg() {
  instance = this;
  OwnMenu::Hide();
  addEventListener(
      platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); }, this);
}

ProfileDlg::~ProfileDlg() {
  if (instance == this) instance = nullptr;
}

void ProfileDlg::SetUserName(const std::string& name) {
  if (!instance) {
    OwnMenu* menu = OwnMenu::GetInstance();
    platform::Stage* stage = menu ? menu->getMenuStage() : nullptr;
    if (!stage) return;
    stage->addChild(std::make_shared<ProfileDlg>());
  }
  // The constructor registers itself as `instance`, so this reaches a window opened just above as
  // well as one already open. addContent reads the name once the frame load ends.
  if (instance) instance->userMessage_ = name;
}

bool ProfileDlg::isLogin() {
  return Social::userId != Social::NoUserId;
}

void ProfileDlg::onAddedToStage() {
  if (assets || closed_) return;
  assets = std::make_shared<platform::ImageLoader>();
  const auto loaded = [this](platform::Event&) { onFrameLoaded(); };
  assets->addEventListener(platform::Event::COMPLETE, loaded, this);
  // Without its frame the window still greets the player.
  assets->addEventListener(platform::Event::IO_ERROR, loaded, this);
  assets->setSource((FileManager::GetAssetsDir() / SimpleRedWindow::FramePicture).string());
}

void ProfileDlg::onFrameLoaded() {
  if (closed_ || created_) return;
  created_ = true;
  if (SimpleRedWindow::WindowExists()) {
    // The open dialog keeps the menu hidden.
    needShowMenu = false;
    Close();
    return;
  }
  addFrame();
  // The frame takes 1/1.3 of the stage width. On a stage 1920 wide that is about 1477, a scale of
  // about 0.86, which leaves about 221 on either side.
  const double scale = myOptions::stageWidth / StageShare / FrameWidth;
  setScale(scale);
  setPosition((myOptions::stageWidth - FrameWidth * scale) / 2,
              (myOptions::stageHeight - FrameHeight * scale) / 2);
  addContent();
}

void ProfileDlg::addFrame() {
  // False after a failed load; `backgroundImages` then stays empty and Close has no frame pieces
  // to remove.
  if (!assets->isLoaded()) return;
  backgroundImages = DialogFrame::Add(*this, assets->texture(), FrameWidth, FrameHeight);
}

void ProfileDlg::addContent() {
  buttonExit =
      addButton(myTranslator::dialogsspr_exit0, myTranslator::dialogsspr_exit1, kExitX, kExitY, "");
  if (!userMessage_.empty()) {
    auto welcome =
        myControlsOption::AddLabel(*this, kWelcomeX, kLabelY, 0, kLabelHeight,
                                   myMessages::GetString(myMessages::MES_WELCOME), kLabelSize);
    // A welcome longer than its place (the Russian one) pushes the name to its right.
    const double nameX = std::max(kNameX, kWelcomeX + welcome->textBounds().right() + kNameGap);
    // With the welcome ending at 400 the sum is 630 and the name stays at 700; ending at 520 it
    // moves to 750.
    myControlsOption::AddLabel(*this, nameX, kLabelY, 0, kLabelHeight, userMessage_, kLabelSize);
  }
  buttonOk = addButton(myTranslator::dialogsspr_butt0, myTranslator::dialogsspr_butt1, kOkX, kOkY,
                       myMessages::GetString(myMessages::MES_OK));
  OwnMenu::SetFont(*buttonOk);
}

std::shared_ptr<platform::Button> ProfileDlg::addButton(const char* up, const char* down, double x,
                                                        double y, const std::string& text) {
  auto button = std::make_shared<platform::Button>(myAtlases::getTexture(up), text,
                                                   myAtlases::getTexture(down));
  button->setPosition(x, y);
  button->addEventListener(
      platform::Event::TRIGGERED, [this](platform::Event&) { Close(); }, this);
  addChild(button);
  return button;
}

void ProfileDlg::Close() {
  if (closed_) return;
  closed_ = true;
  if (needShowMenu) OwnMenu::Show();
  // Held to the end of the frame, so a button may close the window from its own handler.
  if (auto self = weak_from_this().lock()) platform::DeferredQueue::post([self] {});
  for (const auto& image : backgroundImages) image->removeFromParent(true);
  backgroundImages.clear();
  // The buttons are still null when the window gives way to another dialog before addContent has
  // run.
  if (buttonOk) buttonOk->removeFromParent(true);
  if (buttonExit) buttonExit->removeFromParent(true);
  assets.reset();
  // The object can outlive this call until the deferred queue runs, so the slot is freed here
  // rather than left to the destructor; SetUserName can then open a new window at once.
  if (instance == this) instance = nullptr;
  removeFromParent();
}
