/*
 * Builds the opening screen the first time it reaches the stage: a live demo world in a scroll
 * container at the back, then the title, then a scaled column of buttons. The buttons open windows
 * on the stage or leave the program. What appears on top at the start depends on helpFlag, the
 * bits of myOptions::Hello and needShowCampaingDlg. Dispose stops the frame updates before it
 * takes the world down.
 */
#include "Menu/DynamicMenu.h"

#include <string>

#include "Engine/Game.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/WARWorld.h"
#include "Menu/AboutWindow.h"
#include "Menu/Campaing.h"
#include "Menu/Controlls/myBitmapFont.h"
#include "Menu/HelloWindow.h"
#include "Menu/MenuButton.h"
#include "Menu/OptionDlg.h"
#include "Menu/Room/Rooms.h"
#include "Menu/StandartMisions.h"
#include "Menu/myMessages.h"
#include "Menu/myOptions.h"
#include "framework/AdMob/myAdMob.h"
#include "framework/AdMob/myRatedBox.h"
#include "framework/GooglePlay/Social.h"
#include "framework/MissionXML.h"
#include "framework/SocketCommandSink.h"
#include "framework/Sound/SoundManager.h"
#include "platform/DeferredQueue.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

namespace {

constexpr double kTitleScale = 2;
constexpr double kSlotPitch = 70;
constexpr double kSlotTop = -60;
// The button picture is taller than the slots are apart; it is shrunk to leave this much
// between two buttons.
constexpr double kSlotGap = 6;
constexpr int kHelloWelcome = 1;
constexpr int kHelloSignIn = 2;

}  // namespace

// The list is static because the button listeners keep references to its entries. Its order is
// also the order of buttons_, which Translate relies on.
const std::vector<DynamicMenu::Entry>& DynamicMenu::Entries() {
  static const std::vector<Entry> entries{{"campaign", myMessages::MES_Campaing, 1},
                                          {"options", myMessages::MES_Options, 2},
                                          {"multiplayer", myMessages::MES_Multiplayer, 3},
                                          {"about", myMessages::MES_About, 4},
                                          {"exit", myMessages::MES_Exit, 8}};
  return entries;
}

DynamicMenu::DynamicMenu(platform::Juggler& juggler) : juggler_(juggler) {
  setName("DynamicMenu");
  addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); });
}

void DynamicMenu::onAddedToStage() {
  // Being added to the stage again must not build a second menu. Dispose clears the container but
  // leaves panel_ set, so a disposed menu is not rebuilt either.
  if (scrollContainer_ || panel_) return;
  SoundManager::PlayMusic("menu_track");
  const double width = myOptions::stageWidth;
  const double height = myOptions::stageHeight;
  scrollContainer_ = std::make_shared<platform::ScrollContainer>(width, height, juggler_);
  scrollContainer_->setName("scrollContainer");
  addChildAt(scrollContainer_, 0);
  RestartGame();
  addTitle(width, height);
  addButtonPanel(width, height);
  // Each return from a game asks for an interstitial; the desktop's facade shows none.
  if (helpFlag == 0)
    firstOpening();
  else
    myAdMob::getInstance().ShowBanner(0, -1);
  ++helpFlag;
  // The flag stays set here; ShowButtons clears it. A first opening that already went through
  // ShowButtons therefore opens no campaign window.
  if (needShowCampaingDlg) openWindow(std::make_shared<StandartMisions>());
}

void DynamicMenu::RestartGame() {
  if (Game* game = Game::getInstance()) game->SetScroolContainer(scrollContainer_);
  if (!MissionXML::menuMissions.empty()) WARWorld::setOptionsMap(MissionXML::menuMissions.front());
  WARWorld::demoMode = true;
  // The campaign flag is read before it is cleared below, which is how the menu learns that a
  // campaign game came before it.
  if (WARWorld::campaingGame) needShowCampaingDlg = true;
  WARWorld::campaingGame = false;
  // The world sits a pixel right of and below what it is given; the map meets the view's corner.
  world_ = std::make_shared<WARWorld>(-1, -1, scrollContainer_, false, juggler_);
  if (Game* game = Game::getInstance()) world_->setEvents(&game->events());
  world_->setCommandSink(&SocketCommandSink::shared());
  InformPanel::Watch(world_->ledger());
  scrollContainer_->addChild(world_);
  // The address of world_ serves as the listener's owner tag, so Dispose can remove this listener
  // by it. The null check covers the time after Dispose has moved the world out.
  addEventListener(
      platform::Event::ENTER_FRAME,
      [this](platform::Event&) {
        if (world_) world_->UpdateGame();
      },
      &world_);
}

void DynamicMenu::addTitle(double stageWidth, double stageHeight) {
  auto title = std::make_shared<myBitmapFont>("Brevorn");
  title->setName("title");
  title->setScale(kTitleScale);
  title->setTouchable(false);
  title->setPosition(stageWidth / 2 - title->width() / 2, stageHeight / 8);
  addChild(title);
}

