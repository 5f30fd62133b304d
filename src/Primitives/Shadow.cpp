/*
 * Wraps a single picture in a passive world object and passes frame and angle requests on to it.
 * The picture may be null: then ShowIndex gives false and ShowAngle gives 0.
 */
#include "Primitives/Shadow.h"

#include "Engine/mySeparateImage.h"

namespace {

constexpr double kPictureScale = 2;

}  // namespace

Shadow::Shadow(int32_t x, int32_t y, std::shared_ptr<mySeparateImage> picture)
    : myUnit(x, y, 0, 0, 10, 10, -1), picture_(std::move(picture)) {
  mouseEnabled = false;
  needToSave = false;
  myTransparent = true;
  mySortUp = true;
  needCircle = false;
  serverNeeded = false;
  ObjectCache = false;
  if (picture_) {
    picture_->ShowIndex(0);
    picture_->setScale(kPictureScale);
    addChild(picture_);
  }
}

bool Shadow::ShowIndex(int index) {
  return picture_ && picture_->ShowIndex(index);
}

int Shadow::ShowAngle(double angle) {
  return picture_ ? picture_->ShowAngle(angle) : 0;
}

// The picture is stopped and detached before the base is disposed; a repeated call finds it null
// and skips that part.
void Shadow::Dispose() {
  if (picture_) {
    picture_->stop();
    picture_->removeFromParent(true);
    picture_.reset();
  }
  myUnit::Dispose();
}
