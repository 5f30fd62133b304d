/*
 * Shows a picture in two stages: setSource clears the old one at once and posts the reading, and
 * load later fills the image, fits it and reports the outcome. The request number links the
 * stages, so only the latest request may touch the image.
 */
#include "platform/ImageLoader.h"

#include <algorithm>

#include "platform/Bitmap.h"
#include "platform/DeferredQueue.h"
#include "platform/FileUrl.h"
#include "platform/Log.h"

namespace platform {

ImageLoader::ImageLoader() : image_(std::make_shared<Image>(Texture())) {
  image_->setVisible(false);
  addChild(image_);
}

void ImageLoader::setSource(std::string source) {
  if (disposed_ || source == source_) return;
  source_ = std::move(source);
  // Counted even for an empty source, which thereby cancels a load still waiting.
  const std::uint64_t request = ++request_;
  image_->setTexture(Texture());
  image_->setVisible(false);
  if (source_.empty()) return;
  DeferredQueue::post([this, life = watch(), request] {
    // The life is checked first, as a destroyed loader must not be touched even to compare
    // numbers.
    if (!life.expired()) load(request);
  });
}

void ImageLoader::load(std::uint64_t request) {
  if (disposed_ || request != request_) return;
  std::shared_ptr<Bitmap> bitmap;
  if (auto path = FileUrl::toPath(source_)) bitmap = Bitmap::load(path->string());
  if (!bitmap) {
    Log::warning("ImageLoader: cannot show \"" + source_ + "\"");
    dispatchEventWith(Event::IO_ERROR);
    return;
  }
  image_->setTexture(Texture::fromBitmap(std::move(bitmap)));
  image_->setVisible(true);
  // Fitted before the event, so listeners find the final size and position.
  fit();
  dispatchEventWith(Event::COMPLETE);
}

void ImageLoader::setFitSize(double width, double height) {
  fitWidth_ = width;
  fitHeight_ = height;
  fit();
}

void ImageLoader::setMaintainAspectRatio(bool keep) {
  maintainAspectRatio_ = keep;
  fit();
}

void ImageLoader::fit() {
  const Texture& texture = image_->texture();
  const double w = texture.width(), h = texture.height();
  if (w <= 0 || h <= 0 || fitWidth_ <= 0 || fitHeight_ <= 0) {
    image_->readjustSize();
    image_->setPosition(0, 0);
    return;
  }
  double sx = fitWidth_ / w, sy = fitHeight_ / h;
  // A 200 by 100 picture in a 100 by 100 box has scales 0.5 and 1; the smaller makes it 100 by 50,
  // placed at (0, 25).
  if (maintainAspectRatio_) sx = sy = std::min(sx, sy);
  image_->readjustSize(w * sx, h * sy);
  image_->setPosition((fitWidth_ - w * sx) / 2, (fitHeight_ - h * sy) / 2);
}

void ImageLoader::dispose() {
  disposed_ = true;
  image_->setTexture(Texture());
  DisplayObjectContainer::dispose();
}

}  // namespace platform
