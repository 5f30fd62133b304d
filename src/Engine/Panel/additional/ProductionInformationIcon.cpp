/*
 * Shows a queue entry as a picture, a count and a progress clip. The clip is built hidden and
 * joins the juggler when play is called, and dispose takes it off again. The count moves through
 * AddItem, which makes the number label on its first call and removes the icon when the count
 * reaches 0.
 */
#include "Engine/Panel/additional/ProductionInformationIcon.h"

#include <vector>

#include "Engine/ProductionQueueItem.h"
#include "Menu/Controlls/myBitmapNumericalFont.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Juggler.h"
#include "platform/MovieClip.h"

namespace {

constexpr double kScale = 0.5;
constexpr double kProgressFps = 2;
constexpr int32_t kLabelSize = 25;
constexpr int32_t kLabelColour = 7;
constexpr double kLabelX = 20;
constexpr double kLabelY = -5;

// The progress sequence without its last frame; an empty one still makes a clip of one frame.
std::vector<platform::Texture> progressFrames() {
  std::vector<platform::Texture> frames = myAtlases::getTextures("446a");
  if (frames.size() > 1) frames.pop_back();
  if (frames.empty()) frames.push_back(platform::Texture());
  return frames;
}

}  // namespace

// A null `juggler` means the main one. It is held by reference, so it must outlive the icon or at
// least its disposal.
ProductionInformationIcon::ProductionInformationIcon(const std::string& texture, int32_t code,
                                                     platform::Juggler* juggler)
    : Code(code), juggler_(juggler ? *juggler : platform::Juggler::main()) {
  image_ = std::make_shared<platform::Image>(myAtlases::getTexture(texture));
  addChild(image_);
  anim = std::make_shared<platform::MovieClip>(progressFrames(), kProgressFps);
  anim->setVisible(false);
  addChild(anim);
  setScale(kScale);
}

// A disposed icon has left its clock already, which may be gone by the time it is freed.
ProductionInformationIcon::~ProductionInformationIcon() {
  if (!disposed_) juggler_.remove(anim.get());
}

void ProductionInformationIcon::Track(ProductionQueueItem& item) {
  // A weak pointer lets the item outlive the icon without keeping it alive. The icon must already
  // be owned by a shared_ptr here, or the pointer is empty and completion does nothing.
  item.onComplete = [icon = weak_from_this()] {
    if (const auto shown = icon.lock()) static_cast<ProductionInformationIcon&>(*shown).Down();
  };
}

void ProductionInformationIcon::AddItem(int32_t amount) {
  // The count starts at 1, so the first default call makes a label reading 2.
  count_ += amount;
  const std::string text = std::to_string(count_);
  if (!label_) {
    label_ = std::make_shared<myBitmapNumericalFont>(text, kLabelSize, kLabelColour);
    label_->setPosition(kLabelX, kLabelY);
    addChild(label_);
  } else {
    label_->setText(text);
  }
  if (count_ == 0) removeFromParent(true);
}

void ProductionInformationIcon::play(int32_t frame) {
  anim->setVisible(true);
  // A frame out of range leaves the clip where it was.
  if (frame >= 0 && frame < anim->numFrames()) anim->setCurrentFrame(frame);
  anim->play();
  // Removed before being added, so that repeated calls do not register the clip twice.
  juggler_.remove(anim.get());
  juggler_.add(anim.get());
}

void ProductionInformationIcon::dispose() {
  if (disposed_) return;
  disposed_ = true;
  juggler_.remove(anim.get());
  Sprite::dispose();
}