void DynamicMenu::addButtonPanel(double stageWidth, double stageHeight) {
  panel_ = std::make_shared<platform::Sprite>();
  panel_->setName("buttons");
  for (const Entry& entry : Entries()) {
    std::shared_ptr<platform::Button> button = MenuButton::Create(entry.textId);
    button->setName(entry.name);
    // Slot 1 lands at y = 10, slot 4 at 220 and slot 8 at 500, so the exit button stands apart
    // from the others.
    button->setPosition(ButtonX, kSlotTop + kSlotPitch * entry.slot);
    // At most 64 of the 70 between slots may be filled: a button 80 tall is scaled by 0.8, and a
    // smaller one is left as it is.
    if (button->height() > kSlotPitch - kSlotGap)
      button->setScale((kSlotPitch - kSlotGap) / button->height());
    button->addEventListener(platform::Event::TRIGGERED,
                             [this, &entry](platform::Event&) { onButton(entry); });
    panel_->addChild(button);
    buttons_.push_back(std::move(button));
  }
  // Read before the panel is scaled. The factor is kept in panelScale_ because popIn has to grow
  // the panel back to it; a panel without height keeps the earlier value.
  const double height = panel_->height();
  if (height > 0) panelScale_ = stageHeight / (PanelMargin * height);
  panel_->setScale(panelScale_);
  // Measured from the panel's origin, so the buttons' inset of 20 keeps them on the screen.
  const platform::Rectangle own = panel_->getBounds(panel_.get());
  // The right edge is in the panel's own units, so it is multiplied by the scale to get stage
  // units.
  panel_->setX(stageWidth - PanelMargin * panelScale_ * own.right());
  addChild(panel_);
}

// The names must match those in Entries(); an entry without a line here gives a button that does
// nothing.
void DynamicMenu::onButton(const Entry& entry) {
  const std::string name = entry.name;
  if (name == "campaign") openWindow(std::make_shared<Campaing>());
  if (name == "options") openWindow(std::make_shared<OptionDlg>());
  if (name == "multiplayer") openWindow(std::make_shared<Rooms>());
  if (name == "about") openWindow(std::make_shared<AboutWindow>());
  if (name == "exit") exitGame();
}

void DynamicMenu::openWindow(std::shared_ptr<platform::DisplayObject> window) {
  // Without a stage the window is simply let go.
  if (platform::Stage* onStage = stage()) onStage->addChild(std::move(window));
}

void DynamicMenu::firstOpening() {
  myRatedBox::getInstance();
  if (Game* game = Game::getInstance())
    game->ShowMessage("Hello " + std::to_string(myOptions::Hello));
  // The bits are tested in order and the welcome wins: with a value of 3 only the welcome window
  // opens, and neither the sign-in nor ShowButtons runs from here.
  if (myOptions::Hello & kHelloWelcome) {
    openWindow(std::make_shared<HelloWindow>());
    return;
  }
  if (myOptions::Hello & kHelloSignIn) {
    Social::needSiginAfterInit = true;
    Social::getInstance()->init();
  }
  ShowButtons();
}

void DynamicMenu::exitGame() {
  // A failed save is logged but does not keep the program open.
  if (!myOptions::SaveOptions()) platform::Log::error("DynamicMenu: the settings were not saved");
  if (platform::Runtime* runtime = platform::Runtime::instance()) runtime->exit();
}

// Null for an unknown name, and for every name until the panel has been built.
platform::Button* DynamicMenu::button(const std::string& name) const {
  for (const auto& button : buttons_)
    if (button->name() == name) return button.get();
  return nullptr;
}

void DynamicMenu::HideButtons() {
  if (panel_) panel_->setVisible(false);
}

void DynamicMenu::ShowButtons() {
  if (!panel_) return;
  panel_->setVisible(true);
  // A pending campaign request uses up this call: the panel turns visible without animation, and
  // the next call pops it in.
  if (needShowCampaingDlg) {
    needShowCampaingDlg = false;
    return;
  }
  popIn();
}

void DynamicMenu::popIn() {
  // Tweens from an earlier pop-in are dropped first, or they would go on changing the same alpha
  // and scale.
  juggler_.removeTweens(panel_.get());
  panel_->setAlpha(0);
  panel_->setScale(PopInStartScale);
  juggler_.tween(panel_.get(), PopInAlphaSeconds, {.properties = {{"alpha", 1}}});
  juggler_.tween(panel_.get(), PopInScaleSeconds,
                 {.properties = {{"scale", panelScale_}},
                  .transition = platform::Transitions::EASE_OUT_BOUNCE});
}

void DynamicMenu::Translate() {
  // Pairs buttons and entries by index; before the panel is built there is nothing to loop over.
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setText(myMessages::GetString(Entries()[i].textId));
}

// The frame listener goes first so that no update reaches a world being taken down. The world is
// then moved out, leaving world_ null, so a second call skips that part. The title and the button
// panel are not removed here.
void DynamicMenu::Dispose() {
  removeEventListenersOf(&world_);
  if (panel_) juggler_.removeTweens(panel_.get());
  if (world_) {
    world_->Dispose();
    world_->setEvents(nullptr);
    world_->removeFromParent(true);
    // The world may still be on the call stack of the frame that ends the menu.
    platform::DeferredQueue::post([world = std::move(world_)] {});
  }
  if (scrollContainer_) scrollContainer_->removeFromParent(true);
  scrollContainer_.reset();
  // Undoes what RestartGame switched on, so the demo setting does not outlast the menu.
  WARWorld::demoMode = false;
}
