/*
 * Runs a dialog from construction to close. The constructor lists it and hides the menu; reaching
 * a stage starts loading the frame picture, and the end of that load, good or bad, builds frame,
 * scale and buttons and calls OnCreate. The base then starts the pop-in, which ends by blurring
 * the world. Dispose undoes all this. The flags loading_, created_ and disposed_ keep loading,
 * building and freeing to one run, and messages to the open dialogs work on a snapshot because
 * handlers may change the shared list.
 */
#include "Menu/SimpleRedWindow.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "Engine/Game.h"
#include "Engine/WARWorld.h"
#include "Menu/Controlls/myControlsOption.h"
#include "Menu/Controlls/mySpin.h"
#include "Menu/DialogFrame.h"
#include "Menu/MenuButton.h"
#include "Menu/OwnMenu.h"
#include "Menu/myMessages.h"
#include "Menu/myOptions.h"
#include "framework/Files/FileManager.h"
#include "platform/BlurFilter.h"
#include "platform/DeferredQueue.h"
#include "platform/FileStore.h"
#include "platform/Juggler.h"
#include "platform/Log.h"
#include "platform/TextField.h"
#include "platform/Transitions.h"
#include "platform/TweenOptions.h"

namespace {

constexpr double kPopInScale = 0.6;
constexpr double kFadeSeconds = 0.3;
constexpr double kGrowSeconds = 0.5;
constexpr double kWorldBlurX = 0.2;
constexpr double kWorldBlurY = 1;
constexpr double kOkX = 1280;
constexpr double kBackX = 150;
constexpr double kLogX = 600;
constexpr double kLogY = 50;
constexpr double kLogSize = 20;
constexpr std::uint32_t kLogColor = 0xFFFFFF;
constexpr const char* kLogFile = "info.log";

}  // namespace

SimpleRedWindow::SimpleRedWindow() {
  instances.push_back(this);
  OwnMenu::Hide();
  addEventListener(
      platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); }, this);
}

// The list holds plain pointers, so a dialog destroyed without Dispose must still take itself off
// here.
SimpleRedWindow::~SimpleRedWindow() {
  leaveList();
  platform::Juggler::main().removeTweens(this);
}

SimpleRedWindow* SimpleRedWindow::GetSimpleRedWindowInstance() {
  return instances.empty() ? nullptr : instances.front();
}

// The lock yields null for a dialog that no shared pointer owns; such a dialog is listed in the
// snapshot but not kept alive by it.
std::vector<SimpleRedWindow::Held> SimpleRedWindow::snapshot() {
  std::vector<Held> open;
  for (SimpleRedWindow* window : instances)
    open.push_back({window, window->weak_from_this().lock()});
  return open;
}

// Compares addresses without touching the window, so it may be asked about a dialog that has
// already been destroyed.
bool SimpleRedWindow::isListed(const SimpleRedWindow* window) {
  return std::find(instances.begin(), instances.end(), window) != instances.end();
}

void SimpleRedWindow::Message(int32_t id, const std::string& text) {
  if (instances.empty()) {
    if (Game* game = Game::getInstance()) game->Message(text);
    return;
  }
  // Handlers open and close dialogs: the pass reaches those open at its start that are still
  // open at their turn.
  for (const Held& held : snapshot())
    if (isListed(held.window)) held.window->PMessage(id, text);
}

void SimpleRedWindow::AllWindowsExecuteOrder(const Order& order) {
  for (const Held& held : snapshot()) {
    if (!isListed(held.window)) continue;
    try {
      held.window->ExecuteOrder(order);
    } catch (const std::exception& error) {
      platform::Log::error(std::string("a dialog failed on a lobby order: ") + error.what());
    }
  }
}

// Null is ignored, so a caller may pass a control that was not made.
void SimpleRedWindow::setDisposedObject(std::shared_ptr<platform::DisplayObject> object) {
  if (object) disposedArray.push_back(std::move(object));
}

