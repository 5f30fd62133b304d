/*
 * Draws a grey square at once and puts the map picture over it when the loader reports completion.
 * Only then does the tile listen for touches, which pass through the press tracker and come out as
 * a state change, a tap or both. NetworkMapList builds a column of such tiles from the multiplayer
 * table.
 */
#include "Menu/MinimapItem.h"

#include "Engine/Panel/RadarWindow.h"
#include "framework/Files/FileManager.h"
#include "framework/MissionXML.h"
#include "platform/Event.h"
#include "platform/Filter.h"
#include "platform/TouchEvent.h"
#include "platform/VerticalLayout.h"

namespace {

// The stored colour is 0x90CCCCCC; the display takes its low 24 bits.
constexpr std::uint32_t kSquareColor = 0xCCCCCC;
// A fifth of a half turn of the hue.
constexpr const char* kHueFilter = "hue 0.2";

std::string pictureName(const MissionRecord* record, const std::string& imageName) {
  if (!imageName.empty()) return imageName + ".png";
  return RadarWindow::MapPicture(record ? record->getText("Name").value_or("") : "");
}

}  // namespace

// The name is built from `optionsMap`, as `record` has been moved from by then. This relies on
// `optionsMap` being declared before `ImageName`.
MinimapItem::MinimapItem(std::shared_ptr<MissionRecord> record, bool, bool,
                         const std::string& imageName, bool offlineFolder)
    : optionsMap(std::move(record)),
      ImageName(pictureName(optionsMap.get(), imageName)),
      square_(std::make_shared<platform::Quad>(Width, Height, kSquareColor)),
      loader_(std::make_shared<platform::ImageLoader>()) {
  square_->setBlendMode(platform::BlendMode::Multiply);
  addChild(square_);
  loader_->addEventListener(platform::Event::COMPLETE,
                            [this](platform::Event&) { onPictureLoaded(); });
  const auto folder =
      offlineFolder ? FileManager::GetKalmora2Dir() / "offline" : FileManager::GetMapsDir();
  // Set after the listener is in place, so that an early completion is not missed.
  loader_->setSource((folder / ImageName).string());
}

void MinimapItem::onPictureLoaded() {
  // A repeated completion must not add a second sprite and a second touch listener.
  if (contents_) return;
  contents_ = std::make_shared<platform::Sprite>();
  contents_->addChild(loader_);
  contents_->setFilter(std::make_shared<platform::Filter>(kHueFilter));
  addChild(contents_);
  addEventListener(
      platform::TouchEvent::TOUCH,
      [this](platform::Event& e) { onTouch(static_cast<platform::TouchEvent&>(e)); }, this);
}

void MinimapItem::onTouch(platform::TouchEvent& event) {
  // The event bubbles, so a parent of the tile can listen for it too.
  if (press_.apply(event, *this, state_, [this](State state) { setState(state); }))
    dispatchEventWith(platform::Event::TRIGGERED, true);
}

void MinimapItem::setState(State state) {
  state_ = state;
  if (!contents_) return;
  const double scale = state == State::Down ? ScaleWhenDown : 1;
  // Measured in the loader's own coordinates, so the present scale of the contents does not affect
  // it.
  const platform::Rectangle picture = loader_->getBounds(loader_.get());
  const double centreX = picture.x + picture.width / 2;
  const double centreY = picture.y + picture.height / 2;
  contents_->setScale(scale);
  // Shifts the picture so that it shrinks about its centre. With a picture of 200 x 210 at 0,0 and
  // scale 0.9 the shift is 10 and 10.5, and the centre stays at 10 + 0.9 x 100 = 100.
  contents_->setPosition(centreX * (1 - scale), centreY * (1 - scale));
}

void MinimapItem::dispose() {
  removeEventListenersOf(this);
  square_->removeFromParent(true);
  // The loader is a child only once its picture is in; freed either way, it drops a late one.
  loader_->removeFromParent();
  loader_->dispose();
  Sprite::dispose();
}

std::shared_ptr<platform::ScrollContainer> MinimapItem::NetworkMapList(
    double height, bool completed, const std::function<void(std::size_t)>& pick) {
  auto list = std::make_shared<platform::ScrollContainer>(Width, height);
  list->setName("maps");
  list->setLayout(std::make_shared<platform::VerticalLayout>());
  const std::vector<MissionXML::Row>& table = MissionXML::multipleerMissions;
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Disabled rows get no tile but keep their number: with row 1 disabled, the second tile hands
    // 2 to `pick`, not 1.
    if (!table[i]->getBool("Enable")) continue;
    auto tile = std::make_shared<MinimapItem>(table[i], completed);
    // Each tile holds its own copy of `pick`, so the caller's function need not outlive this call.
    tile->addEventListener(platform::Event::TRIGGERED, [pick, i](platform::Event&) { pick(i); });
    list->addChild(tile);
  }
  return list;
}
