/*
 * Shows one movie clip, built from the atlas frames, as a child sprite; Start puts the clip on the
 * juggler and Stop takes it off. The frames are fetched once in the constructor, so they must be
 * registered before the spinner is made.
 */
#include "img/atlas/ProgressAnimation.h"

#include <vector>

#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"

namespace img::atlas {

namespace {

// One pass per second until Start sets a rate.
std::shared_ptr<platform::MovieClip> makeClip() {
  std::vector<platform::Texture> frames = myAtlases::getTextures(myTranslator::dialogsProgress_);
  // Twelve frames give 12 frames per second. With no frames the count would give a rate of 0, so
  // the clip's default is used.
  double fps = frames.empty() ? platform::MovieClip::kDefaultFps : double(frames.size());
  return std::make_shared<platform::MovieClip>(frames, fps);
}

}  // namespace

ProgressAnimation::ProgressAnimation(bool needQuad, platform::Juggler& juggler)
    : juggler_(juggler), clip_(makeClip()) {
  addChild(clip_);
}

void ProgressAnimation::Start(std::int32_t _fps) {
  juggler_.add(clip_.get());
  clip_->setFps(_fps);
  clip_->setLoop(true);
  clip_->play();
  starting_ = true;
}

void ProgressAnimation::Stop() {
  if (!starting_) return;
  starting_ = false;
  juggler_.remove(clip_.get());
  clip_->stop();
}

}  // namespace img::atlas