void SimpleRedWindow::onAddedToStage() {
  // Putting the dialog on a stage again does not load or build it twice.
  if (loading_ || disposed_) return;
  loading_ = true;
  assets = std::make_shared<platform::ImageLoader>();
  assets->setName("background");
  const auto loaded = [this](platform::Event&) { onFrameLoaded(); };
  assets->addEventListener(platform::Event::COMPLETE, loaded, this);
  // Without its frame the dialog still works.
  assets->addEventListener(platform::Event::IO_ERROR, loaded, this);
  // Set after both listeners are attached, so that a load ending at once is still noticed.
  assets->setSource((FileManager::GetAssetsDir() / FramePicture).string());
}

void SimpleRedWindow::onFrameLoaded() {
  if (disposed_ || created_) return;
  // The frame goes in first and lies behind the buttons and whatever OnCreate adds.
  addFrame();
  fitToStage();
  addButtons();
  // Set before OnCreate, so closedBeforeBuilt() no longer closes the dialog if something in
  // OnCreate asks it.
  created_ = true;
  OnCreate();
}

void SimpleRedWindow::addFrame() {
  if (!assets || !assets->isLoaded()) return;
  for (auto& image : DialogFrame::Add(*this, assets->texture(), FrameWidth, FrameHeight))
    backgroundImages.push_back(std::move(image));
}

void SimpleRedWindow::fitToStage() {
  const double stageWidth = myOptions::stageWidth;
  const double stageHeight = myOptions::stageHeight;
  // The smaller ratio keeps the whole frame on the stage. For a 1024 x 768 stage the ratios are
  // about 0.597 and 0.774; at 0.597 the frame is 1024 x 592 and sits at x 0, y 88.
  const double scale = std::min(stageWidth / FrameWidth, stageHeight / FrameHeight);
  setScale(scale);
  setPosition(stageWidth / 2 - FrameWidth * scale / 2, stageHeight / 2 - FrameHeight * scale / 2);
}

// The button is not registered for freeing: freeContent handles only buttonOk and buttonCancel by
// name, so a subclass making another one must pass it to setDisposedObject.
std::shared_ptr<platform::Button> SimpleRedWindow::makeButton(int textId, double x) {
  auto button = MenuButton::Create(textId);
  button->setPosition(x, ButtonRow);
  addChild(button);
  return button;
}

std::shared_ptr<platform::Button> SimpleRedWindow::addShowLogButton(double x) {
  auto button = MenuButton::Create(ShowLogText);
  button->setPosition(x, ButtonRow);
  button->addEventListener(
      platform::Event::TRIGGERED, [this](platform::Event&) { ShowLog(); }, this);
  addChild(button);
  setDisposedObject(button);
  return button;
}

// A further press adds a new field over the earlier ones, which stay until the dialog closes. With
// no readable log nothing is added.
void SimpleRedWindow::ShowLog() {
  std::optional<std::string> log =
      platform::FileStore::read(FileManager::GetKalmora2Dir() / kLogFile);
  if (!log) return;
  // The log ends its lines with a carriage return alone, which the text field does not break at.
  std::replace(log->begin(), log->end(), '\r', '\n');
  auto field =
      std::make_shared<platform::TextField>(width() * 2 / 3, height(), *log, kLogSize, kLogColor);
  field->setName("log");
  field->setWordWrap(false);
  field->setPosition(kLogX, kLogY);
  addChild(field);
  setDisposedObject(field);
}

void SimpleRedWindow::addButtons() {
  buttonOk = makeButton(myMessages::MES_OK, kOkX);
  buttonOk->addEventListener(
      platform::Event::TRIGGERED, [this](platform::Event& event) { OnOK(&event); }, this);
  buttonCancel = makeButton(myMessages::MES_Back, kBackX);
  buttonCancel->addEventListener(
      platform::Event::TRIGGERED, [this](platform::Event& event) { OnBack(&event); }, this);
}

void SimpleRedWindow::OnCreate() {
  show();
}

