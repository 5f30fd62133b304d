#include "Menu/DynamicMenu.h"

#include "Engine/Game.h"
#include "Menu/Controlls/myBitmapFont.h"
#include "Menu/myOptions.h"
#include "platform/Quad.h"

namespace {

constexpr double kButtonWidth = 220;
constexpr double kButtonHeight = 60;
constexpr double kButtonX = 20;
// The first slot of the column: y = -60 + 70 x slot.
constexpr double kButtonY = 10;
constexpr std::uint32_t kButtonColor = 0x7A1E12;
constexpr std::uint32_t kButtonEdgeColor = 0xC8A040;
constexpr double kButtonEdge = 3;
// The column stands this much of its own width away from the right edge.
constexpr double kColumnMargin = 1.07;
constexpr double kTitleScale = 2;

}  // namespace

DynamicMenu::DynamicMenu() {
  setName("DynamicMenu");
  addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); });
}

void DynamicMenu::onAddedToStage() {
  if (scrollContainer_) return;
  const double width = myOptions::stageWidth;
  const double height = myOptions::stageHeight;
  scrollContainer_ = std::make_shared<platform::ScrollContainer>(width, height);
  scrollContainer_->setName("scrollContainer");
  addChildAt(scrollContainer_, 0);
  if (Game* game = Game::getInstance()) game->SetScroolContainer(scrollContainer_);
  addTitle(width, height);
  addButtons(width, height);
}

void DynamicMenu::addTitle(double stageWidth, double stageHeight) {
  auto title = std::make_shared<myBitmapFont>("Brevorn");
  title->setName("title");
  title->setScale(kTitleScale);
  title->setPosition(stageWidth / 2 - title->width() / 2, stageHeight / 8);
  addChild(title);
}

void DynamicMenu::addButtons(double stageWidth, double stageHeight) {
  buttons_ = std::make_shared<platform::Sprite>();
  buttons_->setName("buttons");
  auto edge = std::make_shared<platform::Quad>(kButtonWidth, kButtonHeight, kButtonEdgeColor);
  edge->setPosition(kButtonX, kButtonY);
  buttons_->addChild(edge);
  auto face = std::make_shared<platform::Quad>(kButtonWidth - 2 * kButtonEdge,
                                               kButtonHeight - 2 * kButtonEdge, kButtonColor);
  face->setName("campaign");
  face->setPosition(kButtonX + kButtonEdge, kButtonY + kButtonEdge);
  buttons_->addChild(face);
  buttons_->setPosition(stageWidth - kColumnMargin * (kButtonX + kButtonWidth), stageHeight / 4);
  addChild(buttons_);
}

void DynamicMenu::HideButtons() {
  if (buttons_) buttons_->setVisible(false);
}

void DynamicMenu::ShowButtons() {
  if (buttons_) buttons_->setVisible(true);
}

void DynamicMenu::Dispose() {
  if (scrollContainer_) scrollContainer_->removeFromParent(true);
  scrollContainer_.reset();
}