void SimpleRedWindow::show() {
  // The target is the scale fitToStage has set, so fitting must come first. A fitted 0.597 starts
  // the growth at about 0.358.
  const double fitted = scaleX();
  setScale(kPopInScale * fitted);
  setAlpha(0);
  platform::Juggler& juggler = platform::Juggler::main();
  juggler.tween(this, kFadeSeconds, {.properties = {{"alpha", 1}}});
  // The end of this longer tween, 0.5 seconds against 0.3 for the fade, ends the pop-in. The watch
  // is tested before any member is read, so a dialog closed or destroyed meanwhile does not blur
  // the world.
  juggler.tween(this, kGrowSeconds,
                {.properties = {{"scale", fitted}},
                 .transition = platform::Transitions::EASE_OUT_BOUNCE,
                 .onComplete = [this, life = watch()] {
                   if (!life.expired() && !disposed_) onTween();
                 }});
}

void SimpleRedWindow::onTween() {
  setWorldBlur(true);
}

void SimpleRedWindow::setWorldBlur(bool on) {
  WARWorld* world = WARWorld::getInstance();
  if (!world) return;
  world->setFilter(on ? std::make_shared<platform::BlurFilter>(kWorldBlurX, kWorldBlurY) : nullptr);
}

bool SimpleRedWindow::leaveList() {
  auto found = std::find(instances.begin(), instances.end(), this);
  if (found == instances.end()) return false;
  instances.erase(found);
  return true;
}

void SimpleRedWindow::Dispose() {
  // Nothing else may own a closed dialog: it stays alive until the end of the frame, since
  // it may be closing inside its own handler.
  if (auto self = weak_from_this().lock()) platform::DeferredQueue::post([self] {});
  const bool wasOpen = leaveList();
  // A repeated Dispose finds the dialog already off the list and does not bring the menu up again.
  if (wasOpen && needShowMenu) OwnMenu::Show();
  if (!disposed_) {
    // Set before freeing, so a Dispose called from within freeContent does not free the content a
    // second time.
    disposed_ = true;
    freeContent();
  }
  removeFromParent();
  setWorldBlur(false);
}

void SimpleRedWindow::freeContent() {
  platform::Juggler::main().removeTweens(this);
  for (auto it = disposedArray.rbegin(); it != disposedArray.rend(); ++it)
    (*it)->removeFromParent(true);
  disposedArray.clear();
  // The buttons are detached but the pointers are not reset, so code that runs after the close
  // still finds the objects.
  for (platform::Button* button : {buttonOk.get(), buttonCancel.get()}) {
    if (!button) continue;
    button->removeEventListenersOf(this);
    button->removeFromParent(true);
  }
  for (const auto& image : backgroundImages) image->removeFromParent(true);
  backgroundImages.clear();
  if (assets) {
    // The load handlers capture this dialog by plain pointer, so they go before the loader is
    // disposed.
    assets->removeEventListenersOf(this);
    assets->dispose();
    assets.reset();
  }
}

bool SimpleRedWindow::closedBeforeBuilt() {
  if (created_) return false;
  Dispose();
  return true;
}

// The base frees the content, so an override reads its controls before calling it.
void SimpleRedWindow::OnOK(platform::Event*) {
  Dispose();
}

void SimpleRedWindow::OnBack(platform::Event*) {
  Dispose();
}

std::shared_ptr<mySpin> SimpleRedWindow::addVolumeSpin(int value, double y, int textId) {
  constexpr int kStep = 5;
  constexpr double kSpinX = 130;
  constexpr double kLabelX = 380;
  constexpr double kLabelDy = 10;
  constexpr double kLabelHeight = 40;
  auto spin = std::make_shared<mySpin>(value, kStep, VolumeMax, VolumeMin);
  spin->setPosition(kSpinX, y);
  addChild(spin);
  setDisposedObject(spin);
  // A width of 0 makes the label as wide as its letters.
  setDisposedObject(myControlsOption::AddLabel(*this, kLabelX, y + kLabelDy, 0, kLabelHeight,
                                               myMessages::GetString(textId)));
  return spin;
}
